#pragma once

#include "DatabaseTarget.h"
#include "ServerAddress.h"

// A database on a MariaDB or MySQL server, made when missing and refused when it already holds any table.
// The server makes tables outside transactions, so only the rows are written in one; when anything fails, the
// tables made so far are dropped again, and the database too when it was made for them, leaving the server as
// it was.
//
// Texts get utf8mb4 with the binary NO PAD collation: utf8mb4_nopad_bin on MariaDB, utf8mb4_0900_bin on MySQL.
// The session is strict (see ServerSession).
class ServerTarget : public DatabaseTarget
{
public:
    ServerTarget(const ServerAddress &address, const QString &password);

    void open() override;
    QStringList schema() const override;
    QString translationTable(const QStringList &languageColumns) const override;
    void createTable(const QString &statement) override;
    void beginRows() override;
    void finish() override;
    QString abandon() override;

    // The collation texts get on the server of `db` (see above).
    static QString collationOf(const QSqlDatabase &db);
    // The statements making every table but the translation table, with texts in `collation`.
    static QStringList schemaFor(const QString &collation);

    // The tables made so far, in the order made.
    const QStringList &createdTables() const { return m_createdTables; }
    // Lets the server hand out keys of `table` from `nextKey` on (or above the highest key, when higher).
    // Before beginRows() only: it changes a table.
    void continueKeysFrom(const QString &table, qint64 nextKey);

private:
    void connect(const QString &database);
    void makeDatabase();

    ServerAddress m_address;
    QString m_password;
    QString m_collation;
    QStringList m_createdTables;
    bool m_madeDatabase = false;
    bool m_inTransaction = false;
};
