#pragma once

#include "ConfigurationFile.h"
#include "DatabaseConnection.h"
#include "MariaDbTestServer.h"
#include "RunningProgram.h"
#include "TFormMain.h"
#include "TestFiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

// The program started in `language` with the application manager logged in, ready to open the settings
// windows.
inline void startAsManager(RunningProgram &program, int language = 1)
{
    program.configuration.Language = language;
    program.start();
    QVERIFY(program.login(DatabaseOptions::DefaultAdminName, DatabaseOptions::DefaultAdminPassword));
}

// Opens a window through its action, as the menu does.
inline QWidget *openThrough(RunningProgram &program, const char *action, const char *kind)
{
    program.main().action(QString::fromLatin1(action))->trigger();
    return program.child(QString::fromLatin1(kind));
}

template <typename Control> Control *control(QWidget *window, const char *name)
{
    auto *found = window ? window->findChild<Control *>(QString::fromLatin1(name)) : nullptr;
    if (!found)
        qWarning("control %s not found", name);
    return found;
}

// Clicks a button and lets a window closed by it go.
inline void click(QWidget *window, const char *button)
{
    QTest::mouseClick(control<QAbstractButton>(window, button), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void typeInto(QWidget *window, const char *edit, const QString &text)
{
    auto *field = control<QLineEdit>(window, edit);
    field->clear();
    QTest::keyClicks(field, text);
}

// Chooses the database `database` of `server` in the database window, as the logged-in manager does, and
// starts the program again, on the server. False when the choice was not saved, or took effect before the start.
inline bool chooseServerAndRestart(RunningProgram &program, const MariaDbTestServer &server, const QString &database)
{
    QWidget *window = openThrough(program, "Database", "TFormDatabase");
    if (!window)
        return false;
    typeInto(window, "Edit6", server.host + QLatin1Char(':') + server.port);
    typeInto(window, "Edit7", database);
    typeInto(window, "Edit8", server.user);
    typeInto(window, "Edit9", server.password);
    control<QRadioButton>(window, "RadioButton2")->click();
    click(window, "BitBtn1");
    Configuration saved;
    if (!ConfigurationFile(program.configurationPath()).load(saved) || !saved.ExternalDatabase ||
        program.main().connection().isServer())
        return false;
    program.stop();
    program.configuration = saved;
    program.start();
    return true;
}
