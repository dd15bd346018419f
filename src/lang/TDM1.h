#pragma once

#include "Statement.h"
#include "TranslationTable.h"

#include <QString>

class QObject;
class QWidget;

// The translation module: loads the translation table from the database and translates single texts and
// whole windows. Every window records in its "tag" property the language it shows (0: never translated,
// which counts as Dutch); a control whose tag is -1 holds data and is never translated.
class TDM1
{
public:
    explicit TDM1(const QString &connectionName);

    // Reads app_lang; the first row (language names) is skipped. A failure throws StatementError.
    void LoadTranslations();
    // Takes the rows of `table` instead, before a database is open (see ShippedTranslations).
    void UseTranslations(const TranslationTable &table) { m_table = table; }

    // `text` from the current source language into the current target language.
    QString Translate(const QString &text) const;

    // Translates the window's title and controls from the language it shows into `language`, and makes that
    // pair current. A language outside the loaded table falls back to language 1.
    void TranslateWindow(QWidget *window, int language);

    void setSourceLanguage(int language) { m_source = language; }
    int sourceLanguage() const { return m_source; }
    int targetLanguage() const { return m_target; }
    const TranslationTable &table() const { return m_table; }

    // The property that holds a window's language and marks data controls with -1.
    static constexpr const char *TagProperty = "tag";
    static int tagOf(const QObject *object);

private:
    int validLanguage(int language) const;
    void translateObject(QObject *object);
    // A menu's or menu item's caption, with the letter that chooses it.
    QString translateCaption(const QString &caption) const;

    Statement ZQueryTemp;
    TranslationTable m_table;
    int m_source = 1;
    int m_target = 1;
};
