/*
 * Builds a new database on a DatabaseTarget. The options are checked and the translation file is
 * parsed before the target is opened. Then the schema and a translation table with one Lang column
 * per language are created. After beginRows the rows follow: the translations, the first
 * application manager, the demo or generated data, and last a check that no two users share a name
 * or password. create runs build inside the target's attempt, which turns a failure into the error
 * text, and the path overload does so on a FileTarget.
 */
#include "DatabaseBuilder.h"

#include "DemoData.h"
#include "FileTarget.h"
#include "Scrambler.h"
#include "ToolError.h"
#include "ToolSql.h"
#include "TranslationFile.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace {

TranslationFile readTranslations()
{
    TranslationFile translations;
    QString error;
    // A bad translation file ends the build with the parser's reason, before the target is opened.
    if (!TranslationFile::parse(ToolSql::readResource(QStringLiteral(":/db/translations.tsv")), translations, error))
        throw ToolError(QStringLiteral("translation file: ") + error);
    return translations;
}

QStringList languageColumns(const TranslationFile &translations)
{
    QStringList columns;
    // Columns are numbered from 1, so three languages give Lang1, Lang2 and Lang3.
    for (int i = 1; i <= translations.languages.size(); ++i)
        columns.append(QStringLiteral("Lang%1").arg(i));
    return columns;
}

void addTranslations(const QSqlDatabase &db, const TranslationFile &translations)
{
    // There is one placeholder per language plus one for the sequence number bound in front, so
    // three languages give four.
    QStringList placeholders(translations.languages.size() + 1, QStringLiteral("?"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("insert into app_lang values (%1)").arg(placeholders.join(QStringLiteral(", "))));
    auto addRow = [&insert](int seqNr, const QStringList &cells) {
        insert.addBindValue(seqNr);
        for (const QString &cell : cells)
            insert.addBindValue(cell);
        ToolSql::exec(insert, QStringLiteral("translation row %1").arg(seqNr));
    };
    // Row 1 holds the language names themselves and the data rows follow from 2, so rows[0] gets
    // 2.
    addRow(1, translations.languages);
    for (int i = 0; i < translations.rows.size(); ++i)
        addRow(i + 2, translations.rows[i]);
}

void addApplicationManager(const QSqlDatabase &db, const DatabaseOptions &options)
{
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("insert into gebruikers (Gebr_naam, Gebr_wachtwoord, Gebr_appbeh, Gebr_hoofdgebr) "
                                  "values (?, ?, 1, 1)"));
    insert.addBindValue(options.adminName);
    // The password is stored as Encrypt makes it with the user password key, not as typed.
    insert.addBindValue(Encrypt(options.adminPassword, Scrambler::UserPasswordKey));
    ToolSql::exec(insert, QStringLiteral("application manager"));
}

// The users window refuses to save a user whose name or password another user has, so a database in which
// two users share one would keep the application manager from changing either of them.
void checkUsersAreUnique(const QSqlDatabase &db)
{
    const struct
    {
        const char *column;
        const char *what;
    } uniques[] = {{"Gebr_naam", "name"}, {"Gebr_wachtwoord", "password"}};
    for (const auto &unique : uniques) {
        QSqlQuery query(db);
        // The inner query yields one row per value held by more than one user, so any count above
        // 0 means a clash.
        query.prepare(QStringLiteral("select count(*) from (select 1 from gebruikers group by %1 having count(*) > 1) "
                                     "as shared")
                          .arg(QLatin1String(unique.column)));
        ToolSql::exec(query, QStringLiteral("unique users"));
        if (query.next() && query.value(0).toInt() > 0)
            throw ToolError(QStringLiteral("two users would have the same %1; choose another name and password for "
                                           "the application manager")
                                .arg(QLatin1String(unique.what)));
    }
}

void checkOptions(const DatabaseOptions &options)
{
    if (options.adminName.trimmed().isEmpty())
        throw ToolError(QStringLiteral("the application manager needs a name"));
    // The password is held to the same limit as the name, 20 characters. An empty password passes;
    // only the name must hold more than spaces.
    if (options.adminName.size() > DatabaseOptions::MaxNameLength)
        throw ToolError(QStringLiteral("the name of the application manager is longer than %1 characters")
                            .arg(DatabaseOptions::MaxNameLength));
    if (options.adminPassword.size() > DatabaseOptions::MaxNameLength)
        throw ToolError(QStringLiteral("the password of the application manager is longer than %1 characters")
                            .arg(DatabaseOptions::MaxNameLength));
    if (options.generated.users < 0 || options.generated.entries < 0)
        throw ToolError(QStringLiteral("the numbers of users and entries to generate cannot be negative"));
    if (options.generated.entries > 0 && options.generated.users == 0)
        throw ToolError(QStringLiteral("entries can only be generated for at least one user"));
    // Only generated users count here, since generated entries without users are already refused
    // above.
    if (options.demo && options.generated.users > 0)
        throw ToolError(QStringLiteral("the demo data and generated data cannot be combined"));
}

} // namespace

void DatabaseBuilder::build(DatabaseTarget &target, const DatabaseOptions &options)
{
    checkOptions(options);
    const TranslationFile translations = readTranslations();
    target.open();
    for (const QString &statement : target.schema())
        target.createTable(statement);
    target.createTable(target.translationTable(languageColumns(translations)));

    target.beginRows();
    QSqlDatabase db = target.database();
    addTranslations(db, translations);
    addApplicationManager(db, options);
    if (options.demo)
        DemoData::add(db);
    if (options.generated.users > 0)
        GeneratedData::add(db, options.generated);
    // This check comes last so that clashes between the application manager and the demo or
    // generated users are found, and its throw comes before finish().
    checkUsersAreUnique(db);
    // Drops this function's copy of the connection, so none is held here while finish() runs.
    db = QSqlDatabase();
    target.finish();
}

bool DatabaseBuilder::create(DatabaseTarget &target, const DatabaseOptions &options, QString &error)
{
    return target.attempt([&] { build(target, options); }, error);
}

bool DatabaseBuilder::create(const QString &path, const DatabaseOptions &options, QString &error)
{
    FileTarget target(path);
    return create(target, options, error);
}
