#pragma once

#include "MessageService.h"

// The message service of the running program: QApplication::beep() and modal QMessageBox windows.
class QtMessageService : public MessageService
{
public:
    void beep() override;
    bool show(Kind kind, const QString &text) override;
    QString openFileName(const QString &caption, const QString &start, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &suggested, const QString &filter) override;
};
