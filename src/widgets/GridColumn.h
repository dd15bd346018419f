#pragma once

#include <QString>
#include <QVariant>
#include <functional>

// One column of a data grid: its title, the statement field it shows, its width in pixels, its alignment
// and how a value becomes text, and the alignment of its title. A flag column shows the translated "Ja"
// for 1 and "Nee" for anything else.
struct GridColumn
{
    QString title;
    QString field;
    int width = 100;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::function<QString(const QVariant &)> format = {};
    bool flag = false;
    Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
};
