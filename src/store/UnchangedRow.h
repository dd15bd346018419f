#pragma once

#include <QPair>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Statement;

// The values of one stored row as a window read them. A change or delete of that row adds these conditions
// to its where-line, so it changes nothing when another copy of the program (or another person on a shared
// database) has changed or deleted the row since it was read; the statement's count of changed rows then
// tells the window so.
class UnchangedRow
{
public:
    // What the person is told when a change or delete found its row changed or gone.
    static inline const QString ChangedMeanwhileMessage =
        QStringLiteral("Deze gegevens zijn intussen door een ander gewijzigd of verwijderd.");

    UnchangedRow() = default;

    // The values of `columns` in the current row of `statement`.
    static UnchangedRow read(const Statement &statement, const QStringList &columns);

    // Adds the row's values as conditions to `change`, a change or delete of the row, runs it and closes it;
    // whether it changed the row. A change refused because another change of the same row was committed at the same
    // moment (on another node of a cluster) found the row changed meanwhile just as well. A change lost with the
    // connection is sent once more when the connection could be opened again.
    bool runOn(Statement &change) const;

    // The value read of `column`; invalid when it was not read.
    QVariant value(const QString &column) const;

private:
    // One line per column, "and   <column> = <value>" (a missing value: "is null"; a real number: within a
    // hair of the value read, as a decimal text need not give back the very same binary number).
    QStringList conditionLines() const;

    QVector<QPair<QString, QVariant>> m_values;
};
