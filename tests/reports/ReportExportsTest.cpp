/*
 * Tests the report exporters (PDF, printing, per-page JPEG and spreadsheet) by preparing fixed
 * reports through ReportEngine and reading the written files back with ReportFixture helpers. The
 * helpers in the anonymous namespace build reports for the week of 25 to 31 July 2011, pick a
 * writer by file kind, and read zlib levels and folder listings. Every slot writes into its own
 * QTemporaryDir, so a folder listing shows exactly what an export left behind. Data-driven slots
 * pair a _data function whose named columns the slot fetches. FastCompression is tested on its
 * own: it changes zlib's default level only while an instance lives.
 */
#include "ReportExports.h"
#include "FastCompression.h"
#include "ReportEngine.h"
#include "ReportFixture.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "UrenPerGebruikerReport.h"
#include "UrenPerKlantProjectReport.h"

#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>
#include <zlib.h>

namespace {

// From and To bound the period of both report definitions; the tests expect it printed as Monday
// 25-07-2011 through Sunday 31-07-2011.
const QDate From(2011, 7, 25);
const QDate To(2011, 7, 31);

// Uses a fixed print moment of 2 August 2011 09:00, so the printed footer text does not depend on
// the clock.
PreparedReport hoursPerUser(const ReportDataset &data)
{
    return ReportEngine::prepare(std::make_shared<const ReportDefinition>(
                                     UrenPerGebruikerReport::definition(ReportFixture::untranslated, From, To)),
                                 data, QDateTime(QDate(2011, 8, 2), QTime(9, 0)));
}

// A report of three pages and more, with a first day whose entries are known.
PreparedReport severalPages()
{
    // The two entries on 28-07 last 01:45 (08:30 to 10:15) and 02:30 (10:15 to 12:45), so the
    // day's total is 04:15, the figure the PDF and spreadsheet tests look for.
    return hoursPerUser(
        ReportFixture::severalPages({{"Anna", "28-07-2011", "08:30", "10:15", "ONT", "Ontwerp", "Schetsen"},
                                     {"Anna", "28-07-2011", "10:15", "12:45"}}));
}

QStringList customerFields()
{
    // The order must match the values in addRow calls below: Duratie_tijd holds seconds as text
    // and Calc_duratie the same span as a fraction of a day, for example 5400 s gives 5400 / 86400
    // = 0.0625.
    return {"Klnt_naam_org", "Proj_naam",    "Act_code",     "Act_omschrijving",
            "Gebr_naam",     "Duratie_tijd", "Duratie_uren", "Calc_duratie"};
}

// Same fixed period and print moment as hoursPerUser, but with the per-customer-and-project
// definition.
PreparedReport customerReport(const ReportDataset &data)
{
    return ReportEngine::prepare(std::make_shared<const ReportDefinition>(
                                     UrenPerKlantProjectReport::definition(ReportFixture::untranslated, From, To)),
                                 data, QDateTime(QDate(2011, 8, 2), QTime(9, 0)));
}

// Writes the report as a file of `kind`: "pdf", "jpg" or "xlsx".
bool writeAs(const QString &kind, const PreparedReport &report, const QString &path)
{
    // Any kind other than "pdf" or "jpg" falls through to the spreadsheet writer.
    if (kind == QLatin1String("pdf"))
        return ReportExports::writePdf(report, path);
    if (kind == QLatin1String("jpg"))
        return ReportExports::writeJpeg(report, path);
    return ReportExports::writeSpreadsheet(report, path);
}

// The compression level (zlib's header: 0 fastest, 2 default) of every compressed stream of a PDF.
QList<int> compressionLevels(const QByteArray &pdf)
{
    QList<int> levels;
    // The lookbehind skips the "endstream" keyword, so each match ends where stream data begins;
    // the optional \r accepts CRLF line ends.
    static const QRegularExpression streamStart(QStringLiteral("(?<!end)stream\\r?\\n"));
    // fromLatin1 maps each byte to one character, so offsets found in the string are also byte
    // offsets into pdf.
    const QString latin = QString::fromLatin1(pdf);
    for (auto match = streamStart.globalMatch(latin); match.hasNext();) {
        const qsizetype at = match.next().capturedEnd();
        // A zlib stream starts with 0x78, and the top two bits of its second byte are the level:
        // 0x01 gives 0, 0x9C gives 2, 0xDA gives 3. Streams with another first byte are not
        // counted, and the size check keeps both bytes inside the data.
        if (at + 1 < pdf.size() && uchar(pdf[at]) == 0x78)
            levels << (uchar(pdf[at + 1]) >> 6);
    }
    return levels;
}

QStringList filesIn(const QString &folder)
{
    // Hidden entries are listed too and the list is sorted by name, so a stray temporary file
    // beside an export makes a comparison fail.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Qt Test runs each private slot as a test; a slot with a matching _data slot runs once per row
// added there.
class ReportExportsTest : public QObject
{
    Q_OBJECT

private slots:
    void pdfHoldsTheTextsOfEveryPage()
    {
        const PreparedReport report = severalPages();
        // At least three pages, so pages[1] below exists and the footer loop covers a middle page.
        QVERIFY(report.pageCount() >= 3);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("uren.pdf"));
        QVERIFY(ReportExports::writePdf(report, path));
        const QString text = ReportFixture::pdfText(path);
        // pdfText separates pages with form feeds; skipping empty parts drops the piece after the
        // last one.
        const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), report.pageCount());
        QVERIFY(pages[0].contains(QStringLiteral("VEK Rozuvadovazivad")));
        QVERIFY(pages[0].contains(QStringLiteral("Periode: maandag 25-07-2011 t/m zondag 31-07-2011")));
        QVERIFY(pages[0].contains(QStringLiteral("Gebruiker: Anna")));
        QVERIFY(pages[0].contains(QRegularExpression(QStringLiteral("Gewerkte uren\\s+04:15"))));
        QVERIFY(pages[0].contains(
            QRegularExpression(QStringLiteral("08:30\\s+10:15\\s+ONT\\s+Ontwerp\\s+Schetsen\\s+01:45"))));
        // Every page must carry its own number and the same total, for example "pagina 2 van 3".
        for (int page = 0; page < pages.size(); ++page)
            QVERIFY2(pages[page].contains(QStringLiteral("pagina %1 van %2").arg(page + 1).arg(pages.size())),
                     qPrintable(pages[page]));
        // The title stands on the first page only.
        QVERIFY(!pages[1].contains(QStringLiteral("VEK Rozuvadovazivad")));
    }

    // Qt's engine compresses every page and font of the export at zlib's fastest level.
    void pdfIsCompressedAtTheFastestLevel()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("uren.pdf"));
        QVERIFY(ReportExports::writePdf(severalPages(), path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<int> levels = compressionLevels(file.readAll());
        // At least three compressed streams must be found, so a PDF with no recognised zlib
        // streams cannot pass the comparison below.
        QVERIFY(levels.size() >= 3);
        // Comparing with a list of zeros of the same length requires level 0 in every stream
        // found.
        QCOMPARE(levels, QList<int>(levels.size(), 0));
    }

    // Only a zlib stream started at the default level while a FastCompression lives is made fast.
    void fastCompressionLastsWhileItLives_data()
    {
        QTest::addColumn<bool>("inside");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("header");
        QTest::newRow("default level, no FastCompression") << false << Z_DEFAULT_COMPRESSION << 2;
        QTest::newRow("default level, in a FastCompression") << true << Z_DEFAULT_COMPRESSION << 0;
        QTest::newRow("best compression asked, in a FastCompression") << true << Z_BEST_COMPRESSION << 3;
    }
    void fastCompressionLastsWhileItLives()
    {
        QFETCH(bool, inside);
        QFETCH(int, asked);
        QFETCH(int, header);
        // std::optional lets the FastCompression exist only in "inside" rows and be destroyed in
        // mid-test by reset().
        std::optional<FastCompression> fast;
        if (inside)
            fast.emplace();
        QCOMPARE(FastCompression::active(), inside);
        // Value-initialising leaves zalloc, zfree and opaque null, so zlib uses its default
        // allocators.
        z_stream stream{};
        QCOMPARE(deflateInit(&stream, asked), Z_OK);
        Bytef input[] = "uren uren uren";
        // 64 bytes is ample for the 15 input bytes (14 characters plus the terminating zero
        // counted by sizeof), so one Z_FINISH call can finish the stream.
        Bytef output[64];
        stream.next_in = input;
        stream.avail_in = sizeof input;
        stream.next_out = output;
        stream.avail_out = sizeof output;
        QCOMPARE(deflate(&stream, Z_FINISH), Z_STREAM_END);
        deflateEnd(&stream);
        // Reads the level bits of the second header byte; the third row shows an explicitly asked
        // level 9 stays 3 even inside a FastCompression.
        QCOMPARE(output[1] >> 6, header);
        fast.reset();
        // Once destroyed, the FastCompression no longer reports itself active.
        QVERIFY(!FastCompression::active());
    }

    void printingPaintsTheSamePages()
    {
        const PreparedReport report = severalPages();
        QTemporaryDir folder;
        // Printing into a PDF file lets the printed pages be read back as text and compared with
        // the report's page count.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("printed.pdf")));
        QVERIFY(ReportExports::print(report, printer));
        const QStringList pages =
            ReportFixture::pdfText(printer.outputFileName()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), report.pageCount());
        // The last page's footer names the total twice, as in "pagina 3 van 3".
        QVERIFY(pages.last().contains(QStringLiteral("pagina %1 van %1").arg(report.pageCount())));
    }

    void oneJpegPerPage()
    {
        const PreparedReport report = severalPages();
        QTemporaryDir folder;
        QVERIFY(ReportExports::writeJpeg(report, folder.filePath(QStringLiteral("uren.jpg"))));
        QStringList expected{QStringLiteral("uren.jpg")};
        // The first page keeps the given name; later pages get _2, _3 and so on, so three pages
        // give uren.jpg, uren_2.jpg and uren_3.jpg.
        for (int page = 2; page <= report.pageCount(); ++page)
            expected << QStringLiteral("uren_%1.jpg").arg(page);
        // Sorted because filesIn lists entries by name.
        expected.sort();
        QCOMPARE(filesIn(folder.path()), expected);
        const QImage first(folder.filePath(QStringLiteral("uren.jpg")));
        QVERIFY(!first.isNull());
        // The image has A4 proportions, 297 by 210, within 0.01.
        QVERIFY(qAbs(double(first.height()) / first.width() - 297.0 / 210) < 0.01);
        // The title gradient is painted: light blue at the top edge of the first page.
        const QColor top = first.pixelColor(first.width() / 2, int(first.height() * 10.5 / 297));
        QVERIFY(top.blue() > 200 && top.red() < 170);
    }

    void spreadsheetHoldsTypedCellsAndPageBreaks()
    {
        const PreparedReport report = severalPages();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("uren.xlsx"));
        QVERIFY(ReportExports::writeSpreadsheet(report, path));
        // The export leaves one file only, with no temporary files beside it.
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("uren.xlsx")});

        const QString sheet = ReportFixture::zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        const QString strings = ReportFixture::zipEntry(path, QStringLiteral("xl/sharedStrings.xml"));
        const QString styles = ReportFixture::zipEntry(path, QStringLiteral("xl/styles.xml"));
        QVERIFY(!sheet.isEmpty());
        // One row break between each pair of pages, so pageCount - 1 breaks.
        QVERIFY(sheet.contains(QStringLiteral("<rowBreaks count=\"%1\"").arg(report.pageCount() - 1)));
        // Durations are numbers (fractions of a day) in an hours format, not texts.
        QVERIFY(sheet.contains(QStringLiteral("<v>0.0729166666666"))); // 01:45
        // 04:15 is 255 / 1440 = 0.1770833... of a day.
        QVERIFY(sheet.contains(QStringLiteral("<v>0.177083333333")));  // 04:15
        QVERIFY(styles.contains(QStringLiteral("formatCode=\"[h]:mm\"")));
        QVERIFY(strings.contains(QStringLiteral("Gebruiker: Anna")));
        QVERIFY(strings.contains(QStringLiteral("Gewerkte uren")));
        QVERIFY(strings.contains(QStringLiteral("Periode: maandag 25-07-2011 t/m zondag 31-07-2011")));
        // The footer of every page is kept.
        for (int page = 1; page <= report.pageCount(); ++page)
            QVERIFY(strings.contains(QStringLiteral("pagina %1 van %2").arg(page).arg(report.pageCount())));
        // The shared string table holds each text once, so the print line is stored once even
        // though every page shows it.
        QCOMPARE(strings.count(QStringLiteral("afgedrukt op: ")), 1); // a shared string, used once per page
        // The count of shared-string cells in column A must exceed the number of pages.
        QCOMPARE(sheet.count(QRegularExpression(QStringLiteral("<c r=\"A\\d+\"[^>]*t=\"s\""))) > report.pageCount(),
                 true);
    }

    // A long remark goes whole into a cell that wraps it at the cell's width; the spreadsheet program makes the
    // row as tall as that needs. A remark taller than a page is cut between pages, each part whole.
    void longTextsWrapInTheirCells_data()
    {
        QTest::addColumn<QString>("remark");
        QTest::addColumn<int>("parts");
        // The first remark holds a long token without spaces and must still fit in one cell; the
        // 1500-word remark must be spread over at least three cells.
        QTest::newRow("one row") << QStringLiteral("Overleg met de klant over de planning van het nieuwe magazijn, "
                                                   "zie https://voorbeeld.nl/een/heel/lang/adres/zonder/spaties/erin")
                                 << 1;
        QStringList words;
        for (int word = 1; word <= 1500; ++word)
            words << QStringLiteral("woord%1").arg(word);
        QTest::newRow("cut over pages") << words.join(QLatin1Char(' ')) << 3;
    }
    void longTextsWrapInTheirCells()
    {
        QFETCH(QString, remark);
        QFETCH(int, parts);
        const PreparedReport report = hoursPerUser(
            ReportFixture::hoursPerUser({{"Anna", "28-07-2011", "08:30", "10:15", "ONT", "Ontwerp", remark}}));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("uren.xlsx"));
        QVERIFY(ReportExports::writeSpreadsheet(report, path));
        QStringList texts;
        for (const ReportFixture::SpreadsheetCell &cell : ReportFixture::spreadsheetCells(path)) {
            // Short cells and cells not found in the remark hold the report's other texts; what
            // remains are the parts of the remark.
            if (cell.text.size() < 20 || !remark.contains(cell.text))
                continue;
            texts << cell.text;
            QVERIFY(cell.wraps);
            // Wrapping with no fixed row height leaves the row height to the spreadsheet program.
            QVERIFY(!cell.rowHeightSet);
        }
        // parts is a minimum; the joined texts are printed on failure.
        QVERIFY2(texts.size() >= parts, qPrintable(texts.join(QLatin1Char('|'))));
        // Rejoining the parts with single spaces must give the remark back, so cuts fall between
        // words and no word is lost or repeated.
        QCOMPARE(texts.join(QLatin1Char(' ')), remark);
    }

    // Every heading stands in the spreadsheet column of the values under it, also where the heading is wider
    // or narrower than the values on the page; texts of one line never share a cell.
    void headingsStandAboveTheirValues_data()
    {
        QTest::addColumn<bool>("perCustomer");
        QTest::newRow("hours per user") << false;
        QTest::newRow("hours per customer and project") << true;
    }
    void headingsStandAboveTheirValues()
    {
        QFETCH(bool, perCustomer);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("uren.xlsx"));
        // The headings over the columns of an entry, and that entry's values (01:30 is 0.0625 of a day).
        QStringList headings;
        QStringList values;
        if (perCustomer) {
            ReportDataset data(customerFields());
            // 5400 seconds is 01:30, which the sheet stores as 0.0625 of a day.
            data.addRow({"Klant A", "Project 1", "ONT", "Ontwerp", "Anna", "5400", "1", 5400 / 86400.0});
            QVERIFY(ReportExports::writeSpreadsheet(customerReport(data), path));
            headings = QStringList{"Code", "Activiteit", "Gebruiker", "Tijdsduur"};
            values = QStringList{"ONT", "Ontwerp", "Anna", "0.0625"};
        } else {
            QVERIFY(ReportExports::writeSpreadsheet(
                hoursPerUser(ReportFixture::hoursPerUser(
                    {{"Anna", "28-07-2011", "08:30", "10:00", "ONT", "Ontwerp", "Schetsen"}})),
                path));
            headings = QStringList{"Van", "Tot", "Code", "Activiteit", "Opmerkingen", "Tijdsduur"};
            values = QStringList{"08:30", "10:00", "ONT", "Ontwerp", "Schetsen", "0.0625"};
        }
        const QVector<ReportFixture::SpreadsheetCell> cells = ReportFixture::spreadsheetCells(path);
        // True when any cell holding text stands at the given column and row.
        const auto holds = [&](const QString &text, const QString &column, int row) {
            const auto found = ReportFixture::cellsWith(cells, text);
            return std::any_of(found.begin(), found.end(), [&](const ReportFixture::SpreadsheetCell &cell) {
                return cell.column == column && cell.row == row;
            });
        };
        QSet<QString> columns;
        for (int i = 0; i < headings.size(); ++i) {
            const auto heading = ReportFixture::cellsWith(cells, headings[i]);
            // Each heading must occur in exactly one cell, so heading[0] is unambiguous.
            QCOMPARE(heading.size(), 1);
            // The entry's value must sit directly below its heading, in the next row and the same
            // column.
            QVERIFY2(holds(values[i], heading[0].column, heading[0].row + 1),
                     qPrintable(headings[i] + QStringLiteral(" in column ") + heading[0].column));
            columns.insert(heading[0].column);
        }
        // Distinct columns for every heading show no two headings share a cell or column.
        QCOMPARE(columns.size(), headings.size());
        if (!perCustomer) {
            // The day's total in the same column, in the row of its caption.
            const auto caption = ReportFixture::cellsWith(cells, QStringLiteral("Gewerkte uren"));
            QCOMPARE(caption.size(), 1);
            // The last heading is Tijdsduur, so the day's total 0.0625 must stand in its column on
            // the caption's row.
            QVERIFY(holds(values.last(), ReportFixture::cellsWith(cells, headings.last())[0].column, caption[0].row));
        }
    }

    void chartReachesTheSpreadsheetAsAnImage()
    {
        ReportDataset data(customerFields());
        // 11700 seconds is 03:15, stored as 11700 / 86400 = 0.135416... of a day.
        data.addRow({"Klant A", "Project 1", "ONT", "Ontwerp", "Anna", "11700", "2", 11700 / 86400.0});
        const PreparedReport report = customerReport(data);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("klant.xlsx"));
        QVERIFY(ReportExports::writeSpreadsheet(report, path));
        // The chart is embedded in the spreadsheet as a PNG image.
        QVERIFY(!ReportFixture::zipEntry(path, QStringLiteral("xl/media/image1.png")).isEmpty());
        QVERIFY(ReportFixture::zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"))
                    .contains(QStringLiteral("<v>0.135416666666")));
        const QString pdf = folder.filePath(QStringLiteral("klant.pdf"));
        QVERIFY(ReportExports::writePdf(report, pdf));
        const QString text = ReportFixture::pdfText(pdf);
        // With a single row, that row's share of the chart is the whole, printed as "100 %".
        QVERIFY(text.contains(QStringLiteral("100 %")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("ONT\\s+Ontwerp\\s+Anna\\s+03:15"))));
    }

    void aFailedWriteLeavesNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pdf") << "pdf";
        QTest::newRow("jpeg") << "jpg";
        QTest::newRow("spreadsheet") << "xlsx";
    }
    void aFailedWriteLeavesNoFile()
    {
        QFETCH(QString, kind);
        // A minimal report keeps each of the three kinds fast to write.
        const PreparedReport report = hoursPerUser(ReportFixture::manyHours(1, 1, 1));
        const auto write = [&](const QString &path) { return writeAs(kind, report, path); };
        QTemporaryDir folder;
        // The chosen name is taken by a folder: nothing can be written under it.
        const QString taken = folder.filePath(QStringLiteral("rapport.") + kind);
        QVERIFY(QDir().mkdir(taken));
        // The write must fail, leave the folder in place and create no other entry, such as a
        // temporary file.
        QVERIFY(!write(taken));
        QVERIFY(QFileInfo(taken).isDir());
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("rapport.") + kind});
        // A folder that does not exist.
        const QString missing = folder.filePath(QStringLiteral("ontbreekt/rapport.") + kind);
        // A missing parent folder makes the write fail without creating the folder or a file in
        // it.
        QVERIFY(!write(missing));
        QVERIFY(!QFileInfo::exists(missing));
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("rapport.") + kind});
    }

    // Exported files are ordinary files that colleagues can open as the user's other files: a new file gets
    // the permissions of the umask, a replaced file keeps its own.
    void exportsGetTheUsualPermissions_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("umask");
        for (const char *kind : {"pdf", "jpg", "xlsx"})
            for (int umask : {022, 002})
                QTest::addRow("%s, umask %03o", kind, umask) << kind << umask;
    }
    void exportsGetTheUsualPermissions()
    {
        QFETCH(QString, kind);
        QFETCH(int, umask);
        // The scope object for this row's umask is held for the whole slot, covering both writes.
        const UmaskScope scope(umask);
        const PreparedReport report = hoursPerUser(ReportFixture::manyHours(1, 1, 1));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("rapport.") + kind);
        QVERIFY(writeAs(kind, report, path));
        // A new file gets 0666 without the umask bits: 022 gives 0644, 002 gives 0664.
        QCOMPARE(fileMode(path), 0666 & ~umask);
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        QCOMPARE(fileMode(path), 0640);
        // Writing over the file must keep the 0640 just set instead of applying the umask again.
        QVERIFY(writeAs(kind, report, path));
        QCOMPARE(fileMode(path), 0640);
        // Replacing leaves one file only, with no temporary file beside it.
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("rapport.") + kind});
    }

    void anExistingFileIsReplaced()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("uren.xlsx"));
        // A three-byte file stands where the export will be written.
        writeFile(path, "oud");
        QVERIFY(ReportExports::writeSpreadsheet(hoursPerUser(ReportFixture::manyHours(1, 1, 1)), path));
        // A size over 1000 bytes shows the old three bytes were replaced, not kept or appended to.
        QVERIFY(QFileInfo(path).size() > 1000);
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("uren.xlsx")});
    }
};

// The class is declared in this .cpp, so its moc output is included right after it to generate the
// Q_OBJECT slot code.
VEK_TEST_CLASS(ReportExportsTest)
#include "ReportExportsTest.moc"
