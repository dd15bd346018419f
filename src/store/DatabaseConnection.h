#pragma once

#include "DatabaseJournal.h"
#include "ExternalServer.h"
#include "OpenedFile.h"
#include "ServerIdentity.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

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
    // Closes the connection if it is open and opens it on the external server. Texts keep backslashes as
    // typed, an invalid or too long value is refused instead of being cut short, and an update reports the
    // rows it matched, as SQLite does. An unreachable server gives up after TimeoutSeconds.
    // With an authority's certificate in `server`, the connection is encrypted and the server must prove to be the
    // host it was opened to (see ServerIdentity); a server that does not is refused, as refusedServer() tells.
    bool connectServer(const ExternalServer &server);
    static constexpr int TimeoutSeconds = 5;
    // Why the last connectServer() refused the server (on a cluster: the last node tried); nothing when it
    // opened, or when no server answered at all.
    std::optional<ServerIdentity::Verdict> refusedServer() const { return m_refusedServer; }
    // Whether the connection is on an external server rather than a local file.
    bool isServer() const;
    void close();
    bool isOpen() const;
    // Whether the open file holds the tables every start reads: the statement log, the translations and the
    // users. Another program's database, or a file that is no database at all, is left exactly as it is: its
    // journal mode is not touched, and it is not backed up. Always true on a server.
    bool holdsProgramTables() const { return m_programTables; }
    // The journal the open file uses; with the write-ahead log, the statement log may write without syncs.
    DatabaseJournal::Mode journal() const { return m_journal; }

    // Name of the Qt SQL connection, for statements that work on it.
    const QString &name() const { return m_name; }
    QSqlDatabase database() const;

    // The SQLite connect string for a file that must already exist, opened for reading and writing.
    static QString openExistingUri(const QString &databaseFile);

    // Opens the server connection named `connectionName` anew after it was lost, with the settings it was opened
    // with; false when the server cannot be reached (within TimeoutSeconds).
    static bool reconnect(const QString &connectionName);
    // The server of the connection named `connectionName`, as HOST:PORT, for messages.
    static QString serverAddress(const QString &connectionName);

    // Runs before every write on the connection named `connectionName`: a file in write-ahead-log mode is first
    // checked to be the file opened, writable and a database (see OpenedFile). Throws StatementError.
    static void verifyBeforeWrite(const QString &connectionName);

private:
    // Opens the server connection `db` with its settings and sets up its session; a server refused for its
    // identity is told in `refusal`.
    static bool openSession(QSqlDatabase &db, std::optional<ServerIdentity::Verdict> *refusal = nullptr);
    // Closes the connection and gives it the Qt driver `driver` when it has another one.
    void useDriver(const QString &driver);

    QString m_name;
    DatabaseJournal::Mode m_journal = DatabaseJournal::Mode::RollbackJournal;
    bool m_programTables = false;
    std::optional<ServerIdentity::Verdict> m_refusedServer;
};
