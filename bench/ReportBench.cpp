// Preparing and writing the report of hours per user over a large generated database: the report statement,
// the rows with their durations, the two preparation passes, and the PDF and spreadsheet outputs.
// Run: report_bench [--benchmark_filter=...]; needs a platform plugin, for example QT_QPA_PLATFORM=offscreen.

#include "DatabaseBuilder.h"
#include "DatabaseConnection.h"
#include "DateTexts.h"
#include "ReportEngine.h"
#include "ReportExports.h"
#include "Statement.h"
#include "UrenPerGebruikerReport.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

const QDate FirstDay(2011, 1, 3);

QString same(const QString &text)
{
    return text;
}

// A database with `entries` hour entries of ten users, six a day per user, from FirstDay on.
class LargeDatabase
{
public:
    explicit LargeDatabase(int entries)
    {
        const QString path = m_folder.filePath(QStringLiteral("bench.db"));
        QString error;
        if (!DatabaseBuilder::create(path, DatabaseOptions{}, error) || !m_connection.connectLocal(path))
            qFatal("cannot create the benchmark database: %s", qPrintable(error));
        QSqlDatabase db = m_connection.database();
        QSqlQuery query(db);
        db.transaction();
        for (int user = 1; user <= 10; ++user)
            query.exec(QStringLiteral("insert into gebruikers (Gebr_naam) values ('Gebruiker %1')")
                           .arg(user, 2, 10, QLatin1Char('0')));
        query.exec(QStringLiteral("insert into klanten (Klnt_naam_org) values ('Klant')"));
        query.exec(QStringLiteral("insert into projecten (Proj_naam) values ('Project')"));
        query.exec(QStringLiteral("insert into activiteiten (Act_code, Act_omschrijving) values ('ONT', 'Ontwerp')"));
        query.prepare(QStringLiteral("insert into urenregistratie (Uren_fk_gebruiker, Uren_datum, Uren_tijd_van, "
                                     "Uren_tijd_tot, Uren_fk_klant, Uren_fk_project, Uren_fk_activiteit, "
                                     "Uren_opmerkingen, Uren_datum_mysql) values (?, ?, ?, ?, 1, 1, 1, ?, ?)"));
        for (int i = 0; i < entries; ++i) {
            const int user = 2 + i % 10;
            const QDate day = FirstDay.addDays(i / 60);
            const int hour = 8 + (i / 10) % 6;
            const QString date = DateTexts::DateToText(day);
            query.addBindValue(user);
            query.addBindValue(date);
            query.addBindValue(QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')));
            query.addBindValue(QStringLiteral("%1:45").arg(hour, 2, 10, QLatin1Char('0')));
            query.addBindValue(i % 7 == 0 ? QStringLiteral("Een opmerking die langer is dan de kolom breed is, zodat "
                                                           "de regel over twee regels loopt.")
                                          : QString());
            query.addBindValue(DateTexts::SortableDate(date));
            query.exec();
        }
        db.commit();
        m_last = FirstDay.addDays(entries / 60);
    }

    const QString &connectionName() const { return m_connection.name(); }
    QDate lastDay() const { return m_last; }
    const QString &folder() const { return m_folderPath; }

private:
    QTemporaryDir m_folder;
    QString m_folderPath = m_folder.path();
    DatabaseConnection m_connection;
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
    for (const QString &line : UrenPerGebruikerReport::statementLines(FirstDay, db.lastDay(), std::nullopt))
        query.add(line);
    query.open();
    ReportDataset data;
    QStringList error;
    if (!UrenPerGebruikerReport::dataset(query, data, error))
        qFatal("unreadable rows: %s", qPrintable(error.join(QLatin1Char(' '))));
    return ReportEngine::prepare(
        std::make_shared<const ReportDefinition>(UrenPerGebruikerReport::definition(same, FirstDay, db.lastDay())),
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

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
