#include "StartupBench.h"

#include "BenchProgram.h"
#include "TFormMain.h"
#include "Timing.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <vector>

namespace {

constexpr int WarmUps = 2;
constexpr int Runs = 21;

// Reports the time from the process's start to the end of the first paint of one window, then ends the
// event loop.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(qint64 startedNs) : m_startedNs(startedNs) { qApp->installEventFilter(this); }

    void watch(const QWidget *window) { m_window = window; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == m_window) {
            m_seen = true;
            // Queued: it runs when the painting that begins here is done.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    ChildProcess::report("start_ms", double(Timing::nowNanoseconds() - m_startedNs) / 1e6);
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    qint64 m_startedNs;
    const QWidget *m_window = nullptr;
    bool m_seen = false;
};

qint64 startedNs(const QStringList &arguments)
{
    bool ok = false;
    const qint64 started = arguments.value(arguments.size() - 1).toLongLong(&ok);
    if (!ok)
        qFatal("no start time given");
    return started;
}

// Starts one child with the time of its start as its last argument; adds what it took to `samples`.
void startOnce(const QStringList &arguments, std::vector<double> &samples)
{
    const qint64 started = Timing::nowNanoseconds();
    const ChildProcess::Results results = ChildProcess::run(arguments + QStringList{QString::number(started)});
    if (results.contains(QStringLiteral("start_ms")))
        samples.push_back(results.value(QStringLiteral("start_ms")));
}

} // namespace

namespace StartupBench {

int program(const QStringList &arguments)
{
    const auto main = BenchProgram::start(arguments.value(0));
    // Watched from here on (the window is painted in the event loop), so that the end of the first paint is
    // taken before what the program itself queues behind that paint.
    FirstPaint firstPaint(startedNs(arguments));
    firstPaint.watch(main.get());
    return QApplication::exec();
}

int bare(const QStringList &arguments)
{
    FirstPaint firstPaint(startedNs(arguments));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("VEK Rozuvadovazivad"));
    window.menuBar()->addMenu(QStringLiteral("Algemeen"))->addAction(QStringLiteral("Afsluiten"));
    window.statusBar()->showMessage(QStringLiteral("Gereed"));
    window.resize(1043, 721);
    firstPaint.watch(&window);
    window.show();
    return QApplication::exec();
}

ChildProcess::Results measure(const QString &settings)
{
    std::vector<double> program, bare;
    for (int i = 0; i < WarmUps + Runs; ++i) {
        startOnce({QStringLiteral("start-program"), settings}, program);
        startOnce({QStringLiteral("start-bare")}, bare);
        if (i < WarmUps) {
            program.clear();
            bare.clear();
        }
    }
    return {{QStringLiteral("program_ms"), Timing::median(program)}, {QStringLiteral("bare_ms"), Timing::median(bare)}};
}

} // namespace StartupBench
