#pragma once

#include <QString>

// The sort order a click on a column title gives: a click on the column sorted ascending sorts it
// descending (title bold italic); any other click sorts ascending on the clicked column (title bold).
namespace TitleSort {

struct Result
{
    QString sortKey;
    bool descending;
};

inline Result afterClick(const QString &sortKey, const QString &field)
{
    if (sortKey == field)
        return {field + QStringLiteral(" DESC"), true};
    return {field, false};
}

} // namespace TitleSort
