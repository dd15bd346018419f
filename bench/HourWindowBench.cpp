#include "HourWindowBench.h"

#include "BenchData.h"
#include "BenchProgram.h"
#include "ChildProcess.h"
#include "Clock.h"
#include "LoggedStatements.h"
#include "RemoteLine.h"
#include "TFormMain.h"
#include "Timing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <vector>

namespace {

constexpr int WarmUps = 2;
constexpr int OpenRepetitions = 21;
constexpr int WeekChangeRepetitions = 31;
constexpr int SaveRepetitions = 21;

const QString Action = QStringLiteral("Rozuvadovazivad");
const QString Kind = QStringLiteral("TFormUrenregistratie");

// The measured action and its floor (the action's statements on SQLite alone and one whole repaint of the
// window), repetition by repetition.
class Samples
{
public:
    void add(double actionMs, double statementsMs, double repaintMs, int statements, int roundTrips)
    {
        m_roundTrips = roundTrips;
        m_action.push_back(actionMs);
        m_statements.push_back(statementsMs);
        m_repaint.push_back(repaintMs);
        m_floor.push_back(statementsMs + repaintMs);
        m_count = statements;
    }

    void report(const QByteArray &name) const
    {
        ChildProcess::report(name + "_ms", Timing::median(m_action));
        ChildProcess::report(name + "_floor_ms", Timing::median(m_floor));
        ChildProcess::report(name + "_statements_ms", Timing::median(m_statements));
        ChildProcess::report(name + "_repaint_ms", Timing::median(m_repaint));
        ChildProcess::report(name + "_statements", m_count);
        if (m_roundTrips >= 0)
            ChildProcess::report(name + "_round_trips", m_roundTrips);
    }

private:
    std::vector<double> m_action, m_statements, m_repaint, m_floor;
    int m_count = 0;
    int m_roundTrips = -1;
};

class HourWindowMeasurement
{
public:
    HourWindowMeasurement(const QString &settings, RemoteLine *line)
        : m_line(line), m_program(settings), m_log(LoggedStatements::of(m_program.main().connectionName()))
    {
        m_program.login();
    }

    // Runs `action` (it ends when its refresh is painted) and adds it with its floor to `samples`.
    template <typename Action> void measure(Samples &samples, bool counted, const Action &action)
    {
        m_log->mark();
        if (m_line)
            m_line->mark();
        const Timing::Stopwatch watch;
        QWidget *window = action();
        BenchProgram::runDelayedRefresh(window);
        BenchProgram::letPaint(&m_program.main());
        const double actionMs = watch.milliseconds();
        const int roundTrips = m_line ? m_line->requests() : -1;

        const QByteArrayList statements = m_log->sinceMark();
        const double statementsMs = m_log->run(statements);
        const double repaintMs = BenchProgram::repaintWhole(window);
        if (counted)
            samples.add(actionMs, statementsMs, repaintMs, int(statements.size()), roundTrips);
    }

    void opening()
    {
        Samples samples;
        for (int i = 0; i < WarmUps + OpenRepetitions; ++i) {
            QWidget *window = nullptr;
            measure(samples, i >= WarmUps, [&] { return window = m_program.open(Action, Kind); });
            BenchProgram::close(window);
        }
        samples.report("open");
    }

    void weekChange()
    {
        QWidget *window = m_program.open(Action, Kind);
        BenchProgram::runDelayedRefresh(window);
        BenchProgram::letPaint(&m_program.main());
        // Next and previous week in turn, so that every change shows one of the same two full weeks.
        QToolButton *const buttons[] = {window->findChild<QToolButton *>(QStringLiteral("SpeedButton5")),
                                        window->findChild<QToolButton *>(QStringLiteral("SpeedButton4"))};
        Samples samples;
        for (int i = 0; i < WarmUps + WeekChangeRepetitions; ++i)
            measure(samples, i >= WarmUps, [&] {
                QTest::mouseClick(buttons[i % 2], Qt::LeftButton);
                return window;
            });
        samples.report("week");
        BenchProgram::close(window);
    }

    // Changing the remark of the week's first entry and saving it: the change with its check that the row is as
    // read, the list read again and the day totals. The remark alternates between two texts, so that every save
    // changes the row, whatever an earlier run left in it.
    void save()
    {
        QWidget *window = m_program.open(Action, Kind);
        BenchProgram::runDelayedRefresh(window);
        BenchProgram::letPaint(&m_program.main());
        const auto button = [&](const char *name) {
            return window->findChild<QPushButton *>(QString::fromLatin1(name));
        };
        auto *remark = window->findChild<QLineEdit *>(QStringLiteral("Edit7"));
        Samples samples;
        for (int i = 0; i < WarmUps + SaveRepetitions; ++i) {
            QTest::mouseClick(button("BtnWijzigen1"), Qt::LeftButton);
            const QString first = QStringLiteral("benchmark a");
            remark->setText(remark->text() == first ? QStringLiteral("benchmark b") : first);
            // What the change showed is painted before the save, as a person sees it before clicking.
            BenchProgram::letPaint(&m_program.main());
            measure(samples, i >= WarmUps, [&] {
                QTest::mouseClick(button("BtnOpslaan1"), Qt::LeftButton);
                return window;
            });
        }
        samples.report("save");
        BenchProgram::close(window);
    }

private:
    RemoteLine *const m_line;
    BenchProgram m_program;
    std::unique_ptr<LoggedStatements> m_log;
};

} // namespace

namespace HourWindowBench {

int run(const QStringList &given)
{
    QStringList arguments = given;
    const std::unique_ptr<RemoteLine> line = RemoteLine::fromArguments(arguments);
    if (arguments.size() != 2)
        qFatal("usage: hours SETTINGS MONDAY [remote]");
    // "Today" lies in the week to show, so that the window opens on it.
    Clock::setFixed(QDateTime(BenchData::dateFromArgument(arguments[1]).addDays(2), QTime(12, 0)));
    HourWindowMeasurement measurement(arguments[0], line.get());
    measurement.opening();
    measurement.weekChange();
    measurement.save();
    return 0;
}

} // namespace HourWindowBench
