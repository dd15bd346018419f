#pragma once

#include <QString>

class TranslationTable;

// The translation rows the program is built with, the same rows the database tool puts into every new database.
// They translate the few texts shown before a database is open, when the database's own table cannot be read.
class ShippedTranslations
{
public:
    // `text`, written in Dutch, in language `language` (counted from 1); the Dutch text itself when the rows hold
    // no translation of it in that language.
    static QString translate(const QString &text, int language);
    // Every row, for windows shown before a database is open.
    static const TranslationTable &table();
};
