#include "ChildWindow.h"

#include "ApplicationLook.h"
#include "Shell.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>

ChildWindow::ChildWindow(Shell &shell, const QString &objectName, const QString &caption, QSize size) : m_shell(shell)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setProperty("tag", 0);
    setFixedSize(size);
    setAutoFillBackground(true);
    // White, with text colours to match, in a dark desktop theme too.
    setPalette(ApplicationLook::lightPalette());
    setAttribute(Qt::WA_DeleteOnClose);
}

void ChildWindow::closeWindow()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

bool ChildWindow::leaveEntry(bool unsaved, const std::function<bool()> &save, const std::function<void()> &discard)
{
    if (!unsaved)
        return true;
    // The person sees the window the question is about.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()); frame && frame->mdiArea())
        frame->mdiArea()->setActiveSubWindow(frame);
    switch (m_shell.AskToSave(UnsavedMessage, {windowTitle()})) {
    case MessageService::SaveChoice::Save:
        return save();
    case MessageService::SaveChoice::Discard:
        discard();
        return true;
    case MessageService::SaveChoice::Stay:
        break;
    }
    return false;
}

void ChildWindow::closeOnEscape()
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("EscapeCloses"));
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &ChildWindow::closeWindow);
}

void ChildWindow::closeEvent(QCloseEvent *event)
{
    // The frame closes its window first (its close box, Ctrl+F4) and stays when the window refuses.
    if (mayLeave())
        event->accept();
    else
        event->ignore();
}
