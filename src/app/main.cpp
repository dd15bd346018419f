/*
 * Starts the program. The command line is read first, with no window system needed: help and
 * version print and end, and any other argument is refused. Only a plain start goes on to build
 * the application and set its name, version, desktop entry and look. The first-start step then
 * runs for this program's data places, and the main window opens with the settings file those
 * places name. The event loop then runs until the window closes.
 */
#include "ApplicationLook.h"
#include "DataPlaces.h"
#include "FirstStart.h"
#include "TFormMain.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

namespace {

const char *const Usage = "usage: vek-urenregistratie [--help | --version]\n"
                          "\n"
                          "VEK Rozuvadovazivad registers working hours per customer, project and activity.\n"
                          "Started without options it opens its window.\n"
                          "\n"
                          "  -h, --help     show this help and exit\n"
                          "  -v, --version  show the name and version of the program and exit\n"
                          "\n"
                          "The settings file VEK_Urenregistratie.ini lies beside the program when the\n"
                          "program's folder can be written. An installed program keeps it in the user's\n"
                          "own folder, $XDG_CONFIG_HOME/vek-urenregistratie (by default\n"
                          "~/.config/vek-urenregistratie), and at its first start offers to make the\n"
                          "user's database in $XDG_DATA_HOME/vek-urenregistratie (by default\n"
                          "~/.local/share/vek-urenregistratie) with the database tool vek-database.\n";

enum class Request { Start, Help, Version, Refused };

// Reads the command line before the window system is reached, so that --help and --version answer on any
// terminal. The program takes no other arguments.
Request request(int argc, char *argv[])
{
    // Only the first argument decides, because every branch of the body returns. So "--help
    // --bogus" prints the help, while "x --help" is refused.
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0)
            return Request::Help;
        if (std::strcmp(argument, "--version") == 0 || std::strcmp(argument, "-v") == 0)
            return Request::Version;
        // A leading dash marks an option. "-x" is reported as "unknown option -x", and "file" as
        // "unexpected argument file".
        std::fprintf(stderr, "vek-urenregistratie: %s %s\nTry 'vek-urenregistratie --help' for more information.\n",
                     argument[0] == '-' ? "unknown option" : "unexpected argument", argument);
        return Request::Refused;
    }
    return Request::Start;
}

} // namespace

int main(int argc, char *argv[])
{
    // Help and version end with 0 and a refused argument with 2, all before QApplication is built,
    // so none of them needs a display.
    switch (request(argc, argv)) {
    case Request::Help:
        std::fputs(Usage, stdout);
        return 0;
    case Request::Version:
        // VEK_VERSION is joined to the text by string-literal concatenation, so it must expand to
        // a string literal.
        std::puts("vek-urenregistratie " VEK_VERSION);
        return 0;
    case Request::Refused:
        return 2;
    case Request::Start:
        break;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("VEK Rozuvadovazivad"));
    QApplication::setApplicationVersion(QStringLiteral(VEK_VERSION));
    // Ties the windows to the desktop entry, for the task bar and for Wayland's application id.
    QGuiApplication::setDesktopFileName(QStringLiteral(VEK_DESKTOP_ID));
    ApplicationLook::apply();
    const DataPlaces places = DataPlaces::ofThisProgram();
    // FirstStart runs to its end before TFormMain is constructed, so the window starts after
    // whatever the first start has done.
    FirstStart(places, FirstStart::findDatabaseTool()).run();
    // The window lives on main's stack, so it is destroyed only after exec returns and the event
    // loop has ended.
    TFormMain FormMain(places.settingsFile());
    FormMain.show();
    return QApplication::exec();
}
