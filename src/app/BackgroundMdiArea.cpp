#include "BackgroundMdiArea.h"

#include <QPixmap>
#include <QResizeEvent>

BackgroundMdiArea::BackgroundMdiArea(QWidget *parent, const QString &cacheFolder)
    : QMdiArea(parent), m_picture(QStringLiteral(":/background.svg"), cacheFolder)
{
}

BackgroundMdiArea::~BackgroundMdiArea()
{
    // The size the window had last is the likeliest size of the next start.
    m_picture.keep();
}

void BackgroundMdiArea::resizeEvent(QResizeEvent *event)
{
    QMdiArea::resizeEvent(event);
    const QImage picture = m_picture.at(viewport()->size());
    if (!picture.isNull())
        setBackground(QPixmap::fromImage(picture));
}
