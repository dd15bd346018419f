#include "BackgroundPicture.h"

#include "DataPlaces.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QtEndian>

namespace {

// A kept picture is its pixels as they lie in memory, behind a header that says what they are, so that reading it
// is one read and one copy.
const QByteArray Magic = QByteArrayLiteral("VEKBG01\n");
constexpr QImage::Format Format = QImage::Format_RGB32;
constexpr int HeaderSize = 8 + 3 * 4;

} // namespace

BackgroundPicture::BackgroundPicture(const QString &svgFile, const QString &cacheFolder) : m_cacheFolder(cacheFolder)
{
    QFile file(svgFile);
    if (file.open(QIODevice::ReadOnly))
        m_svg = file.readAll();
    m_key = QCryptographicHash::hash(m_svg, QCryptographicHash::Sha1).toHex().left(16);
}

QString BackgroundPicture::userCacheFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(DataPlaces::FolderName);
}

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
    if (size.isEmpty())
        return QImage();
    if (m_image.size() == size)
        return m_image;
    m_image = read(size);
    m_drawn = m_image.isNull();
    if (m_drawn)
        m_image = draw(size);
    return m_image;
}

QImage BackgroundPicture::read(const QSize &size) const
{
    if (m_cacheFolder.isEmpty())
        return QImage();
    QFile file(cacheFile(size));
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray content = file.readAll();
    QImage image(size, Format);
    if (image.isNull() || content.size() != HeaderSize + image.sizeInBytes() || !content.startsWith(Magic))
        return QImage();
    const auto number = [&content](int at) { return qFromLittleEndian<qint32>(content.constData() + at); };
    if (number(8) != size.width() || number(12) != size.height() || number(16) != image.bytesPerLine())
        return QImage();
    std::memcpy(image.bits(), content.constData() + HeaderSize, size_t(image.sizeInBytes()));
    return image;
}

QImage BackgroundPicture::draw(const QSize &size) const
{
    QImage image(size, Format);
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
    for (const QString &old : folder.entryList({QStringLiteral("background-*.raw")}, QDir::Files))
        folder.remove(old);
    QByteArray header = Magic;
    header.resize(HeaderSize);
    qToLittleEndian<qint32>(m_image.width(), header.data() + 8);
    qToLittleEndian<qint32>(m_image.height(), header.data() + 12);
    qToLittleEndian<qint32>(qint32(m_image.bytesPerLine()), header.data() + 16);
    QSaveFile file(cacheFile(m_image.size()));
    if (file.open(QIODevice::WriteOnly) && file.write(header) == header.size() &&
        file.write(reinterpret_cast<const char *>(m_image.constBits()), m_image.sizeInBytes()) == m_image.sizeInBytes())
        file.commit();
    m_drawn = false;
}
