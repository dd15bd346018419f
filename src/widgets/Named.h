#pragma once

#include <QString>

// `widget` with the object name `name`, for building a window's controls in one expression each.
template <typename Widget> Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
