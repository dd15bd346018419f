#include "KeptImage.h"

#include <QIODevice>
#include <QtEndian>
#include <cstring>

namespace {

constexpr qsizetype HeaderSize = 3 * 4;

// An image of the size and format the header gives, ready for its pixels; null when the header is not one of an
// image of that format (or, given, of that size).
QImage imageFor(const char *header, QImage::Format format, const QSize &expectedSize)
{
    const auto number = [header](int at) { return qFromLittleEndian<qint32>(header + at); };
    const QSize size(number(0), number(4));
    if (size.isEmpty() || size.width() > 1 << 15 || size.height() > 1 << 15 ||
        (expectedSize.isValid() && size != expectedSize))
        return QImage();
    QImage image(size, format);
    return image.isNull() || number(8) != image.bytesPerLine() ? QImage() : image;
}

} // namespace

namespace KeptImage {

void append(QByteArray &out, const QImage &image)
{
    char header[HeaderSize];
    qToLittleEndian<qint32>(image.width(), header);
    qToLittleEndian<qint32>(image.height(), header + 4);
    qToLittleEndian<qint32>(qint32(image.bytesPerLine()), header + 8);
    out.append(header, HeaderSize);
    out.append(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
}

QImage take(QByteArrayView &in, QImage::Format format, const QSize &expectedSize)
{
    if (in.size() < HeaderSize)
        return QImage();
    QImage image = imageFor(in.data(), format, expectedSize);
    if (image.isNull() || in.size() - HeaderSize < image.sizeInBytes())
        return QImage();
    std::memcpy(image.bits(), in.data() + HeaderSize, size_t(image.sizeInBytes()));
    in = in.sliced(HeaderSize + image.sizeInBytes());
    return image;
}

QImage read(QIODevice &in, QImage::Format format, const QSize &expectedSize)
{
    char header[HeaderSize];
    if (in.read(header, HeaderSize) != HeaderSize)
        return QImage();
    QImage image = imageFor(header, format, expectedSize);
    if (image.isNull() || in.read(reinterpret_cast<char *>(image.bits()), image.sizeInBytes()) != image.sizeInBytes())
        return QImage();
    return image;
}

} // namespace KeptImage
