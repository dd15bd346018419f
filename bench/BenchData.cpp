/*
 * Makes and reads the generated benchmark databases. database() builds a missing file under a
 * temporary name, sets the benchmark user's password in it and only then renames it, so any file
 * carrying the final name is complete and is reused. The remaining functions open a finished file
 * through Sqlite to find its span of entry days, derive whole-week periods and count entries, and
 * write the settings file that points the program at it. Dates travel between processes as ISO
 * text and between this code and the database as eight-digit yyyyMMdd text.
 */
#include "BenchData.h"

#include "ConfigurationFile.h"
#include "DatabaseBuilder.h"
#include "Scrambler.h"
#include "SqlValues.h"
#include "Sqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace BenchData {

namespace {

// The entries table stores its dates as yyyyMMdd text, so text order is day order and min, max and
// between work on the strings directly.
QDate sortableDate(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("yyyyMMdd"));
}

QString sortableText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// The benchmark's user gets a password of the benchmark's own, whatever the generator gives its users.
void setPassword(const QString &database)
{
    const Sqlite::File file(database);
    Sqlite::readAll(file.handle(), QStringLiteral("update gebruikers set Gebr_wachtwoord = %1 where Gebr_naam = %2")
                                       .arg(SqlValues::QuotedText(Encrypt(Password, Scrambler::UserPasswordKey)),
                                            SqlValues::QuotedText(UserName))
                                       .toUtf8());
}

} // namespace

QString folder()
{
    const QString named = qEnvironmentVariable("VEK_BENCH_DATA");
    const QString path = named.isEmpty() ? QDir::temp().filePath(QStringLiteral("vek-bench")) : named;
    // mkpath also succeeds when the folder already exists; any other failure ends the run, since
    // no database could be kept.
    if (!QDir().mkpath(path))
        qFatal("cannot make the data folder %s", qPrintable(path));
    return QFileInfo(path).absoluteFilePath();
}

QString database(const Size &size)
{
    const QString path =
        QDir(folder()).filePath(QStringLiteral("generated-%1-users-%2-entries.db").arg(size.users).arg(size.entries));
    // An existing file counts as complete, because it only gets this name through the rename
    // below.
    if (QFile::exists(path))
        return path;
    std::fprintf(stderr, "making %s\n", qPrintable(path));
    // Removing a leftover .part from a run that died midway lets the builder start from nothing.
    const QString unfinished = path + QStringLiteral(".part");
    QFile::remove(unfinished);
    DatabaseOptions options;
    options.generated = {size.users, size.entries, 1};
    QString error;
    if (!DatabaseBuilder::create(unfinished, options, error))
        qFatal("cannot make %s: %s", qPrintable(path), qPrintable(error));
    setPassword(unfinished);
    if (!QFile::rename(unfinished, path))
        qFatal("cannot rename %s", qPrintable(unfinished));
    return path;
}

QString settingsFor(const QString &database, int backups)
{
    const QString path = database + QStringLiteral(".ini");
    Configuration configuration;
    configuration.Databasefile = database;
    configuration.Backups = backups;
    configuration.LastUsername = UserName;
    if (!ConfigurationFile(path).save(configuration))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

Period days(const QString &database)
{
    const Sqlite::File file(database);
    return {sortableDate(Sqlite::firstText(file.handle(), "select min(Uren_datum_mysql) from urenregistratie")),
            sortableDate(Sqlite::firstText(file.handle(), "select max(Uren_datum_mysql) from urenregistratie"))};
}

Period wholeWeeksBeforeLastDay(const QString &database, int weeks)
{
    const QDate last = days(database).to;
    // Example: a last day on a Wednesday (dayOfWeek 3) gives a Monday 2 days earlier; with weeks 2
    // the period runs from 14 days before that Monday to the Sunday just before it.
    const QDate monday = last.addDays(1 - last.dayOfWeek());
    return {monday.addDays(-7 * weeks), monday.addDays(-1)};
}

int entriesIn(const QString &database, const Period &period)
{
    const Sqlite::File file(database);
    return Sqlite::firstText(file.handle(), QStringLiteral("select count(*) from urenregistratie where "
                                                           "Uren_datum_mysql between '%1' and '%2'")
                                                .arg(sortableText(period.from), sortableText(period.to))
                                                .toUtf8())
        .toInt();
}

QString dateArgument(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

QDate dateFromArgument(const QString &text)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        qFatal("not a date: %s", qPrintable(text));
    return date;
}

} // namespace BenchData
