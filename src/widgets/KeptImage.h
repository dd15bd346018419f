#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

class QIODevice;

// An image kept in a file as its pixels lie in memory, behind its width, height and bytes per line (each a
// little-endian 32-bit number), so that reading it back is one copy. Used for pictures drawn once and kept
// across starts in the user's cache folder.
namespace KeptImage {

// Appends `image` to `out`.
void append(QByteArray &out, const QImage &image);

// Reads an image of `format` from the front of `in` and moves `in` past it; a null image when `in` does not
// begin with a whole one of that format (or, given, of `expectedSize`).
QImage take(QByteArrayView &in, QImage::Format format, const QSize &expectedSize = QSize());

// Reads an image of `format` and `expectedSize` from `in`, its pixels straight into the image; a null image when
// `in` does not go on with a whole one.
QImage read(QIODevice &in, QImage::Format format, const QSize &expectedSize);

} // namespace KeptImage
