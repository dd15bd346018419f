#include "DatabaseConnection.h"

#include "QueuedStatements.h"
#include "SqliteHandle.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlQuery>
#include <QUrl>

namespace {
QAtomicInt connectionCounter;

// The files of the open connections in write-ahead-log mode, by connection name.
QMutex openedFilesLock;
QHash<QString, OpenedFile> openedFiles;

// The nodes of the open server connections, by connection name, and which of them the connection is on.
struct ServerNodes
{
    QVector<ExternalServer::HostAndPort> nodes;
    int current = 0;
};
QMutex serverNodesLock;
QHash<QString, ServerNodes> serverNodes;

// Opens `db` on the first of `nodes` that answers, beginning with the one at `first` and going round; returns the
// node it opened on, or -1 when none answered. Each node that does not answer costs at most
// DatabaseConnection::TimeoutSeconds.
template <typename OpenSession>
int openOnFirstAnswering(QSqlDatabase &db, const QVector<ExternalServer::HostAndPort> &nodes, int first,
                         OpenSession openSession)
{
    for (int tried = 0; tried < nodes.size(); ++tried) {
        const int node = (first + tried) % nodes.size();
        db.setHostName(nodes[node].host);
        db.setPort(nodes[node].port > 0 ? nodes[node].port : -1);
        if (openSession(db))
            return node;
    }
    return -1;
}

void rememberFile(const QString &connectionName, const OpenedFile &file)
{
    const QMutexLocker locker(&openedFilesLock);
    openedFiles.insert(connectionName, file);
}

// Whether the open file `db` holds the statement log, the translations and the users. Reading SQLite's table
// list writes nothing; a file that is no database fails the reading.
bool holdsStartTables(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("select count(*) from sqlite_master where type = 'table' and lower(name) in "
                                     "('query_log', 'app_lang', 'gebruikers')")) &&
           query.next() && query.value(0).toInt() == 3;
}

} // namespace

DatabaseConnection::DatabaseConnection()
    : m_name(QStringLiteral("vek-connection-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
}

DatabaseConnection::~DatabaseConnection()
{
    close();
    QSqlDatabase::removeDatabase(m_name);
}

QString DatabaseConnection::openExistingUri(const QString &databaseFile)
{
    const QString absolute = QFileInfo(databaseFile).absoluteFilePath();
    return QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw");
}

void DatabaseConnection::useDriver(const QString &driver)
{
    close();
    if (database().driverName() == driver)
        return;
    QSqlDatabase::removeDatabase(m_name);
    QSqlDatabase::addDatabase(driver, m_name);
}

bool DatabaseConnection::connectLocal(const QString &databaseFile)
{
    useDriver(QStringLiteral("QSQLITE"));
    QSqlDatabase db = database();
    if (databaseFile.isEmpty())
        return false;
    db.setDatabaseName(openExistingUri(databaseFile));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!db.open())
        return false;
    m_programTables = holdsStartTables(db);
    if (!m_programTables) {
        // Closing would otherwise fold another program's write-ahead log into its file.
        sqlite3_db_config(sqliteHandleOf(db), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return true;
    }
    m_journal = DatabaseJournal::configure(db, databaseFile);
    if (m_journal == DatabaseJournal::Mode::WriteAheadLog)
        rememberFile(m_name, OpenedFile(databaseFile));
    return true;
}

bool DatabaseConnection::connectServer(const ExternalServer &server)
{
    useDriver(QStringLiteral("QMYSQL"));
    m_refusedServer.reset();
    const auto nodes = ExternalServer::nodes(server.address);
    if (!nodes)
        return false;
    QSqlDatabase db = database();
    db.setDatabaseName(server.database);
    db.setUserName(server.user);
    db.setPassword(server.password);
    // Qt's driver lets several statements travel in one request (see Statement::openTogether): each request is
    // a wait on the network. Every value the program puts in a statement's text is quoted (SqlValues), with
    // backslashes taken as themselves (below).
    QString options = QStringLiteral("CLIENT_FOUND_ROWS=1;MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;"
                                     "MYSQL_OPT_WRITE_TIMEOUT=%2")
                          .arg(TimeoutSeconds)
                          .arg(TimeoutSeconds * 12);
    if (!server.certificateAuthority.isEmpty()) {
        // The options are separated by semicolons: a path holding one cannot be passed.
        if (server.certificateAuthority.contains(QLatin1Char(';')) ||
            !QFileInfo(server.certificateAuthority).isReadable()) {
            m_refusedServer = ServerIdentity::Verdict::AuthorityUnreadable;
            return false;
        }
        options += QStringLiteral(";SSL_CA=") + server.certificateAuthority;
    }
    db.setConnectOptions(options);
    const int node = openOnFirstAnswering(
        db, *nodes, 0, [this](QSqlDatabase &opened) { return openSession(opened, &m_refusedServer); });
    if (node < 0)
        return false;
    m_refusedServer.reset();
    {
        const QMutexLocker locker(&serverNodesLock);
        serverNodes.insert(m_name, {*nodes, node});
    }
    m_programTables = true;
    return true;
}

bool DatabaseConnection::openSession(QSqlDatabase &db, std::optional<ServerIdentity::Verdict> *refusal)
{
    const bool withTls = db.connectOptions().contains(QLatin1String("SSL_CA="));
    if (!db.open()) {
        if (withTls && refusal && ServerIdentity::failedOnCertificate(db))
            *refusal = ServerIdentity::Verdict::NotSigned;
        return false;
    }
    if (withTls) {
        const ServerIdentity::Verdict verdict = ServerIdentity::of(db, db.hostName());
        if (verdict != ServerIdentity::Verdict::Trusted) {
            if (refusal)
                *refusal = verdict;
            db.close();
            return false;
        }
    }
    // A backslash in a quoted text is the character itself, as in SQLite; a value that does not fit its column
    // is refused rather than cut short; the texts travel as UTF-8 with every character.
    QSqlQuery session(db);
    if (!session.exec(QStringLiteral("set session sql_mode = 'STRICT_ALL_TABLES,NO_BACKSLASH_ESCAPES,"
                                     "NO_ENGINE_SUBSTITUTION'")) ||
        !session.exec(QStringLiteral("set names utf8mb4"))) {
        db.close();
        return false;
    }
    return true;
}

bool DatabaseConnection::reconnect(const QString &connectionName)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (db.driverName() != QLatin1String("QMYSQL"))
        return false;
    // What waited for the lost connection's next request is sent again with the request that is repeated.
    db.close();
    ServerNodes known;
    {
        const QMutexLocker locker(&serverNodesLock);
        known = serverNodes.value(connectionName);
    }
    if (known.nodes.isEmpty())
        return openSession(db);
    // The node that was lost is tried last: in a cluster, another node most likely still answers.
    const int node = openOnFirstAnswering(db, known.nodes, known.current + 1,
                                          [](QSqlDatabase &opened) { return openSession(opened); });
    if (node < 0)
        return false;
    const QMutexLocker locker(&serverNodesLock);
    serverNodes[connectionName].current = node;
    return true;
}

QString DatabaseConnection::serverAddress(const QString &connectionName)
{
    const QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    return db.port() > 0 ? QStringLiteral("%1:%2").arg(db.hostName()).arg(db.port()) : db.hostName();
}

bool DatabaseConnection::isServer() const
{
    return database().driverName() == QLatin1String("QMYSQL");
}

void DatabaseConnection::close()
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    OpenedFile file;
    {
        const QMutexLocker locker(&openedFilesLock);
        file = openedFiles.take(m_name);
    }
    if (!file.isEmpty())
        DatabaseJournal::release(db);
    // Statements waiting for the next request go with the connection they were meant for.
    QueuedStatements::take(m_name);
    {
        const QMutexLocker locker(&serverNodesLock);
        serverNodes.remove(m_name);
    }
    db.close();
    m_journal = DatabaseJournal::Mode::RollbackJournal;
    m_programTables = false;
}

void DatabaseConnection::verifyBeforeWrite(const QString &connectionName)
{
    OpenedFile file;
    {
        const QMutexLocker locker(&openedFilesLock);
        file = openedFiles.value(connectionName);
    }
    if (!file.isEmpty())
        file.verifyWritable(QSqlDatabase::database(connectionName, false));
}

bool DatabaseConnection::isOpen() const
{
    return database().isOpen();
}

QSqlDatabase DatabaseConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}
