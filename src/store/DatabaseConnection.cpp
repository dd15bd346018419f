#include "DatabaseConnection.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QUrl>

namespace {
QAtomicInt connectionCounter;

// The files of the open connections in write-ahead-log mode, by connection name.
QMutex openedFilesLock;
QHash<QString, OpenedFile> openedFiles;

void rememberFile(const QString &connectionName, const OpenedFile &file)
{
    const QMutexLocker locker(&openedFilesLock);
    openedFiles.insert(connectionName, file);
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

bool DatabaseConnection::connectLocal(const QString &databaseFile)
{
    close();
    QSqlDatabase db = database();
    if (databaseFile.isEmpty())
        return false;
    db.setDatabaseName(openExistingUri(databaseFile));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!db.open())
        return false;
    m_journal = DatabaseJournal::configure(db, databaseFile);
    if (m_journal == DatabaseJournal::Mode::WriteAheadLog)
        rememberFile(m_name, OpenedFile(databaseFile));
    return true;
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
    db.close();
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
