#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The drawings of the program's SVG pictures at the sizes they are shown. Each picture is drawn once per size
// and kept in memory; given a cache folder, the drawings are also kept there by keep() and read back by the next
// start of the program, which then draws no picture it drew before. A kept drawing is only taken for exactly the
// same picture (its content, not only its name) and size; a damaged or foreign cache file is ignored.
class PictureDrawings
{
public:
    // `cacheFolder`: where drawings are kept across starts; none when empty.
    explicit PictureDrawings(QString cacheFolder = QString());

    // The drawings every icon of the program uses; the program gives it its cache folder at the start.
    static PictureDrawings &shared();
    void setCacheFolder(const QString &cacheFolder);

    // The picture at `path` drawn at `size` in `mode` (a disabled one as the style shows it).
    QPixmap drawing(const QString &path, const QSize &size, QIcon::Mode mode = QIcon::Normal);

    // Writes every drawing into the cache folder when any was drawn since it was read.
    void keep();
    bool hasNewDrawings() const { return m_newDrawings; }

private:
    struct Kept
    {
        QByteArray content; // names the picture's content (and, for another mode than the normal one, the style)
        QPixmap pixmap;
    };

    QString cacheFile() const;
    void readKept();
    QByteArray contentKey(const QString &path);
    static QString keyOf(const QString &path, const QSize &size, QIcon::Mode mode);

    QString m_cacheFolder;
    bool m_read = false;
    bool m_newDrawings = false;
    QHash<QString, Kept> m_drawings;          // by keyOf(path, size, mode)
    QHash<QString, QByteArray> m_contentKeys; // by path
};
