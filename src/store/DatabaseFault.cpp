#include "DatabaseFault.h"

namespace {

// SQLite's result codes: the primary code is the low byte of an extended one.
constexpr int Busy = 5;
constexpr int Locked = 6;
constexpr int ReadOnly = 8;
constexpr int Corrupt = 11;
constexpr int Full = 13;
constexpr int NotADatabase = 26;
// The file was moved or deleted while open: SQLite then refuses to write, but the file is not read-only.
constexpr int ReadOnlyFileMoved = ReadOnly | (4 << 8);
constexpr int Constraint = 19;
constexpr int PrimaryKeyTaken = Constraint | (6 << 8);
constexpr int UniqueKeyTaken = Constraint | (8 << 8);

} // namespace

namespace DatabaseFault {

Kind of(int code)
{
    if (code == ReadOnlyFileMoved)
        return Kind::Other;
    if (code == ConnectionLost)
        return Kind::ServerAway;
    if (code == WriteConflict)
        return Kind::WriteConflict;
    switch (code & 0xff) {
    case Full:
        return Kind::DiskFull;
    case ReadOnly:
        return Kind::ReadOnly;
    case Busy:
    case Locked:
        return Kind::Locked;
    case NotADatabase:
    case Corrupt:
        return Kind::NotADatabase;
    default:
        return Kind::Other;
    }
}

bool isDuplicateKey(int code)
{
    return code == UniqueKeyTaken || code == PrimaryKeyTaken;
}

QString message(Kind kind)
{
    switch (kind) {
    case Kind::DiskFull:
        return QStringLiteral("De schijf met de database is vol: er kan niets worden opgeslagen. Maak ruimte vrij op "
                              "de schijf en probeer het opnieuw.\n\nMelding van de database: %1");
    case Kind::ReadOnly:
        return QStringLiteral("De database kan alleen gelezen worden: er kan niets worden opgeslagen. Geef het "
                              "programma schrijfrechten op het databasebestand.\n\nMelding van de database: %1");
    case Kind::Locked:
        return QStringLiteral("De database is bezet door een ander programma. Wacht even en probeer het "
                              "opnieuw.\n\nMelding van de database: %1");
    case Kind::NotADatabase:
        return QStringLiteral("Het databasebestand is geen database of is beschadigd. Kies een ander bestand onder "
                              "Instellingen → Database.\n\nMelding van de database: %1");
    case Kind::ServerAway:
        return QStringLiteral("De databaseserver is niet bereikbaar. Wat u hebt ingevoerd, is niet verloren: het "
                              "staat nog in het venster. Probeer het over een ogenblik opnieuw.\n\nMelding van de "
                              "database: %1");
    case Kind::WriteConflict:
        return QStringLiteral("Iemand anders heeft dezelfde gegevens op hetzelfde moment opgeslagen; uw wijziging is "
                              "niet opgeslagen. Wat u hebt ingevoerd, staat nog in het venster: probeer het "
                              "opnieuw.\n\nMelding van de database: %1");
    case Kind::Other:
        break;
    }
    return QString();
}

} // namespace DatabaseFault

DatabaseFault::Login DatabaseFault::ofLogin(int serverCode)
{
    switch (serverCode) {
    case 1044: // access denied to the database
    case 1045: // access denied: no such account or a wrong password
        return Login::Refused;
    case 1820: // the password must be set before any statement
    case 1862: // the password has expired and the client cannot change it
        return Login::PasswordExpired;
    default:
        return Login::Other;
    }
}
