#include "ProgramWindows.h"
#include "ReportWindow.h"
#include "RunningProgram.h"
#include "TFormMain.h"
#include "TestRegistry.h"

#include <QAction>
#include <QEventLoop>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <ctime>
#include <functional>

namespace {

// The processor time the whole process has used so far, all its threads together.
double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Counts the paint events per widget while it lives, to name the culprit when the program does not rest.
class PaintCounter : public QObject
{
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }

    QString busiest() const
    {
        QStringList names;
        for (auto it = m_paints.begin(); it != m_paints.end(); ++it)
            if (it.value() > 10)
                names << QStringLiteral("%1 painted %2 times").arg(it.key()).arg(it.value());
        return names.join(QStringLiteral(", "));
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints[QStringLiteral("%1 %2").arg(QLatin1String(object->metaObject()->className()),
                                                   object->objectName())];
        return false;
    }

private:
    QHash<QString, int> m_paints;
};

// Lets the program's own event loop run for `ms` with nobody touching it.
void leaveAlone(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void open(RunningProgram &program, const char *action)
{
    program.main().action(QString::fromLatin1(action))->trigger();
}

void press(QWidget *window, const char *button)
{
    QTest::mouseClick(window->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
}

using Opening = std::function<void(RunningProgram &)>;

} // namespace

Q_DECLARE_METATYPE(Opening)

// A program that nobody touches does nothing: no window paints itself over and over, no timer fires without end.
// The program runs through its real event loop with each kind of window open and left alone for a few seconds;
// the processor time it uses meanwhile stays far below what a loop of paints or timers costs (a whole core).
class IdleTest : public QObject
{
    Q_OBJECT

private slots:
    void restsWithWindowOpen_data()
    {
        QTest::addColumn<Opening>("opening");
        QTest::newRow("main window alone") << Opening([](RunningProgram &) {});
        for (const ProgramWindow &window : programWindows) {
            const char *action = window.action;
            QTest::newRow(window.kind) << Opening([action](RunningProgram &program) { open(program, action); });
        }
        QTest::newRow("hour window, adding") << Opening([](RunningProgram &program) {
            open(program, "Rozuvadovazivad");
            press(program.child(QStringLiteral("TFormUrenregistratie")), "BtnToevoegen1");
        });
        QTest::newRow("master data, changing") << Opening([](RunningProgram &program) {
            open(program, "Klanten");
            press(program.child(QStringLiteral("TFormKlanten")), "BtnWijzigen1");
        });
        QTest::newRow("report preview") << Opening([](RunningProgram &program) {
            open(program, "UrenPerKlantProject");
            auto *report = qobject_cast<ReportWindow *>(program.child(QStringLiteral("TFormUrenPerKlantProject")));
            press(report, "BtnPreview");
            QVERIFY2(report->previewWindow(), qPrintable(program.messages.lastText()));
        });
        QTest::newRow("every window at once") << Opening([](RunningProgram &program) {
            for (const ProgramWindow &window : programWindows)
                open(program, window.action);
        });
    }

    void restsWithWindowOpen()
    {
        QFETCH(Opening, opening);
        RunningProgram program(demoDatabase());
        program.start();
        QVERIFY(program.login(QStringLiteral("beheerder"), QStringLiteral("welkom")));
        opening(program);
        // The window's own delayed work (the hour window's day totals, the status bar's ready text) ends first.
        leaveAlone(1500);

        const PaintCounter paints;
        const double before = processorSeconds();
        constexpr int IdleMs = 3000;
        leaveAlone(IdleMs);
        const double used = processorSeconds() - before;
        // A tenth of the time: a program that rests uses next to nothing, one that paints in a loop all of it.
        QVERIFY2(used < IdleMs / 1000.0 / 10, qPrintable(QStringLiteral("%1 s of processor time in %2 s left alone; %3")
                                                             .arg(used, 0, 'f', 2)
                                                             .arg(IdleMs / 1000)
                                                             .arg(paints.busiest())));
    }
};

VEK_TEST_CLASS(IdleTest)
#include "IdleTest.moc"
