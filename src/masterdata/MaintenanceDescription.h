#pragma once

#include "GridColumn.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

// What sets one maintenance window apart from the others, apart from its entry fields and its save
// statements: the window, its table, the list and its columns, the message for a missing entry and the
// tables that keep a row from being deleted.
struct MaintenanceDescription
{
    // A table whose rows refer to the maintained table: while one does, the row cannot be deleted.
    struct DeleteGuard
    {
        QString table;
        QString column;
    };

    QString objectName;
    QString caption;
    QSize size;
    QRect frame;
    QRect grid;

    QString table;
    QString keyField;
    QString defaultSortKey;
    QList<GridColumn> columns;

    QString missingEntryMessage;
    QList<DeleteGuard> deleteGuards;
    // An extra beep before the question whether the row really must be deleted.
    bool beepBeforeDeleteQuestion = true;
};
