#pragma once

#include <QString>
#include <QStringList>

// The hour entries of a report whose times cannot be counted: a time that cannot be read, or an end before the
// start. The report counts them as nothing, as the day totals do, and names them afterwards in one message.
class UncountedEntries
{
public:
    // The entry as stored: its user's name, its day and its two time texts.
    void add(const QString &user, const QString &date, const QString &from, const QString &to);
    bool isEmpty() const { return m_entries.isEmpty(); }

    // The message to show, untranslated, with the placeholders filled by values(): the named entries, one
    // per line (%1), and, when there are more than can be named, how many more (%2).
    QString message() const;
    QStringList values() const;

    // A message box stays readable with this many entries named.
    static constexpr int Named = 10;
    static const QString Message;
    static const QString MessageWithMore;

private:
    QStringList m_entries;
};
