/*
 * Puts the program's tables into a database on a server and can undo what it made. open connects
 * without a database, makes the database when it is missing, reconnects on it and refuses one that
 * holds tables. createTable records each table made, beginRows and finish wrap the rows in one
 * transaction, and abandon rolls back and drops, newest first, what this object made. The
 * collation is chosen once per server in makeDatabase and substituted into the schema script and
 * the translation table.
 */
#include "ServerTarget.h"

#include "ServerSession.h"
#include "ToolError.h"
#include "ToolSql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The collation written in the schema script; servers that are not MariaDB get MySqlCollation in
// its place.
const QString SchemaCollation = QStringLiteral("utf8mb4_nopad_bin");
const QString MySqlCollation = QStringLiteral("utf8mb4_0900_bin");

QString quoted(const QString &name)
{
    return QLatin1Char('`') + name + QLatin1Char('`');
}

// Binds the values in order to the ? placeholders, runs the query through ToolSql::exec and
// returns the first column of the first row, or an empty QVariant when there is no row.
QVariant firstValue(const QSqlDatabase &db, const QString &statement, const QVariantList &values = {})
{
    QSqlQuery query(db);
    query.prepare(statement);
    for (const QVariant &value : values)
        query.addBindValue(value);
    ToolSql::exec(query, statement);
    return query.next() ? query.value(0) : QVariant();
}

} // namespace

// Only stores the address and password; nothing connects before open.
ServerTarget::ServerTarget(const ServerAddress &address, const QString &password)
    : m_address(address), m_password(password)
{
}

// Closes any earlier connection first, so the same connection name is reopened on another database
// (none when the name is empty).
void ServerTarget::connect(const QString &database)
{
    closeConnection();
    ServerSession::open(connectionName(), m_address, m_password, database);
}

// Runs on a connection without a database. m_madeDatabase is set only when this call created the
// database, so abandon never drops one that was already there.
void ServerTarget::makeDatabase()
{
    const QSqlDatabase db = database();
    m_collation = collationOf(db);
    // A user allowed to use the database but not to make databases still gets on when it exists.
    const bool exists = firstValue(db,
                                   QStringLiteral("select count(*) from information_schema.schemata where "
                                                  "schema_name = ?"),
                                   {m_address.database})
                            .toInt() > 0;
    if (exists)
        return;
    ToolSql::execText(db, QStringLiteral("create database if not exists %1 character set utf8mb4 collate %2")
                              .arg(quoted(m_address.database), m_collation));
    m_madeDatabase = true;
}

// A database just made has no tables and passes the check; an existing one holding, say, 3 tables
// is refused with that count and left alone.
void ServerTarget::open()
{
    connect(QString());
    makeDatabase();
    connect(m_address.database);
    const int tables =
        firstValue(database(),
                   QStringLiteral("select count(*) from information_schema.tables where table_schema = database()"))
            .toInt();
    if (tables > 0)
        throw ToolError(QStringLiteral("the database %1 already holds %2 tables; it is left as it is")
                            .arg(m_address.describe())
                            .arg(tables));
}

// A version string that names MariaDB, in any case, gives SchemaCollation; any other server gets
// MySqlCollation.
QString ServerTarget::collationOf(const QSqlDatabase &db)
{
    return firstValue(db, QStringLiteral("select version()"))
                   .toString()
                   .contains(QLatin1String("MariaDB"), Qt::CaseInsensitive)
               ? SchemaCollation
               : MySqlCollation;
}

// Every occurrence of SchemaCollation in the script is replaced, so with SchemaCollation itself
// the script is unchanged.
QStringList ServerTarget::schemaFor(const QString &collation)
{
    QString script = QString::fromUtf8(ToolSql::readResource(QStringLiteral(":/db/schema-mariadb.sql")));
    return ToolSql::statementsOf(script.replace(SchemaCollation, collation));
}

QStringList ServerTarget::schema() const
{
    return schemaFor(m_collation);
}

// For languageColumns nl and en the columns read: SeqNr int not null primary key, `nl` mediumtext,
// `en` mediumtext.
QString ServerTarget::translationTable(const QStringList &languageColumns) const
{
    QStringList columns{QStringLiteral("SeqNr int not null primary key")};
    for (const QString &name : languageColumns)
        columns.append(quoted(name) + QStringLiteral(" mediumtext"));
    return QStringLiteral("create table app_lang (%1) engine = InnoDB default charset = utf8mb4 collate = %2")
        .arg(columns.join(QStringLiteral(", ")), m_collation);
}

// A table is recorded only after its statement succeeds and only when createdTable finds a table
// name in it, so abandon drops just the tables made here.
void ServerTarget::createTable(const QString &statement)
{
    ToolSql::execText(database(), statement);
    const QString table = ToolSql::createdTable(statement);
    if (!table.isEmpty())
        m_createdTables.append(table);
}

// For rows with keys up to 100, a nextKey of 101 makes 101 the next generated key.
void ServerTarget::continueKeysFrom(const QString &table, qint64 nextKey)
{
    ToolSql::execText(database(), QStringLiteral("alter table %1 auto_increment = %2").arg(quoted(table)).arg(nextKey));
}

void ServerTarget::beginRows()
{
    QSqlDatabase db = database();
    if (!db.transaction())
        throw ToolError(db.lastError().text());
    m_inTransaction = true;
}

void ServerTarget::finish()
{
    QSqlDatabase db = database();
    if (!db.commit())
        throw ToolError(db.lastError().text());
    m_inTransaction = false;
}

// Tables are dropped newest first; those that fail stay in m_createdTables, with prepend keeping
// their creation order, so a later call tries them again. The database goes only when every table
// is gone and this object made it. With tables a, b and c made and b failing, the message names b
// and the database stays.
QString ServerTarget::abandon()
{
    if (m_inTransaction)
        database().rollback();
    m_inTransaction = false;
    QStringList left;
    for (auto table = m_createdTables.crbegin(); table != m_createdTables.crend(); ++table) {
        QSqlQuery drop(database());
        if (!drop.exec(QStringLiteral("drop table if exists %1").arg(quoted(*table))))
            left.prepend(*table);
    }
    const bool hadTables = !m_createdTables.isEmpty();
    m_createdTables = left;
    if (!left.isEmpty())
        return QStringLiteral("the tables %1 made in %2 could not be dropped again; drop them by hand")
            .arg(left.join(QStringLiteral(", ")), m_address.describe());
    if (m_madeDatabase) {
        // Only the tables just dropped were in it, so nothing of anyone else goes with it.
        QSqlQuery drop(database());
        if (!drop.exec(QStringLiteral("drop database if exists %1").arg(quoted(m_address.database))))
            return QStringLiteral("the database %1 made for the tables is left empty; drop it by hand")
                .arg(m_address.describe());
        m_madeDatabase = false;
        return QStringLiteral("the database %1 made for the tables was dropped again; the server is as it was")
            .arg(m_address.describe());
    }
    if (hadTables)
        return QStringLiteral("the tables made in %1 were dropped again; it is as it was").arg(m_address.describe());
    // Empty when nothing was made, so there is nothing to report.
    return QString();
}
