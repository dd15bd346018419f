/*
 * Helpers for the report tests. They build in-memory report datasets of hours per user, read back
 * a printed PDF and a written .xlsx through the pdftotext and unzip command-line tools, and insert
 * master data and hour entries into a test database. spreadsheetCells reads the archive in three
 * passes, in a set order: the shared strings and the cell formats first, because the cells of the
 * sheet refer to both by index. The add functions each insert one row and then return the highest
 * key of the table, which is the key of that new row.
 */
#include "ReportFixture.h"

#include "DateTexts.h"
#include "EntryTimes.h"
#include "TestDatabase.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

namespace ReportFixture {

QString untranslated(const QString &text)
{
    // Returns the text unchanged, so a report keeps the Dutch texts it was built with.
    return text;
}

ReportDataset hoursPerUser(const QVector<Entry> &entries)
{
    // The field order must match the order of the values that addRow receives below.
    ReportDataset data({QStringLiteral("Gebr_naam"), QStringLiteral("Uren_datum"), QStringLiteral("Uren_tijd_van"),
                        QStringLiteral("Uren_tijd_tot"), QStringLiteral("Act_code"), QStringLiteral("Act_omschrijving"),
                        QStringLiteral("Uren_opmerkingen"), QStringLiteral("Uren_duratie")});
    for (const Entry &entry : entries) {
        // An entry whose times cannot be counted adds 0 minutes. The duration is stored as a
        // fraction of a day: 105 minutes gives 105 / 1440, about 0.0729.
        const int minutes = EntryTimes::countedMinutes(entry.from, entry.to).value_or(0);
        data.addRow({entry.user, entry.date, entry.from, entry.to, entry.code, entry.description, entry.remark,
                     minutes / 1440.0});
    }
    return data;
}

ReportDataset manyHours(int users, int days, int perDay)
{
    QVector<Entry> entries;
    for (int user = 0; user < users; ++user)
        for (int day = 0; day < days; ++day)
            for (int entry = 0; entry < perDay; ++entry) {
                // Entry n of a day runs from hour 8+n to 9+n: entry 0 runs 08:00 to 09:00, entry 1
                // runs 09:00 to 10:00.
                const QString from = QStringLiteral("%1:00").arg(8 + entry, 2, 10, QLatin1Char('0'));
                const QString to = QStringLiteral("%1:00").arg(9 + entry, 2, 10, QLatin1Char('0'));
                // Users are numbered from 1, and day d is d days after the first day of the month.
                entries << Entry{QStringLiteral("Gebruiker %1").arg(user + 1),
                                 DateTexts::DateToText(QDate(2011, 7, 1).addDays(day)), from, to};
            }
    return hoursPerUser(entries);
}

ReportDataset severalPages(const QVector<Entry> &first)
{
    ReportDataset data = hoursPerUser(first);
    // 3 users × 20 days × 2 entries adds 120 rows after the given ones.
    const ReportDataset many = manyHours(3, 20, 2);
    for (int row = 0; row < many.rowCount(); ++row) {
        QVector<QVariant> values;
        // Each row is copied field by field, in the dataset's own field order.
        for (int field = 0; field < many.fields().size(); ++field)
            values << many.value(row, field);
        data.addRow(values);
    }
    return data;
}

QString pdfText(const QString &path)
{
    QProcess process;
    // -layout keeps the columns of a page side by side, and "-" sends the text to standard output
    // instead of a file.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // If the tool does not finish within 30 s, the result is an empty text, and a test checking
    // for contents then fails.
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString zipEntry(const QString &archive, const QString &entry)
{
    QProcess process;
    // -p writes the entry's contents to standard output. A missing entry gives empty output, and
    // the XML readers below then find nothing.
    process.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, entry});
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

namespace {

// A text of the spreadsheet as the spreadsheet program reads it: characters that XML cannot hold as they are (a
// CR, say) stand as "_xHHHH_".
QString xmlText(const QString &stored)
{
    // The escape is exactly four hex digits between "_x" and "_": "a_x000D_b" reads as "a", a CR,
    // "b".
    static const QRegularExpression escaped(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString text;
    qsizetype done = 0;
    for (auto match = escaped.globalMatch(stored); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        // Copies the plain text between the previous escape and this one, then the character the
        // escape stands for.
        text += stored.mid(done, found.capturedStart() - done);
        text += QChar(found.captured(1).toUShort(nullptr, 16));
        done = found.capturedEnd();
    }
    // Adds the text after the last escape; with no escapes, this is the whole stored text.
    return text + stored.mid(done);
}

} // namespace

QVector<SpreadsheetCell> spreadsheetCells(const QString &path, int sheetNumber)
{
    QStringList strings;
    // Each "si" starts a new shared string, and each "t" inside it is appended. A string split
    // into runs of rich text thus comes out whole, and its index matches the "s" index that the
    // cells use.
    QXmlStreamReader shared(zipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!shared.atEnd())
        if (shared.readNext() == QXmlStreamReader::StartElement) {
            if (shared.name() == QLatin1String("si"))
                strings << QString();
            else if (shared.name() == QLatin1String("t"))
                strings.last() += xmlText(shared.readElementText());
        }

    // Per cell format: whether it wraps, and its number format.
    QVector<bool> wrapping;
    QVector<QString> numberFormats;
    QHash<QString, QString> formatCodes; // custom number formats by id
    QXmlStreamReader styles(zipEntry(path, QStringLiteral("xl/styles.xml")));
    // cellXfs is tracked because "xf" also occurs outside it, in the cell style formats, and only
    // the ones inside it are the formats that a cell's "s" counts.
    bool inCellFormats = false;
    while (!styles.atEnd()) {
        const auto token = styles.readNext();
        if (token == QXmlStreamReader::StartElement && styles.name() == QLatin1String("numFmt")) {
            // Custom formats are collected as they are met; they come before cellXfs, so they are
            // known when each xf looks up its id.
            formatCodes.insert(styles.attributes().value(QLatin1String("numFmtId")).toString(),
                               styles.attributes().value(QLatin1String("formatCode")).toString());
        } else if (token == QXmlStreamReader::StartElement && styles.name() == QLatin1String("cellXfs")) {
            inCellFormats = true;
        } else if (token == QXmlStreamReader::EndElement && styles.name() == QLatin1String("cellXfs")) {
            inCellFormats = false;
        } else if (inCellFormats && token == QXmlStreamReader::StartElement && styles.name() == QLatin1String("xf")) {
            wrapping << false;
            // A built-in format id has no numFmt entry, so value() gives an empty code, as
            // SpreadsheetCell promises.
            numberFormats << formatCodes.value(styles.attributes().value(QLatin1String("numFmtId")).toString());
        } else if (inCellFormats && token == QXmlStreamReader::StartElement &&
                   styles.name() == QLatin1String("alignment")) {
            // An alignment element belongs to the xf read just before it, so it sets that format's
            // wrap flag.
            wrapping.last() = styles.attributes().value(QLatin1String("wrapText")) == QLatin1String("1");
        }
    }

    QVector<SpreadsheetCell> cells;
    QXmlStreamReader sheet(zipEntry(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheetNumber)));
    // Splits a reference such as "B12" into the column "B" and the row 12.
    static const QRegularExpression reference(QStringLiteral("^([A-Z]+)(\\d+)$"));
    bool rowHeightSet = false;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = sheet.attributes();
        if (sheet.name() == QLatin1String("row")) {
            // The row's custom height applies to every cell read until the next row starts.
            rowHeightSet = attributes.value(QLatin1String("customHeight")) == QLatin1String("1");
        } else if (sheet.name() == QLatin1String("c")) {
            const QRegularExpressionMatch place = reference.match(attributes.value(QLatin1String("r")).toString());
            SpreadsheetCell cell;
            cell.column = place.captured(1);
            cell.row = place.captured(2).toInt();
            // A cell without "s" reads as format 0. value() gives false and an empty code for an
            // index beyond the formats read.
            const int format = attributes.value(QLatin1String("s")).toInt();
            cell.wraps = wrapping.value(format);
            cell.numberFormat = numberFormats.value(format);
            cell.rowHeightSet = rowHeightSet;
            const QStringView type = attributes.value(QLatin1String("t"));
            // A missing type or "n" means a number; "s", "str", "inlineStr" and others do not.
            cell.number = type.isEmpty() || type == QLatin1String("n");
            while (sheet.readNextStartElement()) {
                if (sheet.name() == QLatin1String("v")) {
                    const QString value = sheet.readElementText();
                    // For a shared string, the value is an index into the strings read above; for
                    // any other type, it is the written text itself.
                    cell.text = type == QLatin1String("s") ? strings.value(value.toInt()) : value;
                } else if (sheet.name() == QLatin1String("is")) {
                    // A text written in the cell itself, as a spreadsheet written row by row holds them.
                    while (sheet.readNextStartElement()) {
                        if (sheet.name() == QLatin1String("t"))
                            cell.text += xmlText(sheet.readElementText());
                        else
                            sheet.skipCurrentElement();
                    }
                } else {
                    // Any child other than v or is is skipped, and an "f" among them marks the
                    // cell as holding a formula.
                    cell.formula = cell.formula || sheet.name() == QLatin1String("f");
                    sheet.skipCurrentElement();
                }
            }
            // Every "c" element is kept, including one with no value, which keeps an empty text.
            cells << cell;
        }
    }
    return cells;
}

QVector<SpreadsheetCell> cellsWith(const QVector<SpreadsheetCell> &cells, const QString &text)
{
    QVector<SpreadsheetCell> found;
    // Only an exact, whole match counts; a cell that merely contains the text is not found.
    for (const SpreadsheetCell &cell : cells)
        if (cell.text == text)
            found << cell;
    return found;
}

namespace {
int lastKey(TestDatabase &db, const QString &table, const QString &key)
{
    // The highest key in the table, which is the key of the row just inserted as long as the keys
    // only grow.
    return db.value(QStringLiteral("select max(%1) from %2").arg(key, table)).toInt();
}
} // namespace

int addUser(TestDatabase &db, const QString &name)
{
    // The name goes into the statement as written, between single quotes.
    db.exec(QStringLiteral("insert into gebruikers (Gebr_naam) values ('%1')").arg(name));
    return lastKey(db, QStringLiteral("gebruikers"), QStringLiteral("Gebr_seqnr"));
}

int addCustomer(TestDatabase &db, const QString &name)
{
    db.exec(QStringLiteral("insert into klanten (Klnt_naam_org) values ('%1')").arg(name));
    return lastKey(db, QStringLiteral("klanten"), QStringLiteral("Klnt_seqnr"));
}

int addProject(TestDatabase &db, const QString &name)
{
    db.exec(QStringLiteral("insert into projecten (Proj_naam) values ('%1')").arg(name));
    return lastKey(db, QStringLiteral("projecten"), QStringLiteral("Proj_seqnr"));
}

int addActivity(TestDatabase &db, const QString &code, const QString &description, bool counts)
{
    // counts becomes Act_meetellen 1 or 0; the customer report only sums activities with 1.
    db.exec(
        QStringLiteral("insert into activiteiten (Act_code, Act_omschrijving, Act_meetellen) values ('%1', '%2', %3)")
            .arg(code, description)
            .arg(counts ? 1 : 0));
    return lastKey(db, QStringLiteral("activiteiten"), QStringLiteral("Act_seqnr"));
}

void link(TestDatabase &db, const QString &table, int first, int second)
{
    // Inserts the two keys in the table's column order, for example user then customer in
    // gebruikers_klanten.
    db.exec(QStringLiteral("insert into %1 values (%2, %3)").arg(table).arg(first).arg(second));
}

void addEntry(TestDatabase &db, int user, const QString &date, const QString &from, const QString &to, int customer,
              int project, int activity, const QString &remark)
{
    // Each multi-argument arg() fills the lowest placeholders that are left: user fills %1, the
    // date and times fill %2 to %4, customer, project and activity fill %5 to %7, and the remark
    // and the sortable date fill %8 and %9. The sortable date is the column the report statements
    // compare the period against.
    db.exec(QStringLiteral("insert into urenregistratie (Uren_fk_gebruiker, Uren_datum, Uren_tijd_van, Uren_tijd_tot, "
                           "Uren_fk_klant, Uren_fk_project, Uren_fk_activiteit, Uren_opmerkingen, Uren_datum_mysql) "
                           "values (%1, '%2', '%3', '%4', %5, %6, %7, '%8', '%9')")
                .arg(user)
                .arg(date, from, to)
                .arg(customer)
                .arg(project)
                .arg(activity)
                .arg(remark, DateTexts::SortableDate(date)));
}

} // namespace ReportFixture
