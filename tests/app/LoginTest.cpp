/*
 * Drives the login window of a started program against users inserted straight into its database,
 * and checks the outcome through the main window's actions, its current user, its status panels
 * and the settings file. Every test that needs its own users adds them before program.start(),
 * with the password stored through Encrypt, the form a successful login must match. The rows cover
 * which actions each combination of user flags enables, failed logins that must leave the user,
 * the settings and the actions as they were, names matched exactly as typed, and the name and
 * password remembered across a restart. Logging out and cancelling the window are checked for the
 * state they leave behind.
 */
#include "ConfigurationFile.h"
#include "RunningProgram.h"
#include "Scrambler.h"
#include "Screenshots.h"
#include "TFormMain.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Inserts one row into gebruikers with the password passed through Encrypt and
// Scrambler::UserPasswordKey; manager and mainUser go in as given, so any integer can be tried. On
// a failed insert QVERIFY records the failure and returns from this helper only.
void addUser(RunningProgram &program, const QString &name, const QString &password, int manager, int mainUser)
{
    QSqlQuery insert(program.db.connection().database());
    insert.prepare(
        "insert into gebruikers (Gebr_naam, Gebr_wachtwoord, Gebr_appbeh, Gebr_hoofdgebr) values (?, ?, ?, ?)");
    insert.addBindValue(name);
    insert.addBindValue(Encrypt(password, Scrambler::UserPasswordKey));
    insert.addBindValue(manager);
    insert.addBindValue(mainUser);
    QVERIFY(insert.exec());
}

// Returns, in the order listed here, the names of these main-window actions that are enabled;
// callers sort the result before comparing.
QStringList enabledActions(TFormMain &main)
{
    QStringList names;
    for (const char *name :
         {"Aanmelden", "Afmelden", "Rozuvadovazivad", "Afsluiten", "Database", "Voorkeuren", "Gebruikers", "Klanten",
          "Projecten", "Activiteiten", "GebruikersKlanten", "KlantenProjecten", "ProjectenActiviteiten",
          "UrenPerGebruiker", "UrenPerKlantProject", "UrenExporteren", "About"})
        if (main.action(name)->isEnabled())
            names << name;
    return names;
}

// The actions a logged-in user gets whatever the flags; each data row lists only what the flags
// add on top.
const QStringList everyUser{"Afmelden",         "Rozuvadovazivad",     "Afsluiten",      "Voorkeuren",
                            "UrenPerGebruiker", "UrenPerKlantProject", "UrenExporteren", "About"};

} // namespace

class LoginTest : public QObject
{
    Q_OBJECT

private slots:
    // The flags are stored exactly as given; the last row shows that any nonzero value counts as
    // set, as the isManager and isMainUser comparisons with != 0 also expect.
    void rightsFollowTheUsersFlags_data()
    {
        QTest::addColumn<int>("manager");
        QTest::addColumn<int>("mainUser");
        QTest::addColumn<QStringList>("extra");
        const QStringList masterData{"Klanten",           "Projecten",        "Activiteiten",
                                     "GebruikersKlanten", "KlantenProjecten", "ProjectenActiviteiten"};
        QTest::newRow("ordinary user") << 0 << 0 << QStringList{};
        QTest::newRow("main user") << 0 << 1 << masterData;
        QTest::newRow("application manager") << 1 << 0 << masterData + QStringList{"Database", "Gebruikers"};
        QTest::newRow("both") << 1 << 1 << masterData + QStringList{"Database", "Gebruikers"};
        QTest::newRow("any value but 0 is yes") << 7 << 0 << masterData + QStringList{"Database", "Gebruikers"};
    }
    void rightsFollowTheUsersFlags()
    {
        QFETCH(int, manager);
        QFETCH(int, mainUser);
        QFETCH(QStringList, extra);
        RunningProgram program;
        addUser(program, "Piet", "geheim", manager, mainUser);
        program.start();
        QVERIFY(program.login("Piet", "geheim"));
        // Both lists are sorted, so the order of the helper's names and of the data rows does not
        // matter.
        QStringList expected = everyUser + extra;
        expected.sort();
        QStringList enabled = enabledActions(program.main());
        enabled.sort();
        QCOMPARE(enabled, expected);
        const CurrentUser &user = program.main().currentUser();
        QCOMPARE(user.name, QStringLiteral("Piet"));
        // The user that addUser inserted logs in with key 2; logoutLeavesOpenWindowsOpen expects
        // the same key for its inserted user.
        QCOMPARE(user.key, 2);
        QCOMPARE(user.isManager, manager != 0);
        QCOMPARE(user.isMainUser, mainUser != 0);
        QCOMPARE(program.main().findChild<QLabel *>("StatusPanel2")->text(), QStringLiteral("Database: verbonden"));
        QCOMPARE(program.main().findChild<QLabel *>("StatusPanel3")->text(), QStringLiteral("Gebruiker: Piet"));
    }

    // Every row must fail: the password or the name differing only in case, a name and password
    // stored in two rows, names and passwords made of quotes and SQL fragments, a column name, and
    // empty input.
    void failedLoginChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << "beheerder"
                                        << "Welkom";
        QTest::newRow("unknown name") << "Beheerder"
                                      << "welkom";
        QTest::newRow("same name and password twice") << "Tweeling"
                                                      << "dubbel";
        QTest::newRow("crafted name") << "\" or 1=1 --"
                                      << "x";
        QTest::newRow("crafted quote") << "' or '1'='1"
                                       << "' or '1'='1";
        QTest::newRow("column name") << "Gebr_naam"
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void failedLoginChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        RunningProgram program;
        addUser(program, "Tweeling", "dubbel", 1, 1);
        // The same user twice, so the row that logs in with it shows that a name and password
        // matching more than one row is not a login.
        addUser(program, "Tweeling", "dubbel", 1, 1);
        program.start();
        // Read before the attempt, so the comparison at the end proves that a failed login writes
        // nothing to the settings file.
        const QByteArray settingsBefore = fileContent(program.configurationPath());
        QVERIFY(!program.login(name, password));
        QCOMPARE(program.messages.lastText(), QStringLiteral("Gebruikersnaam of wachtwoord onjuist."));
        // Exactly one beep for the one failed attempt.
        QCOMPARE(program.messages.beeps, 1);
        QWidget *window = program.child("TFormAanmelden");
        // The login window stays open with both fields still holding what was typed.
        QCOMPARE(window->findChild<QLineEdit *>("Edit1")->text(), name);
        QCOMPARE(window->findChild<QLineEdit *>("Edit2")->text(), password);
        // Key 0 is the state before any login; after a logout the key is -1 instead, as
        // logoutLeavesOpenWindowsOpen shows.
        QCOMPARE(program.main().currentUser().key, 0);
        QCOMPARE(program.main().currentUser().name, QString());
        QCOMPARE(fileContent(program.configurationPath()), settingsBefore);
        QVERIFY(program.main().action("Aanmelden")->isEnabled());
        // Waited for with QTRY because the ready text replaces the status only after a delay, as
        // statusTexts in the main window test shows.
        QTRY_COMPARE(program.main().findChild<QLabel *>("StatusPanel4")->text(), QStringLiteral("Status: klaar."));
    }

    // Each name is stored and must then be found exactly as typed; the password holds both kinds
    // of quote as well.
    void namesAreComparedExactlyAsTyped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("double quote") << "Jan \"de Man\"";
        QTest::newRow("single quote") << "D'Artagnan";
        QTest::newRow("column name") << "Gebr_naam";
        QTest::newRow("non-latin") << "Ζωή 张伟";
        QTest::newRow("blanks around") << " Piet ";
    }
    void namesAreComparedExactlyAsTyped()
    {
        QFETCH(QString, name);
        RunningProgram program;
        addUser(program, name, "p'w\"d", 0, 0);
        program.start();
        // A near miss is tried first and must fail: for " Piet " it is "Pietx", so neither
        // trimming nor a partial match may let it through.
        QVERIFY(!program.login(name.trimmed() + "x", "p'w\"d"));
        QVERIFY(program.login(name, "p'w\"d"));
        QCOMPARE(program.main().currentUser().name, name);
    }

    void loginIsRecordedInTheStatementLog()
    {
        RunningProgram program;
        program.start();
        QVERIFY(program.login("beheerder", "welkom"));
        // One login gives exactly one row in Query_log: its select statement, with CR LF line ends
        // and the password in its encrypted form rather than as typed.
        QCOMPARE(program.db.count("Query_log"), 1);
        QCOMPARE(program.db.value("select QryLog_sql from Query_log").toString(),
                 "select * from gebruikers\r\nwhere Gebr_naam       = 'beheerder'\r\nand   Gebr_wachtwoord = '" +
                     Encrypt("welkom", 47306) + "'\r\n");
    }

    void rememberedPasswordAcrossARestart_data()
    {
        QTest::addColumn<bool>("remember");
        QTest::newRow("remembered") << true;
        QTest::newRow("not remembered") << false;
    }
    void rememberedPasswordAcrossARestart()
    {
        QFETCH(bool, remember);
        RunningProgram program;
        // A stale password and a set remember flag are configured beforehand, so the row that does
        // not remember shows both being cleared by the login.
        program.configuration.LastPassword = "oud";
        program.configuration.Rememberpassword = true;
        program.start();
        QVERIFY(program.login("beheerder", "welkom", remember));
        Configuration saved;
        // The settings file written at login is read back into a fresh Configuration.
        QVERIFY(ConfigurationFile(program.configurationPath()).load(saved));
        QCOMPARE(saved.LastUsername, QStringLiteral("beheerder"));
        QCOMPARE(saved.LastPassword, remember ? QStringLiteral("welkom") : QString());
        QCOMPARE(saved.Rememberpassword, remember);
        QCOMPARE(saved.Databasefile, program.db.path());

        // Restarting on the saved configuration shows what the login window fills in at the next
        // start.
        program.stop();
        program.configuration = saved;
        program.start();
        QWidget *window = program.child("TFormAanmelden");
        QCOMPARE(window->findChild<QLineEdit *>("Edit1")->text(), QStringLiteral("beheerder"));
        QCOMPARE(window->findChild<QLineEdit *>("Edit2")->text(), remember ? QStringLiteral("welkom") : QString());
        QCOMPARE(window->findChild<QCheckBox *>("CheckBox1")->isChecked(), remember);
        Screenshots::save(window, remember ? "login-remembered" : "login");
        if (remember) {
            // Enter in the password field logs in at once.
            QTest::keyClick(window->findChild<QLineEdit *>("Edit2"), Qt::Key_Return);
            // Closed windows are deleted later; delivering the posted DeferredDelete events makes
            // program.child no longer find the login window.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!program.child("TFormAanmelden"));
            QCOMPARE(program.main().currentUser().name, QStringLiteral("beheerder"));
        }
    }

    void passwordIsShownAsNumberSigns()
    {
        RunningProgram program;
        program.start();
        auto *edit = program.child("TFormAanmelden")->findChild<QLineEdit *>("Edit2");
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        // 35 is the character code of the number sign, which the style sheet sets as the password
        // echo character.
        QVERIFY(edit->styleSheet().contains("lineedit-password-character: 35"));
    }

    void cancelKeepsTheLoggedOutState()
    {
        RunningProgram program;
        program.start();
        // Clicking BitBtn2 must close the login window without logging anyone in.
        QTest::mouseClick(program.child("TFormAanmelden")->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!program.child("TFormAanmelden"));
        QVERIFY(program.main().action("Aanmelden")->isEnabled());
        QVERIFY(!program.main().action("Afmelden")->isEnabled());
    }

    void logoutLeavesOpenWindowsOpen()
    {
        RunningProgram program;
        addUser(program, "Piet", "geheim", 0, 0);
        program.start();
        QVERIFY(program.login("beheerder", "welkom"));
        program.main().action("About")->trigger();
        // Reset after opening the about window, so the beep count below counts only the logout.
        program.messages.reset();
        program.main().action("Afmelden")->trigger();
        QCOMPARE(program.messages.beeps, 1);
        QVERIFY(program.child("TFormAbout"));
        const CurrentUser &user = program.main().currentUser();
        // -1 marks the state after a logout, unlike 0 before any login.
        QCOMPARE(user.key, -1);
        QCOMPARE(user.name, QString());
        QVERIFY(!user.isManager && !user.isMainUser);
        QVERIFY(program.main().action("Aanmelden")->isEnabled());
        QVERIFY(!program.main().action("Gebruikers")->isEnabled());
        QCOMPARE(program.main().findChild<QLabel *>("StatusPanel3")->text(),
                 QStringLiteral("Gebruiker: [niet aangemeld]"));

        // The fresh login window is pre-filled with the last user's name; another user replaces the rights.
        program.main().action("Aanmelden")->trigger();
        QCOMPARE(program.child("TFormAanmelden")->findChild<QLineEdit *>("Edit1")->text(), QStringLiteral("beheerder"));
        QVERIFY(program.login("Piet", "geheim"));
        // Piet's rows carry neither flag, so the rights the previous user had are gone again.
        QCOMPARE(program.main().currentUser().key, 2);
        QVERIFY(!program.main().action("Gebruikers")->isEnabled());
        QVERIFY(!program.main().action("Klanten")->isEnabled());
    }
};

VEK_TEST_CLASS(LoginTest)
#include "LoginTest.moc"
