// vek-database: prepares databases for the hour registration program, as files or on a MariaDB/MySQL server.
//
//   vek-database create FILE|mysql://USER@HOST:PORT/NAME [--admin NAME PASSWORD]
//                       [--demo | --generate USERS ENTRIES [--seed N]] [--shared-account]
//   vek-database copy FILE mysql://USER@HOST:PORT/NAME
//   vek-database secure mysql://USER@HOST:PORT/NAME [--passwords FILE]
//   vek-database backup FILE TARGET
//   vek-database restore BACKUP FILE
//   vek-database check FILE
//   vek-database upgrade FILE|mysql://USER@HOST:PORT/NAME
//   vek-database --help | --version

#include "DatabaseBuilder.h"
#include "DatabaseCheck.h"
#include "DatabaseCopier.h"
#include "DatabaseRestore.h"
#include "ReadOnlyDatabase.h"
#include "SchemaUpgrade.h"
#include "SecureTeam.h"
#include "ServerAddress.h"
#include "ServerPassword.h"
#include "ServerTarget.h"
#include "SqliteBackup.h"
#include "ToolError.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <limits>
#include <optional>

namespace {

// Printed to standard output for --help, and to standard error after each usage error.
const char *const Usage = "usage: vek-database create FILE|SERVER [--admin NAME PASSWORD]\n"
                          "                           [--demo | --generate USERS ENTRIES [--seed N]]\n"
                          "                           [--shared-account]\n"
                          "       vek-database copy FILE SERVER\n"
                          "       vek-database secure SERVER [--passwords FILE]\n"
                          "       vek-database backup FILE TARGET\n"
                          "       vek-database restore BACKUP FILE\n"
                          "       vek-database check FILE\n"
                          "       vek-database upgrade FILE|SERVER\n"
                          "       vek-database --help | --version\n"
                          "  SERVER is a database on a MariaDB or MySQL server: mysql://USER@HOST:PORT/NAME\n"
                          "  (port 3306 when left out). The password of USER is taken from the environment\n"
                          "  variable VEK_DATABASE_PASSWORD, else asked for on the terminal, else read as one\n"
                          "  line of standard input.\n"
                          "\n"
                          "  create makes a new database with every table, the translations and a first\n"
                          "  application manager (default name \"beheerder\", password \"welkom\").\n"
                          "  --demo adds demo users, customers, projects, activities, links and entries.\n"
                          "  --generate adds a large data set of USERS users and ENTRIES hour entries over\n"
                          "  the working days before today, the same for the same seed (default 1).\n"
                          "  An existing file is never overwritten; on a server the database NAME is made\n"
                          "  when missing and refused when it already holds any table.\n"
                          "  On a server the database is made in secure team mode (see secure below): run\n"
                          "  it as the server's administrator; the passwords above are the first one-time\n"
                          "  passwords. --shared-account makes it for a team that shares one server account\n"
                          "  instead (USER's), as databases were made before secure team mode.\n"
                          "\n"
                          "  copy copies every table and row of a database file, keys included, onto a new\n"
                          "  database on a server, refused when that already holds any table. When the copy\n"
                          "  fails, the tables it made are dropped again. The copy is for a team that\n"
                          "  shares USER's account; run secure on it afterwards for secure team mode.\n"
                          "\n"
                          "  secure turns a database on a server into secure team mode: every user gets a\n"
                          "  server account of their own (named as the user) that may do on the server only\n"
                          "  what the program lets that user do, with a one-time password printed once (or\n"
                          "  the one FILE gives: a line per user, the name, a tab and the password). No\n"
                          "  password is left in the database; the hours are not changed. Run it as the\n"
                          "  server's administrator; running it again finishes a conversion that failed.\n"
                          "\n"
                          "  backup copies a database file into the new file TARGET, consistently also while\n"
                          "  the program writes to it; an existing TARGET is never overwritten. A damaged\n"
                          "  file (one that fails SQLite's quick check) is not copied: restore a backup.\n"
                          "\n"
                          "  restore puts the backup BACKUP in the place of the database file FILE, once\n"
                          "  BACKUP passes the check below. FILE, with its write-ahead log and journal, is\n"
                          "  kept beside itself as FILE-replaced-YYYYMMDD-HHMMSS. Close the program first.\n"
                          "\n"
                          "  check runs SQLite's integrity check on a database file and looks whether every\n"
                          "  table of the program is there. It prints \"FILE: in order\", or the problems\n"
                          "  found and exits with status 1.\n"
                          "\n"
                          "  upgrade adds to a database made by an earlier version the tables this version\n"
                          "  has and it lacks (the running timers, say); it changes nothing else and leaves a\n"
                          "  current database as it is. On a server in secure team mode the new tables go\n"
                          "  behind their views, as secure puts them: run it as the server's administrator.\n"
                          "  Close the program first.\n";

void printError(const QString &message)
{
    // The message goes to the terminal in the local 8-bit encoding, prefixed with the tool's name.
    std::fprintf(stderr, "vek-database: %s\n", message.toLocal8Bit().constData());
}

// Exit status 2 marks a mistake on the command line, apart from status 1, which every failed run
// below returns.
int usageError(const QString &message)
{
    printError(message);
    std::fputs(Usage, stderr);
    return 2;
}

// Reads a whole number of the command line; false when the text is not one.
template <typename Number> bool number(const QString &text, Number &value)
{
    // The text is read as a 64-bit number so that values past int are refused, not wrapped, and
    // negatives are refused too. Example: "3000000000" parses, exceeds 2147483647, and returns
    // false with `value` untouched.
    bool ok = false;
    const qlonglong read = text.toLongLong(&ok);
    if (!ok || read < 0 || read > std::numeric_limits<int>::max())
        return false;
    value = static_cast<Number>(read);
    return true;
}

// The options after "create TARGET"; empty with a message in `error` when one is unknown or incomplete.
std::optional<DatabaseOptions> createOptions(const QStringList &arguments, QString &error)
{
    // Options start at the defaults of DatabaseOptions; each recognised flag sets only its own
    // fields, so a repeated flag keeps its last value.
    DatabaseOptions options;
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--demo")) {
            options.demo = true;
        } else if (arguments[i] == QLatin1String("--generate") && i + 2 < arguments.size() &&
                   number(arguments[i + 1], options.generated.users) &&
                   number(arguments[i + 2], options.generated.entries)) {
            i += 2;
        } else if (arguments[i] == QLatin1String("--seed") && i + 1 < arguments.size() &&
                   number(arguments[i + 1], options.generated.seed)) {
            ++i;
        } else if (arguments[i] == QLatin1String("--shared-account")) {
            options.sharedAccount = true;
        } else if (arguments[i] == QLatin1String("--admin") && i + 2 < arguments.size()) {
            options.adminName = arguments[++i];
            options.adminPassword = arguments[++i];
        } else {
            // The message names the flag itself, so "--seed x" is reported as "--seed".
            error = QStringLiteral("unknown or incomplete option %1").arg(arguments[i]);
            return std::nullopt;
        }
    }
    return options;
}

// The password of the user of an address given on the command line, asked for.
std::optional<QString> serverPassword(const ServerAddress &address, QString &error)
{
    QString password;
    // How the password is obtained lies in ServerPassword::read; this function only turns its
    // failure into a message naming the address and the environment variable.
    if (!ServerPassword::read(address, password)) {
        error = QStringLiteral("no password for %1: set %2 or type it when asked")
                    .arg(address.describe(), QLatin1String(ServerPassword::EnvironmentVariable));
        return std::nullopt;
    }
    return password;
}

// Prints what a conversion into secure team mode did: every person's one-time password, once.
void printSecured(const ServerAddress &address, const QList<SecureTeam::Account> &accounts)
{
    std::printf("%s is in secure team mode: every person logs in with a server account of their own.\n",
                address.describe().toLocal8Bit().constData());
    std::printf("The one-time passwords (each person chooses their own at the first login; shown only now):\n");
    // Names and passwords are printed as UTF-8. An empty password marks an account that existed
    // already and was left alone.
    for (const SecureTeam::Account &account : accounts)
        std::printf("%s\t%s\n", account.name.toUtf8().constData(),
                    account.password.isEmpty() ? "(had an account already, kept as it was)"
                                               : account.password.toUtf8().constData());
}

// Makes a new database on a server, in secure team mode unless the options ask for the shared account; when any
// step fails, what was made is undone. The accounts made go into `accounts`.
bool createOnServer(const ServerAddress &address, const QString &password, const DatabaseOptions &options,
                    QList<SecureTeam::Account> &accounts, QString &error)
{
    ServerTarget target(address, password);
    // The steps run as one attempt on the target. The check for the right to make accounts comes
    // before anything is built, so lacking that right stops the run before any table exists.
    return target.attempt(
        [&] {
            if (!options.sharedAccount)
                SecureTeam::checkMayMakeAccounts(address, password);
            DatabaseBuilder::build(target, options);
            if (!options.sharedAccount) {
                SecureTeam team(address, password);
                // The accounts are made from the passwords that the build has just stored. main
                // prints them only after the whole attempt has succeeded.
                accounts = team.convert(team.storedPasswords());
            }
        },
        error);
}

// vek-database secure SERVER [--passwords FILE]
int secure(const QStringList &arguments)
{
    // Only SERVER alone or SERVER --passwords FILE is accepted; for any other shape, the second
    // argument is reported as the bad option.
    if (arguments.isEmpty() || !ServerAddress::looksLikeAddress(arguments[0]))
        return usageError(QStringLiteral("secure takes a server address"));
    QString passwordsFile;
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--passwords"))
        passwordsFile = arguments[2];
    else if (arguments.size() != 1)
        return usageError(QStringLiteral("unknown or incomplete option %1").arg(arguments.value(1)));
    QString error;
    ServerAddress address;
    // looksLikeAddress is only a first check of the form; parse validates fully and gives its own
    // message.
    if (!ServerAddress::parse(arguments[0], address, error))
        return usageError(error);
    // The password is asked for only after the arguments have passed, so a usage error never
    // prompts for one.
    const std::optional<QString> password = serverPassword(address, error);
    if (!password) {
        printError(error);
        return 1;
    }
    try {
        // Without --passwords an empty map is passed, meaning no password is given in advance for
        // any user.
        const QMap<QString, QString> given =
            passwordsFile.isEmpty() ? QMap<QString, QString>() : SecureTeam::readPasswords(passwordsFile);
        SecureTeam team(address, *password);
        printSecured(address, team.convert(given));
        // Accounts that still hold rights on the whole database are reported, not revoked, and the
        // run still exits 0.
        const QStringList others = team.otherAccounts();
        if (!others.isEmpty())
            std::printf("These accounts still hold rights on the whole database: %s. Once every computer logs in "
                        "with personal accounts, revoke them: REVOKE ALL ON `%s`.* FROM ...\n",
                        others.join(QStringLiteral(", ")).toUtf8().constData(), address.database.toUtf8().constData());
        return 0;
    } catch (const ToolError &failure) {
        printError(failure.message());
        return 1;
    }
}

// vek-database backup FILE TARGET
int backUp(const QString &file, const QString &target)
{
    QString error;
    // A ToolError thrown while opening the source or copying ends in the catch and shares the
    // single error print at the end.
    try {
        const ReadOnlyDatabase source(file);
        // Each case either returns or rewrites `error` to include the copy's own detail, so
        // `error` holds the final message after the switch.
        switch (SqliteBackup::copy(source.database(), target, error)) {
        case SqliteBackup::Result::Copied:
            std::printf("backed up into %s\n", target.toLocal8Bit().constData());
            return 0;
        case SqliteBackup::Result::Damaged:
            // %1 appears twice and both take the file name, so the hint names the very file to
            // restore into.
            error = QStringLiteral("%1 is damaged (%2); no backup was made. Restore a good backup with "
                                   "vek-database restore BACKUP %1")
                        .arg(file, error);
            break;
        case SqliteBackup::Result::Failed:
            error = QStringLiteral("cannot back up %1 into %2: %3").arg(file, target, error);
            break;
        }
    } catch (const ToolError &failure) {
        error = failure.message();
    }
    printError(error);
    return 1;
}

// vek-database restore BACKUP FILE
int restore(const QString &backup, const QString &file)
{
    try {
        const QString aside = DatabaseRestore::restore(backup, file);
        std::printf("restored %s as %s\n", backup.toLocal8Bit().constData(), file.toLocal8Bit().constData());
        // An empty result means nothing was put aside, and no second line is printed.
        if (!aside.isEmpty())
            std::printf("the file it replaced is kept as %s\n", aside.toLocal8Bit().constData());
        return 0;
    } catch (const ToolError &failure) {
        printError(failure.message());
        return 1;
    }
}

// vek-database check FILE
int check(const QString &file)
{
    QStringList problems;
    // Only a failure to run the check stops early. The problems found go to standard output, not
    // standard error, and still give status 1.
    try {
        problems = DatabaseCheck::problems(file);
    } catch (const ToolError &failure) {
        printError(failure.message());
        return 1;
    }
    const QByteArray name = file.toLocal8Bit();
    if (problems.isEmpty()) {
        std::printf("%s: in order\n", name.constData());
        return 0;
    }
    std::printf("%s: not in order\n", name.constData());
    for (const QString &problem : std::as_const(problems))
        std::printf("  %s\n", problem.toLocal8Bit().constData());
    return 1;
}

// vek-database upgrade FILE|SERVER
int upgrade(const QStringList &arguments)
{
    // Exactly one argument that is not an option is accepted.
    if (arguments.size() != 1 || arguments[0].startsWith(QLatin1String("--")))
        return usageError(QStringLiteral("upgrade takes a database file or a server address"));
    const QString target = arguments[0];
    QString error;
    try {
        QStringList added;
        if (ServerAddress::looksLikeAddress(target)) {
            ServerAddress address;
            if (!ServerAddress::parse(target, address, error))
                return usageError(error);
            const std::optional<QString> password = serverPassword(address, error);
            if (!password) {
                printError(error);
                return 1;
            }
            added = SchemaUpgrade::upgradeServer(address, *password);
        } else {
            added = SchemaUpgrade::upgradeFile(target);
        }
        const QByteArray name = target.toLocal8Bit();
        // An empty list means the database already had every table; that case still exits 0.
        if (added.isEmpty())
            std::printf("%s: up to date, nothing changed\n", name.constData());
        else
            std::printf("%s: added the tables %s\n", name.constData(),
                        added.join(QStringLiteral(", ")).toLocal8Bit().constData());
        return 0;
    } catch (const ToolError &failure) {
        printError(failure.message());
        return 1;
    }
}

// Runs the commands on database files alone: backup, restore and check. Empty for another command.
std::optional<int> runFileCommand(const QString &command, const QStringList &files)
{
    // The result is empty only for other commands. For these three, every outcome, usage errors
    // included, is a definite exit code that main returns as it is.
    const bool backup = command == QLatin1String("backup");
    const bool restoring = command == QLatin1String("restore");
    if (!backup && !restoring && command != QLatin1String("check"))
        return std::nullopt;
    // Options are refused before the count is checked, so "check --quick" is reported as an
    // unknown option, not a count error.
    for (const QString &file : files)
        if (file.startsWith(QLatin1String("--")))
            return usageError(QStringLiteral("unknown option %1").arg(file));
    if (backup)
        return files.size() == 2 ? backUp(files[0], files[1])
                                 : usageError(QStringLiteral("backup takes a database file and a new file"));
    if (restoring)
        return files.size() == 2 ? restore(files[0], files[1])
                                 : usageError(QStringLiteral("restore takes a backup and a database file"));
    return files.size() == 1 ? check(files[0]) : usageError(QStringLiteral("check takes one database file"));
}

} // namespace

int main(int argc, char *argv[])
{
    // The application object must exist before QCoreApplication::arguments is called; mid(1) drops
    // the program name.
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // --help and --version are honoured anywhere on the line and before any other check, so
    // "vek-database bogus --help" prints the usage and exits 0.
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (arguments.contains(QLatin1String("--version")) || arguments.contains(QLatin1String("-v"))) {
        // VEK_VERSION must expand to a string literal, since it is joined to the text by literal
        // concatenation.
        std::puts("vek-database " VEK_VERSION);
        return 0;
    }
    // value(0) gives an empty string when there are no arguments, which the next check catches.
    const QString command = arguments.value(0);
    const bool create = command == QLatin1String("create");
    const bool copy = command == QLatin1String("copy");
    if (command.isEmpty())
        return usageError(QStringLiteral("no command given"));
    // File commands are handled first, then secure and upgrade; only create and copy reach the
    // shared code below.
    if (const std::optional<int> exitCode = runFileCommand(command, arguments.mid(1)))
        return *exitCode;
    if (command == QLatin1String("secure"))
        return secure(arguments.mid(1));
    if (command == QLatin1String("upgrade"))
        return upgrade(arguments.mid(1));
    // An unknown first word that begins with "-" is reported as an option, and any other as a
    // command.
    if (!create && !copy)
        return usageError(
            QString::fromLatin1(command.startsWith(QLatin1Char('-')) ? "unknown option %1" : "unknown command %1")
                .arg(command));
    // The second word must be present and must not be an option. It is the target for create and
    // the source file for copy.
    if (arguments.size() < 2 || arguments[1].startsWith(QLatin1String("--")))
        return usageError(QStringLiteral("%1 needs a file or a server address").arg(command));

    QString error;
    std::optional<DatabaseOptions> options;
    // Options are parsed only for create. For copy they stay empty, and each later use of them is
    // reached only for create or only off a server, which copy never is.
    if (create && !(options = createOptions(arguments.mid(2), error)))
        return usageError(error);
    // copy takes exactly a source and a destination, with no options.
    if (copy && arguments.size() != 3)
        return usageError(QStringLiteral("copy takes a file and a server address"));
    // create's target is the second word; copy's destination is the third, after its source.
    const QString destination = arguments[create ? 1 : 2];
    if (copy && !ServerAddress::looksLikeAddress(destination))
        return usageError(QStringLiteral("copy copies onto a server: %1 is no mysql:// address").arg(destination));

    // Every branch below assigns `done` or returns before it is read.
    bool done;
    QList<SecureTeam::Account> accounts;
    ServerAddress address;
    // For copy this is always true after the check above; for create it selects the server or file
    // path by the shape of the address.
    const bool onServer = ServerAddress::looksLikeAddress(destination);
    if (onServer) {
        if (!ServerAddress::parse(destination, address, error))
            return usageError(error);
        const std::optional<QString> password = serverPassword(address, error);
        if (!password) {
            // A missing password is reported by the same failure line as a failed run, such as
            // "nothing was created: no password for …".
            done = false;
        } else if (create) {
            done = createOnServer(address, *password, *options, accounts, error);
        } else {
            ServerTarget target(address, *password);
            // The copy writes through a ServerTarget, so a destination that already holds tables
            // is refused, and tables made before a failure are dropped.
            done = DatabaseCopier::copy(arguments[1], target, error);
        }
    } else {
        // --shared-account passed parsing, so it is refused here, where the target turns out to be
        // a file.
        if (options->sharedAccount)
            return usageError(QStringLiteral("--shared-account is for a database on a server"));
        done = DatabaseBuilder::create(destination, *options, error);
    }
    // `error` was filled by whichever step failed: finding the password, the server create, the
    // copy or the file create.
    if (!done) {
        // Whatever the reason, a failed run leaves nothing half made behind; the person is told so first.
        printError(QStringLiteral("%1: %2").arg(
            create ? QStringLiteral("nothing was created") : QStringLiteral("nothing was copied"), error));
        return 1;
    }
    // Only a create on a server without --shared-account fills `accounts`, and only then are the
    // one-time passwords printed after the success line.
    std::printf(create ? "created %s\n" : "copied onto %s\n", destination.toLocal8Bit().constData());
    if (create && onServer && !options->sharedAccount)
        printSecured(address, accounts);
    return 0;
}
