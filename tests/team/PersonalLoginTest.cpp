#include "HourFixture.h"
#include "MariaDbTestServer.h"
#include "SecureProgramData.h"
#include "ServerDatabase.h"
#include "SettingsFixture.h"
#include "TFormMain.h"
#include "TestRegistry.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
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
