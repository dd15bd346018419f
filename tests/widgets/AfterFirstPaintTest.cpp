#include "AfterFirstPaint.h"
#include "TestRegistry.h"

#include <QLabel>
#include <QtTest>
#include <memory>

namespace {

// A window that notes whether it has been painted.
class NotedWindow : public QLabel
{
public:
    NotedWindow() : QLabel(QStringLiteral("VEK")) {}
    bool painted = false;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        painted = true;
    }
};

} // namespace

// Work at a window's start that nothing in it shows runs once, after the window's first paint, or a little later
// when the window is not painted at all.
class AfterFirstPaintTest : public QObject
{
    Q_OBJECT

private slots:
    void runsOnceAfterTheFirstPaint()
    {
        NotedWindow window;
        int runs = 0;
        bool paintedBefore = false;
        AfterFirstPaint::run(&window, [&] {
            ++runs;
            paintedBefore = window.painted;
        });
        window.show();
        QTRY_COMPARE(runs, 1);
        QVERIFY(paintedBefore);
        window.update();
        QTest::qWait(AfterFirstPaint::LongestWaitMs + 200);
        QCOMPARE(runs, 1);
    }

    void aWindowNeverPaintedDoesNotHoldTheWorkBack()
    {
        NotedWindow window; // never shown
        int runs = 0;
        AfterFirstPaint::run(&window, [&] { ++runs; });
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);
        QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 3 * AfterFirstPaint::LongestWaitMs);
        QTest::qWait(200);
        QCOMPARE(runs, 1);
    }

    void aWindowClosedFirstTakesItsWorkAlong()
    {
        int runs = 0;
        auto window = std::make_unique<NotedWindow>();
        AfterFirstPaint::run(window.get(), [&] { ++runs; });
        window.reset();
        QTest::qWait(AfterFirstPaint::LongestWaitMs + 200);
        QCOMPARE(runs, 0);
    }
};

VEK_TEST_CLASS(AfterFirstPaintTest)
#include "AfterFirstPaintTest.moc"
