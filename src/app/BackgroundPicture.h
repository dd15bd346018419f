#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The main window's background picture at the size of its client area. Drawing the SVG at a window's size takes
// longer than the rest of the main window's first paint, so each size is drawn once: the picture last drawn is
// kept in memory for the next paint, and written by keep() into the user's cache folder, from which the next
// start of the program reads it instead of drawing it again. A file there is only taken for exactly the same
// picture and size; anything else in it (damaged, cut off, of an older picture) is drawn anew.
class BackgroundPicture
{
public:
    // `svgFile`: the picture (a resource); `cacheFolder`: where it is kept across starts, none when empty.
    BackgroundPicture(const QString &svgFile, const QString &cacheFolder);

    // The picture stretched over `size`, on white.
    QImage at(const QSize &size);
    // Writes the picture last drawn into the cache folder in place of what was kept there; nothing when it was
    // read from there or the folder cannot be written.
    void keep();

private:
    QString cacheFile(const QSize &size) const;
    QImage read(const QSize &size) const;
    QImage draw(const QSize &size) const;

    QString m_cacheFolder;
    QByteArray m_svg;
    QByteArray m_key; // names the picture's content in the cache's file names
    QImage m_image;
    bool m_drawn = false;
};
