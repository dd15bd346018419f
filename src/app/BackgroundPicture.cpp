/*
 * Gives the background picture at a requested size, taken from memory, from a file in the cache
 * folder, or drawn from the SVG. at() keeps the last image and whether it was drawn in m_drawn.
 * keep() writes only a drawn image, so a picture read from the cache is not written again. Cache
 * file names carry a key of the SVG's content and the size, so a changed picture or another size
 * never matches an old file.
 */
#include "BackgroundPicture.h"

#include "KeptImage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

namespace {

// A kept picture is the kept image behind a line that says what it is.
const QByteArray Magic = QByteArrayLiteral("VEKBG01\n");
constexpr QImage::Format Format = QImage::Format_RGB32;

} // namespace

BackgroundPicture::BackgroundPicture(const QString &svgFile, const QString &cacheFolder) : m_cacheFolder(cacheFolder)
{
    QFile file(svgFile);
    if (file.open(QIODevice::ReadOnly))
        m_svg = file.readAll();
    // The first 16 hex characters of the SHA-1 of the SVG's bytes are enough to tell pictures
    // apart in file names.
    m_key = QCryptographicHash::hash(m_svg, QCryptographicHash::Sha1).toHex().left(16);
}

// For example, size 1280×800 gives "background-<key>-1280x800.raw" in the cache folder.
QString BackgroundPicture::cacheFile(const QSize &size) const
{
    return QDir(m_cacheFolder)
        .filePath(QStringLiteral("background-%1-%2x%3.raw")
                      .arg(QString::fromLatin1(m_key))
                      .arg(size.width())
                      .arg(size.height()));
}

QImage BackgroundPicture::at(const QSize &size)
{
    // A zero or negative size, such as a viewport not yet laid out, gives a null image, which the
    // caller skips.
    if (size.isEmpty())
        return QImage();
    // Repeated resize events at the same size cost nothing.
    if (m_image.size() == size)
        return m_image;
    m_image = read(size);
    // A read image is already on disk, so only a drawn one is left for keep().
    m_drawn = m_image.isNull();
    if (m_drawn)
        m_image = draw(size);
    return m_image;
}

QImage BackgroundPicture::read(const QSize &size) const
{
    if (m_cacheFolder.isEmpty())
        return QImage();
    return KeptImage::mapped(cacheFile(size), Magic, Format, size);
}

QImage BackgroundPicture::draw(const QSize &size) const
{
    QImage image(size, Format);
    // The white fill shows through the SVG's transparent parts.
    image.fill(Qt::white);
    QSvgRenderer renderer(m_svg);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

void BackgroundPicture::keep()
{
    if (!m_drawn || m_image.isNull() || m_cacheFolder.isEmpty() || !QDir().mkpath(m_cacheFolder))
        return;
    QDir folder(m_cacheFolder);
    // Removes the kept pictures of every key and size, so at most one file stays behind.
    for (const QString &old : folder.entryList({QStringLiteral("background-*.raw")}, QDir::Files))
        folder.remove(old);
    QByteArray content = Magic;
    KeptImage::append(content, m_image);
    QSaveFile file(cacheFile(m_image.size()));
    // QSaveFile replaces the target only on commit, so a short write never leaves a cut-off file
    // under the cache name.
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size())
        file.commit();
    m_drawn = false;
}
