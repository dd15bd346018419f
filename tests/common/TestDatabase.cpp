/*
 * Builds a test database file in its own temporary folder and opens a connection to it. Its
 * statement helpers report failures as warnings and return false or an invalid value. The
 * constructor ends the whole run with qFatal when building or connecting fails, so later calls may
 * assume an open connection until spoilIndexPage closes it.
 */
#include "TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

TestDatabase::TestDatabase(const DatabaseOptions &options)
    : m_folderPath(m_folder.path()), m_path(m_folder.filePath(QStringLiteral("test.db")))
{
    QString error;
    if (!DatabaseBuilder::create(m_path, options, error))
        qFatal("cannot create the test database: %s", qPrintable(error));
    m_connection = std::make_unique<DatabaseConnection>();
    if (!m_connection->connectLocal(m_path))
        qFatal("cannot open the test database");
}

bool TestDatabase::exec(const QString &sql)
{
    return exec(m_connection->database(), sql);
}

QVariant TestDatabase::value(const QString &sql)
{
    return value(m_connection->database(), sql);
}

bool TestDatabase::exec(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    return false;
}

QVariant TestDatabase::value(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    // A select that returns no row also gives an invalid value, with a warning.
    if (!query.exec(sql) || !query.next()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return QVariant();
    }
    return query.value(0);
}

bool TestDatabase::copyTo(const QString &target)
{
    QSqlQuery query(m_connection->database());
    query.prepare(QStringLiteral("vacuum into ?"));
    query.addBindValue(target);
    if (query.exec())
        return true;
    qWarning("copy to %s: %s", qPrintable(target), qPrintable(query.lastError().text()));
    return false;
}

int TestDatabase::spoilIndexPage()
{
    const int page = value(QStringLiteral("select rootpage from sqlite_master where name = 'klanten_projecten_project'"))
                         .toInt();
    const int pageSize = value(QStringLiteral("pragma page_size")).toInt();
    // Closed, the file is whole without its write-ahead log.
    m_connection->close();
    QFile file(m_path);
    // Pages are numbered from 1, so page N starts at byte (N - 1) × page size: page 3 of 4096-byte
    // pages is zeroed from byte 8192. A page below 2 is refused, which covers a missing index (0)
    // and page 1 with the file header.
    if (page < 2 || pageSize <= 0 || !file.open(QIODevice::ReadWrite) || !file.seek(qint64(page - 1) * pageSize) ||
        file.write(QByteArray(pageSize, '\0')) != pageSize)
        return -1;
    return page;
}
