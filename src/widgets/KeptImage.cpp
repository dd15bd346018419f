#include "KeptImage.h"

#include <QFile>
#include <QtEndian>
#include <cstring>
#include <memory>
#include <optional>

namespace {

constexpr qsizetype HeaderSize = 3 * 4;

// The size and line length of a kept image of `format`, as its header gives them.
struct Shape
{
    QSize size;
    qsizetype bytesPerLine = 0;
    qsizetype bytes() const { return bytesPerLine * size.height(); }
};

// The shape `header` gives; none when it is not one of an image of `format` (or, given, of `expectedSize`) with
// lines as QImage lays them out (each padded to whole 32-bit words).
std::optional<Shape> shapeOf(const char *header, QImage::Format format, const QSize &expectedSize)
{
    const auto number = [header](int at) { return qFromLittleEndian<qint32>(header + at); };
    const QSize size(number(0), number(4));
    if (size.isEmpty() || size.width() > 1 << 15 || size.height() > 1 << 15 ||
        (expectedSize.isValid() && size != expectedSize))
        return std::nullopt;
    const qsizetype bitsPerLine = qsizetype(size.width()) * QImage::toPixelFormat(format).bitsPerPixel();
    const qsizetype bytesPerLine = (bitsPerLine + 31) / 32 * 4;
    if (number(8) != bytesPerLine)
        return std::nullopt;
    return Shape{size, bytesPerLine};
}

void closeFile(void *file)
{
    delete static_cast<QFile *>(file);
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
    const std::optional<Shape> shape = shapeOf(in.data(), format, expectedSize);
    if (!shape || in.size() - HeaderSize < shape->bytes())
        return QImage();
    QImage image(shape->size, format);
    if (image.isNull() || image.bytesPerLine() != shape->bytesPerLine)
        return QImage();
    std::memcpy(image.bits(), in.data() + HeaderSize, size_t(shape->bytes()));
    in = in.sliced(HeaderSize + shape->bytes());
    return image;
}

QImage mapped(const QString &path, QByteArrayView magic, QImage::Format format, const QSize &expectedSize)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return QImage();
    const qint64 length = file->size();
    if (length < magic.size() + HeaderSize)
        return QImage();
    const uchar *start = file->map(0, length);
    if (!start)
        return QImage();
    QByteArrayView in(reinterpret_cast<const char *>(start), length);
    if (!in.startsWith(magic))
        return QImage();
    in = in.sliced(magic.size());
    const std::optional<Shape> shape = shapeOf(in.data(), format, expectedSize);
    // The pixels must start on a whole 32-bit word, as QImage reads them.
    const auto *pixels = reinterpret_cast<const uchar *>(in.data() + HeaderSize);
    if (!shape || in.size() - HeaderSize != shape->bytes() || quintptr(pixels) % 4 != 0)
        return QImage();
    QImage image(pixels, shape->size.width(), shape->size.height(), shape->bytesPerLine, format, closeFile, file.get());
    if (image.isNull())
        return QImage();
    file.release();
    return image;
}

} // namespace KeptImage
