#pragma once

#include <QString>
#include <memory>

class QObject;
class QWidget;
class TFormMain;

// The program as a person runs it: started with the steps of its main function on a settings file of the
// benchmark's own, with its real message service. Windows are opened through the main window's actions.
class BenchProgram
{
public:
    explicit BenchProgram(const QString &settingsPath);
    ~BenchProgram();

    // The main window as main() makes and shows it; the start-up benchmark measures exactly this.
    static std::unique_ptr<TFormMain> start(const QString &settingsPath);

    TFormMain &main() { return *m_main; }

    // Waits for the login window the start-up opens and logs in as the benchmark's user.
    void login();
    // Triggers `action` and returns the child window of class `kind` it opened.
    QWidget *open(const QString &action, const QString &kind);
    // Closes a child window as its close box does, and lets it be destroyed.
    static void close(QWidget *child);

    // Runs the delayed refresh `window` asked for at once: its timer (a child named "Timer1") fires without its
    // delay. Returns when the refresh is done.
    static void runDelayedRefresh(QWidget *window);
    // Lets every pending event run until nothing in `window` is painted any more.
    static void letPaint(QWidget *window);
    // Paints the whole window at once and returns how long that took, in milliseconds.
    static double repaintWhole(QWidget *window);

private:
    std::unique_ptr<QObject> m_alarm;
    std::unique_ptr<TFormMain> m_main;
};
