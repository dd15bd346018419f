#pragma once

#include "Statement.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

using Rows = QList<QVector<QVariant>>;

// The rows an opened statement keeps, each as its values in column order.
Rows keptRows(const Statement &statement);

// Collects what openEach() hands over: the statement's columns and every row, as keptRows() gives them.
struct HandedRows : StatementRowReader
{
    QStringList columns;
    Rows rows;

    void columnsKnown(const Statement &statement) override;
    void row(const StatementRow &row) override;
};

// Where `actual` differs from `expected` in a value's type, nullness or value ("row 1, Naam"); empty when in none.
QString firstDifference(const Rows &expected, const Rows &actual, const QStringList &columns);
