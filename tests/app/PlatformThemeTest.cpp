#include "ClippedTexts.h"
#include "ProgramWindows.h"
#include "ReportWindow.h"
#include "RunningProgram.h"
#include "Screenshots.h"
#include "TFormMain.h"
#include "TestRegistry.h"

#include <QAction>
#include <QFontDatabase>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

// Every window shows its whole texts in every language, also under a desktop's platform theme that sets a font
// of its own. The test suite runs this class once more under Debian's qt6ct with a larger font of its
// settings (tests/data/qt6ct); the windows keep the font they were laid out for.
class PlatformThemeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariable("QT_QPA_PLATFORMTHEME") != QLatin1String("qt6ct"))
            return;
        // The theme is in effect: it offers its own font, which the program does not take.
        QCOMPARE(QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSize(), 11);
        QCOMPARE(QApplication::font().family(), QStringLiteral("Liberation Sans"));
    }

    void everyTextIsShownWhole_data() { Screenshots::languageRows(); }
    void everyTextIsShownWhole()
    {
        QFETCH(int, language);
        RunningProgram program(demoDatabase());
        program.configuration.Language = language;
        program.start();
        // The theme sets its font again once the program runs (qt6ct does so from the event loop).
        QTest::qWait(100);
        QCOMPARE(QApplication::font().family(), QStringLiteral("Liberation Sans"));
        const QString theme = qEnvironmentVariable("QT_QPA_PLATFORMTHEME", QStringLiteral("none"));
        const auto check = [&](QWidget *window, const QString &name) {
            const QStringList clipped = ClippedTexts::in(window);
            Screenshots::save(window, QStringLiteral("%1-%2-%3").arg(theme, name).arg(language));
            QVERIFY2(clipped.isEmpty(), qPrintable(name + QStringLiteral(": ") + clipped.join(QStringLiteral(", "))));
        };
        check(program.child(QStringLiteral("TFormAanmelden")), QStringLiteral("TFormAanmelden"));
        QVERIFY(program.login(QStringLiteral("beheerder"), QStringLiteral("welkom")));
        check(&program.main(), QStringLiteral("FormMain"));
        for (const ProgramWindow &w : programWindows) {
            program.main().action(QString::fromLatin1(w.action))->trigger();
            QWidget *window = program.child(QString::fromLatin1(w.kind));
            QVERIFY(window);
            check(window, QString::fromLatin1(w.kind));
            // The entry controls in their unlocked state, too.
            if (auto *add = window->findChild<QPushButton *>(QStringLiteral("BtnToevoegen1"))) {
                QTest::mouseClick(add, Qt::LeftButton);
                check(window, QString::fromLatin1(w.kind) + QStringLiteral("-adding"));
                QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BtnAnnuleren1")), Qt::LeftButton);
            }
            if (auto *report = qobject_cast<ReportWindow *>(window)) {
                QTest::mouseClick(report->findChild<QPushButton *>(QStringLiteral("BtnPreview")), Qt::LeftButton);
                if (QWidget *preview = report->previewWindow()) {
                    check(preview, QStringLiteral("preview-") + QString::fromLatin1(w.kind));
                    static_cast<ChildWindow *>(preview)->closeWindow();
                }
            }
            static_cast<ChildWindow *>(window)->closeWindow();
            QTRY_VERIFY(!program.child(QString::fromLatin1(w.kind)));
        }
    }
};

VEK_TEST_CLASS(PlatformThemeTest)
#include "PlatformThemeTest.moc"
