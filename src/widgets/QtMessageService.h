#pragma once

#include "MessageService.h"

// The message service of the running program: QApplication::beep() and modal QMessageBox windows, whose
// buttons say the program's own words.
class QtMessageService : public MessageService
{
public:
    // The texts of the buttons, in the language the program shows (Dutch until set).
    struct ButtonTexts
    {
        QString yes = QStringLiteral("Ja");
        QString no = QStringLiteral("Nee");
        QString ok = QStringLiteral("OK");
        QString save = QStringLiteral("Opslaan");
        QString discard = QStringLiteral("Niet opslaan");
        QString stay = QStringLiteral("Annuleren");
    };
    static void setButtonTexts(const ButtonTexts &texts);

    void beep() override;
    bool show(Kind kind, const QString &text) override;
    SaveChoice askToSave(const QString &text) override;
    QString openFileName(const QString &caption, const QString &start, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &suggested, const QString &filter) override;
};
