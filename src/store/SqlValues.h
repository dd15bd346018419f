#pragma once

#include <QString>

// Writing values into statement text.
namespace SqlValues {

// The one way a text value enters a statement: an SQLite string literal in single quotes, every single quote
// inside doubled. Whatever the text holds (quotes, "%", ";", "--", a column name) it stays a value.
QString QuotedText(const QString &text);

// A real number for a statement: general decimal form, at most 15 significant digits, no thousands
// separators, and "." as the decimal separator whatever the locale.
QString FloatToSql(double value);

} // namespace SqlValues
