#include "ChildWindow.h"

#include "ApplicationLook.h"

#include <QMdiSubWindow>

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
