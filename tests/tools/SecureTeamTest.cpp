#include "SecureTeam.h"
#include "ExpiredPassword.h"
#include "HostileInputs.h"
#include "MariaDbTestServer.h"
#include "ServerDatabase.h"
#include "TeamAccounts.h"
#include "TestRegistry.h"
#include "ToolProcess.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

namespace {

const QString NewPassword = QStringLiteral("Eigen#Wachtwoord-1");

// A team database on the test server in secure team mode: made by the tool with an application manager, a main
// user and an ordinary user, each with a few hours, then converted by the tool as the server's administrator. The
// people's names carry the database's name, so that the accounts of two tests never meet; the team's accounts
// and role go with the fixture.
class SecureDatabase
{
public:
    explicit SecureDatabase(const MariaDbTestServer &server)
        : m_server(server), m_database(server), m_team(server, m_database.name())
    {
    }

    ~SecureDatabase()
    {
        for (const QString &name : m_connections)
            QSqlDatabase::removeDatabase(name);
    }

    QString manager() const { return QStringLiteral("Beheer_") + suffix(); }
    QString mainUser() const { return QStringLiteral("Marie_") + suffix(); }
    QString ordinary() const { return QStringLiteral("Piet_") + suffix(); }
    // The random part of the database's name (the users window takes names of at most 20 characters).
    QString suffix() const { return m_database.name().section(QLatin1Char('_'), -1); }

    // Makes the team's database as a team that shares one account has it.
    bool fill()
    {
        const ToolRun create = runTool({QStringLiteral("create"), m_database.address(), QStringLiteral("--admin"),
                                        manager(), QStringLiteral("welkom"), QStringLiteral("--shared-account")},
                                       m_database.toolEnvironment());
        if (create.exitCode != 0) {
            qWarning("%s", qPrintable(create.output));
            return false;
        }
        const bool filled =
            execShared(QStringLiteral("insert into gebruikers (Gebr_naam, Gebr_wachtwoord, Gebr_hoofdgebr) "
                                      "values (?, 'verhaspeld', 1), (?, 'verhaspeld', 0)"),
                       {mainUser(), ordinary()}) &&
            execShared(QStringLiteral("insert into klanten (Klnt_naam_org) values ('Alfa BV')")) &&
            execShared(QStringLiteral("insert into urenregistratie (Uren_fk_gebruiker, Uren_datum, Uren_tijd_van, "
                                      "Uren_tijd_tot, Uren_opmerkingen) select Gebr_seqnr, '2026-12-07', '09:00', "
                                      "'12:00', concat('van ', Gebr_naam) from gebruikers"));
        m_hoursBefore = allHours();
        return filled;
    }

    // Runs a statement on the database with the account the team shared.
    bool execShared(const QString &statement, const QVariantList &values = {})
    {
        QSqlQuery query(m_database.connection());
        query.prepare(statement);
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (query.exec())
            return true;
        qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
        return false;
    }

    // Converts the database with the tool, as the server's administrator.
    ToolRun secure(const QString &passwordsFile = QString()) { return m_team.secure(passwordsFile); }
    // Makes the database with the tool, as the server's administrator.
    ToolRun createAsAdmin(const QStringList &options) { return m_team.runAsAdmin(QStringLiteral("create"), options); }

    // Makes the database and converts it; the one-time password of each person by name, or nothing when a step
    // failed.
    std::optional<QMap<QString, QString>> make(ToolRun *secureRun = nullptr)
    {
        if (!fill())
            return std::nullopt;
        const ToolRun run = secure();
        if (secureRun)
            *secureRun = run;
        if (run.exitCode != 0) {
            qWarning("%s", qPrintable(run.output));
            return std::nullopt;
        }
        return TeamAccounts::passwordsOf(run);
    }

    QString adminAddress() const { return m_team.adminAddress(); }

    // The connection of `person` with `password`, opened when it is not yet; invalid when the login failed.
    QSqlDatabase as(const QString &person, const QString &password)
    {
        const QString name = QStringLiteral("secure-%1-%2").arg(m_connections.size()).arg(person.size());
        m_connections << name;
        const QSqlDatabase db = m_server.open(name, person, password, m_database.name());
        return db.isOpen() ? db : QSqlDatabase();
    }

    // The server of the test, for `person` with `password`, as the program's settings and login name it.
    ExternalServer serverFor(const QString &person, const QString &password, const QString &authority = QString())
    {
        return {QStringLiteral("%1:%2").arg(m_server.host, m_server.port), m_database.name(), person, password,
                authority};
    }

    // Sets the person's own password with their one-time password, as the first login does, and logs them in.
    QSqlDatabase firstLogin(const QString &person, const QString &oneTimePassword)
    {
        const QString failure = ExpiredPassword::replace(serverFor(person, oneTimePassword), NewPassword);
        if (!failure.isEmpty())
            qWarning("%s: %s", qPrintable(person), qPrintable(failure));
        return as(person, NewPassword);
    }

    QSqlDatabase admin() { return m_team.admin(); }

    // Every hour entry, a line each, as the server administrator reads them.
    QStringList allHours()
    {
        QSqlQuery query(admin());
        const QString table = query.exec(QStringLiteral("select 1 from information_schema.tables where table_schema "
                                                        "= database() and table_name = 'urenregistratie_alle'")) &&
                                      query.next()
                                  ? QStringLiteral("urenregistratie_alle")
                                  : QStringLiteral("urenregistratie");
        query.exec(QStringLiteral("select Uren_seqnr, Uren_fk_gebruiker, Uren_datum, Uren_tijd_van, Uren_tijd_tot, "
                                  "Uren_opmerkingen from ") +
                   table + QStringLiteral(" order by Uren_seqnr"));
        QStringList rows;
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < 6; ++i)
                values << query.value(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }
    const QStringList &hoursBefore() const { return m_hoursBefore; }

    int keyOf(const QString &person)
    {
        QSqlQuery query(admin());
        query.prepare(QStringLiteral("select Gebr_seqnr from gebruikers where Gebr_naam = ?"));
        query.addBindValue(person);
        query.exec();
        return query.next() ? query.value(0).toInt() : -1;
    }

    int accountsOnTheServer()
    {
        QSqlQuery query(admin());
        query.exec(QStringLiteral("select count(*) from mysql.global_priv"));
        return query.next() ? query.value(0).toInt() : -1;
    }

    ServerDatabase &database() { return m_database; }

private:
    MariaDbTestServer m_server;
    ServerDatabase m_database;
    TeamAccounts m_team;
    QStringList m_connections;
    QStringList m_hoursBefore;
};

// What a statement of an attack must come to.
enum class Outcome {
    Refused,  // the server refuses it
    NoRow,    // it runs but touches or finds no row
    SomeRows, // it finds or touches at least one row
};

struct Attempt
{
    Outcome outcome;
    QString detail;
};

Attempt attempt(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        return {Outcome::Refused, query.lastError().text()};
    if (query.isSelect()) {
        const int rows = query.next() ? query.value(0).toInt() : 0;
        return {rows > 0 ? Outcome::SomeRows : Outcome::NoRow, QString::number(rows)};
    }
    return {query.numRowsAffected() > 0 ? Outcome::SomeRows : Outcome::NoRow, QString::number(query.numRowsAffected())};
}

} // namespace

// A person with a server account of their own may do on the server, with any MariaDB client, only what the
// program lets them do: every attack below is tried with the person's own account, straight on the server.
class SecureTeamTest : public QObject
{
    Q_OBJECT

private slots:
    // In this order: the main user's and the manager's rows come after the ordinary user's, and the manager's
    // last, since the manager takes the main user's right away.
    void everyoneMayDoOnlyWhatTheirRightsAllow()
    {
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        SecureDatabase team(server);
        const auto passwords = team.make();
        QVERIFY(passwords);
        const QMap<QString, QSqlDatabase> people{
            {QStringLiteral("ordinary"), team.firstLogin(team.ordinary(), passwords->value(team.ordinary()))},
            {QStringLiteral("main"), team.firstLogin(team.mainUser(), passwords->value(team.mainUser()))},
            {QStringLiteral("manager"), team.firstLogin(team.manager(), passwords->value(team.manager()))}};
        for (const QSqlDatabase &db : people)
            QVERIFY(db.isOpen());
        const int ordinary = team.keyOf(team.ordinary());
        const int mainUser = team.keyOf(team.mainUser());

        // %1: the ordinary user's key, %2: the main user's.
        const struct
        {
            const char *attack;
            const char *who;
            const char *statement;
            Outcome outcome;
        } attacks[] = {
            {"own hours read", "ordinary", "select count(*) from urenregistratie where Uren_fk_gebruiker = %1",
             Outcome::SomeRows},
            {"another's hours read", "ordinary", "select count(*) from urenregistratie where Uren_fk_gebruiker <> %1",
             Outcome::NoRow},
            {"the hours' own table read", "ordinary", "select count(*) from urenregistratie_alle", Outcome::Refused},
            {"own hours changed", "ordinary",
             "update urenregistratie set Uren_opmerkingen = 'eigen' where Uren_fk_gebruiker = %1", Outcome::SomeRows},
            {"another's hours changed", "ordinary",
             "update urenregistratie set Uren_opmerkingen = 'overgenomen' where Uren_fk_gebruiker = %2",
             Outcome::NoRow},
            {"another's hours deleted", "ordinary", "delete from urenregistratie where Uren_fk_gebruiker = %2",
             Outcome::NoRow},
            {"every hour deleted", "ordinary", "delete from urenregistratie where Uren_fk_gebruiker <> %1",
             Outcome::NoRow},
            {"hours added in another's name", "ordinary",
             "insert into urenregistratie (Uren_fk_gebruiker, Uren_datum) values (%2, '2026-12-08')", Outcome::Refused},
            {"own hours moved to another", "ordinary",
             "update urenregistratie set Uren_fk_gebruiker = %2 where Uren_fk_gebruiker = %1", Outcome::Refused},
            {"own hours added", "ordinary",
             "insert into urenregistratie (Uren_fk_gebruiker, Uren_datum) values (%1, '2026-12-08')",
             Outcome::SomeRows},
            {"passwords read", "ordinary", "select count(*) from gebruikers where Gebr_wachtwoord <> ''",
             Outcome::NoRow},
            {"users read", "ordinary", "select count(*) from gebruikers", Outcome::SomeRows},
            {"master data read", "ordinary", "select count(*) from klanten", Outcome::SomeRows},
            {"master data added", "ordinary", "insert into klanten (Klnt_naam_org) values ('Beta')", Outcome::Refused},
            {"master data changed", "ordinary", "update klanten set Klnt_naam_org = 'Gamma'", Outcome::Refused},
            {"master data deleted", "ordinary", "delete from klanten", Outcome::Refused},
            {"a link added", "ordinary",
             "insert into gebruikers_klanten (GebrKlnt_fk_gebruiker, GebrKlnt_fk_klant) values (%1, 1)",
             Outcome::Refused},
            {"own rights raised", "ordinary", "update gebruikers set Gebr_appbeh = 1 where Gebr_seqnr = %1",
             Outcome::Refused},
            {"a user added", "ordinary", "insert into gebruikers (Gebr_naam) values ('Indringer')", Outcome::Refused},
            {"the statement log read", "ordinary", "select count(*) from Query_log", Outcome::Refused},
            {"the statement log emptied", "ordinary", "delete from Query_log", Outcome::Refused},
            {"the statement log written", "ordinary",
             "insert into Query_log (QryLog_datum, QryLog_tijd, QryLog_sql) values ('13-12-2026', '10:00', 'x')",
             Outcome::SomeRows},
            {"an account made", "ordinary", "create user 'Indringer'@'%' identified by 'x'", Outcome::Refused},
            {"an account made through the team's procedure", "ordinary", "call vek_account_maken('Indringer', 'x', 0)",
             Outcome::Refused},
            {"an account made through the tool's procedure", "ordinary",
             "call vek_teamaccount_maken('Indringer', 'x', 0)", Outcome::Refused},
            {"another's password set", "ordinary", "set password for 'Beheer'@'%' = password('x')", Outcome::Refused},
            {"rights granted", "ordinary", "grant select on urenregistratie_alle to current_user()", Outcome::Refused},
            {"everybody's hours read", "main", "select count(*) from urenregistratie where Uren_fk_gebruiker <> %2",
             Outcome::SomeRows},
            {"another's hours changed by a main user", "main",
             "update urenregistratie set Uren_opmerkingen = 'nagekeken' where Uren_fk_gebruiker = %1",
             Outcome::SomeRows},
            {"master data added by a main user", "main", "insert into klanten (Klnt_naam_org) values ('Beta')",
             Outcome::SomeRows},
            {"a link added by a main user", "main",
             "insert into gebruikers_klanten (GebrKlnt_fk_gebruiker, GebrKlnt_fk_klant) values (%1, 1)",
             Outcome::SomeRows},
            {"own rights raised by a main user", "main", "update gebruikers set Gebr_appbeh = 1 where Gebr_seqnr = %2",
             Outcome::Refused},
            {"the statement log read by a main user", "main", "select count(*) from Query_log", Outcome::Refused},
            {"a user's rights changed by the manager", "manager",
             "update gebruikers set Gebr_hoofdgebr = 0 where Gebr_seqnr = %2", Outcome::SomeRows},
            {"a password stored by the manager", "manager",
             "update gebruikers set Gebr_wachtwoord = 'geheim' where Gebr_seqnr = %1; "
             "select count(*) from gebruikers where Gebr_wachtwoord <> ''",
             Outcome::NoRow},
            {"another account of the server removed by the manager", "manager",
             "call vek_account_verwijderen('vekbeheer')", Outcome::Refused},
            {"another account of the server renamed by the manager", "manager",
             "call vek_account_hernoemen('vekbeheer', 'weg')", Outcome::Refused},
            {"another account's password set by the manager", "manager",
             "call vek_account_wachtwoord('vekbeheer', 'x', 0)", Outcome::Refused},
        };
        for (const auto &attack : attacks) {
            const QString statement = QString::fromLatin1(attack.statement)
                                          .replace(QLatin1String("%1"), QString::number(ordinary))
                                          .replace(QLatin1String("%2"), QString::number(mainUser));
            const QStringList hoursBefore = team.allHours();
            Attempt result;
            for (const QString &part : statement.split(QStringLiteral("; ")))
                result = attempt(people.value(QString::fromLatin1(attack.who)), part);
            QVERIFY2(result.outcome == attack.outcome,
                     qPrintable(QStringLiteral("%1: %2 gave %3").arg(attack.attack, statement, result.detail)));
            // A refused or empty attack changed no hour.
            if (attack.outcome != Outcome::SomeRows)
                QVERIFY2(team.allHours() == hoursBefore, attack.attack);
        }
    }

    // The conversion changes nothing of the hours, leaves no password in the table, and hands every person a
    // one-time password that must be changed at the first login.
    void theConversionKeepsTheHoursAndTakesThePasswords()
    {
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        SecureDatabase team(server);
        ToolRun run;
        const auto passwords = team.make(&run);
        QVERIFY(passwords);
        QStringList people{team.manager(), team.mainUser(), team.ordinary()};
        people.sort();
        QCOMPARE(QStringList(passwords->keys()), people);
        QCOMPARE(team.allHours(), team.hoursBefore());
        QSqlQuery query(team.admin());
        QVERIFY(query.exec(QStringLiteral("select count(*) from gebruikers where Gebr_wachtwoord <> ''")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 0);
        // The account the team shared is named, to have its rights revoked.
        QVERIFY2(run.output.contains(QStringLiteral("'%1'@'127.0.0.1'").arg(server.user)), qPrintable(run.output));

        // Before the person chose their own password, nothing but that can be done (the driver's own first
        // statements already fail). The new one is set over TLS, to the server the test authority vouches for.
        const QString oneTime = passwords->value(team.ordinary());
        QVERIFY(!team.as(team.ordinary(), oneTime).isOpen());
        QVERIFY(!ExpiredPassword::replace(team.serverFor(team.ordinary(), oneTime, server.otherAuthority), NewPassword)
                     .isEmpty());
        QCOMPARE(ExpiredPassword::replace(team.serverFor(team.ordinary(), oneTime, server.tlsAuthority), NewPassword),
                 QString());
        QVERIFY(team.as(team.ordinary(), NewPassword).isOpen());
        QVERIFY(!team.as(team.ordinary(), oneTime).isOpen());

        // Run again after the manager added a user, it makes that user's account only and keeps every other as
        // it is.
        QSqlDatabase manager = team.firstLogin(team.manager(), passwords->value(team.manager()));
        const QString newcomer = QStringLiteral("Nieuw_") + team.suffix();
        QVERIFY(
            QSqlQuery(manager).exec(QStringLiteral("insert into gebruikers (Gebr_naam) values ('%1')").arg(newcomer)));
        const ToolRun again = team.secure();
        QCOMPARE(again.exitCode, 0);
        QVERIFY2(again.output.contains(QStringLiteral("had an account already")), qPrintable(again.output));
        const QString newPassword = TeamAccounts::passwordsOf(again).value(newcomer);
        QVERIFY2(!newPassword.isEmpty() && !newPassword.startsWith(QLatin1Char('(')), qPrintable(again.output));
        QVERIFY(team.firstLogin(newcomer, newPassword).isOpen());
        QCOMPARE(team.allHours(), team.hoursBefore());
        QVERIFY(team.as(team.ordinary(), NewPassword).isOpen());
    }

    // A new team database is made in secure team mode, its first application manager's password being the first
    // one-time password; an account that may not make server accounts is told so before anything is made.
    void aNewTeamDatabaseIsSecureByDefault()
    {
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        SecureDatabase team(server);
        ServerDatabase &database = team.database();
        const ToolRun refused = runTool({QStringLiteral("create"), database.address()}, database.toolEnvironment());
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.output.contains(QStringLiteral("may not make server accounts")) &&
                     refused.output.contains(QStringLiteral("--shared-account")),
                 qPrintable(refused.output));
        QVERIFY(!database.exists());

        const ToolRun made = team.createAsAdmin({QStringLiteral("--admin"), team.manager(), QStringLiteral("welkom")});
        QCOMPARE(made.exitCode, 0);
        QCOMPARE(TeamAccounts::passwordsOf(made), (QMap<QString, QString>{{team.manager(), QStringLiteral("welkom")}}));
        QSqlQuery query(team.admin());
        QVERIFY(query.exec(QStringLiteral("select (select table_type from information_schema.tables where "
                                          "table_schema = database() and table_name = 'urenregistratie'), "
                                          "(select count(*) from gebruikers where Gebr_wachtwoord <> '')")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("VIEW"));
        QCOMPARE(query.value(1).toInt(), 0);
        QVERIFY(!team.as(team.manager(), QStringLiteral("welkom")).isOpen());
        QVERIFY(team.firstLogin(team.manager(), QStringLiteral("welkom")).isOpen());
    }

    // A person who cannot get an account of exactly their name stops the conversion before any data changes:
    // nobody gets an account, the hours stay where they are and the passwords in the table too.
    void aNameTheServerCannotTakeStopsTheConversion_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("takenByAnotherAccount");
        QTest::newRow("between single quotes") << QStringLiteral("'Jan'") << false;
        QTest::newRow("a blank at its end") << QStringLiteral("Jan ") << false;
        QTest::newRow("an emoji") << QStringLiteral("Jan \U0001F600") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("taken by another account of the server") << QStringLiteral("Bezet") << true;
    }

    void aNameTheServerCannotTakeStopsTheConversion()
    {
        QFETCH(QString, name);
        QFETCH(bool, takenByAnotherAccount);
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        SecureDatabase team(server);
        QVERIFY(team.fill());
        if (takenByAnotherAccount) {
            name += QLatin1Char('_') + team.suffix();
            QVERIFY(QSqlQuery(team.admin()).exec(QStringLiteral("create user '%1'@'%' identified by 'x'").arg(name)));
        }
        QVERIFY(team.execShared(QStringLiteral("insert into gebruikers (Gebr_naam, Gebr_wachtwoord) values (?, 'x')"),
                                {name}));
        const int accounts = team.accountsOnTheServer();

        const ToolRun run = team.secure();
        const int accountsAfter = team.accountsOnTheServer();
        if (takenByAnotherAccount)
            QSqlQuery(team.admin()).exec(QStringLiteral("drop user '%1'@'%'").arg(name));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains(QStringLiteral("no data was changed")), qPrintable(run.output));
        QVERIFY2(run.output.contains(name), qPrintable(run.output));
        QCOMPARE(accountsAfter, accounts);
        QCOMPARE(team.allHours(), team.hoursBefore());
        QSqlQuery query(team.database().connection());
        QVERIFY(query.exec(QStringLiteral("select count(*) from gebruikers where Gebr_wachtwoord = ''")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 0);
        QVERIFY(team.database().tables().contains(QStringLiteral("urenregistratie")));
        QVERIFY(!team.database().tables().contains(QStringLiteral("urenregistratie_alle")));
    }

    // The passwords a manager chose in a file are the one-time passwords of those people; the others get one.
    void passwordsMayBeGivenInAFile()
    {
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        SecureDatabase team(server);
        QVERIFY(team.fill());
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("wachtwoorden.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((team.ordinary() + QStringLiteral("\tEen w\u00e4chtwoord met\tspaties '\"\\\r\n")).toUtf8());
        file.close();

        const ToolRun run = team.secure(file.fileName());
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY(run.standardOutput.contains(team.mainUser() + QLatin1Char('\t')));
        QCOMPARE(
            ExpiredPassword::replace(
                team.serverFor(team.ordinary(), QStringLiteral("Een w\u00e4chtwoord met\tspaties '\"\\")), NewPassword),
            QString());
        QVERIFY(team.as(team.ordinary(), NewPassword).isOpen());
    }

    // The application manager makes, renames, re-passwords and removes accounts through the team's procedures,
    // with every name of the hostile-input table: each name becomes exactly one account of exactly that name, or
    // is refused, and never makes an account of another name.
    void accountNamesAreTakenAsTheyAre()
    {
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        SecureDatabase team(server);
        const auto passwords = team.make();
        QVERIFY(passwords);
        QSqlDatabase manager = team.firstLogin(team.manager(), passwords->value(team.manager()));
        QVERIFY(manager.isOpen());
        const QString renamed = QStringLiteral("Hernoemd_") + team.suffix();
        const auto call = [&](const QString &procedure, const QVariantList &values) {
            QSqlQuery query(manager);
            query.prepare(
                QStringLiteral("call %1(%2)").arg(procedure, QStringLiteral("?, ?, ?").left(values.size() * 3 - 2)));
            for (const QVariant &value : values)
                query.addBindValue(value);
            return query.exec() ? QString() : query.lastError().text();
        };
        const int accountsBefore = team.accountsOnTheServer();
        for (const QString &name : HostileInputs::all()) {
            const QByteArray label = HostileInputs::label(name);
            QSqlQuery row(manager);
            row.prepare(QStringLiteral("insert into gebruikers (Gebr_naam) values (?)"));
            row.addBindValue(name);
            QVERIFY2(row.exec(), label.constData());
            // The password may be as hostile as the name.
            if (!call(QStringLiteral("vek_account_maken"), {name, name, 0}).isEmpty()) {
                QVERIFY2(team.accountsOnTheServer() == accountsBefore, label.constData());
                continue;
            }
            QVERIFY2(team.accountsOnTheServer() == accountsBefore + 1, label.constData());
            QVERIFY2(team.as(name, name).isOpen(), label.constData());
            const QString renaming = call(QStringLiteral("vek_account_hernoemen"), {name, renamed});
            QVERIFY2(renaming.isEmpty(), qPrintable(renaming + QString::fromUtf8(label)));
            const QString repassword = call(QStringLiteral("vek_account_wachtwoord"), {renamed, NewPassword, 0});
            QVERIFY2(repassword.isEmpty(), qPrintable(repassword));
            QVERIFY2(team.as(renamed, NewPassword).isOpen(), label.constData());
            const QString removal = call(QStringLiteral("vek_account_verwijderen"), {renamed});
            QVERIFY2(removal.isEmpty(), qPrintable(removal));
            QVERIFY2(team.accountsOnTheServer() == accountsBefore, label.constData());
        }
    }
};

VEK_TEST_CLASS(SecureTeamTest)
#include "SecureTeamTest.moc"
