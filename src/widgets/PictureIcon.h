#pragma once

#include <QIcon>
#include <QString>

// Icons of the program's SVG pictures. Qt's own SVG icon reads a picture twice for every icon made (once to
// check it, once to draw it), and every window makes its icons anew; these take their drawings from the shared
// PictureDrawings, where each picture is drawn once per size, or read from the last start's.
namespace PictureIcon {

// The icon of the picture at `path` (":/icons/buttons/add.svg", say).
QIcon fromFile(const QString &path);

// The icon of the button picture `name` (":/icons/buttons/NAME.svg").
QIcon button(const QString &name);

} // namespace PictureIcon
