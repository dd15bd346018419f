#pragma once

#include "RunningProgram.h"
#include "TFormMain.h"
#include "TestFiles.h"

#include <QAbstractButton>
#include <QAction>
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
