#include "RunningProgram.h"
#include "Screenshots.h"
#include "TDM1.h"
#include "TFormMain.h"
#include "TestRegistry.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

namespace {

QString panel(TFormMain &main, int number)
{
    return main.findChild<QLabel *>(QStringLiteral("StatusPanel%1").arg(number))->text();
}

QStringList enabledActions(TFormMain &main)
{
    QStringList names;
    for (QAction *action : main.findChildren<QAction *>())
        if (!action->objectName().isEmpty() && action->isEnabled() && main.action(action->objectName()) == action)
            names << action->objectName();
    names.sort();
    return names;
}

QString english(RunningProgram &program, const QString &dutch)
{
    return program.db.value(QStringLiteral("select Lang2 from app_lang where Lang1 = '%1'").arg(dutch)).toString();
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void startUpTimeline()
    {
        RunningProgram program;
        program.start(false);
        TFormMain &main = program.main();
        QCOMPARE(enabledActions(main), (QStringList{"About", "Afsluiten"}));
        QCOMPARE(main.windowTitle(), QStringLiteral("VEK Rozuvadovazivad"));
        QVERIFY(!program.child("TFormAanmelden"));
        QCOMPARE(program.db.count("Query_log"), 0);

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
        const QString column = QStringLiteral("Lang%1").arg(language);
        auto translated = [&](const QString &dutch) {
            return program.db.value(QStringLiteral("select %1 from app_lang where Lang1 = '%2'").arg(column, dutch))
                .toString();
        };
        QCOMPARE(main.menuBar()->findChild<QMenu *>("Algemeen1")->title(), translated("Algemeen"));
        QCOMPARE(main.action("UrenPerGebruiker")->toolTip(), translated("Rapportage uren per gebruiker"));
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

    void databaseThatCannotBeOpenedStopsTheStartUp()
    {
        RunningProgram program;
        program.configuration.Databasefile = program.db.folder() + "/missing.db";
        program.start(false);
        QCOMPARE(program.messages.beeps, 1);
        QCOMPARE(program.messages.lastText(), QStringLiteral("Kan geen verbinding maken met de lokale database."));
        QTest::qWait(1300);
        QVERIFY(!program.child("TFormAanmelden"));
        QCOMPARE(enabledActions(program.main()), (QStringList{"About", "Afsluiten"}));
        QVERIFY(!QFile::exists(program.db.folder() + "/missing.db"));
        program.main().action("About")->trigger();
        QVERIFY(program.child("TFormAbout"));
    }

    void missingTableStopsTheStartUp_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("statement log") << "Query_log";
        QTest::newRow("translation table") << "app_lang";
    }
    void missingTableStopsTheStartUp()
    {
        QFETCH(QString, table);
        RunningProgram program;
        QVERIFY(program.db.exec("drop table " + table));
        program.start(false);
        QTRY_COMPARE_WITH_TIMEOUT(program.messages.messages.size(), 1, 3000);
        QVERIFY2(program.messages.lastText().contains(table, Qt::CaseInsensitive),
                 qPrintable(program.messages.lastText()));
        QCOMPARE(program.messages.messages.first().first, MessageService::Kind::Error);
        QTest::qWait(1300);
        QVERIFY(!program.child("TFormAanmelden"));
        QCOMPARE(enabledActions(program.main()), (QStringList{"About", "Afsluiten"}));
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
        TFormMain main(program.configurationPath());
        QCOMPARE(program.messages.messages.value(0).second, QStringLiteral("Unable to load configuration."));
        QCOMPARE(main.configuration().Language, 1);
        QCOMPARE(program.messages.lastText(), QStringLiteral("Kan geen verbinding maken met de lokale database."));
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
        QCOMPARE(frame->pos(), QPoint(qMax(0, main.width() / 2 - frame->width() / 2 - 10),
                                      qMax(0, main.height() / 2 - frame->height() / 2 - 68)));

        main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(program.child("TFormAanmelden")->parentWidget()));
        main.action("About")->trigger();
        QCOMPARE(program.child("TFormAbout"), first.data());
        QCOMPARE(main.mdiArea()->activeSubWindow()->widget(), first.data());
        QCOMPARE(main.mdiArea()->subWindowList().size(), 2);

        frame->close();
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
        main.ShowStatus(QString());
        QCOMPARE(panel(main, 4), QStringLiteral("Status: gegevens laden..."));
        QTRY_COMPARE(panel(main, 4), QStringLiteral("Status: klaar."));

        // A new text within 100 ms of the empty one cancels the pending ready text.
        main.ShowStatus("gegevens laden...");
        main.ShowStatus(QString());
        main.ShowStatus("aanmelden...");
        QTest::qWait(300);
        QCOMPARE(panel(main, 4), QStringLiteral("Status: aanmelden..."));
    }

    void showDialogKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("shown");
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
        main.configuration().Language = 2;
        main.action("About")->trigger();
        QCOMPARE(program.child("TFormAbout")->windowTitle(), english(program, "Over dit programma"));
        QCOMPARE(main.menuBar()->findChild<QMenu *>("Algemeen1")->title(), QStringLiteral("Algemeen"));
        QCOMPARE(main.findChild<QLabel *>("StatusPanel1")->text(), QString());
        main.ShowDialog("Zeker weten?", 2);
        QCOMPARE(program.messages.lastText(), english(program, "Zeker weten?"));
        Screenshots::save(&main, QStringLiteral("about-2"));
    }
};

VEK_TEST_CLASS(MainWindowTest)
#include "MainWindowTest.moc"
