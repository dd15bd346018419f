// vek-database: prepares database files for the hour registration program.
//
//   vek-database create FILE [--admin NAME PASSWORD] [--demo | --generate USERS ENTRIES [--seed N]]

#include "DatabaseBuilder.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <limits>

namespace {

const char *const Usage = "usage: vek-database create FILE [--admin NAME PASSWORD]\n"
                          "                           [--demo | --generate USERS ENTRIES [--seed N]]\n"
                          "  Makes a new database file with every table, the translations and a first\n"
                          "  application manager (default name \"beheerder\", password \"welkom\").\n"
                          "  --demo adds demo users, customers, projects, activities, links and entries.\n"
                          "  --generate adds a large data set of USERS users and ENTRIES hour entries over\n"
                          "  the working days before today, the same for the same seed (default 1).\n"
                          "  An existing file is never overwritten.\n";

void printError(const QString &message)
{
    std::fprintf(stderr, "vek-database: %s\n", message.toLocal8Bit().constData());
}

// Reads a whole number of the command line; false when the text is not one.
template <typename Number> bool number(const QString &text, Number &value)
{
    bool ok = false;
    const qlonglong read = text.toLongLong(&ok);
    if (!ok || read < 0 || read > std::numeric_limits<int>::max())
        return false;
    value = static_cast<Number>(read);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty() || arguments.first() != QLatin1String("create") || arguments.size() < 2 ||
        arguments[1].startsWith(QLatin1String("--"))) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const QString file = arguments[1];
    DatabaseOptions options;
    for (int i = 2; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--demo")) {
            options.demo = true;
        } else if (arguments[i] == QLatin1String("--generate") && i + 2 < arguments.size() &&
                   number(arguments[i + 1], options.generated.users) &&
                   number(arguments[i + 2], options.generated.entries)) {
            i += 2;
        } else if (arguments[i] == QLatin1String("--seed") && i + 1 < arguments.size() &&
                   number(arguments[i + 1], options.generated.seed)) {
            ++i;
        } else if (arguments[i] == QLatin1String("--admin") && i + 2 < arguments.size()) {
            options.adminName = arguments[++i];
            options.adminPassword = arguments[++i];
        } else {
            printError(QStringLiteral("unknown or incomplete option %1").arg(arguments[i]));
            std::fputs(Usage, stderr);
            return 2;
        }
    }

    QString error;
    if (!DatabaseBuilder::create(file, options, error)) {
        printError(error);
        return 1;
    }
    std::printf("created %s\n", file.toLocal8Bit().constData());
    return 0;
}
