#pragma once

#include "DatabaseBuilder.h"
#include "DatabaseConnection.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

// A fresh database made by the database tool in a temporary folder of its own, with an open connection.
// Tests add the few rows they need with exec() and look at the outcome with value().
class TestDatabase
{
public:
    explicit TestDatabase(const DatabaseOptions &options = {});

    const QString &path() const { return m_path; }
    const QString &folder() const { return m_folderPath; }
    DatabaseConnection &connection() { return *m_connection; }
    const QString &connectionName() const { return m_connection->name(); }

    // Runs a statement directly on the connection; fails the test's QVERIFY through the return value.
    bool exec(const QString &sql);
    // The first column of the first row of a select, or an invalid value.
    QVariant value(const QString &sql);
    // The same on any connection.
    static bool exec(const QSqlDatabase &db, const QString &sql);
    static QVariant value(const QSqlDatabase &db, const QString &sql);
    // A copy of the whole database as a file at `target`, the rows still in the write-ahead log included.
    bool copyTo(const QString &target);
    int count(const QString &table) { return value(QStringLiteral("select count(*) from ") + table).toInt(); }
    // Closes the connection and overwrites the page of an index with zeros: the file still opens and its tables
    // read, so the program starts on it, but SQLite's checks find it damaged. Returns that page's number.
    int spoilIndexPage();

private:
    QTemporaryDir m_folder;
    QString m_folderPath;
    QString m_path;
    std::unique_ptr<DatabaseConnection> m_connection;
};
