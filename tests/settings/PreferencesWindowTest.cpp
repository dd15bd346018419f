/*
 * Drives the preferences window of a started program through the fixture helpers. Each test starts
 * the program with a language setting and the manager logged in, then opens the window through its
 * action. It works the language list and the buttons, then checks the configuration in memory and
 * in the settings file. Settings number languages from 1 and the list counts from 0, so setting n
 * shows as index n-1 and choosing index i stores i+1. BitBtn1 applies and leaves the window open,
 * BitBtn2 applies and closes it, and BitBtn3 closes without writing.
 */
#include "ConfigurationFile.h"
#include "Screenshots.h"
#include "SettingsFixture.h"
#include "TestRegistry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

namespace {

// The list entries in table order; list index i stands for language setting i+1.
const QStringList languageNames{"Nederlands", "English", "Deutsch"};

// Reads the file back rather than the program's memory. A failed read only warns, so the caller
// then compares against the defaults of a fresh Configuration and fails there.
Configuration savedConfiguration(RunningProgram &program)
{
    Configuration saved;
    if (!ConfigurationFile(program.configurationPath()).load(saved))
        qWarning("the settings file could not be read");
    return saved;
}

} // namespace

class PreferencesWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Setting 2 selects index 1. Settings 0 and 4 fall outside the three table rows, so nothing is
    // selected (-1), while all three names are still offered.
    void offersTheLanguagesOfTheTable_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("selected");
        QTest::newRow("Dutch") << 1 << 0;
        QTest::newRow("English") << 2 << 1;
        QTest::newRow("German") << 3 << 2;
        QTest::newRow("beyond the table") << 4 << -1;
        QTest::newRow("zero") << 0 << -1;
    }
    void offersTheLanguagesOfTheTable()
    {
        QFETCH(int, language);
        QFETCH(int, selected);
        RunningProgram program;
        startAsManager(program, language);
        // Counted before the window opens, so the later comparison sees only rows added by opening
        // it.
        const int logRows = program.db.count("Query_log");
        QWidget *window = openThrough(program, "Voorkeuren", "TFormVoorkeuren");
        QVERIFY(window);
        // Reading the language names is not recorded in the statement log.
        QCOMPARE(program.db.count("Query_log"), logRows);
        auto *languages = control<QComboBox>(window, "ComboBox1");
        QStringList items;
        for (int i = 0; i < languages->count(); ++i)
            items << languages->itemText(i);
        // The names stay as the table gives them, whatever the window's language.
        QCOMPARE(items, languageNames);
        QCOMPARE(languages->currentIndex(), selected);
        // A non-editable list means only the table's names can be chosen.
        QVERIFY(!languages->isEditable());
        // A screenshot is taken only when a language is selected, since -1 would index past
        // languageNames.
        if (selected >= 0)
            Screenshots::save(window->parentWidget(), "preferences-" + languageNames[selected]);
    }

    // A chosen index i stores i+1, e.g. index 2 stores 3. With no choice, a valid setting is
    // stored again, while settings 9 and 0 open with nothing selected and applying then stores 1.
    void applyingStoresAValidLanguageAndTheWholeFile_data()
    {
        QTest::addColumn<int>("configured");
        QTest::addColumn<int>("choice"); // index chosen in the list; -1 leaves the list as it opened
        QTest::addColumn<int>("stored");
        QTest::newRow("another language") << 1 << 2 << 3;
        QTest::newRow("selection unchanged") << 2 << -1 << 2;
        QTest::newRow("back to the first") << 3 << 0 << 1;
        QTest::newRow("setting beyond the table") << 9 << -1 << 1;
        QTest::newRow("setting zero") << 0 << -1 << 1;
    }
    void applyingStoresAValidLanguageAndTheWholeFile()
    {
        QFETCH(int, configured);
        QFETCH(int, choice);
        QFETCH(int, stored);
        RunningProgram program;
        startAsManager(program, configured);
        QWidget *window = openThrough(program, "Voorkeuren", "TFormVoorkeuren");
        if (choice >= 0)
            control<QComboBox>(window, "ComboBox1")->setCurrentIndex(choice);
        // Toepassen writes every value, so a missing file comes back whole.
        QVERIFY(QFile::remove(program.configurationPath()));
        // The file was removed just before, so every checked key must be written anew by the
        // apply, not patched into an existing file.
        click(window, "BitBtn1");
        // Applying must leave the window open.
        QVERIFY(program.child("TFormVoorkeuren"));
        QCOMPARE(program.main().configuration().Language, stored);
        const QByteArray written = fileContent(program.configurationPath());
        for (const char *key : {"Databasefile=", "Hostname=", "Catalog=", "Username=", "Password=", "LastUsername=",
                                "LastPassword=", "Language=", "Rememberpassword="})
            QVERIFY2(written.contains(key), key);
        // Fields the window does not show come from the running program: the database path and the
        // manager's name as last user.
        const Configuration saved = savedConfiguration(program);
        QCOMPARE(saved.Language, stored);
        QCOMPARE(saved.Databasefile, program.db.path());
        QCOMPARE(saved.LastUsername, DatabaseOptions::DefaultAdminName);
    }

    // Index 1 is chosen, OK closes the window, and both memory and file hold language 2.
    void okAppliesAndCloses()
    {
        RunningProgram program;
        startAsManager(program);
        QWidget *window = openThrough(program, "Voorkeuren", "TFormVoorkeuren");
        control<QComboBox>(window, "ComboBox1")->setCurrentIndex(1);
        click(window, "BitBtn2");
        QVERIFY(!program.child("TFormVoorkeuren"));
        QCOMPARE(savedConfiguration(program).Language, 2);
        QCOMPARE(program.main().configuration().Language, 2);
    }

    // The first click applies index 1 (language 2) and keeps the window open; the file as it then
    // stands is the reference for the cancel.
    void cancelWritesNothing()
    {
        RunningProgram program;
        startAsManager(program);
        QWidget *window = openThrough(program, "Voorkeuren", "TFormVoorkeuren");
        auto *languages = control<QComboBox>(window, "ComboBox1");
        languages->setCurrentIndex(1);
        click(window, "BitBtn1");
        const QByteArray applied = fileContent(program.configurationPath());

        // A later choice that is cancelled leaves the applied language, in memory and in the file.
        languages->setCurrentIndex(2);
        click(window, "BitBtn3");
        QVERIFY(!program.child("TFormVoorkeuren"));
        QCOMPARE(program.main().configuration().Language, 2);
        QCOMPARE(fileContent(program.configurationPath()), applied);
    }

    // Index 1 chosen with OK makes windows opened afterwards English: a fresh database window, and
    // a reopened preferences window that selects index 1 again.
    void newLanguageAppliesToWindowsOpenedAfterwards()
    {
        RunningProgram program;
        startAsManager(program);
        QWidget *preferences = openThrough(program, "Voorkeuren", "TFormVoorkeuren");
        control<QComboBox>(preferences, "ComboBox1")->setCurrentIndex(1);
        click(preferences, "BitBtn2");

        QWidget *database = openThrough(program, "Database", "TFormDatabase");
        QCOMPARE(control<QGroupBox>(database, "GroupBox1")->title(), QStringLiteral("Local database"));
        QCOMPARE(control<QAbstractButton>(database, "BitBtn1")->text(), QStringLiteral("Save"));
        preferences = openThrough(program, "Voorkeuren", "TFormVoorkeuren");
        QCOMPARE(preferences->windowTitle(), QStringLiteral("Preferences"));
        QCOMPARE(control<QLabel>(preferences, "Label1")->text(), QStringLiteral("Language"));
        QCOMPARE(control<QComboBox>(preferences, "ComboBox1")->currentIndex(), 1);

        // The main window keeps its texts until the next start.
        QCOMPARE(program.main().findChild<QMenu *>("Instellingen1")->title(), QStringLiteral("&Instellingen"));
        QCOMPARE(program.main().action("Voorkeuren")->text(), QStringLiteral("&Voorkeuren"));

        // Messages follow the new language from that opening on.
        program.messages.reset();
        click(database, "BitBtn3");
        QCOMPARE(program.messages.lastText(), QStringLiteral("Cannot connect to the external database."));
    }
};

VEK_TEST_CLASS(PreferencesWindowTest)
#include "PreferencesWindowTest.moc"
