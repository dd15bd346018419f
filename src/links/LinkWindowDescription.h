#pragma once

#include "GridColumn.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// Everything in which the three link windows differ: the owners chosen at the top, the items listed left
// (not linked) and right (linked), the link table that joins them, and the window's texts and sizes.
struct LinkWindowDescription
{
    QString objectName;
    QString caption;
    QSize clientSize;

    QString ownerLabel;
    QStringList ownerStatement;
    QString ownerKeyField;
    QString ownerNameField;

    QString itemTable;
    QString itemKeyField;
    QList<GridColumn> columns;
    // The field both lists are sorted by when the window opens.
    QString defaultSortField;

    QString linkTable;
    QString linkOwnerColumn;
    QString linkItemColumn;

    QString notLinkedLabel;
    QString linkedLabel;
    QString linkingStatus;
    QString unlinkingStatus;

    int gridWidth = 0;
    // Left edge of the column of arrow buttons between the lists.
    int buttonLeft = 0;
};
