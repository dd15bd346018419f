/*
 * Tests the report pipeline from formatting to search. DisplayFormat renders durations, percents
 * and amounts, and ChartBars picks chart bars. TextTemplate fills templates from dataset rows, and
 * ReportDataset stores values. ReportEngine::prepare lays grouped bands out on pages, and
 * ReportSearch finds and steps through matches. The anonymous-namespace helpers prepare reports
 * from fixture data at one fixed moment and period, and flatten band instances into strings so
 * whole layouts can be compared as lists. Each Qt Test slot named X_data supplies rows that the
 * slot X runs once per row.
 */
#include "ReportEngine.h"
#include "ChartBars.h"
#include "DisplayFormat.h"
#include "PagePainter.h"
#include "ReportFixture.h"
#include "ReportSearch.h"
#include "TestRegistry.h"
#include "TextTemplate.h"
#include "UrenPerGebruikerReport.h"
#include "UrenPerKlantProjectReport.h"

#include <QLocale>
#include <QtTest>

using ReportFixture::Entry;

namespace {

// A fixed period and preparation moment keep title and footer texts reproducible; the time
// 14:05:09 appears literally in expected strings below.
const QDate From(2011, 7, 25);
const QDate To(2011, 7, 31);
const QDateTime PreparedAt(QDate(2011, 8, 2), QTime(14, 5, 9));

PreparedReport prepare(ReportDefinition definition, const ReportDataset &data)
{
    // The definition is moved into a shared pointer to const, the form prepare takes, and every
    // report here is stamped with PreparedAt.
    return ReportEngine::prepare(std::make_shared<const ReportDefinition>(std::move(definition)), data, PreparedAt);
}

PreparedReport hoursPerUser(const ReportDataset &data)
{
    // The hours-per-user definition over the fixed week, built with the fixture's untranslated
    // texts.
    return prepare(UrenPerGebruikerReport::definition(ReportFixture::untranslated, From, To), data);
}

// A report of several pages whose first entry has a remark.
PreparedReport searchedReport()
{
    // The remark contains "schetsen" twice, which the search tests count on, together with the
    // report spanning at least three pages.
    return hoursPerUser(ReportFixture::severalPages(
        {{"Anna", "28-07-2011", "08:30", "10:15", "ONT", "Ontwerp", "Schetsen maken, schetsen bespreken"}}));
}

// Kind and first text of every band instance in order, for example "header0:Gebruiker: Anna".
QStringList bandOutline(const PreparedReport &report)
{
    QStringList outline;
    for (int i = 0; i < report.instanceCount(); ++i) {
        const BandInstance band = report.instance(i);
        // Takes the lines of the first Text item only, joined by '|' so a wrapped text shows every
        // line; instances without text items give an empty text.
        QString text;
        for (const PlacedItem &item : band.items)
            if (item.object->kind == ReportObject::Kind::Text) {
                text = item.lines.join(QLatin1Char('|'));
                break;
            }
        // Footers use their last item rather than their first, because the first holds the
        // "Gewerkte uren" label and the last the sum; page footers add no entry, so outlines do
        // not depend on pagination.
        switch (band.kind) {
        case BandInstance::Kind::Title:
            outline << QStringLiteral("title");
            break;
        case BandInstance::Kind::Opening:
            outline << QStringLiteral("opening");
            break;
        case BandInstance::Kind::GroupHeader:
            // The level counts from the outermost group, so with users and days "header0" is a
            // user and "header1" a day.
            outline << QStringLiteral("header%1:%2").arg(band.level).arg(text);
            break;
        case BandInstance::Kind::GroupFooter:
            outline << QStringLiteral("footer%1:%2")
                           .arg(band.level)
                           .arg(band.items.isEmpty() ? QString() : band.items.last().lines.join(QString()));
            break;
        case BandInstance::Kind::Detail:
            outline << QStringLiteral("detail:") + text;
            break;
        case BandInstance::Kind::PageFooter:
            break;
        }
    }
    return outline;
}

// The texts of one column of the detail rows: the items at `left` mm.
QStringList detailColumn(const PreparedReport &report, double left)
{
    QStringList texts;
    for (int i = 0; i < report.instanceCount(); ++i)
        if (const BandInstance band = report.instance(i); band.kind == BandInstance::Kind::Detail)
            for (const PlacedItem &item : band.items)
                if (qFuzzyCompare(item.rect.left() + 1, left + 1))
                    texts << item.lines.join(QLatin1Char('|'));
    return texts;
}

// Labels are one-based ("A1" for index 0) to match row numbers in the chart tests; share starts at
// 0 for select to fill.
QVector<ChartBar> values(const QVector<double> &numbers)
{
    QVector<ChartBar> bars;
    for (int i = 0; i < numbers.size(); ++i)
        bars << ChartBar{QStringLiteral("A%1").arg(i + 1), numbers[i], 0};
    return bars;
}

} // namespace

class ReportEngineTest : public QObject
{
    Q_OBJECT

private slots:
    // Durations are given in minutes and divided by 1440 in the test, since hoursMinutes takes a
    // fraction of a day; for example 105 minutes is 0.0729 day and prints "01:45".
    void hoursMinutes_data()
    {
        QTest::addColumn<double>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "00:00";
        QTest::newRow("01:45") << 105.0 << "01:45";
        QTest::newRow("04:15") << 255.0 << "04:15";
        // 59.6 minutes rounds to the nearest minute, carrying into the hour field.
        QTest::newRow("rounding to the minute") << 59.6 << "01:00";
        // 27.5 * 60 is 1650 minutes, which prints as 27:30 rather than wrapping at 24 hours.
        QTest::newRow("a day and more stays a sum") << 27.5 * 60 << "27:30";
        QTest::newRow("100 hours") << 6000.0 << "100:00";
        QTest::newRow("negative") << -90.0 << "-01:30";
        QTest::newRow("negative, more than ten hours") << -(12 * 60 + 5.0) << "-12:05";
        // NaN falls back to "00:00" instead of printing a garbage value.
        QTest::newRow("not a number") << std::nan("") << "00:00";
    }
    void hoursMinutes()
    {
        QFETCH(double, minutes);
        QFETCH(QString, text);
        QCOMPARE(DisplayFormat::hoursMinutes(minutes / 1440), text);
    }

    void percent_data()
    {
        QTest::addColumn<double>("share");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0.0 << "0 %";
        // 1/3 is 33.33 % and prints 33; 2/3 is 66.67 % and rounds to 67.
        QTest::newRow("a third") << 1.0 / 3 << "33 %";
        QTest::newRow("two thirds round up") << 2.0 / 3 << "67 %";
        QTest::newRow("all") << 1.0 << "100 %";
    }
    void percent()
    {
        QFETCH(double, share);
        QFETCH(QString, text);
        QCOMPARE(DisplayFormat::percent(share), text);
    }

    // Amounts and decimal hours as the program shows rates: grouped thousands, decimal comma, in every language.
    void amountFormats_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("typed"); // the number a spreadsheet cell holds
        // The format kind travels through the data table as an int and is cast back to
        // DisplayFormat::Kind in the test.
        const int decimal = int(DisplayFormat::Kind::Decimal);
        const int money = int(DisplayFormat::Kind::Money);
        QTest::newRow("decimal zero") << decimal << QVariant(0.0) << "0,00" << 0.0;
        QTest::newRow("decimal hours stay exact") << decimal << QVariant(1.0 / 3) << "0,33" << 1.0 / 3;
        QTest::newRow("decimal millions") << decimal << QVariant(1234567.891) << "1.234.567,89" << 1234567.891;
        // -0.004 rounds to zero cents and must not print as "-0,00".
        QTest::newRow("almost zero has no sign") << decimal << QVariant(-0.004) << "0,00" << -0.004;
        QTest::newRow("money") << money << QVariant(1234.5) << "€ 1.234,50" << 1234.5;
        QTest::newRow("negative money") << money << QVariant(-3.0) << "-€ 3,00" << -3.0;
        // 0.1 + 0.2 is 0.30000000000000004 in double arithmetic; both the text and the typed
        // number must come out as whole cents.
        QTest::newRow("a sum of cents is whole cents") << money << QVariant(0.1 + 0.2) << "€ 0,30" << 0.3;
        // A null value gives empty text but still the number 0.
        QTest::newRow("empty money") << money << QVariant() << "" << 0.0;
    }
    void amountFormats()
    {
        QFETCH(int, format);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QFETCH(double, typed);
        QCOMPARE(DisplayFormat::apply(DisplayFormat::Kind(format), value), text);
        // Exactly: a fuzzy comparison would let 0.30000000000000004 pass for 0.3.
        const double number = DisplayFormat::number(DisplayFormat::Kind(format), value);
        // On failure the message shows 17 significant digits, so a difference in the last bit is
        // visible.
        QVERIFY2(number == typed, qPrintable(QString::number(number, 'g', 17)));
    }

    // At 20 rows or fewer every row becomes a bar in input order, with values 1, 2, 3 repeating;
    // shares are fractions of the total and sum to 1.
    void chartBarsKeepTheRowsUpToTwenty()
    {
        QVector<double> numbers;
        for (int i = 0; i < 20; ++i)
            numbers << (i % 3) + 1;
        const QVector<ChartBar> bars = ChartBars::select(values(numbers));
        QCOMPARE(bars.size(), 20);
        double shares = 0;
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(bars[i].label, QStringLiteral("A%1").arg(i + 1));
            QCOMPARE(bars[i].value, numbers[i]);
            shares += bars[i].share;
        }
        QVERIFY(qFuzzyCompare(shares, 1.0));
    }

    // The sorted values start 25, 24, ..., 15, 13, ..., 10, 9, 9, 8, 7 for the 19 kept bars; the
    // remaining 6 + 5 + 4 + 3 + 2 + 1 = 21 go into the "[...]" bar.
    void chartBarsAboveTwentyKeepTheNineteenLargest()
    {
        // 25 rows: values 1..25 in a shuffled order, with a tie between rows 3 and 4.
        QVector<double> numbers{5, 17, 9,  9, 25, 1, 13, 21, 3,  19, 7,  23, 11,
                                2, 15, 24, 4, 18, 6, 22, 8,  20, 10, 16, 12};
        const QVector<ChartBar> bars = ChartBars::select(values(numbers));
        // One bar fewer than MaxBars holds single rows and the last one holds the rest, so the
        // expectations below assume 19 kept bars.
        QCOMPARE(bars.size(), ChartBars::MaxBars);
        QVector<double> expected = numbers;
        // stable_sort keeps equal values in row order, matching the tie check on A3 and A4.
        std::stable_sort(expected.begin(), expected.end(), std::greater<double>());
        for (int i = 0; i < 19; ++i)
            QCOMPARE(bars[i].value, expected[i]);
        // The tie keeps the order of the rows: A3 before A4.
        const auto indexOf = [&](const QString &label) {
            return std::find_if(bars.begin(), bars.end(), [&](const ChartBar &b) { return b.label == label; }) -
                   bars.begin();
        };
        QVERIFY(indexOf(QStringLiteral("A3")) < indexOf(QStringLiteral("A4")));
        QCOMPARE(bars.last().label, QStringLiteral("[...]"));
        double rest = 0;
        for (int i = 19; i < expected.size(); ++i)
            rest += expected[i];
        QCOMPARE(bars.last().value, rest);
        const double total = std::accumulate(numbers.begin(), numbers.end(), 0.0);
        // Shares are taken over all rows, not only the kept ones: the total is 320, so the largest
        // bar has 25 / 320, about 0.078.
        QVERIFY(qFuzzyCompare(bars.first().share, 25 / total));
    }

    // The two rows each last 0.125 day (three hours). "single" is the value of a template that is
    // exactly one field or sum, and an invalid QVariant when literals or several fields are mixed
    // in.
    void templatesFillFromTheRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("filled");
        QTest::addColumn<QVariant>("single");
        const int text = int(DisplayFormat::Kind::Text);
        const int hours = int(DisplayFormat::Kind::HoursMinutes);
        QTest::newRow("literal only") << "Gewerkte uren" << text << "Gewerkte uren" << QVariant();
        QTest::newRow("field of the last row") << "[Naam]" << text << "Piet" << QVariant("Piet");
        QTest::newRow("field name in any case") << "[naam]" << text << "Piet" << QVariant("Piet");
        QTest::newRow("field among literals") << "Gebruiker: [Naam]!" << text << "Gebruiker: Piet!" << QVariant();
        // A number in a Text template prints unformatted, with a decimal point.
        QTest::newRow("two fields") << "[Naam] [Duur]" << text << "Piet 0.125" << QVariant();
        QTest::newRow("formatted field") << "[Duur]" << hours << "03:00" << QVariant(0.125);
        QTest::newRow("sum over the rows") << "[SUM(Duur)]" << hours << "06:00" << QVariant(0.25);
        QTest::newRow("sum among literals") << "= [SUM(Duur)]" << hours << "= 06:00" << QVariant();
        QTest::newRow("empty value") << "[Leeg]" << text << "" << QVariant(QString());
        QTest::newRow("unknown field") << "<[Onbekend]>" << text << "<>" << QVariant();
        QTest::newRow("sum of an unknown field") << "[SUM(Onbekend)]" << hours << "00:00" << QVariant(0.0);
        // [Page] and [TotalPages#] survive filling so they can be filled per page later;
        // pageDependent flags them.
        QTest::newRow("page numbers stay")
            << "pagina [Page] van [TotalPages#]" << text << "pagina [Page] van [TotalPages#]" << QVariant();
        QTest::newRow("moment") << "[Date] [Time]" << text
                                << QLocale::system().toString(PreparedAt.date(), QLocale::ShortFormat) +
                                       QStringLiteral(" 14:05:09")
                                << QVariant();
        // An unclosed bracket is kept as literal text, not dropped.
        QTest::newRow("unclosed bracket") << "[Naam" << text << "[Naam" << QVariant();
    }
    void templatesFillFromTheRows()
    {
        QFETCH(QString, text);
        QFETCH(int, format);
        QFETCH(QString, filled);
        QFETCH(QVariant, single);
        ReportDataset data({"Naam", "Duur", "Leeg"});
        data.addRow({"Anna", 0.125, ""});
        data.addRow({"Piet", 0.125, ""});
        // The template is compiled against the dataset's fields and the preparation moment, which
        // [Date] and [Time] use.
        const TextTemplate compiled(text, DisplayFormat::Kind(format), data, PreparedAt);
        // Filling over rows 0 to 1: plain fields take the last row (Piet), and SUM adds both rows,
        // 0.125 + 0.125 = 0.25 day, printed as 06:00.
        const TextTemplate::Filled result = compiled.fill(data, 0, 1);
        QCOMPARE(result.text, filled);
        QCOMPARE(result.single, single);
        QCOMPARE(result.pageDependent, text.contains(QLatin1String("[Page]")));
    }

    // Values keep their exact type: int 1 and double 1.0 stay distinct types, and a null QString
    // stays distinct from an empty string.
    void datasetKeepsEveryValueAsGiven()
    {
        ReportDataset data({"Naam", "Getal"});
        const QVector<QVector<QVariant>> rows{
            {"Anna", 1}, {"Anna", 1.0}, {"Piet", 1}, {"", QVariant()}, {QVariant(QMetaType::fromType<QString>()), 2},
            {"Anna", 2}};
        for (const QVector<QVariant> &row : rows)
            data.addRow(row);
        QCOMPARE(data.rowCount(), rows.size());
        for (int row = 0; row < rows.size(); ++row)
            for (int field = 0; field < 2; ++field) {
                const QVariant value = data.value(row, field);
                QCOMPARE(value, rows[row][field]);
                QCOMPARE(value.typeId(), rows[row][field].typeId());
                QCOMPARE(value.isNull(), rows[row][field].isNull());
            }
        // sameValue(a, b, field) compares one field of two rows: rows 0 and 5 are both "Anna",
        // while rows 2 and 4 have Getal 1 and 2.
        QVERIFY(data.sameValue(0, 5, 0));
        QVERIFY(!data.sameValue(0, 2, 0));
        QVERIFY(data.sameValue(0, 1, 1)); // 1 and 1.0 are one number
        QVERIFY(!data.sameValue(2, 4, 1));
        // Field names are looked up case-insensitively; an unknown name or a row past the end
        // gives an invalid QVariant.
        QCOMPARE(data.value(0, QStringLiteral("naam")), QVariant("Anna"));
        QVERIFY(!data.value(0, QStringLiteral("Onbekend")).isValid());
        QVERIFY(!data.value(rows.size(), 0).isValid());
    }

    void chartBarsOfNothingHaveNoShare()
    {
        // With a total of 0 each share is 0 rather than the NaN of 0/0, so the percent still
        // prints.
        const QVector<ChartBar> bars = ChartBars::select(values({0, 0}));
        QCOMPARE(bars.size(), 2);
        QCOMPARE(bars[0].share, 0.0);
        QCOMPARE(DisplayFormat::percent(bars[0].share), QStringLiteral("0 %"));
    }

    void groupsSumsAndOrder()
    {
        // Durations: 08:30–10:15 is 1:45 and 10:15–12:45 is 2:30, so Anna's first day sums to
        // 4:15; 09:00–09:30 gives 0:30 and 13:00–14:00 gives 1:00.
        const PreparedReport report = hoursPerUser(ReportFixture::hoursPerUser({
            {"Anna", "28-07-2011", "08:30", "10:15"},
            {"Anna", "28-07-2011", "10:15", "12:45"},
            {"Anna", "01-08-2011", "09:00", "09:30"},
            {"Piet", "01-08-2011", "13:00", "14:00"},
        }));
        QCOMPARE(bandOutline(report), (QStringList{
                                          "title",
                                          "header0:Gebruiker: Anna",
                                          "header1:28-07-2011",
                                          "detail:08:30",
                                          "detail:10:15",
                                          "footer1:04:15",
                                          "header1:01-08-2011",
                                          "detail:09:00",
                                          "footer1:00:30",
                                          // A new user starts a new day group, also on the same day.
                                          "header0:Gebruiker: Piet",
                                          "header1:01-08-2011",
                                          "detail:13:00",
                                          "footer1:01:00",
                                      }));
        // The column at 175 mm holds each row's duration.
        QCOMPARE(detailColumn(report, 175), (QStringList{"01:45", "02:30", "00:30", "01:00"}));
        // Durations and sums keep their value for typed outputs.
        const BandInstance dayFooter = report.instance(5);
        // The sum stays a fraction of a day: 255 / 1440 day times 1440 gives 255 minutes, the 4:15
        // shown.
        QCOMPARE(dayFooter.items.last().value.toDouble() * 1440, 255.0);
        QCOMPARE(dayFooter.items.first().lines, QStringList{"Gewerkte uren"});
    }

    void titleAndFooterTexts()
    {
        // One user, one day and one entry keep the report on a single page.
        const PreparedReport report = hoursPerUser(ReportFixture::manyHours(1, 1, 1));
        const QStringList texts = report.pageTexts(0);
        QCOMPARE(texts[0], QStringLiteral("VEK Rozuvadovazivad"));
        // The period line names the weekdays of From and To.
        QCOMPARE(texts[1], QStringLiteral("Periode: maandag 25-07-2011 t/m zondag 31-07-2011"));
        const QLocale locale = QLocale::system();
        // The preparation date is formatted with the system locale, so the expected text is built
        // the same way.
        QCOMPARE(
            texts[texts.size() - 2],
            QStringLiteral("afgedrukt op: %1 14:05:09").arg(locale.toString(PreparedAt.date(), QLocale::ShortFormat)));
        QCOMPARE(texts.last(), QStringLiteral("pagina 1 van 1"));
    }

    void repeatedValuesAreLeftBlankWithinAGroup()
    {
        // Each row lasts 3600 seconds, 1 hour and 1/24 day, so every duration prints "01:00".
        ReportDataset data({"Klnt_naam_org", "Proj_naam", "Act_code", "Act_omschrijving", "Gebr_naam", "Duratie_tijd",
                            "Duratie_uren", "Calc_duratie"});
        const auto row = [&](const char *customer, const char *project, const char *code, const char *description,
                             const char *user) {
            data.addRow({customer, project, code, description, user, "3600", 1, 1 / 24.0});
        };
        row("Klant A", "Project 1", "ONT", "Ontwerp", "Anna");
        row("Klant A", "Project 1", "ONT", "Ontwerp", "Piet");
        row("Klant A", "Project 1", "ONT", "Ontwerp (oud)", "Piet");
        row("Klant A", "Project 2", "ONT", "Ontwerp", "Anna");
        row("Klant B", "Project 2", "ONT", "Ontwerp", "Anna");
        const PreparedReport report =
            prepare(UrenPerKlantProjectReport::definition(ReportFixture::untranslated, From, To), data);
        // Code (20 mm) and description (35 mm) are blanked when equal to the previous row within
        // the same group, column by column: row 3 blanks its code but shows its changed
        // description. A new project or customer shows them again, and the user column (107 mm) is
        // never blanked.
        QCOMPARE(detailColumn(report, 20), (QStringList{"ONT", "", "", "ONT", "ONT"}));
        QCOMPARE(detailColumn(report, 35), (QStringList{"Ontwerp", "", "Ontwerp (oud)", "Ontwerp", "Ontwerp"}));
        QCOMPARE(detailColumn(report, 107), (QStringList{"Anna", "Piet", "Piet", "Anna", "Anna"}));
        QCOMPARE(detailColumn(report, 160), (QStringList{"01:00", "01:00", "01:00", "01:00", "01:00"}));
        QCOMPARE(bandOutline(report).mid(0, 4),
                 (QStringList{"title", "opening", "header0:Klant A", "header1:Project 1"}));
        // The new customer starts its project group anew even though the project name is the same.
        QVERIFY(bandOutline(report).contains(QStringLiteral("header1:Project 2")));
        QCOMPARE(bandOutline(report).count(QStringLiteral("header1:Project 2")), 2);
        // The chart holds one bar per row.
        const PlacedItem chart = report.instance(1).items.last();
        QCOMPARE(chart.bars.size(), 5);
        QCOMPARE(chart.bars[0].label, QStringLiteral("ONT"));
        // The five rows weigh one hour each, so the first bar holds 1/5 of the total.
        QCOMPARE(DisplayFormat::percent(chart.bars[0].share), QStringLiteral("20 %"));
    }

    void wrappedTextsMakeTheRowGrow()
    {
        const QString remark =
            QStringLiteral("Een lange opmerking die over meerdere regels loopt, want zij past niet "
                           "op een regel van de kolom met opmerkingen van dit rapport.\nNieuwe regel");
        const PreparedReport report = hoursPerUser(ReportFixture::hoursPerUser({
            {"Anna", "28-07-2011", "08:00", "09:00", "ONT", "Ontwerp", remark},
            {"Anna", "28-07-2011", "09:00", "10:00"},
        }));
        // Instances 3 and 4 are the two detail rows, after the title and the two group headers.
        const BandInstance tall = report.instance(3);
        const BandInstance plain = report.instance(4);
        // An unwrapped row keeps the band's 5 mm height, while the long remark makes its row more
        // than twice as tall.
        QCOMPARE(plain.height, 5.0);
        QVERIFY(tall.height > 10);
        const PlacedItem &wrapped = tall.items[4];
        QVERIFY(wrapped.lines.size() >= 3);
        // The explicit newline forces a break, so the text after it is the last line.
        QCOMPARE(wrapped.lines.last(), QStringLiteral("Nieuwe regel"));
        // Both wrapping objects take the height of the grown row.
        QCOMPARE(tall.items[3].rect.height(), tall.height);
        QCOMPARE(wrapped.rect.height(), tall.height);
        const QVector<PlacedBand> &bands = report.pages[0].bands;
        // On page 0 placed bands match instances one to one, so the next row starts right below
        // the grown height.
        QCOMPARE(bands[4].top, bands[3].top + tall.height);
    }

    // The report gets users × days × perDay entries, from 6 ("one page") up to 260 ("mixed").
    void pagination_data()
    {
        QTest::addColumn<int>("users");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("perDay");
        QTest::newRow("one page") << 1 << 2 << 3;
        QTest::newRow("long days") << 2 << 6 << 11;
        QTest::newRow("short days") << 3 << 25 << 1;
        QTest::newRow("many users") << 40 << 1 << 2;
        QTest::newRow("mixed") << 5 << 13 << 4;
    }
    void pagination()
    {
        QFETCH(int, users);
        QFETCH(int, days);
        QFETCH(int, perDay);
        const PreparedReport report = hoursPerUser(ReportFixture::manyHours(users, days, perDay));
        const int pages = report.pageCount();
        int next = 0;
        for (int page = 0; page < pages; ++page) {
            const QVector<PlacedBand> &bands = report.pages[page].bands;
            QVERIFY(!bands.isEmpty());
            for (const PlacedBand &placed : bands) {
                // Counting across pages checks that no band is skipped, repeated or reordered by
                // the page breaks.
                QCOMPARE(placed.instance, next++); // every band once, in order
                // The 1e-9 tolerance absorbs rounding in summed band heights.
                QVERIFY(placed.top + report.bands[placed.instance].height <= report.footerTop() + 1e-9);
            }
            // No group header stands alone at the foot of a page.
            QVERIFY(report.bands[bands.last().instance].kind != BandInstance::Kind::GroupHeader);
            QCOMPARE(report.pageTexts(page).last(), QStringLiteral("pagina %1 van %2").arg(page + 1).arg(pages));
            // The next page would not have had room for its first band (and the header's followers).
            if (page + 1 < pages) {
                const PlacedBand &last = bands.last();
                const double used = last.top + report.bands[last.instance].height;
                // A break is justified either because the next band would not fit, or because it
                // is a group header, which moves to the next page together with its first row.
                QVERIFY(used + report.bands[next].height > report.footerTop() - 1e-9 ||
                        report.bands[next].kind == BandInstance::Kind::GroupHeader);
            }
        }
        QCOMPARE(next, report.instanceCount());
        // The first band starts at 10 mm on the first page.
        QCOMPARE(report.pages[0].bands.first().top, 10.0);
        // Above 60 entries the data cannot fit on one page, so the report must break.
        if (users * days * perDay > 60)
            QVERIFY(pages > 1);
    }

    void aHeaderIsCarriedToTheNextPageWithItsRow()
    {
        // A page body of 55 mm: a group of three rows (40 mm) leaves room for the next header (10 mm) but not
        // for its first row as well.
        ReportDefinition definition;
        // Two margins and the 8 mm page footer are added back, so exactly 55 mm remain for bands:
        // group "a" takes 10 + 3 × 10 = 40 mm, leaving 15. That fits the "b" header (10) but not
        // the header with its first row (20).
        definition.pageHeight = 55 + 2 * definition.margin + 8;
        definition.pageFooter.height = 8;
        ReportGroup group;
        group.field = QStringLiteral("g");
        group.header.height = 10;
        group.header.objects << ReportObject::textObject(QRectF(0, 0, 50, 5), QStringLiteral("[g]"));
        definition.groups << group;
        definition.detail.height = 10;
        definition.detail.objects << ReportObject::textObject(QRectF(0, 0, 50, 5), QStringLiteral("[v]"));
        ReportDataset data({"g", "v"});
        for (const char *g : {"a", "a", "a", "b", "b"})
            data.addRow({g, data.rowCount() + 1});
        const PreparedReport report = prepare(definition, data);
        QCOMPARE(report.pageCount(), 2);
        // The page footer has no objects, so pageTexts lists only the header and detail texts.
        QCOMPARE(report.pageTexts(0), (QStringList{"a", "1", "2", "3"}));
        QCOMPARE(report.pageTexts(1), (QStringList{"b", "4", "5"}));
    }

    void aRowTallerThanAPageIsCutBetweenItsLines()
    {
        QStringList remark;
        // 120 lines make the remark taller than a page, so the row must be split over at least
        // three pages.
        for (int line = 1; line <= 120; ++line)
            remark << QStringLiteral("regel %1").arg(line);
        const PreparedReport report = hoursPerUser(ReportFixture::hoursPerUser({
            {"Anna", "28-07-2011", "08:00", "09:00", "ONT", "Ontwerp", remark.join(QLatin1Char('\n'))},
            {"Anna", "28-07-2011", "09:00", "10:00"},
        }));
        QVERIFY(report.pageCount() >= 3);
        QStringList printed;
        for (int page = 0; page < report.pageCount(); ++page) {
            for (const PlacedBand &placed : report.pages[page].bands) {
                const BandInstance band = report.instance(placed.instance);
                // Every piece of the split row fits above the page footer.
                QVERIFY(placed.top + band.height <= report.footerTop() + 1e-9);
                for (const PlacedItem &item : band.items)
                    if (item.rect.left() == 89 && band.kind == BandInstance::Kind::Detail)
                        printed << item.lines;
            }
        }
        // The first 120 printed lines must be the remark in order, with no line lost or repeated
        // at the cuts.
        QCOMPARE(printed.mid(0, 120), remark);
        // The time, code and duration are printed once, with the first piece.
        QCOMPARE(detailColumn(report, 175), (QStringList{"01:00", "01:00"}));
    }

    // A text is found on the prepared pages, whatever its case, also several times in one line and in the page
    // footer with its page number.
    void findingTextOnThePages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        // Matching ignores case, so "ONTWERP" finds the fixture's "Ontwerp" texts; the count of
        // 121 follows from the severalPages fixture's entries.
        QTest::newRow("on every entry") << "ONTWERP" << 121;
        QTest::newRow("twice in one remark") << "schetsen" << 2;
        // Group header texts are searched too, and "gebruiker 3" must match exactly one header.
        QTest::newRow("a later user") << "Gebruiker: gebruiker 3" << 1;
        // Page footer texts are searched with their filled page number, so "pagina 2 van" occurs
        // on one page only.
        QTest::newRow("page footer") << "pagina 2 van" << 1;
        QTest::newRow("nowhere") << "bestaat niet" << 0;
        // An empty search text gives no matches rather than a match everywhere.
        QTest::newRow("empty") << "" << 0;
    }
    void findingTextOnThePages()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        const PreparedReport report = searchedReport();
        QVERIFY(report.pageCount() >= 3);
        const QVector<ReportSearch::Match> matches = ReportSearch::find(report, text);
        QCOMPARE(matches.size(), count);
        // Page by page, each match on a page that shows the text.
        for (int i = 0; i < matches.size(); ++i) {
            // Matches come page by page, never going back to an earlier page.
            QVERIFY(i == 0 || matches[i].page >= matches[i - 1].page);
            QVERIFY(report.pageTexts(matches[i].page).join(QLatin1Char('\n')).contains(text, Qt::CaseInsensitive));
        }
        // No page before the first match contains the text, so the first match is its first
        // occurrence.
        if (count > 0)
            for (int page = 0; page < matches[0].page; ++page)
                QVERIFY(!report.pageTexts(page).join(QLatin1Char('\n')).contains(text, Qt::CaseInsensitive));
    }

    // A match lies on the painted characters: after the ones before it in its line, for left- and right-aligned
    // texts alike.
    void aMatchCoversThePaintedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("left-aligned") << "schetsen"
                                      << "Schetsen maken, schetsen bespreken";
        QTest::newRow("right-aligned heading") << "duur"
                                               << "Tijdsduur";
        QTest::newRow("right-aligned footer") << "uren"
                                              << "Gewerkte uren";
    }
    void aMatchCoversThePaintedText()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        const PreparedReport report = searchedReport();
        // Searching the whole line gives the rectangle the painted line occupies, in millimetres.
        const QVector<ReportSearch::Match> lines = ReportSearch::find(report, line);
        const QVector<ReportSearch::Match> matches = ReportSearch::find(report, text);
        QVERIFY(!lines.isEmpty() && !matches.isEmpty());
        // The match inside the first place of the whole line.
        const auto inLine = std::find_if(matches.begin(), matches.end(), [&](const ReportSearch::Match &candidate) {
            return candidate.page == lines[0].page && candidate.rect.intersects(lines[0].rect);
        });
        QVERIFY(inLine != matches.end());
        const ReportSearch::Match &match = *inLine;
        QVERIFY(lines[0].rect.contains(match.rect));
        // Only a text that starts its line may share the line's left edge; "duur" at the end of
        // "Tijdsduur" must lie to the right of it.
        QVERIFY(match.rect.left() > lines[0].rect.left() || line.startsWith(text, Qt::CaseInsensitive));
        // Ink of the painted text (black or gray) inside the match.
        const double dotsPerMm = 300 / 25.4;
        const QImage page = PagePainter::image(report, match.page, 300);
        const QRect area = QRectF(match.rect.topLeft() * dotsPerMm, match.rect.size() * dotsPerMm).toRect();
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ink += qGray(page.pixel(x, y)) < 200;
        // More than a twentieth of the match area must be ink; the message reports the count
        // found.
        QVERIFY2(ink > area.width() * area.height() / 20, qPrintable(QString::number(ink)));
    }

    void steppingThroughMatches_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("next");
        // Matches on pages 0, 0, 2 and 5.
        QTest::newRow("first, from the first page") << -1 << 0 << true << 0;
        QTest::newRow("first, from a page without") << -1 << 1 << true << 2;
        QTest::newRow("first, from beyond the last") << -1 << 6 << true << 0;
        // Backward takes the last match on or before the page: from page 3 that is index 2, and
        // from page 0 index 1, the second match on page 0.
        QTest::newRow("back, from a page without") << -1 << 3 << false << 2;
        QTest::newRow("back, from the first page") << -1 << 0 << false << 1;
        QTest::newRow("next on the same page") << 0 << 0 << true << 1;
        QTest::newRow("next on another page") << 1 << 0 << true << 2;
        // With a current match, stepping moves by one index and wraps around in both directions.
        QTest::newRow("round after the last") << 3 << 5 << true << 0;
        QTest::newRow("round before the first") << 0 << 0 << false << 3;
        // When the shown page is not the current match's page, the page takes over: forward from
        // page 4 reaches index 3 on page 5.
        QTest::newRow("paged away from the current") << 0 << 4 << true << 3;
    }
    void steppingThroughMatches()
    {
        QFETCH(int, current);
        QFETCH(int, page);
        QFETCH(bool, forward);
        QFETCH(int, next);
        QVector<ReportSearch::Match> matches;
        // The rectangles are left empty; the expected indexes are set by pages alone.
        for (int onPage : {0, 0, 2, 5})
            matches << ReportSearch::Match{onPage, {}};
        QCOMPARE(ReportSearch::step(matches, current, page, forward), next);
        // Without matches every step yields -1.
        QCOMPARE(ReportSearch::step({}, current, page, forward), -1);
    }
};

VEK_TEST_CLASS(ReportEngineTest)
#include "ReportEngineTest.moc"
