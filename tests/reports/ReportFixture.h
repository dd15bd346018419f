#pragma once

#include "ReportDataset.h"
#include "ReportFrame.h"

#include <QString>
#include <QStringList>

class TestDatabase;

// Helpers shared by the report tests.
namespace ReportFixture {

// Texts as they are: the reports in Dutch without a translation table.
QString untranslated(const QString &text);

// A dataset of the report of hours per user: rows of (user, date, from, to, code, description, remark, minutes).
struct Entry
{
    Entry(QString user, QString date, QString from, QString to, QString code = QStringLiteral("ONT"),
          QString description = QStringLiteral("Ontwerp"), QString remark = QString())
        : user(std::move(user)), date(std::move(date)), from(std::move(from)), to(std::move(to)), code(std::move(code)),
          description(std::move(description)), remark(std::move(remark))
    {
    }
    QString user;
    QString date;
    QString from;
    QString to;
    QString code;
    QString description;
    QString remark;
};
ReportDataset hoursPerUser(const QVector<Entry> &entries);
// `days` days with `perDay` entries each, for each of `users` users.
ReportDataset manyHours(int users, int days, int perDay);
// `first`, then three users with 20 days of two entries each: a report of three pages and more.
ReportDataset severalPages(const QVector<Entry> &first);

// The text of a PDF file, pages separated by form feeds.
QString pdfText(const QString &path);
// One file of a zip archive (an .xlsx spreadsheet).
QString zipEntry(const QString &archive, const QString &entry);
// A filled cell of a written spreadsheet: its place, its text (a number as written), whether it wraps its
// text and whether its row has a height of its own, whether it holds a number and in which number format, and
// whether it holds a formula.
struct SpreadsheetCell
{
    QString column; // "A", "B", ...
    int row = 0;    // from 1
    QString text;
    bool wraps = false;
    bool rowHeightSet = false;
    bool number = false;
    QString numberFormat; // the format code of a custom format, empty for the built-in ones
    bool formula = false;
};
// The cells of sheet `sheet` (from 1), texts shared or written in the cell alike.
QVector<SpreadsheetCell> spreadsheetCells(const QString &path, int sheet = 1);
// The cells holding exactly `text`.
QVector<SpreadsheetCell> cellsWith(const QVector<SpreadsheetCell> &cells, const QString &text);

// Master data and hour entries in a test database; each returns the new key.
int addUser(TestDatabase &db, const QString &name);
int addCustomer(TestDatabase &db, const QString &name);
int addProject(TestDatabase &db, const QString &name);
int addActivity(TestDatabase &db, const QString &code, const QString &description, bool counts = true);
void link(TestDatabase &db, const QString &table, int first, int second);
void addEntry(TestDatabase &db, int user, const QString &date, const QString &from, const QString &to, int customer,
              int project, int activity, const QString &remark = QString());

} // namespace ReportFixture
