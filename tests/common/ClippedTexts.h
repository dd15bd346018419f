#pragma once

#include <QStringList>

class QWidget;

// The texts a person cannot read whole in a window as it is laid out now: a label, button, check box, radio
// button, group box title, drop-down list or column title whose text needs more room than its control has. Each
// is described by its control's name and text. Texts of data (controls with tag -1) and hidden controls are left
// out.
namespace ClippedTexts {
QStringList in(QWidget *window);
}
