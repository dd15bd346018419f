/*
 * Holds one Qt connection to the team database for the object's lifetime and runs each step of
 * secure team mode through it. convert first checks, without changing data, that the database name
 * is plain and that every person of gebruikers can get a server account. It then renames the
 * hidden tables, empties the stored passwords, runs the secure script and makes an account for
 * each person who lacks one. secureNewTables reuses the rename step and the same script for a
 * database already converted. The small helpers run prepared statements with positional values and
 * read their first column.
 */
#include "SecureTeam.h"

#include "Scrambler.h"
#include "ServerSession.h"
#include "ToolError.h"
#include "ToolSql.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The tables that live under their name with "_alle" once a view of what each person may see has taken their name:
// the hours and the running timers.
const char *const HiddenTables[] = {"urenregistratie", "lopende_timers"};

// Letters and digits that are not mistaken for one another when read aloud or typed from paper.
const QString PasswordCharacters = QStringLiteral("abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
// Each password has 14 characters drawn from the 55 of PasswordCharacters: 23 lowercase letters,
// 24 uppercase letters and 8 digits.
constexpr int GeneratedPasswordLength = 14;

// Each character is picked by the system generator's bounded(55), an index from 0 to 54, so every
// character of the set is equally likely at each place.
QString generatedPassword()
{
    QString password;
    for (int i = 0; i < GeneratedPasswordLength; ++i)
        password += PasswordCharacters[int(QRandomGenerator::system()->bounded(PasswordCharacters.size()))];
    return password;
}

// Binds `values` in order to the statement's ? placeholders. ToolSql::exec is given the statement
// with its runs of whitespace collapsed to single spaces.
QSqlQuery run(const QSqlDatabase &db, const QString &statement, const QVariantList &values = {})
{
    QSqlQuery query(db);
    query.prepare(statement);
    for (const QVariant &value : values)
        query.addBindValue(value);
    ToolSql::exec(query, statement.simplified());
    return query;
}

// Returns an empty QVariant when the query gives no row, which then reads as 0, false or an empty
// string; tableType relies on this to return empty for a name that does not exist.
QVariant firstValue(const QSqlDatabase &db, const QString &statement, const QVariantList &values = {})
{
    QSqlQuery query = run(db, statement, values);
    return query.next() ? query.value(0) : QVariant();
}

// Takes the query by value and reads the first column of each row it has not yet passed.
QStringList column(QSqlQuery query)
{
    QStringList values;
    while (query.next())
        values.append(query.value(0).toString());
    return values;
}

} // namespace

// The connection is opened here on the address's database and stays open until the destructor;
// every other method fetches it by name through database().
SecureTeam::SecureTeam(const ServerAddress &address, const QString &password)
    : m_address(address), m_connectionName(QStringLiteral("vek-secure-team"))
{
    ServerSession::open(m_connectionName, m_address, password, m_address.database);
}

// The connection is closed before removeDatabase; database(..., false) fetches the handle without
// opening it again.
SecureTeam::~SecureTeam()
{
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase SecureTeam::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

void SecureTeam::checkMayMakeAccounts(const ServerAddress &address, const QString &password)
{
    const QString connectionName = QStringLiteral("vek-secure-team-rights");
    // Uses a connection of its own, opened on no database, so the check can run before the team
    // database is opened. The inner block ends the db handle's life before removeDatabase, which
    // Qt expects once no handle uses the connection.
    bool may = false;
    {
        // For current_user() vek@% (5 characters, host part % of 1), left() keeps 5 - 1 - 1 = 3
        // characters, vek, and concat builds 'vek'@'%'. The count is of rows where that account
        // holds CREATE USER with the right to grant it.
        const QSqlDatabase db = ServerSession::open(connectionName, address, password, QString());
        // The server names the account in its list of rights as 'user'@'host'.
        may =
            firstValue(db, QStringLiteral(
                               "select count(*) from information_schema.user_privileges where privilege_type = "
                               "'CREATE USER' and is_grantable = 'YES' and grantee = concat('''', left(current_user(), "
                               "char_length(current_user()) - char_length(substring_index(current_user(), '@', -1)) "
                               "- 1), '''@''', substring_index(current_user(), '@', -1), '''')"))
                .toInt() > 0;
    }
    QSqlDatabase::database(connectionName, false).close();
    QSqlDatabase::removeDatabase(connectionName);
    // Thrown only after the connection is removed, so a refusal leaves no connection behind.
    if (!may)
        throw ToolError(QStringLiteral("%1 may not make server accounts (CREATE USER and GRANT OPTION), which a "
                                       "database in secure team mode needs: run this as the server's administrator, "
                                       "or give --shared-account for a team that shares one server account")
                            .arg(address.user));
}

// For the database uren this gives vek_team_uren.
QString SecureTeam::teamRole(const QString &database)
{
    return QStringLiteral("vek_team_") + database;
}

QMap<QString, QString> SecureTeam::readPasswords(const QString &file)
{
    // The file is read whole and split at line feeds; a carriage return before a line feed is
    // dropped, so files with Windows line ends read the same.
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        throw ToolError(QStringLiteral("cannot read the passwords file %1: %2").arg(file, input.errorString()));
    QMap<QString, QString> passwords;
    // Counts every line, empty ones too, so a message's line number matches the file.
    int number = 0;
    for (QString line : QString::fromUtf8(input.readAll()).split(QLatin1Char('\n'))) {
        ++number;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // Refuses a line without a tab (-1), with the tab first (no name) or with the tab last (no
        // password). The password is everything after the first tab, further tabs included. For
        // "user1\tsecret" the tab is at 5, the name is user1 and the password is secret.
        if (tab <= 0 || tab == line.size() - 1)
            throw ToolError(QStringLiteral("%1, line %2: expected a name, a tab and a password").arg(file).arg(number));
        const QString name = line.left(tab);
        // A second line for the same name is refused rather than overriding the first.
        if (passwords.contains(name))
            throw ToolError(QStringLiteral("%1, line %2: %3 is named twice").arg(file).arg(number).arg(name));
        passwords.insert(name, line.mid(tab + 1));
    }
    return passwords;
}

// Runs the query directly rather than through run, so that a failing query is reported as a
// database that is not the program's. The order by Gebr_seqnr becomes the order of convert's
// result.
QStringList SecureTeam::people()
{
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("select Gebr_naam from gebruikers order by Gebr_seqnr")))
        throw ToolError(QStringLiteral("%1 is not a database of the program: %2")
                            .arg(m_address.describe(), query.lastError().text()));
    return column(std::move(query));
}

// Returns the accounts on host % that hold the team's role without the right to hand it on; for
// these, convert keeps the account and returns no password.
QStringList SecureTeam::teamAccounts()
{
    return column(run(database(),
                      QStringLiteral("select User from mysql.roles_mapping where Host = '%' and Role = ? and "
                                     "Admin_option = 'N'"),
                      {teamRole(m_address.database)}));
}

void SecureTeam::checkAccountsCanBeMade(const QStringList &people, const QStringList &teamAccounts,
                                        const QMap<QString, QString> &given)
{
    // Collects every problem before throwing, so one message lists them all; convert calls this
    // before any data is changed.
    QStringList problems;
    QStringList seen;
    // For each name: a repeat is reported once per extra occurrence and is not checked further;
    // vek_kan_inloggen must return true for the name; and an account name@% must not exist unless
    // it is already one of the team's, so a rerun does not trip over the accounts it made.
    for (const QString &name : people) {
        if (seen.contains(name))
            problems << QStringLiteral("two users are named %1").arg(name);
        else if (!firstValue(database(), QStringLiteral("select vek_kan_inloggen(?)"), {name}).toBool())
            problems << QStringLiteral("the server cannot log \"%1\" in by exactly that name (an empty name, blanks "
                                       "at its end, quotes around it, emoji, or too long)")
                            .arg(name);
        else if (!teamAccounts.contains(name) &&
                 firstValue(database(),
                            QStringLiteral("select count(*) from mysql.global_priv where User = ? and Host = '%'"),
                            {name})
                         .toInt() > 0)
            problems << QStringLiteral("the server already has another account %1@%").arg(name);
        seen << name;
    }
    // Names in the passwords file that match no user count as problems too, so a misspelt name is
    // reported rather than ignored.
    for (auto person = given.cbegin(); person != given.cend(); ++person)
        if (!people.contains(person.key()))
            problems
                << QStringLiteral("the passwords file names %1, who is not a user of the database").arg(person.key());
    if (!problems.isEmpty())
        throw ToolError(QStringLiteral("no data was changed: %1").arg(problems.join(QStringLiteral("; "))));
}

// For example, with urenregistratie already a view and only lopende_timers_alle present, the
// result is lopende_timers.
QStringList SecureTeam::moveTablesBehindViews()
{
    QStringList withoutView;
    for (const char *name : HiddenTables) {
        const QString table = QString::fromLatin1(name);
        const QString kind = tableType(table);
        if (kind == QLatin1String("VIEW"))
            continue; // moved by an earlier run
        if (kind == QLatin1String("BASE TABLE"))
            ToolSql::execText(database(), QStringLiteral("rename table %1 to %1_alle").arg(table));
        // An earlier run that stopped after the rename left the table without its view.
        else if (tableType(table + QLatin1String("_alle")) != QLatin1String("BASE TABLE"))
            throw ToolError(QStringLiteral("%1 has no table %2; a database made by an earlier version gets it from "
                                           "vek-database upgrade")
                                .arg(m_address.describe(), table));
        // If the second table makes this throw, the first has already been renamed; a later run
        // finds that renamed table and carries on.
        withoutView << table;
    }
    return withoutView;
}

QString SecureTeam::tableType(const QString &table)
{
    return firstValue(database(),
                      QStringLiteral("select table_type from information_schema.tables where table_schema = "
                                     "database() and table_name = ?"),
                      {table})
        .toString();
}

// The secure script runs only when a table lacks its view, so on a database that is fully
// converted this changes nothing.
QStringList SecureTeam::secureNewTables()
{
    const QStringList withoutView = moveTablesBehindViews();
    if (!withoutView.isEmpty())
        runScript(QStringLiteral(":/db/secure-mariadb.sql"));
    return withoutView;
}

void SecureTeam::runScript(const QString &resource)
{
    // The database's name holds letters, digits and _ only (see convert()), so the role needs no escaping.
    const QString role = teamRole(m_address.database);
    QString script = QString::fromUtf8(ToolSql::readResource(resource));
    // For the database uren, {role_text} becomes 'vek_team_uren' (a string literal) and {role}
    // becomes `vek_team_uren` (a quoted identifier); each statement of the script then runs in
    // order on the connection.
    script.replace(QLatin1String("{role_text}"), QLatin1Char('\'') + role + QLatin1Char('\''))
        .replace(QLatin1String("{role}"), QLatin1Char('`') + role + QLatin1Char('`'));
    for (const QString &statement : ToolSql::statementsOf(script))
        ToolSql::execText(database(), statement);
}

void SecureTeam::emptyPasswords()
{
    // An earlier run may have made the trigger that lets only application managers change users; it is made again
    // with the others.
    ToolSql::execText(database(), QStringLiteral("drop trigger if exists gebruikers_upd"));
    // Clears the password of every row, so the passwords live only in the server accounts made
    // afterwards.
    ToolSql::execText(database(), QStringLiteral("update gebruikers set Gebr_wachtwoord = ''"));
}

// Nothing up to and including checkAccountsCanBeMade touches the data, so a refusal leaves the
// database as it was. From moveTablesBehindViews on, each step can be repeated, so a run that
// stops part-way is finished by running again.
QList<SecureTeam::Account> SecureTeam::convert(const QMap<QString, QString> &given)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    // This is stricter than ServerAddress::parse, which allows $: a database named uren$2 is
    // accepted there and refused here, before any statement is run.
    if (!plainName.match(m_address.database).hasMatch())
        throw ToolError(QStringLiteral("no data was changed: the name of the database %1 holds other characters "
                                       "than letters, digits and _, which secure team mode needs")
                            .arg(m_address.database));
    const QStringList persons = people();
    const QStringList existing = teamAccounts();
    // The routines change no data; the server's own rule on account names is one of them.
    runScript(QStringLiteral(":/db/secure-routines-mariadb.sql"));
    checkAccountsCanBeMade(persons, existing, given);
    moveTablesBehindViews();
    emptyPasswords();
    runScript(QStringLiteral(":/db/secure-mariadb.sql"));
    QList<Account> accounts;
    for (const QString &name : persons) {
        // A person whose team account exists keeps it and gets an empty password in the result.
        if (existing.contains(name)) {
            accounts.append({name, QString()});
            continue;
        }
        // generatedPassword() is evaluated for every new person as the default, and is used only
        // when the file names no password for them.
        const QString password = given.value(name, generatedPassword());
        run(database(), QStringLiteral("call vek_teamaccount_maken(?, ?, 1)"), {name, password});
        accounts.append({name, password});
    }
    return accounts;
}

// Each stored password goes through Decrypt with Scrambler::UserPasswordKey; when two rows share a
// name, the map keeps the one read last.
QMap<QString, QString> SecureTeam::storedPasswords()
{
    QSqlQuery query = run(database(), QStringLiteral("select Gebr_naam, Gebr_wachtwoord from gebruikers"));
    QMap<QString, QString> passwords;
    while (query.next())
        passwords.insert(query.value(0).toString(), Decrypt(query.value(1).toString(), Scrambler::UserPasswordKey));
    return passwords;
}

// Lists rows of mysql.db, the database-level grants, whose Db value matches the database name as a
// LIKE pattern, so a grant on a pattern such as uren% counts too. Rows with an empty host and the
// account now connected are left out, and each row is given as 'user'@'host'.
QStringList SecureTeam::otherAccounts()
{
    QSqlQuery query = run(database(),
                          QStringLiteral("select User, Host from mysql.db where ? like Db and Host <> '' and "
                                         "concat(User, '@', Host) <> current_user() order by User, Host"),
                          {m_address.database});
    QStringList accounts;
    while (query.next())
        accounts.append(QStringLiteral("'%1'@'%2'").arg(query.value(0).toString(), query.value(1).toString()));
    return accounts;
}
