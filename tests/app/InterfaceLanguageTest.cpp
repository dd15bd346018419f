#include "MessageService.h"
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

// The texts of the buttons of the message box shown next, read while it is open; the box is then closed with
// its button that is not Yes.
QStringList buttonsOfTheNextBox(MessageService::Kind kind, const QString &text)
{
    QStringList texts;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton *button : box->buttons())
            texts << button->text();
        if (kind == MessageService::Kind::Question)
            Screenshots::save(box, QStringLiteral("question-%1").arg(QLocale().name()));
        reader.stop();
        for (QAbstractButton *button : box->buttons())
            if (box->buttonRole(button) != QMessageBox::YesRole)
                button->click();
    });
    reader.start(20);
    QtMessageService().show(kind, text);
    texts.sort();
    return texts;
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
        QTest::newRow("Nederlands") << 1 << "nl_NL" << QStringList{"Ja", "Nee"} << QStringList{"OK"} << "Annuleren";
        QTest::newRow("English") << 2 << "en_GB" << QStringList{"No", "Yes"} << QStringList{"OK"} << "Cancel";
        QTest::newRow("Deutsch") << 3 << "de_DE" << QStringList{"Ja", "Nein"} << QStringList{"OK"} << "Abbrechen";
    }
    void qtsOwnTextsFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, locale);
        QFETCH(QStringList, question);
        QFETCH(QStringList, error);
        QFETCH(QString, cancel);
        RunningProgram program;
        program.configuration.Language = language;
        program.start();
        QCOMPARE(QLocale().name(), locale);
        QCOMPARE(program.main().locale().name(), locale);
        const QString sure = program.main().Translate(QStringLiteral("Zeker weten?"));
        QCOMPARE(buttonsOfTheNextBox(MessageService::Kind::Question, sure), question);
        QCOMPARE(buttonsOfTheNextBox(MessageService::Kind::Error, sure), error);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
        // The hour window's name has a meaning in every language.
        QCOMPARE(program.main().action(QStringLiteral("Rozuvadovazivad"))->text(),
                 (QStringList{"Rozuvadovazivad", "Hour registration", "Zeiterfassung"}.at(language - 1)));
        QVERIFY(program.login(QStringLiteral("beheerder"), QStringLiteral("welkom")));
        program.main().action(QStringLiteral("Rozuvadovazivad"))->trigger();
        QWidget *hours = program.child(QStringLiteral("TFormUrenregistratie"));
        QVERIFY(hours && QTest::qWaitForWindowExposed(hours));
        QCOMPARE(hours->findChild<QAction *>(QStringLiteral("ActionDupliceren"))->text(),
                 (QStringList{"Dupliceren", "Duplicate", "Duplizieren"}.at(language - 1)));
        hours->parentWidget()->move(0, 0);
        Screenshots::save(&program.main(), QStringLiteral("hours-%1").arg(locale));
    }
};

VEK_TEST_CLASS(InterfaceLanguageTest)
#include "InterfaceLanguageTest.moc"
