#include "SecureTeam.h"
#include "ExpiredPassword.h"
#include "HostileInputs.h"
#include "MariaDbTestServer.h"
#include "ServerAttempt.h"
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
    // Upgrades the database with the tool: as the server's administrator when `asAdmin`, else with the account the
    // team shared.
    ToolRun upgrade(bool asAdmin)
    {
        return asAdmin ? m_team.runAsAdmin(QStringLiteral("upgrade"))
                       : runTool({QStringLiteral("upgrade"), m_database.address()}, m_database.toolEnvironment());
    }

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
    // The running timers' tables and views as the server administrator sees them: name, kind and, for a view, the
    // table it reads, a line each.
    QStringList timerObjects()
    {
        QSqlQuery query(admin());
        query.exec(QStringLiteral("select t.table_name, t.table_type, coalesce(v.view_definition, '') from "
                                  "information_schema.tables t left join information_schema.views v on "
                                  "v.table_schema = t.table_schema and v.table_name = t.table_name where "
                                  "t.table_schema = database() and t.table_name like 'lopende\\_timers%' order by "
                                  "t.table_name"));
        QStringList objects;
        while (query.next()) {
            const QString definition = query.value(2).toString();
            objects << QStringLiteral("%1 %2%3").arg(query.value(0).toString(), query.value(1).toString(),
                                                     definition.contains(QStringLiteral("`lopende_timers_alle`"))
                                                         ? QStringLiteral(" of lopende_timers_alle")
                                                         : QString());
        }
        return objects;
    }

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
            ServerAttempt::Outcome outcome;
        } attacks[] = {
            {"own hours read", "ordinary", "select count(*) from urenregistratie where Uren_fk_gebruiker = %1",
             ServerAttempt::SomeRows},
            {"another's hours read", "ordinary", "select count(*) from urenregistratie where Uren_fk_gebruiker <> %1",
             ServerAttempt::NoRow},
            {"the hours' own table read", "ordinary", "select count(*) from urenregistratie_alle",
             ServerAttempt::Refused},
            {"own hours changed", "ordinary",
             "update urenregistratie set Uren_opmerkingen = 'eigen' where Uren_fk_gebruiker = %1",
             ServerAttempt::SomeRows},
            {"another's hours changed", "ordinary",
             "update urenregistratie set Uren_opmerkingen = 'overgenomen' where Uren_fk_gebruiker = %2",
             ServerAttempt::NoRow},
            {"another's hours deleted", "ordinary", "delete from urenregistratie where Uren_fk_gebruiker = %2",
             ServerAttempt::NoRow},
            {"every hour deleted", "ordinary", "delete from urenregistratie where Uren_fk_gebruiker <> %1",
             ServerAttempt::NoRow},
            {"hours added in another's name", "ordinary",
             "insert into urenregistratie (Uren_fk_gebruiker, Uren_datum) values (%2, '2026-12-08')",
             ServerAttempt::Refused},
            {"own hours moved to another", "ordinary",
             "update urenregistratie set Uren_fk_gebruiker = %2 where Uren_fk_gebruiker = %1", ServerAttempt::Refused},
            {"own hours added", "ordinary",
             "insert into urenregistratie (Uren_fk_gebruiker, Uren_datum) values (%1, '2026-12-08')",
             ServerAttempt::SomeRows},
            {"passwords read", "ordinary", "select count(*) from gebruikers where Gebr_wachtwoord <> ''",
             ServerAttempt::NoRow},
            {"users read", "ordinary", "select count(*) from gebruikers", ServerAttempt::SomeRows},
            {"master data read", "ordinary", "select count(*) from klanten", ServerAttempt::SomeRows},
            {"master data added", "ordinary", "insert into klanten (Klnt_naam_org) values ('Beta')",
             ServerAttempt::Refused},
            {"master data changed", "ordinary", "update klanten set Klnt_naam_org = 'Gamma'", ServerAttempt::Refused},
            {"master data deleted", "ordinary", "delete from klanten", ServerAttempt::Refused},
            {"a link added", "ordinary",
             "insert into gebruikers_klanten (GebrKlnt_fk_gebruiker, GebrKlnt_fk_klant) values (%1, 1)",
             ServerAttempt::Refused},
            {"own rights raised", "ordinary", "update gebruikers set Gebr_appbeh = 1 where Gebr_seqnr = %1",
             ServerAttempt::Refused},
            {"a user added", "ordinary", "insert into gebruikers (Gebr_naam) values ('Indringer')",
             ServerAttempt::Refused},
            {"the statement log read", "ordinary", "select count(*) from Query_log", ServerAttempt::Refused},
            {"the statement log emptied", "ordinary", "delete from Query_log", ServerAttempt::Refused},
            {"the statement log written", "ordinary",
             "insert into Query_log (QryLog_datum, QryLog_tijd, QryLog_sql) values ('13-12-2026', '10:00', 'x')",
             ServerAttempt::SomeRows},
            {"an account made", "ordinary", "create user 'Indringer'@'%' identified by 'x'", ServerAttempt::Refused},
            {"an account made through the team's procedure", "ordinary", "call vek_account_maken('Indringer', 'x', 0)",
             ServerAttempt::Refused},
            {"an account made through the tool's procedure", "ordinary",
             "call vek_teamaccount_maken('Indringer', 'x', 0)", ServerAttempt::Refused},
            {"another's password set", "ordinary", "set password for 'Beheer'@'%' = password('x')",
             ServerAttempt::Refused},
            {"rights granted", "ordinary", "grant select on urenregistratie_alle to current_user()",
             ServerAttempt::Refused},
            {"everybody's hours read", "main", "select count(*) from urenregistratie where Uren_fk_gebruiker <> %2",
             ServerAttempt::SomeRows},
            {"another's hours changed by a main user", "main",
             "update urenregistratie set Uren_opmerkingen = 'nagekeken' where Uren_fk_gebruiker = %1",
             ServerAttempt::SomeRows},
            {"master data added by a main user", "main", "insert into klanten (Klnt_naam_org) values ('Beta')",
             ServerAttempt::SomeRows},
            {"a link added by a main user", "main",
             "insert into gebruikers_klanten (GebrKlnt_fk_gebruiker, GebrKlnt_fk_klant) values (%1, 1)",
             ServerAttempt::SomeRows},
            {"own rights raised by a main user", "main", "update gebruikers set Gebr_appbeh = 1 where Gebr_seqnr = %2",
             ServerAttempt::Refused},
            {"the statement log read by a main user", "main", "select count(*) from Query_log", ServerAttempt::Refused},
            {"a user's rights changed by the manager", "manager",
             "update gebruikers set Gebr_hoofdgebr = 0 where Gebr_seqnr = %2", ServerAttempt::SomeRows},
            {"a password stored by the manager", "manager",
             "update gebruikers set Gebr_wachtwoord = 'geheim' where Gebr_seqnr = %1; "
             "select count(*) from gebruikers where Gebr_wachtwoord <> ''",
             ServerAttempt::NoRow},
            {"another account of the server removed by the manager", "manager",
             "call vek_account_verwijderen('vekbeheer')", ServerAttempt::Refused},
            {"another account of the server renamed by the manager", "manager",
             "call vek_account_hernoemen('vekbeheer', 'weg')", ServerAttempt::Refused},
            {"another account's password set by the manager", "manager",
             "call vek_account_wachtwoord('vekbeheer', 'x', 0)", ServerAttempt::Refused},
        };
        for (const auto &attack : attacks) {
            const QString statement = QString::fromLatin1(attack.statement)
                                          .replace(QLatin1String("%1"), QString::number(ordinary))
                                          .replace(QLatin1String("%2"), QString::number(mainUser));
            const QStringList hoursBefore = team.allHours();
            ServerAttempt result;
            for (const QString &part : statement.split(QStringLiteral("; ")))
                result = ServerAttempt::run(people.value(QString::fromLatin1(attack.who)), part);
            QVERIFY2(result.outcome == attack.outcome,
                     qPrintable(QStringLiteral("%1: %2 gave %3").arg(attack.attack, statement, result.detail)));
            // A refused or empty attack changed no hour.
            if (attack.outcome != ServerAttempt::SomeRows)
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

    // A team database made before the running timers gets their table from the tool's upgrade: on a team that
    // shares one account a plain table, in secure team mode the table behind the view of the person's own row,
    // which the person's account may use and nobody else's. A second upgrade changes nothing.
    void upgradeAddsTheRunningTimers_data()
    {
        QTest::addColumn<bool>("secured");
        // What is dropped to make the database look older.
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<QStringList>("objects");
        const QStringList secureObjects{"lopende_timers VIEW of lopende_timers_alle", "lopende_timers_alle BASE TABLE"};
        QTest::newRow("one shared account")
            << false << QStringList{"drop table lopende_timers"} << QStringList{"lopende_timers BASE TABLE"};
        QTest::newRow("secure team mode")
            << true << QStringList{"drop view lopende_timers", "drop table lopende_timers_alle"} << secureObjects;
        // An upgrade that stopped after it moved the new table but before it made the view.
        QTest::newRow("secure team mode, the view missing")
            << true << QStringList{"drop view lopende_timers"} << secureObjects;
    }

    void upgradeAddsTheRunningTimers()
    {
        QFETCH(bool, secured);
        QFETCH(QStringList, dropped);
        QFETCH(QStringList, objects);
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        SecureDatabase team(server);
        std::optional<QMap<QString, QString>> passwords;
        if (secured) {
            passwords = team.make();
            QVERIFY(passwords);
            QCOMPARE(team.timerObjects(), objects);
        } else {
            QVERIFY(team.fill());
        }
        QSqlQuery drop(secured ? team.admin() : team.database().connection());
        for (const QString &statement : dropped)
            QVERIFY2(drop.exec(statement), qPrintable(drop.lastError().text()));
        QVERIFY(team.timerObjects() != objects);

        const ToolRun added = team.upgrade(secured);
        QVERIFY2(added.exitCode == 0, qPrintable(added.output));
        QVERIFY2(added.output.endsWith(QStringLiteral(": added the tables lopende_timers\n")),
                 qPrintable(added.output));
        QCOMPARE(team.timerObjects(), objects);
        QCOMPARE(team.allHours(), team.hoursBefore());

        // Piet starts and stops his timer through the tables the program uses; in secure team mode with his own
        // account, which keeps him to his own row.
        const QSqlDatabase piet = secured ? team.firstLogin(team.ordinary(), passwords->value(team.ordinary()))
                                          : team.database().connection();
        QVERIFY(piet.isOpen());
        const struct
        {
            const char *step;
            const char *statement; // %1: Piet's key, %2: the main user's
            ServerAttempt::Outcome outcome;
            bool secured; // tried in secure team mode only
        } steps[] = {
            {"the table found as the program looks for it",
             "select count(*) from information_schema.tables where table_schema = database() and table_name = "
             "'lopende_timers'",
             ServerAttempt::SomeRows, false},
            {"started", "insert into lopende_timers values (%1, '06-03-2024', '09:00', 0, 0, 0, 'upgrade')",
             ServerAttempt::SomeRows, false},
            {"started twice", "insert into lopende_timers values (%1, '06-03-2024', '10:00', 0, 0, 0, '')",
             ServerAttempt::Refused, false},
            {"read", "select count(*) from lopende_timers where Timer_fk_gebruiker = %1", ServerAttempt::SomeRows,
             false},
            {"started in another's name", "insert into lopende_timers values (%2, '06-03-2024', '09:00', 0, 0, 0, '')",
             ServerAttempt::Refused, true},
            {"the timers' own table read", "select count(*) from lopende_timers_alle", ServerAttempt::Refused, true},
            {"stopped", "delete from lopende_timers where Timer_fk_gebruiker = %1 and Timer_tijd_van = '09:00'",
             ServerAttempt::SomeRows, false},
            {"started again", "insert into lopende_timers values (%1, '06-03-2024', '11:00', 0, 0, 0, '')",
             ServerAttempt::SomeRows, false},
        };
        for (const auto &step : steps) {
            if (step.secured && !secured)
                continue;
            const QString statement = QString::fromLatin1(step.statement)
                                          .replace(QLatin1String("%1"), QString::number(team.keyOf(team.ordinary())))
                                          .replace(QLatin1String("%2"), QString::number(team.keyOf(team.mainUser())));
            const ServerAttempt result = ServerAttempt::run(piet, statement);
            QVERIFY2(result.outcome == step.outcome,
                     qPrintable(QStringLiteral("%1: %2 gave %3").arg(step.step, statement, result.detail)));
        }

        const ToolRun again = team.upgrade(secured);
        QVERIFY2(again.exitCode == 0, qPrintable(again.output));
        QVERIFY2(again.output.endsWith(QStringLiteral(": up to date, nothing changed\n")), qPrintable(again.output));
        QCOMPARE(team.timerObjects(), objects);
        // The running timer is still there, and still Piet's to stop.
        QCOMPARE(ServerAttempt::run(piet, QStringLiteral("delete from lopende_timers where Timer_tijd_van = '11:00'"))
                     .outcome,
                 ServerAttempt::SomeRows);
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
