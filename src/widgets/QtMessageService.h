#pragma once

#include "MessageService.h"

// The message service of the running program: QApplication::beep() and modal QMessageBox windows, whose
// buttons say the program's own words.
class QtMessageService : public MessageService
{
public:
    // The texts of the Yes, No and OK buttons, in the language the program shows (Dutch until set).
    static void setButtonTexts(const QString &yes, const QString &no, const QString &ok);

    void beep() override;
    bool show(Kind kind, const QString &text) override;
    QString openFileName(const QString &caption, const QString &start, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &suggested, const QString &filter) override;
};
