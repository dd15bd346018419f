/*
 * Fills the placeholders in one left-to-right scan and copies every other character as it stands.
 */
#include "MessageText.h"

QString MessageText::fill(const QString &text, const QStringList &values)
{
    if (values.isEmpty())
        return text;
    QString filled;
    filled.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('%') && i + 1 < text.size()) {
            // Only one digit is read, so with values {"a"} the text "%10" becomes "a0".
            const int number = text.at(i + 1).digitValue();
            if (number >= 1 && number <= values.size()) {
                filled += values.at(number - 1);
                ++i;
                continue;
            }
        }
        filled += c;
    }
    return filled;
}
