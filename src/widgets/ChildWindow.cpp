#include "ChildWindow.h"

#include <QMdiSubWindow>

ChildWindow::ChildWindow(Shell &shell, const QString &objectName, const QString &caption, QSize size)
    : m_shell(shell)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setProperty("tag", 0);
    setFixedSize(size);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAttribute(Qt::WA_DeleteOnClose);
}

void ChildWindow::closeWindow()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}
