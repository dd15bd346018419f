#include "DatabaseBuilder.h"

#include "DemoData.h"
#include "Scrambler.h"
#include "TemporaryTarget.h"
#include "TranslationFile.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace {

QAtomicInt builderCounter;

class BuildError : public std::runtime_error
{
public:
    explicit BuildError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

QByteArray readResource(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw BuildError(QStringLiteral("cannot read %1").arg(name));
    return file.readAll();
}

void run(QSqlQuery &query, const QString &what)
{
    if (!query.exec())
        throw BuildError(QStringLiteral("%1: %2").arg(what, query.lastError().text()));
}

void runText(QSqlDatabase &db, const QString &text)
{
    QSqlQuery query(db);
    if (!query.exec(text))
        throw BuildError(QStringLiteral("%1: %2").arg(text.simplified(), query.lastError().text()));
}

void createSchema(QSqlDatabase &db)
{
    QStringList code;
    for (const QString &line : QString::fromUtf8(readResource(QStringLiteral(":/db/schema.sql"))).split('\n'))
        if (!line.trimmed().startsWith(QLatin1String("--")))
            code.append(line);
    for (const QString &statement : code.join('\n').split(QLatin1Char(';')))
        if (!statement.trimmed().isEmpty())
            runText(db, statement);
}

void createTranslations(QSqlDatabase &db)
{
    TranslationFile translations;
    QString error;
    if (!TranslationFile::parse(readResource(QStringLiteral(":/db/translations.tsv")), translations, error))
        throw BuildError(QStringLiteral("translation file: ") + error);

    QStringList columns{QStringLiteral("SeqNr integer primary key")};
    QStringList placeholders{QStringLiteral("?")};
    for (int i = 1; i <= translations.languages.size(); ++i) {
        columns.append(QStringLiteral("Lang%1 text").arg(i));
        placeholders.append(QStringLiteral("?"));
    }
    runText(db, QStringLiteral("create table app_lang (%1)").arg(columns.join(QStringLiteral(", "))));

    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("insert into app_lang values (%1)").arg(placeholders.join(QStringLiteral(", "))));
    auto addRow = [&insert](int seqNr, const QStringList &cells) {
        insert.addBindValue(seqNr);
        for (const QString &cell : cells)
            insert.addBindValue(cell);
        run(insert, QStringLiteral("translation row %1").arg(seqNr));
    };
    addRow(1, translations.languages);
    for (int i = 0; i < translations.rows.size(); ++i)
        addRow(i + 2, translations.rows[i]);
}

void addApplicationManager(QSqlDatabase &db, const DatabaseOptions &options)
{
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("insert into gebruikers (Gebr_naam, Gebr_wachtwoord, Gebr_appbeh, Gebr_hoofdgebr) "
                                  "values (?, ?, 1, 1)"));
    insert.addBindValue(options.adminName);
    insert.addBindValue(Encrypt(options.adminPassword, Scrambler::UserPasswordKey));
    run(insert, QStringLiteral("application manager"));
}

// The users window refuses to save a user whose name or password another user has, so a database in which
// two users share one would keep the application manager from changing either of them.
void checkUsersAreUnique(QSqlDatabase &db)
{
    const struct
    {
        const char *column;
        const char *what;
    } uniques[] = {{"Gebr_naam", "name"}, {"Gebr_wachtwoord", "password"}};
    for (const auto &unique : uniques) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("select count(*) from (select 1 from gebruikers group by %1 having count(*) > 1)")
                          .arg(QLatin1String(unique.column)));
        run(query, QStringLiteral("unique users"));
        if (query.next() && query.value(0).toInt() > 0)
            throw BuildError(QStringLiteral("two users would have the same %1; choose another name and password for "
                                            "the application manager")
                                 .arg(QLatin1String(unique.what)));
    }
}

void checkOptions(const DatabaseOptions &options)
{
    if (options.adminName.trimmed().isEmpty())
        throw BuildError(QStringLiteral("the application manager needs a name"));
    if (options.adminName.size() > DatabaseOptions::MaxNameLength)
        throw BuildError(QStringLiteral("the name of the application manager is longer than %1 characters")
                             .arg(DatabaseOptions::MaxNameLength));
    if (options.adminPassword.size() > DatabaseOptions::MaxNameLength)
        throw BuildError(QStringLiteral("the password of the application manager is longer than %1 characters")
                             .arg(DatabaseOptions::MaxNameLength));
    if (options.generated.users < 0 || options.generated.entries < 0)
        throw BuildError(QStringLiteral("the numbers of users and entries to generate cannot be negative"));
    if (options.generated.entries > 0 && options.generated.users == 0)
        throw BuildError(QStringLiteral("entries can only be generated for at least one user"));
    if (options.demo && options.generated.users > 0)
        throw BuildError(QStringLiteral("the demo data and generated data cannot be combined"));
}

void fill(const QString &file, const DatabaseOptions &options)
{
    const QString connection = QStringLiteral("vek-database-builder-%1").arg(builderCounter.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        try {
            if (!db.open())
                throw BuildError(db.lastError().text());
            if (!db.transaction())
                throw BuildError(db.lastError().text());
            createSchema(db);
            createTranslations(db);
            addApplicationManager(db, options);
            if (options.demo)
                DemoData::add(db);
            if (options.generated.users > 0)
                GeneratedData::add(db, options.generated);
            checkUsersAreUnique(db);
            if (!db.commit())
                throw BuildError(db.lastError().text());
        } catch (...) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

} // namespace

bool DatabaseBuilder::create(const QString &path, const DatabaseOptions &options, QString &error)
{
    const QFileInfo target(path);
    if (target.exists() || target.isSymLink()) {
        error = QStringLiteral("%1 already exists; it is left as it is").arg(path);
        return false;
    }
    if (!target.absoluteDir().exists()) {
        error = QStringLiteral("the folder %1 does not exist").arg(target.absolutePath());
        return false;
    }

    TemporaryTarget temporary(target.absoluteFilePath());
    if (temporary.temporaryPath().isEmpty()) {
        error = QStringLiteral("cannot write in %1: %2").arg(target.absolutePath(), temporary.errorString());
        return false;
    }
    try {
        checkOptions(options);
        fill(temporary.temporaryPath(), options);
    } catch (const std::exception &failure) {
        error = QString::fromStdString(failure.what());
        return false;
    }
    if (!temporary.commitAsNew()) {
        error = QStringLiteral("cannot create %1").arg(path);
        return false;
    }
    return true;
}
