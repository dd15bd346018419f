#pragma once

#include "Configuration.h"
#include "FakeMessageService.h"
#include "TestDatabase.h"

#include <QTemporaryDir>
#include <memory>

class TFormMain;
class QWidget;

// The options of a database with the tool's demo data: users, customers, projects, activities, links and hours.
inline DatabaseOptions demoDatabase()
{
    DatabaseOptions options;
    options.demo = true;
    return options;
}

// The program as a user meets it: a prepared database, a settings file pointing at it, the main window
// started and (after start()) waiting with its login window open. Messages go to a fake service.
class RunningProgram
{
public:
    explicit RunningProgram(const DatabaseOptions &options = {});
    ~RunningProgram();

    TestDatabase db;
    FakeMessageService messages;
    Configuration configuration; // written to the settings file by start()

    QString configurationPath() const;
    // Writes the settings, creates and shows the main window; with `waitForLogin`, waits until the start-up
    // timer has opened the login window.
    void start(bool waitForLogin = true);
    // Creates and shows the main window on the settings file `settingsPath` as it is, without writing it.
    void startOn(const QString &settingsPath, bool waitForLogin = true);
    // Ends the run (as closing the program does) so that start() can begin a new one.
    void stop();
    // Logs in through the login window, opening it when needed. True when the login window closed.
    bool login(const QString &name, const QString &password, bool remember = false);

    TFormMain &main() { return *m_main; }
    QWidget *child(const QString &kind) const;

private:
    QTemporaryDir m_configurationFolder;
    std::unique_ptr<TFormMain> m_main;
};
