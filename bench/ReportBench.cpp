// Preparing and writing the report of hours per user over a large generated database: the report statement,
// the rows with their durations, the two preparation passes, and the PDF and spreadsheet outputs.
// Run: report_bench [--benchmark_filter=...]; needs a platform plugin, for example QT_QPA_PLATFORM=offscreen.

#include "DatabaseBuilder.h"
#include "DatabaseConnection.h"
#include "ReportEngine.h"
#include "ReportExports.h"
#include "Statement.h"
#include "UrenPerGebruikerReport.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

QString same(const QString &text)
{
    return text;
}

// A generated database with `entries` hour entries of ten users over the working days before today.
class LargeDatabase
{
public:
    explicit LargeDatabase(int entries)
    {
        const QString path = m_folder.filePath(QStringLiteral("bench.db"));
        DatabaseOptions options;
        options.generated = {10, entries, 1};
        QString error;
        if (!DatabaseBuilder::create(path, options, error) || !m_connection.connectLocal(path))
            qFatal("cannot create the benchmark database: %s", qPrintable(error));
        QSqlQuery query(m_connection.database());
        query.exec(QStringLiteral("select min(Uren_datum_mysql), max(Uren_datum_mysql) from urenregistratie"));
        query.next();
        m_first = QDate::fromString(query.value(0).toString(), QStringLiteral("yyyyMMdd"));
        m_last = QDate::fromString(query.value(1).toString(), QStringLiteral("yyyyMMdd"));
    }

    const QString &connectionName() const { return m_connection.name(); }
    QDate firstDay() const { return m_first; }
    QDate lastDay() const { return m_last; }
    const QString &folder() const { return m_folderPath; }

private:
    QTemporaryDir m_folder;
    QString m_folderPath = m_folder.path();
    DatabaseConnection m_connection;
    QDate m_first;
    QDate m_last;
};

LargeDatabase &database(int entries)
{
    static std::map<int, std::unique_ptr<LargeDatabase>> made;
    auto &slot = made[entries];
    if (!slot)
        slot = std::make_unique<LargeDatabase>(entries);
    return *slot;
}

PreparedReport prepareReport(LargeDatabase &db)
{
    Statement query(db.connectionName());
    for (const QString &line : UrenPerGebruikerReport::statementLines(db.firstDay(), db.lastDay(), std::nullopt))
        query.add(line);
    query.open();
    UncountedEntries uncounted;
    const ReportDataset data = UrenPerGebruikerReport::dataset(query, uncounted);
    if (!uncounted.isEmpty())
        qFatal("uncounted entries: %s", qPrintable(uncounted.values().join(QLatin1Char(' '))));
    return ReportEngine::prepare(
        std::make_shared<const ReportDefinition>(UrenPerGebruikerReport::definition(same, db.firstDay(), db.lastDay())),
        data, QDateTime::currentDateTime());
}

void prepareHoursPerUser(benchmark::State &state)
{
    LargeDatabase &db = database(int(state.range(0)));
    int pages = 0;
    for (auto _ : state)
        pages = prepareReport(db).pageCount();
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(prepareHoursPerUser)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The report statement on SQLite alone, read into memory: what preparing the pages is measured against.
void reportQueryAlone(benchmark::State &state)
{
    LargeDatabase &db = database(int(state.range(0)));
    for (auto _ : state) {
        Statement query(db.connectionName());
        for (const QString &line : UrenPerGebruikerReport::statementLines(db.firstDay(), db.lastDay(), std::nullopt))
            query.add(line);
        query.open();
        benchmark::DoNotOptimize(query.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(reportQueryAlone)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void writePdf(benchmark::State &state)
{
    LargeDatabase &db = database(int(state.range(0)));
    const PreparedReport report = prepareReport(db);
    const QString path = db.folder() + QStringLiteral("/bench.pdf");
    for (auto _ : state)
        benchmark::DoNotOptimize(ReportExports::writePdf(report, path));
    state.counters["pages"] = report.pageCount();
}
BENCHMARK(writePdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void writeSpreadsheet(benchmark::State &state)
{
    LargeDatabase &db = database(int(state.range(0)));
    const PreparedReport report = prepareReport(db);
    const QString path = db.folder() + QStringLiteral("/bench.xlsx");
    for (auto _ : state)
        benchmark::DoNotOptimize(ReportExports::writeSpreadsheet(report, path));
    state.counters["pages"] = report.pageCount();
}
BENCHMARK(writeSpreadsheet)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
