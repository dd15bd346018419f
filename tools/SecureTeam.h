#pragma once

#include "ServerAddress.h"

#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Turns a team database on a server into secure team mode (db/secure-mariadb.sql): every person of the table
// gebruikers gets a server account of their own, named as their row and holding the team's role, with a one-time
// password; the hours move behind a view of what each person may see; triggers keep master data, links and users
// to those with the right; no password is left in the table. The hours themselves are not changed.
//
// Run as a server administrator: it makes accounts, a role, routines, triggers and a view. Every step can be run
// again, so a conversion that failed half-way is finished by running it once more.
class SecureTeam
{
public:
    struct Account
    {
        QString name;
        // Empty when the person already had their account (from an earlier run): it is kept as it is.
        QString password;
    };

    SecureTeam(const ServerAddress &address, const QString &password);
    ~SecureTeam();
    SecureTeam(const SecureTeam &) = delete;
    SecureTeam &operator=(const SecureTeam &) = delete;

    // Throws ToolError unless the account of `address` may make accounts and hand on its rights, which a
    // conversion needs: checked before anything is made, since a conversion that stops half-way leaves the
    // database to be finished by running it again.
    static void checkMayMakeAccounts(const ServerAddress &address, const QString &password);
    // The role every account of the team `database` holds.
    static QString teamRole(const QString &database);
    // The passwords a manager chose, one person a line: the name, a tab, the password (UTF-8). Throws ToolError.
    static QMap<QString, QString> readPasswords(const QString &file);

    // Converts the database; the people in `given` get the password given there, the others a generated one.
    // Returns every person's account in the order of their rows. Throws ToolError, before any data is changed
    // when a person cannot get an account.
    QList<Account> convert(const QMap<QString, QString> &given);
    // Puts the tables an upgrade added to a database already in secure team mode behind their views, granted to
    // the team's role, also those an earlier run moved but stopped before it made their views; nothing when every
    // table is behind its view already. Returns the names of the views made.
    QStringList secureNewTables();
    // The passwords in the table gebruikers, unscrambled, by name: for a database the tool has just made, whose
    // passwords it gave itself (the first application manager's, the demo users').
    QMap<QString, QString> storedPasswords();
    // The accounts, other than the team's, that hold rights on the whole database: the account the team shared
    // so far, say.
    QStringList otherAccounts();

private:
    QSqlDatabase database() const;
    QStringList people();
    QStringList teamAccounts();
    void checkAccountsCanBeMade(const QStringList &people, const QStringList &teamAccounts,
                                const QMap<QString, QString> &given);
    // Renames each table that secure team mode hides behind a view of its name, unless an earlier run did;
    // returns the tables that have no view yet: those renamed now and those an earlier run renamed without
    // making the view.
    QStringList moveTablesBehindViews();
    // The kind of the table or view `table` (BASE TABLE or VIEW); empty when there is none.
    QString tableType(const QString &table);
    // Runs the script `resource` with the team role filled in.
    void runScript(const QString &resource);
    void emptyPasswords();

    ServerAddress m_address;
    QString m_connectionName;
};
