#pragma once

#include "MessageService.h"

// The message service of the running program: QApplication::beep() and modal QMessageBox windows.
class QtMessageService : public MessageService
{
public:
    void beep() override;
    bool show(Kind kind, const QString &text) override;
};
