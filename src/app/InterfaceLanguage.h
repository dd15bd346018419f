#pragma once

#include <QString>

class QWidget;

// Qt's own texts (the buttons of its dialogs, the file choosers, the print dialog, calendar pop-ups, context
// menus) and the formats of dates and numbers follow the language the program shows. The translation table
// names each language's locale in one row, so that a language added to the table brings its own.
namespace InterfaceLanguage {

// The row of the translation table whose texts are the locale names of the languages ("nl_NL", "en_GB", ...).
inline const QString LocaleRow = QStringLiteral("nl_NL");

// Makes `localeName` the locale of `top` and its windows and of every format, and loads Qt's translations of
// its own texts for it when the system has them (on Debian the package qt6-translations-l10n).
void apply(const QString &localeName, QWidget *top);

} // namespace InterfaceLanguage
