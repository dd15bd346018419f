#include "UncountedEntries.h"

const QString UncountedEntries::Message = QStringLiteral(
    "Deze uren zijn niet meegeteld: de tijden zijn niet te lezen of de eindtijd ligt voor de begintijd.\n%1");
const QString UncountedEntries::MessageWithMore =
    QStringLiteral("Deze uren zijn niet meegeteld: de tijden zijn niet te lezen of de eindtijd ligt voor de "
                   "begintijd.\n%1\nen nog %2 andere.");

namespace {

// Stored texts are shown as they are, but a text longer than any time or name the program writes is cut, so
// that one odd value cannot fill the message box.
QString shown(const QString &text)
{
    constexpr int Longest = 20;
    return text.size() <= Longest ? text : text.left(Longest - 1) + QChar(0x2026);
}

} // namespace

void UncountedEntries::add(const QString &user, const QString &date, const QString &from, const QString &to)
{
    m_entries << QStringLiteral("%1, %2: \"%3\" - \"%4\"").arg(shown(user), shown(date), shown(from), shown(to));
}

QString UncountedEntries::message() const
{
    return m_entries.size() > Named ? MessageWithMore : Message;
}

QStringList UncountedEntries::values() const
{
    QStringList values{m_entries.mid(0, Named).join(QLatin1Char('\n'))};
    if (m_entries.size() > Named)
        values << QString::number(m_entries.size() - Named);
    return values;
}
