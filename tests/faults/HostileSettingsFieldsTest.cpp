/*
 * Types every hostile text into the program's windows and checks what is stored. One program runs
 * for all rows, created on first use and logged in as the default manager before each row. In the
 * users window, each text is typed as the password of a new user. It must be stored scrambled,
 * read back unchanged, and then log that user in only with the exact text. In the database
 * settings window, each text is typed into each of four fields while the others get plain values,
 * and all four must be saved as typed. A line feed in an unscrambled field is the exception:
 * saving must fail and leave the old file byte for byte.
 */
#include "ConfigurationFile.h"
#include "HostileInputs.h"
#include "RunningProgram.h"
#include "Scrambler.h"
#include "SqlValues.h"
#include "TFormMain.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QtTest>
#include <memory>

namespace {

QWidget *openThrough(RunningProgram &program, const char *action, const char *kind)
{
    // Triggers the menu action, then looks up the window of the given class among the program's
    // children.
    program.main().action(QString::fromLatin1(action))->trigger();
    return program.child(QString::fromLatin1(kind));
}

void click(QWidget *window, const char *button)
{
    auto *found = window->findChild<QAbstractButton *>(QString::fromLatin1(button));
    // On failure, `QVERIFY2` returns from this helper only; the test continues but is marked
    // failed.
    QVERIFY2(found, button);
    QTest::mouseClick(found, Qt::LeftButton);
    // Runs pending `deleteLater` deletions at once, so objects the click released are gone before
    // the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QLineEdit *edit(QWidget *window, const char *name)
{
    return window->findChild<QLineEdit *>(QString::fromLatin1(name));
}

// The database settings window's text fields and the settings they are saved to.
struct ServerField
{
    const char *edit;
    // A pointer to the `Configuration` member lets one table drive both typing into a field and
    // comparing the saved value.
    QString Configuration::*setting;
};
// Maps the database window's fields Edit6 to Edit9 onto host name, catalog, user name and
// password.
const ServerField ServerFields[] = {{"Edit6", &Configuration::Hostname},
                                    {"Edit7", &Configuration::Catalog},
                                    {"Edit8", &Configuration::Username},
                                    {"Edit9", &Configuration::Password}};

} // namespace

// Every hostile text typed as a user's password and into the database settings window.
class HostileSettingsFieldsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<RunningProgram> m_program;

    RunningProgram &program()
    {
        if (!m_program) {
            m_program = std::make_unique<RunningProgram>();
            m_program->start();
        }
        return *m_program;
    }

    bool loggedInAsManager(RunningProgram &p)
    {
        // If the default manager is already logged in, nothing is done. If another user is logged
        // in (key above 0), that user is logged out before the manager logs in.
        if (p.main().currentUser().name == DatabaseOptions::DefaultAdminName)
            return true;
        if (p.main().currentUser().key > 0)
            p.main().action(QStringLiteral("Afmelden"))->trigger();
        return p.login(DatabaseOptions::DefaultAdminName, DatabaseOptions::DefaultAdminPassword);
    }

private slots:
    void cleanupTestCase() { m_program.reset(); }

    void userPasswordIsStoredScrambledAndLogsIn_data() { HostileInputs::addRows(); }
    void userPasswordIsStoredScrambledAndLogsIn()
    {
        QFETCH(int, index);
        const QString hostile = HostileInputs::all()[index];
        // Each row gets its own user name, so rows don't collide in the one shared database.
        const QString name = QStringLiteral("gebruiker %1").arg(index);
        RunningProgram &p = program();
        QVERIFY(loggedInAsManager(p));
        p.messages.reset();
        QWidget *window = openThrough(p, "Gebruikers", "TFormGebruikers");
        QVERIFY(window);
        click(window, "BtnToevoegen1");
        HostileInputs::enter(edit(window, "Edit1"), name);
        QLineEdit *passwordField = edit(window, "Edit2");
        HostileInputs::enter(passwordField, hostile);
        // The field holds at most its length; what it holds is the password.
        const QString password = passwordField->text();
        QVERIFY(!password.isEmpty());
        // The field may shorten the text but must not alter it: what it holds must be the start of
        // the hostile text.
        QVERIFY(hostile.startsWith(password));
        click(window, "BtnOpslaan1");
        // Saving must give no message at all.
        QVERIFY2(p.messages.messages.isEmpty(), qPrintable(p.messages.lastText()));

        // A cut must not leave half of a surrogate pair at the end.
        QVERIFY(!password.back().isHighSurrogate());
        const QString stored = p.db.value(QStringLiteral("select Gebr_wachtwoord from gebruikers where Gebr_naam = %1")
                                              .arg(SqlValues::QuotedText(name)))
                                   .toString();
        // Both directions are checked: the stored value unscrambles to the password, and
        // scrambling the password gives exactly the stored value.
        QCOMPARE(Decrypt(stored, Scrambler::UserPasswordKey), password);
        QCOMPARE(stored, Encrypt(password, Scrambler::UserPasswordKey));
        // Read back into the window unchanged.
        QCOMPARE(passwordField->text(), password);
        // Cancelling reloads nothing different: the field still holds the same password.
        click(window, "BtnAnnuleren1");
        QCOMPARE(passwordField->text(), password);

        p.main().action(QStringLiteral("Afmelden"))->trigger();
        // One extra character must be refused, so the comparison is exact and not a prefix match.
        QVERIFY(!p.login(name, password + QLatin1Char('x')));
        QVERIFY2(p.login(name, password), qPrintable(p.messages.lastText()));
        QCOMPARE(p.main().currentUser().name, name);
        p.main().action(QStringLiteral("Afmelden"))->trigger();
    }

    void databaseSettingsReadBackAsTyped_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("index");
        const QStringList all = HostileInputs::all();
        // Each pair of field and hostile text becomes one row, so N table entries give 4×N rows.
        // Rows are labelled by the field name and `HostileInputs::label`.
        for (int f = 0; f < int(std::size(ServerFields)); ++f)
            for (int i = 0; i < all.size(); ++i)
                QTest::addRow("%s %s", ServerFields[f].edit, HostileInputs::label(all[i]).constData()) << f << i;
    }
    void databaseSettingsReadBackAsTyped()
    {
        QFETCH(int, field);
        QFETCH(int, index);
        const QString hostile = HostileInputs::all()[index];
        RunningProgram &p = program();
        QVERIFY(loggedInAsManager(p));
        p.messages.reset();
        // The file's bytes are kept so that a refused save can be shown to have changed nothing.
        const QByteArray before = fileContent(p.configurationPath());
        Configuration old;
        QVERIFY(ConfigurationFile(p.configurationPath()).load(old));

        QWidget *window = openThrough(p, "Database", "TFormDatabase");
        QVERIFY(window);
        QStringList typed;
        for (int f = 0; f < int(std::size(ServerFields)); ++f) {
            // The other fields get values unique to field and row, such as "waarde 2-7", so a
            // mix-up between fields shows.
            const QString value = f == field ? hostile : QStringLiteral("waarde %1-%2").arg(f).arg(index);
            HostileInputs::enter(edit(window, ServerFields[f].edit), value);
            // The field's text is read back, so the saved values are compared with what the fields
            // actually held.
            typed << edit(window, ServerFields[f].edit)->text();
        }
        // These fields must take the hostile text whole, unlike the users window's password field.
        QCOMPARE(typed[field], hostile);
        // Saves through the window's BitBtn1 button.
        click(window, "BitBtn1");

        Configuration saved;
        QVERIFY(ConfigurationFile(p.configurationPath()).load(saved));
        // The password is written scrambled, so only the plain values can hold a line feed.
        const bool plain = ServerFields[field].setting != &Configuration::Password;
        if (plain && hostile.contains(QLatin1Char('\n'))) {
            // An INI line cannot hold a line feed: refused, and the previous file stays whole.
            QCOMPARE(p.messages.lastText(), ConfigurationFile::SaveFailedMessage);
            QCOMPARE(fileContent(p.configurationPath()), before);
            return;
        }
        QVERIFY2(p.messages.messages.isEmpty(), qPrintable(p.messages.lastText()));
        for (int f = 0; f < int(std::size(ServerFields)); ++f)
            QCOMPARE(saved.*ServerFields[f].setting, typed[f]);
        // Settings outside this window must survive the save unchanged.
        QCOMPARE(saved.Databasefile, old.Databasefile);
        QCOMPARE(saved.LastUsername, old.LastUsername);
        QCOMPARE(saved.Language, old.Language);
        if (!plain)
            QVERIFY(!fileContent(p.configurationPath()).contains("Password=" + hostile.toUtf8()));
    }
};

VEK_TEST_CLASS(HostileSettingsFieldsTest)
#include "HostileSettingsFieldsTest.moc"
