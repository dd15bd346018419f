#pragma once

#include <QSqlDatabase>
#include <QString>

// The program's one connection to its SQLite file. Opening never creates a missing file, so a wrong path
// leaves no empty stray database behind. A busy timeout lets a statement wait a few seconds for another
// process's lock before it fails with the database's message.
class DatabaseConnection
{
public:
    static inline const QString ConnectFailedMessage =
        QStringLiteral("Kan geen verbinding maken met de lokale database.");
    static constexpr int BusyTimeoutMs = 5000;

    DatabaseConnection();
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection &) = delete;
    DatabaseConnection &operator=(const DatabaseConnection &) = delete;

    // Closes the connection if open and opens it on `databaseFile`. Returns false when it cannot be opened;
    // the connection then stays closed.
    bool connectLocal(const QString &databaseFile);
    void close();
    bool isOpen() const;

    // Name of the Qt SQL connection, for statements that work on it.
    const QString &name() const { return m_name; }
    QSqlDatabase database() const;

    // The SQLite connect string for a file that must already exist, opened for reading and writing.
    static QString openExistingUri(const QString &databaseFile);

private:
    QString m_name;
};
