#include "DatabaseConnection.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QUrl>

namespace {
QAtomicInt connectionCounter;
}

DatabaseConnection::DatabaseConnection()
    : m_name(QStringLiteral("vek-connection-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
}

DatabaseConnection::~DatabaseConnection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QString DatabaseConnection::openExistingUri(const QString &databaseFile)
{
    const QString absolute = QFileInfo(databaseFile).absoluteFilePath();
    return QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw");
}

bool DatabaseConnection::connectLocal(const QString &databaseFile)
{
    QSqlDatabase db = database();
    db.close();
    if (databaseFile.isEmpty())
        return false;
    db.setDatabaseName(openExistingUri(databaseFile));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    return db.open();
}

void DatabaseConnection::close()
{
    database().close();
}

bool DatabaseConnection::isOpen() const
{
    return database().isOpen();
}

QSqlDatabase DatabaseConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}
