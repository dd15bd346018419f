#include "CopyWeekBench.h"

#include "BenchData.h"
#include "BenchProgram.h"
#include "ChildProcess.h"
#include "Clock.h"
#include "MessageService.h"
#include "Sqlite.h"
#include "TFormMain.h"
#include "Timing.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int WarmUps = 2;
constexpr int Repetitions = 21;

// Every statement SQLite starts on a connection while the trace lives, with its bound values written in.
class StatementTrace
{
public:
    explicit StatementTrace(sqlite3 *db) : m_db(db) { sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &traced, this); }
    ~StatementTrace() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementTrace(const StatementTrace &) = delete;
    StatementTrace &operator=(const StatementTrace &) = delete;

    const QByteArrayList &statements() const { return m_statements; }

private:
    static int traced(unsigned, void *context, void *statement, void *text)
    {
        // A trigger's statements are traced as "-- ..." and run again with their own statement.
        if (qstrncmp(static_cast<const char *>(text), "--", 2) == 0)
            return 0;
        char *expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
        static_cast<StatementTrace *>(context)->m_statements << QByteArray(expanded);
        sqlite3_free(expanded);
        return 0;
    }

    sqlite3 *m_db;
    QByteArrayList m_statements;
};

// The copy's closing message, read instead of shown: nobody is there to press its button.
class ReadMessages : public MessageService
{
public:
    ReadMessages() { MessageService::install(this); }
    ~ReadMessages() override { MessageService::install(nullptr); }
    void beep() override {}
    bool show(Kind kind, const QString &text) override
    {
        if (kind != Kind::Information)
            qFatal("the copy failed: %s", qPrintable(text));
        return true;
    }
    SaveChoice askToSave(const QString &text) override { qFatal("unexpected question: %s", qPrintable(text)); }
};

QByteArray quoted(const QDate &day)
{
    return "'" + day.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "'";
}

// The benchmark user's entries of the week of `monday`.
QByteArray weekCondition(const QDate &monday)
{
    return "where Uren_fk_gebruiker = (select Gebr_seqnr from gebruikers where Gebr_naam = '" +
           BenchData::UserName.toUtf8() + "') and Uren_datum_mysql between " + quoted(monday) + " and " +
           quoted(monday.addDays(6));
}

QString scratchPath(const QString &database)
{
    return QFileInfo(database).dir().filePath(QStringLiteral("copy-week.db"));
}

} // namespace

namespace CopyWeekBench {

QString prepare(const QString &database, const QDate &monday)
{
    const QString scratch = scratchPath(database);
    remove(scratch + QStringLiteral(".ini"));
    // The copy is made whole by SQLite, the rows still in the write-ahead log included.
    {
        const Sqlite::File file(database);
        Sqlite::readAll(file.handle(), "vacuum into '" + scratch.toUtf8() + "'");
    }
    const Sqlite::File copy(scratch);
    Sqlite::readAll(copy.handle(), "delete from urenregistratie " + weekCondition(monday));
    return BenchData::settingsFor(scratch);
}

void remove(const QString &settings)
{
    const QString scratch = settings.chopped(int(QStringLiteral(".ini").size()));
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral(".ini")})
        QFile::remove(scratch + suffix);
}

int run(const QStringList &arguments)
{
    if (arguments.size() != 2)
        qFatal("usage: copy SETTINGS MONDAY");
    const QDate monday = BenchData::dateFromArgument(arguments[1]);
    Clock::setFixed(QDateTime(monday.addDays(2), QTime(12, 0)));
    BenchProgram program(arguments[0]);
    program.login();
    QWidget *window = program.open(QStringLiteral("Rozuvadovazivad"), QStringLiteral("TFormUrenregistratie"));
    // The copy ends when its entries are in the painted list. The day totals follow half a second later, in the
    // window's delayed refresh that every save asks for (measured as part of the week change): between the
    // samples it runs at once, and its delay is restored before the next copy.
    auto *refresh = window->findChild<QTimer *>(QStringLiteral("Timer1"));
    const int delay = refresh->interval();
    const auto settle = [&] {
        BenchProgram::runDelayedRefresh(window);
        BenchProgram::letPaint(&program.main());
        refresh->setInterval(delay);
    };
    settle();
    auto *copy = window->findChild<QAction *>(QStringLiteral("ActionKopieerVorigeWeek"));
    sqlite3 *db = Sqlite::handleOf(program.main().connectionName());
    const QByteArray copies = "select count(*) from urenregistratie " + weekCondition(monday);
    const QByteArray removeCopies = "delete from urenregistratie " + weekCondition(monday);
    const int previous =
        Sqlite::firstText(db, "select count(*) from urenregistratie " + weekCondition(monday.addDays(-7))).toInt();
    const ReadMessages messages;

    std::vector<double> actionMs, paintedActionMs, statementsMs, repaintMs;
    qsizetype statementCount = 0;
    int copiedEntries = 0;
    for (int i = 0; i < WarmUps + Repetitions; ++i) {
        QByteArrayList statements;
        double copyMs = 0;
        const Timing::Stopwatch action;
        {
            const StatementTrace trace(db);
            copy->trigger();
            copyMs = action.milliseconds();
            BenchProgram::letPaint(&program.main());
            statements = trace.statements();
        }
        const double paintedMs = action.milliseconds();
        // Entries on a project made inactive since are left out, the same ones every time.
        const int copied = Sqlite::firstText(db, copies).toInt();
        if (copied == 0 || (copiedEntries != 0 && copied != copiedEntries))
            qFatal("the copy copied %d of the %d entries of the week before", copied, previous);
        copiedEntries = copied;

        // The same statements on the same state: the copies removed first.
        Sqlite::readAll(db, removeCopies);
        const Timing::Stopwatch floor;
        for (const QByteArray &statement : std::as_const(statements))
            Sqlite::tryReadAll(db, statement);
        const double floorMs = floor.milliseconds();
        const double oneRepaintMs = BenchProgram::repaintWhole(window);

        Sqlite::readAll(db, removeCopies);
        settle();
        if (i >= WarmUps) {
            actionMs.push_back(copyMs);
            paintedActionMs.push_back(paintedMs);
            statementsMs.push_back(floorMs);
            repaintMs.push_back(oneRepaintMs);
            statementCount = statements.size();
        }
    }
    ChildProcess::report("copy_ms", Timing::median(actionMs));
    ChildProcess::report("copy_painted_ms", Timing::median(paintedActionMs));
    ChildProcess::report("copy_statements_ms", Timing::median(statementsMs));
    ChildProcess::report("copy_repaint_ms", Timing::median(repaintMs));
    ChildProcess::report("copy_statements", double(statementCount));
    ChildProcess::report("copy_entries", copiedEntries);
    ChildProcess::report("copy_previous_entries", previous);
    BenchProgram::close(window);
    return 0;
}

} // namespace CopyWeekBench
