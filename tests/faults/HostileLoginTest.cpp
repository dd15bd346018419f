/*
 * Tries to log in with hostile names and passwords. The first test uses the demo database and the
 * second a database with one user per hostile text. Both programs are created on first use, and
 * the second replaces the first, so only one runs at a time. A crafted attempt must be refused
 * with the wrong-login message and leave no current user. It must add exactly one `Query_log` row
 * holding the statement, with the name quoted and the password scrambled. The user rows, the
 * customer count and the configuration file must stay unchanged. A hostile user must log in only
 * with their own pair, get their own key and be saved as the last user.
 */
#include "ConfigurationFile.h"
#include "HostileInputs.h"
#include "RunningProgram.h"
#include "Scrambler.h"
#include "SqlValues.h"
#include "TFormMain.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include <QAction>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace {

// The refusal text is compared in full against the program's last message.
const QString WrongLogin = QStringLiteral("Gebruikersnaam of wachtwoord onjuist.");

// Every user row as one text, to show that a login attempt changed none of them.
QString usersTable(TestDatabase &db)
{
    QSqlQuery query(db.connection().database());
    query.exec(QStringLiteral("select Gebr_seqnr, Gebr_naam, Gebr_wachtwoord, Gebr_appbeh, Gebr_hoofdgebr "
                              "from gebruikers order by Gebr_seqnr"));
    QStringList rows;
    // Each row gives its five columns in select order, and the rows come in key order. Joined on
    // '|', the whole table becomes one text that can be compared before and after.
    while (query.next())
        for (int c = 0; c < 5; ++c)
            rows << query.value(c).toString();
    return rows.join(QLatin1Char('|'));
}

} // namespace

// Crafted names and passwords never log anybody in, and users whose name and password are hostile texts log in
// with exactly their own pair.
class HostileLoginTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<RunningProgram> m_demo;
    // Holds the `Gebr_seqnr` of each hostile user, indexed like `HostileInputs::all()`.
    std::unique_ptr<RunningProgram> m_hostileUsers;
    QList<int> m_hostileKeys;

    static QString passwordOf(int index)
    {
        const QStringList all = HostileInputs::all();
        // Takes the next entry and wraps at the end. With N entries, user N-1 gets entry 0 as
        // password.
        return all[(index + 1) % all.size()];
    }

    // Only one program runs at a time: each installs its own message service.
    RunningProgram &demoProgram()
    {
        // The demo program is created and started only on first use, then kept for every row.
        if (!m_demo) {
            DatabaseOptions demo;
            demo.demo = true;
            m_demo = std::make_unique<RunningProgram>(demo);
            m_demo->start();
        }
        return *m_demo;
    }

    // One user per hostile text; the password is the next text of the table, so no pair repeats. The rows are
    // written with the program's own quoting, as the users window writes them.
    RunningProgram &hostileUsersProgram()
    {
        if (!m_hostileUsers) {
            // Ends the demo program first, so its message service is gone before this program
            // installs its own.
            m_demo.reset();
            m_hostileUsers = std::make_unique<RunningProgram>();
            TestDatabase &db = m_hostileUsers->db;
            const QStringList all = HostileInputs::all();
            for (int i = 0; i < all.size(); ++i) {
                // Rows are inserted before `start()`, so the running program finds them. Passwords
                // are scrambled with `UserPasswordKey`, as in the login statement checked below.
                // `qFatal` ends the whole run if an insert fails.
                if (!db.exec(QStringLiteral("insert into gebruikers (Gebr_naam, Gebr_wachtwoord, Gebr_appbeh, "
                                            "Gebr_hoofdgebr) values (%1, %2, 0, 0)")
                                 .arg(SqlValues::QuotedText(all[i]),
                                      SqlValues::QuotedText(Encrypt(passwordOf(i), Scrambler::UserPasswordKey)))))
                    qFatal("cannot add the hostile users");
                // Right after each insert, the largest key is taken as that row's key, so
                // `m_hostileKeys[i]` belongs to `all[i]`.
                m_hostileKeys << db.value(QStringLiteral("select max(Gebr_seqnr) from gebruikers")).toInt();
            }
            m_hostileUsers->start();
        }
        return *m_hostileUsers;
    }

private slots:
    void cleanupTestCase()
    {
        m_demo.reset();
        m_hostileUsers.reset();
    }

    // `addRows` supplies the int column `index` that the test fetches.
    void craftedLoginFails_data() { HostileInputs::addRows(); }
    void craftedLoginFails()
    {
        QFETCH(int, index);
        const QString hostile = HostileInputs::all()[index];
        RunningProgram &program = demoProgram();
        const QString usersBefore = usersTable(program.db);
        const int customersBefore = program.db.count(QStringLiteral("klanten"));
        const QByteArray settingsBefore = fileContent(program.configurationPath());

        // The hostile text is tried three ways: as the name with a plain password, as the password
        // of the known name "beheerder", and as both.
        const QList<QPair<QString, QString>> attempts{
            {hostile, QStringLiteral("welkom")}, {QStringLiteral("beheerder"), hostile}, {hostile, hostile}};
        for (const auto &[name, password] : attempts) {
            // Clearing messages first makes `lastText()` belong to this attempt only.
            program.messages.reset();
            const int logged = program.db.count(QStringLiteral("Query_log"));
            QVERIFY(!program.login(name, password));
            QCOMPARE(program.messages.lastText(), WrongLogin);
            // A refused login leaves key 0, while logging out (below) leaves -1.
            QCOMPARE(program.main().currentUser().key, 0);
            QVERIFY(program.main().currentUser().name.isEmpty());
            // The statement reached the database with the typed text as one value, and was logged whole.
            QCOMPARE(program.db.count(QStringLiteral("Query_log")), logged + 1);
            // The logged text must match exactly, CRLF line ends and column padding included. The
            // name is quoted, and the password is scrambled and then quoted, so each typed text
            // reached the database as a single value.
            QCOMPARE(
                program.db.value(QStringLiteral("select QryLog_sql from Query_log order by rowid desc")).toString(),
                QStringLiteral("select * from gebruikers\r\nwhere Gebr_naam       = ") + SqlValues::QuotedText(name) +
                    QStringLiteral("\r\nand   Gebr_wachtwoord = ") +
                    SqlValues::QuotedText(Encrypt(password, Scrambler::UserPasswordKey)) + QStringLiteral("\r\n"));
        }
        QCOMPARE(usersTable(program.db), usersBefore);
        QCOMPARE(program.db.count(QStringLiteral("klanten")), customersBefore);
        QCOMPARE(fileContent(program.configurationPath()), settingsBefore);
        // After the refusals, logging in stays possible and logging out does not.
        QVERIFY(program.main().action(QStringLiteral("Aanmelden"))->isEnabled());
        QVERIFY(!program.main().action(QStringLiteral("Afmelden"))->isEnabled());
    }

    void hostileUserLogsInWithExactlyTheirPair_data() { HostileInputs::addRows(); }
    void hostileUserLogsInWithExactlyTheirPair()
    {
        QFETCH(int, index);
        const QString name = HostileInputs::all()[index];
        const QString password = passwordOf(index);
        RunningProgram &program = hostileUsersProgram();
        program.messages.reset();

        // The swapped pair belongs to nobody.
        QVERIFY(!program.login(password, name));
        QCOMPARE(program.messages.lastText(), WrongLogin);

        // On failure, the program's last message is shown as the reason.
        QVERIFY2(program.login(name, password), qPrintable(program.messages.lastText()));
        QCOMPARE(program.main().currentUser().name, name);
        QCOMPARE(program.main().currentUser().key, m_hostileKeys[index]);

        Configuration saved;
        // A successful login saves the configuration with the database path and the user name.
        QVERIFY(ConfigurationFile(program.configurationPath()).load(saved));
        QCOMPARE(saved.Databasefile, program.db.path());
        // Names holding a line feed or carriage return are not compared as the saved last user.
        if (!name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r')))
            QCOMPARE(saved.LastUsername, name);

        program.main().action(QStringLiteral("Afmelden"))->trigger();
        // Logging out sets the current user's key to -1.
        QCOMPARE(program.main().currentUser().key, -1);
    }
};

VEK_TEST_CLASS(HostileLoginTest)
#include "HostileLoginTest.moc"
