/*
 * Checks that the configured language reaches Qt's own texts, the application and main-window
 * locale, the buttons of the program's message boxes and the captions of the hour window. Each
 * data row pairs a language number with its locale name and the button texts expected for a
 * question, an error and the unsaved-work question. A message box blocks its caller until it
 * closes, so buttonsOfTheBox reads the live box from a polling timer and then rejects it so the
 * call can return. After these checks the test logs in, opens the hour window and saves a
 * screenshot for each locale.
 */
#include "ChildWindow.h"
#include "MessageService.h"
#include "MessageText.h"
#include "QtMessageService.h"
#include "RunningProgram.h"
#include "Screenshots.h"
#include "TFormMain.h"
#include "TestRegistry.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// The texts of the buttons of the message box that `ask` shows, read while it is open; the box is then closed
// with its button that is not Yes.
QStringList buttonsOfTheBox(const QString &screenshot, const std::function<void()> &ask)
{
    QStringList texts;
    // The timer is started before ask runs, so its ticks are handled inside the box's own modal
    // event loop; every 20 ms it looks for the box until one is open.
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        // The cast gives null while no box is open yet or while another kind of modal widget is on
        // top, and that tick simply waits for the next.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton *button : box->buttons())
            texts << button->text();
        if (!screenshot.isEmpty())
            Screenshots::save(box, QStringLiteral("%1-%2").arg(screenshot, QLocale().name()));
        // Stopped before the box closes so no later tick reads a second box; reject ends the modal
        // loop and lets ask return.
        reader.stop();
        box->reject();
    });
    reader.start(20);
    ask();
    // Sorted so that expected texts can be listed alphabetically, whatever order the platform lays
    // the buttons out in.
    texts.sort();
    return texts;
}

QStringList buttonsOfTheNextBox(MessageService::Kind kind, const QString &text)
{
    // Only the question box is saved as a screenshot; the empty name makes buttonsOfTheBox skip
    // saving.
    return buttonsOfTheBox(kind == MessageService::Kind::Question ? QStringLiteral("question") : QString(),
                           [&] { QtMessageService().show(kind, text); });
}

} // namespace

// Qt's own texts, the formats of dates and the buttons of message boxes follow the language the program shows.
class InterfaceLanguageTest : public QObject
{
    Q_OBJECT

private slots:
    void qtsOwnTextsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("question");
        QTest::addColumn<QStringList>("error");
        QTest::addColumn<QString>("cancel"); // a text of Qt's own dialogs
        QTest::addColumn<QStringList>("unsaved");
        // The expected button lists are written in sorted order to match what buttonsOfTheBox
        // returns.
        QTest::newRow("Nederlands") << 1 << "nl_NL" << QStringList{"Ja", "Nee"} << QStringList{"OK"} << "Annuleren"
                                    << QStringList{"Annuleren", "Niet opslaan", "Opslaan"};
        QTest::newRow("English") << 2 << "en_GB" << QStringList{"No", "Yes"} << QStringList{"OK"} << "Cancel"
                                 << QStringList{"Cancel", "Don't save", "Save"};
        QTest::newRow("Deutsch") << 3 << "de_DE" << QStringList{"Ja", "Nein"} << QStringList{"OK"} << "Abbrechen"
                                 << QStringList{"Abbrechen", "Nicht speichern", "Speichern"};
    }
    void qtsOwnTextsFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, locale);
        QFETCH(QStringList, question);
        QFETCH(QStringList, error);
        QFETCH(QString, cancel);
        QFETCH(QStringList, unsaved);
        RunningProgram program;
        program.configuration.Language = language;
        program.start();
        QCOMPARE(QLocale().name(), locale);
        QCOMPARE(program.main().locale().name(), locale);
        const QString sure = program.main().Translate(QStringLiteral("Zeker weten?"));
        QCOMPARE(buttonsOfTheNextBox(MessageService::Kind::Question, sure), question);
        QCOMPARE(buttonsOfTheNextBox(MessageService::Kind::Error, sure), error);
        const QString unsavedQuestion =
            MessageText::fill(program.main().Translate(ChildWindow::UnsavedMessage), {QStringLiteral("Klanten")});
        // Starts as Save, so the comparison after the box is closed shows that rejecting it really
        // set Stay.
        MessageService::SaveChoice choice = MessageService::SaveChoice::Save;
        QCOMPARE(
            buttonsOfTheBox(QStringLiteral("unsaved"), [&] { choice = QtMessageService().askToSave(unsavedQuestion); }),
            unsaved);
        // Closed without an answer, the question keeps the work.
        QCOMPARE(choice, MessageService::SaveChoice::Stay);
        // A text from one of Qt's own translation contexts shows that Qt's translations are loaded
        // as well as the program's.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
        // The hour window's name has a meaning in every language.
        QCOMPARE(program.main().action(QStringLiteral("Rozuvadovazivad"))->iconText(),
                 (QStringList{"Rozuvadovazivad", "Hour registration", "Zeiterfassung"}.at(language - 1)));
        QVERIFY(program.login(QStringLiteral("beheerder"), QStringLiteral("welkom")));
        program.main().action(QStringLiteral("Rozuvadovazivad"))->trigger();
        QWidget *hours = program.child(QStringLiteral("TFormUrenregistratie"));
        QVERIFY(hours && QTest::qWaitForWindowExposed(hours));
        // language - 1 turns the language number, 1 to 3, into an index into the three expected
        // captions, e.g. 2 picks Duplicate.
        QCOMPARE(hours->findChild<QAction *>(QStringLiteral("ActionDupliceren"))->text(),
                 (QStringList{"Dupliceren", "Duplicate", "Duplizieren"}.at(language - 1)));
        // The frame of the hour window is moved to the top left, so the screenshot of every locale
        // shows it at the same place.
        hours->parentWidget()->move(0, 0);
        Screenshots::save(&program.main(), QStringLiteral("hours-%1").arg(locale));
    }
};

VEK_TEST_CLASS(InterfaceLanguageTest)
#include "InterfaceLanguageTest.moc"
