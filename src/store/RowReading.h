#pragma once

#include "Statement.h"

#include <QStringList>
#include <QVector>

// A result read straight from a database's client library, row by row, without Qt SQL's copies of its values
// (see SqliteReading, MariaDbReading).
class RowReading : public StatementRow
{
public:
    // The names of the result's columns, in their order.
    virtual QStringList columnNames() const = 0;
    // The result columns value() serves: value(i) is result column columns[i].
    virtual void serve(const QVector<int> &columns) = 0;
    // Steps to the next row; false after the last.
    virtual bool next() = 0;
};
