#pragma once

#include <QString>
#include <QStringList>

// Message texts that carry values: the text is translated whole with its placeholders %1, %2, ... and the
// values are put in afterwards, so a typed value is never looked up in the translation table.
namespace MessageText {

// Replaces every %N (1 to 9) by values[N - 1] in one pass, so a value that itself holds "%2" stays as it is.
// A placeholder without a value is left standing.
QString fill(const QString &text, const QStringList &values);

} // namespace MessageText
