#pragma once

#include <QWidget>

class Shell;

// A child window of the main window: fixed size, white, with only a close box. It is created by the main
// window on request and destroyed when it closes.
class ChildWindow : public QWidget
{
    Q_OBJECT

public:
    ChildWindow(Shell &shell, const QString &objectName, const QString &caption, QSize size);

    Shell &shell() const { return m_shell; }

    // Closes the window (and so destroys it), as its close box does.
    void closeWindow();

private:
    Shell &m_shell;
};
