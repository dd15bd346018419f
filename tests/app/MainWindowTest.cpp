/*
 * Exercises the main window from start-up onwards: the delayed appearance of the login window, the
 * menus and status panels in each language, the single error and the reduced set of actions when
 * the configured database file is unusable, an unreadable settings file, the creation and
 * placement of child windows, the delayed ready text of the status bar and the dialog kinds of
 * ShowDialog. Each test builds its own RunningProgram, changes program.configuration before start,
 * and reads the outcome through the main window's named actions, child windows found by class
 * name, the status panels and the messages and beeps recorded in program.messages. Expected texts
 * are taken from the app_lang table or from the shipped translations.
 */
#include "ConfigurationFile.h"
#include "MessageText.h"
#include "ReadOnlyPath.h"
#include "RunningProgram.h"
#include "Screenshots.h"
#include "ShippedTranslations.h"
#include "TDM1.h"
#include "TFormMain.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <optional>

namespace {

// Reads the label named StatusPanel followed by the number, e.g. 4 gives StatusPanel4, which holds
// the status text.
QString panel(TFormMain &main, int number)
{
    return main.findChild<QLabel *>(QStringLiteral("StatusPanel%1").arg(number))->text();
}

// Collects the enabled actions that main.action also hands out under their own name, which leaves
// out unnamed actions and any action whose name main.action maps to another object; sorted for
// comparison.
QStringList enabledActions(TFormMain &main)
{
    QStringList names;
    for (QAction *action : main.findChildren<QAction *>())
        if (!action->objectName().isEmpty() && action->isEnabled() && main.action(action->objectName()) == action)
            names << action->objectName();
    names.sort();
    return names;
}

// Looks up the Lang2 text for a Dutch Lang1 text in app_lang, with the text bound as a value;
// gives an empty string when the query fails or finds no row.
QString english(RunningProgram &program, const QString &dutch)
{
    QSqlQuery query(program.db.connection().database());
    query.prepare(QStringLiteral("select Lang2 from app_lang where Lang1 = ?"));
    query.addBindValue(dutch);
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

// Database files the program cannot start on.
enum class WrongFile { Missing, Text, Empty, WithoutStatementLog, WithoutTranslationTable, ReadOnly };

// The advice of every row but the read-only one; %1 is filled with the path of the settings file.
const QString ChooseAnotherFile =
    QStringLiteral("Kies een ander databasebestand onder Instellingen → Database (het staat in het instellingenbestand "
                   "%1), of maak een nieuwe database met het databaseprogramma: vek-database create BESTAND. Start het "
                   "programma daarna opnieuw.");

} // namespace

Q_DECLARE_METATYPE(WrongFile)

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void startUpTimeline()
    {
        RunningProgram program;
        // Started with false, the login window is not there yet, so the state right after start-up
        // can be checked: only About and Afsluiten enabled and no statement logged.
        program.start(false);
        TFormMain &main = program.main();
        QCOMPARE(enabledActions(main), (QStringList{"About", "Afsluiten"}));
        QCOMPARE(main.windowTitle(), QStringLiteral("VEK Rozuvadovazivad"));
        QVERIFY(!program.child("TFormAanmelden"));
        QCOMPARE(program.db.count("Query_log"), 0);

        // The login window then appears by itself; up to 3 s are allowed.
        QTRY_VERIFY_WITH_TIMEOUT(program.child("TFormAanmelden"), 3000);
        QCOMPARE(enabledActions(main), (QStringList{"Aanmelden", "About", "Afsluiten"}));
        QCOMPARE(panel(main, 1), QString());
        QCOMPARE(panel(main, 2), QStringLiteral("Database: [niet aangemeld]"));
        QCOMPARE(panel(main, 3), QStringLiteral("Gebruiker: [niet aangemeld]"));
        QCOMPARE(panel(main, 4), QStringLiteral("Status: klaar."));
        QCOMPARE(TDM1::tagOf(&main), 1);
        QVERIFY(program.messages.messages.isEmpty());
        Screenshots::save(&main, QStringLiteral("main-login-nl"));
    }

    void startUpInEveryLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Nederlands") << 1;
        QTest::newRow("English") << 2;
        QTest::newRow("Deutsch") << 3;
    }
    void startUpInEveryLanguage()
    {
        QFETCH(int, language);
        RunningProgram program;
        program.configuration.Language = language;
        program.start();
        TFormMain &main = program.main();
        // The column of the configured language, e.g. Lang3 for language 3, gives the text
        // expected from app_lang.
        const QString column = QStringLiteral("Lang%1").arg(language);
        auto translated = [&](const QString &dutch) {
            return program.db.value(QStringLiteral("select %1 from app_lang where Lang1 = '%2'").arg(column, dutch))
                .toString();
        };
        QCOMPARE(main.menuBar()->findChild<QMenu *>("Algemeen1")->title(), translated("&Algemeen"));
        QCOMPARE(main.action("UrenPerGebruiker")->toolTip(), translated("Rapportage uren per gebruiker"));
        // Alt and a letter open each menu, and in an open menu a letter chooses each item: every caption marks a
        // letter of its own within its menu, in every language.
        const auto keyLetters = [](const QStringList &captions) {
            QStringList letters;
            for (const QString &caption : captions) {
                const int mark = caption.indexOf('&');
                // QVERIFY2 returns from the function it is in, so it sits in a lambda of its own
                // inside this lambda that returns a list; a failure is recorded and the loop goes
                // on.
                [&] { QVERIFY2(mark >= 0 && mark + 1 < caption.size(), qPrintable(caption)); }();
                // The letter after the first &, lower-cased, so that &Algemeen gives a.
                letters << caption.mid(mark + 1, 1).toLower();
            }
            return letters;
        };
        QStringList menuTitles;
        for (QAction *menuAction : main.menuBar()->actions()) {
            menuTitles << menuAction->text();
            QStringList items;
            for (QAction *item : menuAction->menu()->actions())
                if (!item->isSeparator())
                    items << item->text();
            const QStringList letters = keyLetters(items);
            // A set as large as the list means no two items of this menu mark the same letter.
            QCOMPARE(QSet<QString>(letters.begin(), letters.end()).size(), letters.size());
        }
        const QStringList titleLetters = keyLetters(menuTitles);
        // The same rule for the menu titles, which Alt and their letter open.
        QCOMPARE(QSet<QString>(titleLetters.begin(), titleLetters.end()).size(), titleLetters.size());
        QCOMPARE(panel(main, 2), translated("Database") + ": [" + translated("niet aangemeld") + "]");
        // No control of the main window or the login window shows number signs.
        for (QWidget *window : {static_cast<QWidget *>(&main), program.child("TFormAanmelden")}) {
            for (QObject *object : window->findChildren<QObject *>()) {
                const QString text = object->property("text").toString() + object->property("title").toString() +
                                     object->property("toolTip").toString();
                QVERIFY2(!text.contains("##########"), qPrintable(object->objectName()));
            }
        }
        Screenshots::save(&main, QStringLiteral("main-login-%1").arg(language));
    }

    void wrongDatabaseFileStopsTheStartUp_data()
    {
        QTest::addColumn<WrongFile>("file");
        // problem, advice and the texts added after them are Dutch with placeholders; the test
        // translates them with the shipped English texts before comparing, and databaseText holds
        // the database's own words, empty when there are none.
        QTest::addColumn<QString>("problem"); // %1: the database file, %2: the table
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("advice"); // %1: the settings file
        QTest::addColumn<QString>("databaseText");
        const QString notADatabase = QStringLiteral("Het bestand %1 is geen database of is beschadigd.");
        const QString missingTable =
            QStringLiteral("Het bestand %1 is een database, maar niet van dit programma: de tabel %2 ontbreekt.");
        QTest::newRow("file does not exist") << WrongFile::Missing << "Het databasebestand %1 bestaat niet."
                                             << "" << ChooseAnotherFile << "";
        QTest::newRow("text file") << WrongFile::Text << notADatabase << "" << ChooseAnotherFile
                                   << "file is not a database";
        // For an empty file the database's own words name the missing query_log table, while the
        // program's text still calls the file no database.
        QTest::newRow("empty file") << WrongFile::Empty << notADatabase << "" << ChooseAnotherFile
                                    << "no such table: query_log";
        QTest::newRow("no statement log") << WrongFile::WithoutStatementLog << missingTable << "query_log"
                                          << ChooseAnotherFile << "no such table: query_log";
        QTest::newRow("no translation table") << WrongFile::WithoutTranslationTable << missingTable << "app_lang"
                                              << ChooseAnotherFile << "no such table: app_lang";
        QTest::newRow("read-only")
            << WrongFile::ReadOnly
            << "Het databasebestand %1 is alleen-lezen, maar het programma moet erin kunnen schrijven."
            << ""
            << "Geef het programma schrijfrechten op het bestand, of kies een ander databasebestand onder "
               "Instellingen → Database (het staat in het instellingenbestand %1). Start het programma daarna opnieuw."
            << "attempt to write a readonly database";
    }
    void wrongDatabaseFileStopsTheStartUp()
    {
        QFETCH(WrongFile, file);
        QFETCH(QString, problem);
        QFETCH(QString, table);
        QFETCH(QString, advice);
        QFETCH(QString, databaseText);
        RunningProgram program;
        program.configuration.Language = 2;
        // By default the program's own test database; the cases below either point to another path
        // or change this file in place.
        QString path = program.db.path();
        std::optional<ReadOnlyPath> readOnly;
        switch (file) {
        case WrongFile::Missing:
            path = program.db.folder() + "/missing.db";
            break;
        case WrongFile::Text:
            path = program.db.folder() + "/notes.db";
            writeFile(path, QByteArray("Dit is geen database.\n").repeated(100));
            break;
        case WrongFile::Empty:
            path = program.db.folder() + "/empty.db";
            writeFile(path, QByteArray());
            break;
        case WrongFile::WithoutStatementLog:
            QVERIFY(program.db.exec("drop table Query_log"));
            break;
        case WrongFile::WithoutTranslationTable:
            QVERIFY(program.db.exec("drop table app_lang"));
            break;
        case WrongFile::ReadOnly:
            // The file stays read-only while readOnly lives; when running as root that may not
            // stop writers, and the row is skipped.
            readOnly.emplace(path);
            if (!readOnly->blocksNewWriters())
                QSKIP("this file system cannot make a file read-only for root");
            break;
        }
        // Read before start, so the text and empty files can afterwards be checked to be unchanged
        // byte for byte.
        const QByteArray before = fileContent(path);
        program.configuration.Databasefile = path;
        program.start(false);

        // The error comes while start-up goes on in the event loop; up to 3 s are allowed for it
        // to be the one message.
        QTRY_COMPARE_WITH_TIMEOUT(program.messages.messages.size(), 1, 3000);
        // In the configured language, also when the file's own translation table cannot be read: the program
        // knows the texts it ships.
        const auto shown = [&](const QString &text, const QStringList &values) {
            // Language 2 is configured above; a text that comes back unchanged has no shipped
            // translation, and that fails the row.
            const QString translated = ShippedTranslations::translate(text, 2);
            [&] { QVERIFY2(translated != text, qPrintable(text)); }();
            return MessageText::fill(translated, values);
        };
        // The message is the problem, the advice and, when the database gave words, a line
        // introducing them, joined by blank lines; e.g. the missing file gives two parts, the text
        // file three.
        QStringList parts{shown(problem, {path, table}), shown(advice, {program.configurationPath()})};
        if (!databaseText.isEmpty())
            parts << shown("Melding van de database: %1", {databaseText});
        QCOMPARE(program.messages.lastText(), parts.join("\n\n"));
        QCOMPARE(program.messages.messages.first().first, MessageService::Kind::Error);
        QCOMPARE(program.messages.beeps, 1);

        // The start-up stops there: only quitting, the about window and the database settings remain; no file is
        // made, and one that is no database is not written.
        QTest::qWait(1300);
        QCOMPARE(program.messages.messages.size(), 1);
        QVERIFY(!program.child("TFormAanmelden"));
        QCOMPARE(enabledActions(program.main()), (QStringList{"About", "Afsluiten", "Database"}));
        // Only the missing file is still missing: no database file is made at the configured path.
        QCOMPARE(QFile::exists(path), file != WrongFile::Missing);
        if (file == WrongFile::Text || file == WrongFile::Empty)
            QCOMPARE(fileContent(path), before);
        program.main().action("About")->trigger();
        QVERIFY(program.child("TFormAbout"));
        Screenshots::save(&program.main(), QStringLiteral("startup-%1").arg(QTest::currentDataTag()));

        // As the message says, another file is chosen under Instellingen → Database for the next start; the window
        // shows its texts as written when the file's translations could not be read.
        program.main().action("Database")->trigger();
        QWidget *settings = program.child("TFormDatabase");
        QVERIFY(settings);
        for (QObject *object : settings->findChildren<QObject *>())
            QVERIFY2(!object->property("text").toString().contains("##########"), qPrintable(object->objectName()));
        // A fresh TestDatabase supplies a usable file; chosenFile is the answer the recorded
        // message service gives when SpeedButton1 asks for a file.
        const TestDatabase good;
        program.messages.chosenFile = good.path();
        QTest::mouseClick(settings->findChild<QToolButton *>("SpeedButton1"), Qt::LeftButton);
        // BitBtn1 accepts the settings: the window closes and the new path is written to the
        // settings file for the next start.
        QTest::mouseClick(settings->findChild<QPushButton *>("BitBtn1"), Qt::LeftButton);
        QTRY_VERIFY(!program.child("TFormDatabase"));
        // Still one message: choosing and saving another file adds none.
        QCOMPARE(program.messages.messages.size(), 1);
        Configuration saved;
        QVERIFY(ConfigurationFile(program.configurationPath()).load(saved));
        QCOMPARE(saved.Databasefile, good.path());
    }

    // A German user whose database cannot be opened reads why in German, the database's own words on a line of
    // their own introduced in German: the program knows the texts it ships, whatever the database holds.
    void startUpProblemInTheUsersLanguage_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("problem");
        QTest::newRow("file does not exist") << false << "Die Datenbankdatei %1 existiert nicht.";
        QTest::newRow("server unreachable") << true << "Keine Verbindung zur externen Datenbank möglich.";
    }
    void startUpProblemInTheUsersLanguage()
    {
        QFETCH(bool, server);
        QFETCH(QString, problem);
        RunningProgram program;
        program.configuration.Language = 3;
        const QString missing = program.db.folder() + "/missing.db";
        program.configuration.Databasefile = missing;
        if (server) {
            // Nothing listens on port 1.
            program.configuration.ExternalDatabase = true;
            program.configuration.Hostname = "127.0.0.1:1";
            program.configuration.Catalog = "uren";
            program.configuration.Username = "uren";
        }
        program.start(false);
        // The server row must wait for its connection attempt to fail, so up to 8 s are allowed
        // here.
        QTRY_COMPARE_WITH_TIMEOUT(program.messages.messages.size(), 1, 8000);
        // The parts are separated by blank lines: the problem first, then the advice, and for the
        // server the database's own words last.
        const QStringList lines = program.messages.lastText().split("\n\n");
        QCOMPARE(lines.first(), MessageText::fill(problem, {missing}));
        QVERIFY2(lines[1].startsWith(server ? "Prüfen Sie" : "Wählen Sie"), qPrintable(lines[1]));
        if (server)
            QVERIFY2(lines.last().startsWith("Meldung der Datenbank: "), qPrintable(lines.last()));
    }

    void damagedSettingsFileKeepsTheDefaults()
    {
        RunningProgram program;
        program.start();
        program.stop();
        // A folder where the settings file should be: it cannot be read.
        QFile::remove(program.configurationPath());
        QVERIFY(QDir().mkdir(program.configurationPath()));
        program.messages.reset();
        // A TFormMain built straight on the settings path, outside RunningProgram.start, so the
        // messages of loading that path can be read.
        TFormMain main(program.configurationPath());
        main.show();
        QVERIFY(QTest::qWaitFor([&main] { return main.hasStarted(); }));
        // The first message is the failed load; the defaults then apply, language 1 and the
        // database file VEK Rozuvadovazivad.db, which the last message reports as missing.
        QCOMPARE(program.messages.messages.value(0).second, QStringLiteral("Unable to load configuration."));
        QCOMPARE(main.configuration().Language, 1);
        QVERIFY2(program.messages.lastText().contains("VEK Rozuvadovazivad.db bestaat niet."),
                 qPrintable(program.messages.lastText()));
    }

    void childWindowIsCreatedOnceAndPlaced()
    {
        RunningProgram program;
        program.start();
        TFormMain &main = program.main();
        main.action("About")->trigger();
        QPointer<QWidget> first = program.child("TFormAbout");
        QVERIFY(first);
        QCOMPARE(main.mdiArea()->activeSubWindow()->widget(), first.data());
        QMdiSubWindow *frame = qobject_cast<QMdiSubWindow *>(first->parentWidget());
        // Centred in the main window, shifted 10 pixels left and 68 up, and clamped at 0; e.g. a
        // 1000 x 700 main window and a 400 x 300 frame give (290, 132).
        QCOMPARE(frame->pos(), QPoint(qMax(0, main.width() / 2 - frame->width() / 2 - 10),
                                      qMax(0, main.height() / 2 - frame->height() / 2 - 68)));

        // Another window is made active first, so the second trigger must bring the existing about
        // window to the front instead of making a new one.
        main.mdiArea()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow *>(program.child("TFormAanmelden")->parentWidget()));
        main.action("About")->trigger();
        QCOMPARE(program.child("TFormAbout"), first.data());
        QCOMPARE(main.mdiArea()->activeSubWindow()->widget(), first.data());
        // Two subwindows: the login window and the one about window.
        QCOMPARE(main.mdiArea()->subWindowList().size(), 2);

        frame->close();
        // Closing the frame deletes the window later; once the posted DeferredDelete events are
        // delivered the QPointer reads null, and the next trigger makes a new window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QVERIFY(!program.child("TFormAbout"));
        main.action("About")->trigger();
        QVERIFY(program.child("TFormAbout"));
    }

    void childLargerThanTheMainWindowIsPlacedTopLeft()
    {
        RunningProgram program;
        program.start();
        QMdiSubWindow big;
        big.resize(3000, 2000);
        // At 3000 x 2000 the frame is larger than the main window, so both centred coordinates
        // come out negative and are clamped to 0.
        program.main().PlaceChildWindow(&big);
        QCOMPARE(big.pos(), QPoint(0, 0));
    }

    void statusTexts()
    {
        RunningProgram program;
        program.start();
        TFormMain &main = program.main();
        main.ShowStatus("gegevens laden...");
        QCOMPARE(panel(main, 4), QStringLiteral("Status: gegevens laden..."));
        // An empty text does not clear the panel at once; the ready text follows after a delay,
        // which QTRY waits for.
        main.ShowStatus(QString());
        QCOMPARE(panel(main, 4), QStringLiteral("Status: gegevens laden..."));
        QTRY_COMPARE(panel(main, 4), QStringLiteral("Status: klaar."));

        // A new text within 100 ms of the empty one cancels the pending ready text.
        main.ShowStatus("gegevens laden...");
        main.ShowStatus(QString());
        main.ShowStatus("aanmelden...");
        // 300 ms is well past the 100 ms delay, so a ready text still pending would have replaced
        // the status by now.
        QTest::qWait(300);
        QCOMPARE(panel(main, 4), QStringLiteral("Status: aanmelden..."));
    }

    void showDialogKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("shown");
        // Kinds 1 to 3 are error, information and question; any other kind shows nothing yet still
        // beeps and returns false, and only a yes to a question returns true.
        QTest::newRow("error") << 1 << true << false << 1;
        QTest::newRow("information") << 2 << true << false << 1;
        QTest::newRow("question, yes") << 3 << true << true << 1;
        QTest::newRow("question, no") << 3 << false << false << 1;
        QTest::newRow("other kind") << 4 << true << false << 0;
    }
    void showDialogKinds()
    {
        QFETCH(int, kind);
        QFETCH(bool, answer);
        QFETCH(bool, result);
        QFETCH(int, shown);
        RunningProgram program;
        program.configuration.Language = 2;
        program.start();
        program.messages.reset();
        // The queued answer is what the recorded message service replies when the question is
        // asked.
        program.messages.answers = {answer};
        QCOMPARE(program.main().ShowDialog("Zeker weten?", kind), result);
        QCOMPARE(program.messages.beeps, 1);
        QCOMPARE(program.messages.messages.size(), shown);
        if (shown)
            QCOMPARE(program.messages.lastText(), english(program, "Zeker weten?"));
    }

    void windowOpenedAfterALanguageChangeShowsTheNewLanguage()
    {
        RunningProgram program;
        program.start();
        TFormMain &main = program.main();
        // Only the running configuration is changed: the menu built at start keeps its Dutch
        // title, while the window opened afterwards and ShowDialog use English.
        main.configuration().Language = 2;
        main.action("About")->trigger();
        QCOMPARE(program.child("TFormAbout")->windowTitle(), english(program, "Over dit programma"));
        QCOMPARE(main.menuBar()->findChild<QMenu *>("Algemeen1")->title(), QStringLiteral("&Algemeen"));
        QCOMPARE(main.findChild<QLabel *>("StatusPanel1")->text(), QString());
        main.ShowDialog("Zeker weten?", 2);
        QCOMPARE(program.messages.lastText(), english(program, "Zeker weten?"));
        Screenshots::save(&main, QStringLiteral("about-2"));
    }
};

VEK_TEST_CLASS(MainWindowTest)
#include "MainWindowTest.moc"
