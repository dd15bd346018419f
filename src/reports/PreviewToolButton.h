#pragma once

#include <QString>

class QToolButton;
class QWidget;

// A flat tool button with one of the program's button pictures and a hint, as the rows of the preview have them.
QToolButton *previewToolButton(QWidget *parent, const QString &name, const QString &icon, const QString &hint);
