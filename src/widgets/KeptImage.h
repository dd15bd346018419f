#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>

// An image kept in a file as its pixels lie in memory, behind its width, height and bytes per line (each a
// little-endian 32-bit number), so that reading it back is one copy, or none. Used for pictures drawn once and
// kept across starts in the user's cache folder.
namespace KeptImage {

// Appends `image` to `out`.
void append(QByteArray &out, const QImage &image);

// Reads an image of `format` from the front of `in` and moves `in` past it; a null image when `in` does not
// begin with a whole one of that format (or, given, of `expectedSize`).
QImage take(QByteArrayView &in, QImage::Format format, const QSize &expectedSize = QSize());

// The image of `format` and `expectedSize` that file `path` holds behind `magic` and nothing after it; a null image
// when the file holds anything else. Its pixels are not read: the image shows them where the file is mapped into
// memory, and keeps the file open and mapped while it lives. A file that is replaced or removed (as keeping a
// picture anew does: a new file takes its name) leaves the image as it was.
QImage mapped(const QString &path, QByteArrayView magic, QImage::Format format, const QSize &expectedSize);

} // namespace KeptImage
