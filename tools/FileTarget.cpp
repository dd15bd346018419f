/*
 * Builds a new SQLite file through a TemporaryTarget. open() makes a temporary file beside the
 * requested path and starts one transaction, and the tool's tables and rows are written into it.
 * finish() commits, closes the connection and has TemporaryTarget put the file in place. abandon()
 * closes without committing and drops the temporary file.
 */
#include "FileTarget.h"

#include "TemporaryTarget.h"
#include "ToolError.h"
#include "ToolSql.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

FileTarget::FileTarget(const QString &path) : m_path(path) {}

FileTarget::~FileTarget() = default;

void FileTarget::open()
{
    const QFileInfo target(m_path);
    // isSymLink() also catches a link whose target is missing, which exists() reports as absent.
    if (target.exists() || target.isSymLink())
        throw ToolError(QStringLiteral("%1 already exists; it is left as it is").arg(m_path));
    if (!target.absoluteDir().exists())
        throw ToolError(QStringLiteral("the folder %1 does not exist").arg(target.absolutePath()));

    m_temporary = std::make_unique<TemporaryTarget>(target.absoluteFilePath());
    if (m_temporary->temporaryPath().isEmpty())
        throw ToolError(
            QStringLiteral("cannot write in %1: %2").arg(target.absolutePath(), m_temporary->errorString()));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName());
    db.setDatabaseName(m_temporary->temporaryPath());
    // SQLite makes tables inside a transaction too: the whole file is built in one.
    if (!db.open() || !db.transaction())
        throw ToolError(db.lastError().text());
}

QStringList FileTarget::schema() const
{
    return ToolSql::statementsOf(QString::fromUtf8(ToolSql::readResource(QStringLiteral(":/db/schema.sql"))));
}

QString FileTarget::translationTable(const QStringList &languageColumns) const
{
    // Languages {"nl", "en"} give: create table app_lang (SeqNr integer primary key, "nl" text,
    // "en" text).
    QStringList columns{QStringLiteral("SeqNr integer primary key")};
    for (const QString &name : languageColumns)
        columns.append(QStringLiteral("\"%1\" text").arg(name));
    return QStringLiteral("create table app_lang (%1)").arg(columns.join(QStringLiteral(", ")));
}

void FileTarget::createTable(const QString &statement)
{
    ToolSql::execText(database(), statement);
}

void FileTarget::finish()
{
    QSqlDatabase db = database();
    if (!db.commit())
        throw ToolError(db.lastError().text());
    // The handle is let go first, or closeConnection() would remove a connection that is still in
    // use.
    db = QSqlDatabase();
    closeConnection();
    if (!m_temporary->commitAsNew())
        throw ToolError(QStringLiteral("cannot create %1").arg(m_path));
}

QString FileTarget::abandon()
{
    // Closing without a commit undoes everything; the temporary file goes with m_temporary.
    closeConnection();
    m_temporary.reset();
    // Nothing is left to clean up by hand, so the text stays empty.
    return QString();
}
