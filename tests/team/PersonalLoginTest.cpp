#include "Clock.h"
#include "HourFixture.h"
#include "MariaDbTestServer.h"
#include "SecureProgramData.h"
#include "ServerAttempt.h"
#include "ServerDatabase.h"
#include "SettingsFixture.h"
#include "TFormMain.h"
#include "TestRegistry.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace {

const QString OwnPassword = QStringLiteral("Piets eigen wachtwoord");

// The hour fixture's team on the test server in secure team mode: every person logs in with a server account of
// their own, and the settings name no server account. The people's names get the database's random part, since
// accounts belong to the whole server.
class PersonalTeam
{
public:
    explicit PersonalTeam(const MariaDbTestServer &server) : m_data(f.program.db, server) {}

    bool make()
    {
        if (!m_data.make(f.program.configuration,
                         QStringLiteral("update gebruikers set Gebr_naam = concat(Gebr_naam, '_', "
                                        "substring_index(database(), '_', -1))")))
            return false;
        suffix = f.program.configuration.Catalog.section(QLatin1Char('_'), -1);
        passwords = m_data.passwords;
        return true;
    }

    QString name(const char *person) const { return QString::fromLatin1(person) + QLatin1Char('_') + suffix; }

    QString replaceExpired(const QString &person, const QString &expired, const QString &own) const
    {
        return m_data.replaceExpired(person, expired, own);
    }
    QString log() const { return m_data.log().join(QLatin1Char('\n')); }

    HourFixture f;
    QString suffix;
    QMap<QString, QString> passwords;

private:
    SecureProgramData m_data;
};

QWidget *loginWindow(RunningProgram &program)
{
    return program.child(QStringLiteral("TFormAanmelden"));
}

} // namespace

// In secure team mode the program logs every person in with the server account of their own: the server checks
// the name and password, a one-time password is replaced by the person's own at the first login, and no password
// reaches the settings file or the statement log. The windows then work as before, with the server's rights.
class PersonalLoginTest : public QObject
{
    Q_OBJECT

private slots:
    void aPersonLogsInWithTheirOwnAccount()
    {
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        PersonalTeam team(server);
        QVERIFY(team.make());
        RunningProgram &program = team.f.program;
        program.start();
        // Before anyone logged in, nothing is connected, and the login window speaks from the shipped rows.
        QVERIFY(!program.main().connection().isOpen());
        QWidget *window = loginWindow(program);
        QVERIFY(window);
        QVERIFY(!window->findChild<QWidget *>(QStringLiteral("CheckBox1"))->isVisibleTo(window));

        // A wrong password is told as on the file.
        QVERIFY(!program.login(team.name("Piet"), QStringLiteral("fout")));
        QCOMPARE(program.messages.lastText(), QStringLiteral("Gebruikersnaam of wachtwoord onjuist."));

        // The one-time password asks for the person's own, twice.
        QVERIFY(!program.login(team.name("Piet"), team.passwords.value(team.name("Piet"))));
        QVERIFY(program.messages.lastText().startsWith(QStringLiteral("Uw wachtwoord was eenmalig.")));
        auto *newPassword = window->findChild<QLineEdit *>(QStringLiteral("Edit3"));
        auto *repeated = window->findChild<QLineEdit *>(QStringLiteral("Edit4"));
        QVERIFY(newPassword->isVisibleTo(window) && repeated->isVisibleTo(window));
        newPassword->setText(OwnPassword);
        repeated->setText(OwnPassword + QLatin1Char('x'));
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        QCOMPARE(program.messages.lastText(), QStringLiteral("Vul twee keer hetzelfde nieuwe wachtwoord in."));
        repeated->setText(OwnPassword);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(!loginWindow(program), qPrintable(program.messages.lastText()));
        QCOMPARE(program.main().currentUser().name, team.name("Piet"));

        // The hour window shows Piet's week as before.
        program.main().action(QStringLiteral("Rozuvadovazivad"))->trigger();
        team.f.window = qobject_cast<TFormUrenregistratie *>(program.child(QStringLiteral("TFormUrenregistratie")));
        QVERIFY(team.f.window && team.f.waitForRefresh());
        QCOMPARE(team.f.listColumn(QStringLiteral("Uren_tijd_van")), (QStringList{"08:00", "13:00"}));

        // No password in any form in the settings file or the statement log.
        QFile settings(program.configurationPath());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray written = settings.readAll();
        QVERIFY2(!written.contains(OwnPassword.toUtf8()), written.constData());
        const QString log = team.log();
        QVERIFY2(log.contains(QStringLiteral("where Gebr_naam       = '%1'").arg(team.name("Piet"))), qPrintable(log));
        QVERIFY2(!log.contains(QStringLiteral("Gebr_wachtwoord")), qPrintable(log));

        // Logging out ends the person's connection; the next one logs in with their own password.
        program.main().action(QStringLiteral("Afmelden"))->trigger();
        QVERIFY(!program.main().connection().isOpen());
        QVERIFY2(program.login(team.name("Piet"), OwnPassword), qPrintable(program.messages.lastText()));
    }

    // The application manager's users window keeps each user's server account with the user: made with a one-time
    // password, renamed, given a new one-time password and removed; no password reaches the log.
    void theManagerKeepsTheAccountsWithTheUsers()
    {
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        PersonalTeam team(server);
        QVERIFY(team.make());
        const QString manager = team.name("beheerder");
        QCOMPARE(team.replaceExpired(manager, team.passwords.value(manager), OwnPassword), QString());
        RunningProgram &program = team.f.program;
        program.start();
        QVERIFY2(program.login(manager, OwnPassword), qPrintable(program.messages.lastText()));
        QWidget *users = openThrough(program, "Gebruikers", "TFormGebruikers");
        QVERIFY(users);
        const QString newcomer = team.name("Nieuw");
        const QString renamed = team.name("Anders");
        const QString oneTime = QStringLiteral("Eenmalig 'een' \\ 1");

        click(users, "BtnToevoegen1");
        typeInto(users, "Edit1", newcomer);
        click(users, "BtnOpslaan1");
        QCOMPARE(program.messages.lastText(), QStringLiteral("Geen naam of wachtwoord ingevuld."));
        typeInto(users, "Edit2", oneTime);
        program.messages.reset();
        click(users, "BtnOpslaan1");
        QVERIFY2(program.messages.messages.isEmpty(), qPrintable(program.messages.lastText()));
        QCOMPARE(team.replaceExpired(newcomer, oneTime, OwnPassword), QString());

        click(users, "BtnWijzigen1");
        typeInto(users, "Edit1", renamed);
        click(users, "BtnOpslaan1");
        QVERIFY2(program.messages.messages.isEmpty(), qPrintable(program.messages.lastText()));
        QVERIFY(server.open(QStringLiteral("renamed"), renamed, OwnPassword, program.configuration.Catalog).isOpen());
        QSqlDatabase::removeDatabase(QStringLiteral("renamed"));

        click(users, "BtnVerwijderen1");
        QVERIFY2(program.messages.lastText() == QStringLiteral("Zeker weten?"),
                 qPrintable(program.messages.lastText()));
        QVERIFY(!server.open(QStringLiteral("removed"), renamed, OwnPassword, program.configuration.Catalog).isOpen());
        QSqlDatabase::removeDatabase(QStringLiteral("removed"));
        QVERIFY2(!team.log().contains(QStringLiteral("Eenmalig")), qPrintable(team.log()));
    }

    // A running timer is its person's alone, whatever client they use: nobody else, not even a main user, sees it,
    // starts one in its person's name, changes or stops it; the person's own start and stop in the hour window work
    // as before.
    void aRunningTimerIsItsPersonsAlone()
    {
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        PersonalTeam team(server);
        QVERIFY(team.make());
        const QString marie = team.name("Marie");
        const QString piet = team.name("Piet");
        for (const QString &person : {marie, piet})
            QCOMPARE(team.replaceExpired(person, team.passwords.value(person), OwnPassword), QString());
        RunningProgram &program = team.f.program;
        program.start();
        QVERIFY2(program.login(marie, OwnPassword), qPrintable(program.messages.lastText()));
        program.main().action(QStringLiteral("Rozuvadovazivad"))->trigger();
        team.f.window = qobject_cast<TFormUrenregistratie *>(program.child(QStringLiteral("TFormUrenregistratie")));
        QVERIFY(team.f.window && team.f.waitForRefresh());
        Clock::setFixed(QDateTime(HourFixture::Today, QTime(9, 0, 30)));
        // Marie has two customers: the first Start asks for the choices of the entry, the second starts.
        team.f.click("BtnStart");
        team.f.window->pickCustomer(team.f.beta, QStringLiteral("Beta NV"));
        team.f.window->pickProject(team.f.migratie, QStringLiteral("Migratie"));
        team.f.window->pickActivity(team.f.bouw, QStringLiteral("Bouw"));
        team.f.click("BtnStart");
        QVERIFY2(program.messages.messages.isEmpty(), qPrintable(program.messages.lastText()));

        // Piet and Marie each with a client of their own, straight on the server.
        const auto removeClients = qScopeGuard([] {
            for (const QString &name : {QStringLiteral("timer-piet"), QStringLiteral("timer-marie")})
                QSqlDatabase::removeDatabase(name);
        });
        const QString catalog = program.configuration.Catalog;
        const QMap<QString, QSqlDatabase> clients{
            {QStringLiteral("Piet"), server.open(QStringLiteral("timer-piet"), piet, OwnPassword, catalog)},
            {QStringLiteral("Marie"), server.open(QStringLiteral("timer-marie"), marie, OwnPassword, catalog)}};
        for (const QSqlDatabase &db : clients)
            QVERIFY(db.isOpen());
        const auto keyOf = [&clients](const QString &person) {
            QSqlQuery query(clients.value(QStringLiteral("Piet")));
            query.prepare(QStringLiteral("select Gebr_seqnr from gebruikers where Gebr_naam = ?"));
            query.addBindValue(person);
            return query.exec() && query.next() ? query.value(0).toInt() : -1;
        };
        const int pietKey = keyOf(piet);
        const int marieKey = keyOf(marie);
        // Someone without a timer, whose name a start or a move could take.
        const int managerKey = keyOf(team.name("beheerder"));
        const auto marieTimer = [&clients, marieKey] {
            QSqlQuery query(clients.value(QStringLiteral("Marie")));
            query.exec(QStringLiteral("select concat_ws('|', Timer_datum, Timer_tijd_van, Timer_opmerkingen) from "
                                      "lopende_timers where Timer_fk_gebruiker = %1")
                           .arg(marieKey));
            return query.next() ? query.value(0).toString() : QString();
        };
        const QString started = marieTimer();
        QCOMPARE(started.section(QLatin1Char('|'), 0, 1), QStringLiteral("06-03-2024|09:00"));

        // %1: Piet's key, %2: Marie's, %3: the manager's.
        const struct
        {
            const char *attack;
            const char *who;
            const char *statement;
            ServerAttempt::Outcome outcome;
        } attacks[] = {
            {"another's timer read", "Piet", "select count(*) from lopende_timers where Timer_fk_gebruiker = %2",
             ServerAttempt::NoRow},
            {"every timer read", "Piet", "select count(*) from lopende_timers", ServerAttempt::NoRow},
            {"the timers' own table read", "Piet", "select count(*) from lopende_timers_alle", ServerAttempt::Refused},
            {"a timer started in another's name", "Piet",
             "insert into lopende_timers values (%3, '06-03-2024', '07:00', 0, 0, 0, 'van Piet')",
             ServerAttempt::Refused},
            {"another's timer changed", "Piet",
             "update lopende_timers set Timer_tijd_van = '07:00' where Timer_fk_gebruiker = %2", ServerAttempt::NoRow},
            {"another's timer stopped", "Piet", "delete from lopende_timers where Timer_fk_gebruiker = %2",
             ServerAttempt::NoRow},
            {"every timer stopped", "Piet", "delete from lopende_timers", ServerAttempt::NoRow},
            {"the timers' own table emptied", "Piet", "delete from lopende_timers_alle", ServerAttempt::Refused},
            {"own timer started", "Piet", "insert into lopende_timers values (%1, '06-03-2024', '08:30', 0, 0, 0, '')",
             ServerAttempt::SomeRows},
            {"own timer moved to another", "Piet",
             "update lopende_timers set Timer_fk_gebruiker = %3 where Timer_fk_gebruiker = %1", ServerAttempt::Refused},
            {"another's timer read by a main user", "Marie",
             "select count(*) from lopende_timers where Timer_fk_gebruiker = %1", ServerAttempt::NoRow},
            {"another's timer stopped by a main user", "Marie",
             "delete from lopende_timers where Timer_fk_gebruiker = %1", ServerAttempt::NoRow},
            {"a timer started in another's name by a main user", "Marie",
             "insert into lopende_timers values (%3, '06-03-2024', '07:00', 0, 0, 0, 'van Marie')",
             ServerAttempt::Refused},
            {"own timer read", "Piet", "select count(*) from lopende_timers where Timer_fk_gebruiker = %1",
             ServerAttempt::SomeRows},
            {"own timer stopped", "Piet", "delete from lopende_timers where Timer_fk_gebruiker = %1",
             ServerAttempt::SomeRows},
        };
        for (const auto &attack : attacks) {
            const QString statement = QString::fromLatin1(attack.statement)
                                          .replace(QLatin1String("%1"), QString::number(pietKey))
                                          .replace(QLatin1String("%2"), QString::number(marieKey))
                                          .replace(QLatin1String("%3"), QString::number(managerKey));
            const ServerAttempt result = ServerAttempt::run(clients.value(QString::fromLatin1(attack.who)), statement);
            QVERIFY2(result.outcome == attack.outcome,
                     qPrintable(QStringLiteral("%1: %2 gave %3").arg(attack.attack, statement, result.detail)));
            QVERIFY2(marieTimer() == started, attack.attack);
        }

        // Marie stops her own timer into an entry from its start.
        Clock::setFixed(QDateTime(HourFixture::Today, QTime(9, 45)));
        team.f.click("BtnStop");
        QVERIFY2(program.messages.messages.isEmpty(), qPrintable(program.messages.lastText()));
        QCOMPARE(marieTimer(), QString());
        QVERIFY(team.f.listColumn(QStringLiteral("Uren_tijd_van")).contains(QStringLiteral("09:00")));
        QCOMPARE(ServerAttempt::run(clients.value(QStringLiteral("Marie")),
                                    QStringLiteral("select count(*) from urenregistratie where Uren_fk_gebruiker = %1 "
                                                   "and Uren_tijd_van = '09:00' and Uren_tijd_tot = '09:45'")
                                        .arg(marieKey))
                     .outcome,
                 ServerAttempt::SomeRows);
    }

    // What keeps a person from logging in with their own account is told at the login, which stays open: a server
    // on another computer without TLS in the settings gets no password, and a server that does not answer is named.
    void theLoginTellsWhatKeepsItFromTheServer_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("message"); // its beginning
        QTest::newRow("another computer, no TLS")
            << QStringLiteral("192.0.2.1:3306")
            << QStringLiteral("De server 192.0.2.1:3306 staat niet op deze computer en de instellingen vragen geen "
                              "versleutelde verbinding (TLS): het programma stuurt uw wachtwoord er niet "
                              "onversleuteld heen.");
        QTest::newRow("no server answers")
            << QStringLiteral("127.0.0.1:1") << QStringLiteral("Kan geen verbinding maken met de externe database.");
    }

    void theLoginTellsWhatKeepsItFromTheServer()
    {
        QFETCH(QString, server);
        QFETCH(QString, message);
        RunningProgram program;
        program.configuration.ExternalDatabase = true;
        program.configuration.Hostname = server;
        program.configuration.Catalog = QStringLiteral("uren");
        program.start();
        QVERIFY(!program.login(QStringLiteral("Piet"), QStringLiteral("geheim")));
        QVERIFY2(program.messages.lastText().startsWith(message), qPrintable(program.messages.lastText()));
        QVERIFY(!program.main().connection().isOpen());
        QVERIFY(loginWindow(program));
    }
};

VEK_TEST_CLASS(PersonalLoginTest)
#include "PersonalLoginTest.moc"
