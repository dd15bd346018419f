#pragma once

#include <QWidget>
#include <functional>

class Shell;

// A child window of the main window: fixed size, white, with only a close box. It is created by the main
// window on request and destroyed when it closes.
class ChildWindow : public QWidget
{
    Q_OBJECT

public:
    static inline const QString UnsavedMessage =
        QStringLiteral("De wijzigingen in het venster \"%1\" zijn nog niet opgeslagen. Wilt u ze opslaan?");

    ChildWindow(Shell &shell, const QString &objectName, const QString &caption, QSize size);

    Shell &shell() const { return m_shell; }

    // Closes the window (and so destroys it), as its close box does.
    void closeWindow();

    // Whether the window may be left (closed, or its user logged out). A window with work not yet saved asks
    // whether to save it, throw it away or stay; true when it may be left, with the work saved or thrown away.
    virtual bool mayLeave() { return true; }

protected:
    // For a window whose entry is being made: when `unsaved`, asks; Save runs `save`, which answers whether the
    // entry was saved (a refused save keeps the window as it is), Discard runs `discard`.
    bool leaveEntry(bool unsaved, const std::function<bool()> &save, const std::function<void()> &discard);
    // Escape closes the window, as a dialog's Escape does.
    void closeOnEscape();

    void closeEvent(QCloseEvent *event) override;

private:
    Shell &m_shell;
};
