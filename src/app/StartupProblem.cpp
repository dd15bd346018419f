/*
 * Builds the messages shown when start-up fails on the database. Each factory picks a problem text
 * and an advice text from what failed, and fills them with absolute paths in native form. The
 * constructor adds the database's own text as a third part only when there is one, so parts()
 * holds two or three parts. The texts keep their %1 and %2 placeholders, with the values kept
 * apart, so that translation sees the template.
 */
#include "StartupProblem.h"

#include "DatabaseFault.h"
#include "StatementError.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A relative path such as "data/vek.db" is shown as the full absolute path with native separators,
// so the user can find the file.
QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// After a failed start-up the database settings stay open to choose another file; the settings file is named for
// those who keep it by hand.
StartupProblem::Part chooseAnotherFile(const QString &settingsFile)
{
    return {QStringLiteral("Kies een ander databasebestand onder Instellingen → Database (het staat in het "
                           "instellingenbestand %1), of maak een nieuwe database met het databaseprogramma: "
                           "vek-database create BESTAND. Start het programma daarna opnieuw."),
            {shownPath(settingsFile)}};
}

} // namespace

// The problem always comes first and the advice second.
StartupProblem::StartupProblem(Part problem, Part advice, const QString &databaseText)
    : m_parts{std::move(problem), std::move(advice)}
{
    // An empty database text, as for a missing file, leaves just the two parts.
    if (!databaseText.isEmpty())
        m_parts.append({QStringLiteral("Melding van de database: %1"), {databaseText}});
}

StartupProblem StartupProblem::notOpened(const QString &databaseFile, const QString &databaseText,
                                         const QString &settingsFile)
{
    const QString file = shownPath(databaseFile);
    // For an unset or missing file an empty database text is passed, so only the two user texts
    // are shown.
    if (databaseFile.isEmpty() || !QFileInfo::exists(databaseFile))
        return {{QStringLiteral("Het databasebestand %1 bestaat niet."), {file}},
                chooseAnotherFile(settingsFile),
                QString()};
    // The file exists but the connection failed on it, so the database's reason is added.
    return {{QStringLiteral("Het databasebestand %1 kan niet worden geopend."), {file}},
            chooseAnotherFile(settingsFile),
            databaseText};
}

StartupProblem StartupProblem::serverFailed(const QString &databaseText, const QString &settingsFile)
{
    // The problem takes no values; the advice names the settings file and offers the local
    // database instead.
    return {{QStringLiteral("Kan geen verbinding maken met de externe database."), {}},
            {QStringLiteral("Controleer de gegevens van de externe database onder Instellingen → Database (ze staan in "
                            "het instellingenbestand %1), of kies daar de lokale database. Start het programma daarna "
                            "opnieuw."),
             {shownPath(settingsFile)}},
            databaseText};
}

StartupProblem StartupProblem::serverNotTrusted(ServerIdentity::Verdict verdict, const QString &address,
                                                const QString &authorityFile, const QString &databaseText,
                                                const QString &settingsFile)
{
    const QString authority = shownPath(authorityFile);
    Part problem;
    // Each verdict names its own cause; all of them share the single advice below.
    switch (verdict) {
    case ServerIdentity::Verdict::AuthorityUnreadable:
        // The authority file named in the settings could not be read.
        problem = {QStringLiteral("Het certificaat van de certificaatautoriteit %1 uit de instellingen kan niet worden "
                                  "gelezen."),
                   {authority}};
        break;
    case ServerIdentity::Verdict::NotSigned:
        // Names both the server address and the authority it was not signed by.
        problem = {QStringLiteral("Het certificaat van de server %1 is niet ondertekend door de certificaatautoriteit "
                                  "%2 uit de instellingen: het programma vertrouwt deze server niet."),
                   {address, authority}};
        break;
    case ServerIdentity::Verdict::OtherName:
        problem = {QStringLiteral("Het certificaat van de server %1 is voor een andere naam uitgegeven: het programma "
                                  "vertrouwt deze server niet."),
                   {address}};
        break;
    case ServerIdentity::Verdict::NotEncrypted:
    case ServerIdentity::Verdict::Trusted: // a trusted server is never refused
        problem = {QStringLiteral("De server %1 biedt geen versleutelde verbinding (TLS) aan, die de instellingen "
                                  "vragen: het programma maakt geen onversleutelde verbinding."),
                   {address}};
        break;
    }
    // The same advice holds for every verdict: get the authority's certificate for SslCa, or
    // choose another server.
    return {problem,
            {QStringLiteral("Vraag de beheerder van de server om het certificaat van zijn certificaatautoriteit en zet "
                            "het pad ervan bij SslCa in het instellingenbestand %1, of kies onder Instellingen → "
                            "Database een andere server. Start het programma daarna opnieuw."),
             {shownPath(settingsFile)}},
            databaseText};
}

// `table` is used only in the missing-table message.
StartupProblem StartupProblem::statementFailed(const QString &databaseFile, const QString &table,
                                               const StatementError &error, const QString &settingsFile)
{
    const QString file = shownPath(databaseFile);
    const QString settings = shownPath(settingsFile);
    // The error code is classified once. The empty-file test below comes before the switch,
    // because an empty file would otherwise pass as a database with missing tables.
    const DatabaseFault::Kind kind = DatabaseFault::of(error.code());
    // SQLite takes an empty file for an empty database, in which every table is missing.
    if (kind == DatabaseFault::Kind::NotADatabase || QFileInfo(databaseFile).size() == 0)
        return {{QStringLiteral("Het bestand %1 is geen database of is beschadigd."), {file}},
                chooseAnotherFile(settingsFile),
                error.message()};
    // Only these kinds have advice of their own; the others fall through to the message test
    // below.
    switch (kind) {
    case DatabaseFault::Kind::ReadOnly:
        return {{QStringLiteral("Het databasebestand %1 is alleen-lezen, maar het programma moet erin kunnen "
                                "schrijven."),
                 {file}},
                {QStringLiteral("Geef het programma schrijfrechten op het bestand, of kies een ander databasebestand "
                                "onder Instellingen → Database (het staat in het instellingenbestand %1). Start het "
                                "programma daarna opnieuw."),
                 {settings}},
                error.message()};
    // A lock needs only the other program closed, so the settings file is not named.
    case DatabaseFault::Kind::Locked:
        return {{QStringLiteral("Het databasebestand %1 is bezet door een ander programma."), {file}},
                {QStringLiteral("Sluit dat programma en start dit programma opnieuw."), {}},
                error.message()};
    case DatabaseFault::Kind::DiskFull:
        return {{QStringLiteral("De schijf met het databasebestand %1 is vol."), {file}},
                {QStringLiteral("Maak ruimte vrij op de schijf en start het programma opnieuw."), {}},
                error.message()};
    // NotADatabase has already returned above; it is listed here so that the switch names every
    // kind.
    case DatabaseFault::Kind::NotADatabase:
    case DatabaseFault::Kind::ServerAway:    // a file has no server
    case DatabaseFault::Kind::WriteConflict: // nor another's writes committed at the same moment
    case DatabaseFault::Kind::Other:
        break;
    }
    // SQLite's text for a missing table is "no such table: " and its name.
    if (error.message().startsWith(QLatin1String("no such table")))
        return {{QStringLiteral("Het bestand %1 is een database, maar niet van dit programma: de tabel %2 ontbreekt."),
                 {file, table}},
                chooseAnotherFile(settingsFile),
                error.message()};
    // Any other failure, such as Other, or a message not recognised above, ends here; the
    // database's text carries the cause.
    return {{QStringLiteral("Het databasebestand %1 kan niet worden gebruikt."), {file}},
            chooseAnotherFile(settingsFile),
            error.message()};
}
