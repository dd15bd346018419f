/*
 * Draws SVG pictures into premultiplied ARGB pixmaps and keeps them in a hash keyed by path, size
 * and mode. Each drawing is stored beside a content name built from a SHA-1 of the picture's
 * bytes. drawing() reads the cache file once per folder before its first lookup and reuses a
 * drawing whose content name still matches; otherwise it draws the picture anew, deriving other
 * modes from the normal drawing through the style. keep() writes each drawing whose content name
 * still starts with its picture's current hash into one file, through QSaveFile.
 */
#include "PictureDrawings.h"

#include "KeptImage.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QtEndian>

namespace {

// The file: this line, then for every drawing its picture's name, what it was drawn of and its mode, each behind its
// length, and the kept image.
const QByteArray Magic = QByteArrayLiteral("VEKPI01\n");
// Drawings are written in this format and read back in it, so the bytes per line in a kept header
// match the layout QImage gives.
constexpr QImage::Format Format = QImage::Format_ARGB32_Premultiplied;
const QString FileName = QStringLiteral("pictures.raw");

// Writes a text as its size, a little-endian 32-bit number, followed by its bytes; takeText reads
// the same layout.
void appendText(QByteArray &out, const QByteArray &text)
{
    char length[4];
    qToLittleEndian<qint32>(qint32(text.size()), length);
    out.append(length, 4);
    out.append(text);
}

// Reads one such text from the front of `in` and moves past it. It returns none, leaving `in`
// untouched, when fewer than four bytes remain or the length is negative or longer than what
// follows.
std::optional<QByteArray> takeText(QByteArrayView &in)
{
    if (in.size() < 4)
        return std::nullopt;
    const qint32 length = qFromLittleEndian<qint32>(in.data());
    if (length < 0 || length > in.size() - 4)
        return std::nullopt;
    QByteArray text = in.sliced(4, length).toByteArray();
    in = in.sliced(4 + length);
    return text;
}

// An SVG the renderer cannot read still gives a pixmap of the full size, fully transparent.
QPixmap draw(const QString &path, const QSize &size)
{
    QImage image(size, Format);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    if (renderer.isValid()) {
        // The picture keeps its proportions, centred in the size asked for.
        QSizeF drawn = renderer.defaultSize().isEmpty() ? QSizeF(size) : QSizeF(renderer.defaultSize());
        // For example, a 100x50 picture asked for at 32x32 is drawn at 32x16, starting 8 pixels
        // down; a picture without a default size fills the whole size.
        drawn.scale(QSizeF(size), Qt::KeepAspectRatio);
        QPainter painter(&image);
        renderer.render(
            &painter, QRectF(QPointF((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2), drawn));
    }
    return QPixmap::fromImage(image);
}

} // namespace

PictureDrawings::PictureDrawings(QString cacheFolder) : m_cacheFolder(std::move(cacheFolder)) {}

PictureDrawings &PictureDrawings::shared()
{
    static PictureDrawings drawings;
    return drawings;
}

void PictureDrawings::setCacheFolder(const QString &cacheFolder)
{
    if (cacheFolder == m_cacheFolder)
        return;
    m_cacheFolder = cacheFolder;
    // The next drawing() reads the new folder's file; drawings already in memory stay, because
    // readKept never overwrites them.
    m_read = false;
}

QString PictureDrawings::keyOf(const QString &path, const QSize &size, QIcon::Mode mode)
{
    // For example, ":/a.svg" at 16x16 in Normal mode gives ":/a.svg|16x16|0". keep() takes the
    // path back as all but the last two bar-separated parts, so a path that holds bars survives.
    return QStringLiteral("%1|%2x%3|%4").arg(path).arg(size.width()).arg(size.height()).arg(int(mode));
}

QString PictureDrawings::cacheFile() const
{
    return QDir(m_cacheFolder).filePath(FileName);
}

// Each path's bytes are hashed once for this object's lifetime. A file that cannot be opened is
// hashed as empty content.
QByteArray PictureDrawings::contentKey(const QString &path)
{
    auto found = m_contentKeys.constFind(path);
    if (found == m_contentKeys.constEnd()) {
        QFile file(path);
        const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        found = m_contentKeys.insert(path, QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex());
    }
    return *found;
}

void PictureDrawings::readKept()
{
    // Set before any check, so a missing or foreign file is not tried again until the cache folder
    // changes.
    m_read = true;
    if (m_cacheFolder.isEmpty())
        return;
    QFile file(cacheFile());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.readAll();
    if (!content.startsWith(Magic))
        return;
    QByteArrayView rest = QByteArrayView(content).sliced(Magic.size());
    while (!rest.isEmpty()) {
        const auto path = takeText(rest);
        // Every entry is path, content name, mode, then the image; each piece is read only when
        // the one before it was read.
        const auto key = path ? takeText(rest) : std::nullopt;
        const auto mode = key ? takeText(rest) : std::nullopt;
        const QImage image = mode ? KeptImage::take(rest, Format) : QImage();
        if (image.isNull())
            return; // cut off or damaged: what was read before it stands, the rest is drawn anew
        // The key takes its size from the image itself, so it matches the key drawing() builds for
        // that size.
        const QString at = keyOf(QString::fromUtf8(*path), image.size(), QIcon::Mode(mode->toInt()));
        // A drawing already made in this run wins over a kept one with the same key.
        if (!m_drawings.contains(at))
            m_drawings.insert(at, Kept{*key, QPixmap::fromImage(image)});
    }
}

QPixmap PictureDrawings::drawing(const QString &path, const QSize &size, QIcon::Mode mode)
{
    // An empty size draws nothing and stores nothing.
    if (size.isEmpty())
        return QPixmap();
    if (!m_read)
        readKept();
    // Active is drawn as Normal and shares its entry, so hovering costs no second drawing.
    const bool normal = mode == QIcon::Normal || mode == QIcon::Active;
    const QString at = keyOf(path, size, normal ? QIcon::Normal : mode);
    // A disabled or selected drawing is made from the normal one by the style, so it names the style as well.
    const QByteArray content =
        normal ? contentKey(path)
               : contentKey(path) + '|' + QApplication::style()->name().toUtf8() + '|' + QByteArray::number(int(mode));
    const auto found = m_drawings.constFind(at);
    // A hit also needs a matching content name. A picture whose file changed since it was kept is
    // drawn again, and its entry is replaced.
    if (found != m_drawings.constEnd() && found->content == content)
        return found->pixmap;
    // Not drawn yet, or kept of another picture of that name.
    QPixmap drawn;
    if (normal) {
        drawn = draw(path, size);
    } else {
        QStyleOption option;
        option.palette = QApplication::palette();
        // The normal drawing comes through drawing() itself, so it is stored, and later kept, as
        // well.
        drawn = QApplication::style()->generatedIconPixmap(mode, drawing(path, size), &option);
    }
    m_drawings.insert(at, Kept{content, drawn});
    // Tells keep() that the file no longer holds everything in memory.
    m_newDrawings = true;
    return drawn;
}

void PictureDrawings::keep()
{
    // Nothing is written when nothing new was drawn, when there is no folder, or when the folder
    // cannot be made.
    if (!m_newDrawings || m_cacheFolder.isEmpty() || !QDir().mkpath(m_cacheFolder))
        return;
    QByteArray content = Magic;
    for (auto kept = m_drawings.constBegin(); kept != m_drawings.constEnd(); ++kept) {
        // Only drawings of the pictures as they are now: one kept of an older picture is left out.
        const QString path = kept.key().section(QLatin1Char('|'), 0, -3);
        // The check is a prefix test because another mode's content name is the hash followed by
        // the style and the mode.
        if (!kept->content.startsWith(contentKey(path)))
            continue;
        appendText(content, path.toUtf8());
        appendText(content, kept->content);
        appendText(content, kept.key().section(QLatin1Char('|'), -1).toUtf8());
        KeptImage::append(content, kept->pixmap.toImage().convertToFormat(Format));
    }
    QSaveFile file(cacheFile());
    // QSaveFile replaces the old file only on commit. A failed write leaves the previous cache in
    // place and the flag set, so a later keep() tries again.
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit())
        m_newDrawings = false;
}
