#include "BackgroundMdiArea.h"

#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>

BackgroundMdiArea::BackgroundMdiArea(QWidget *parent) : QMdiArea(parent), m_picture(QStringLiteral(":/background.svg"))
{
}

void BackgroundMdiArea::resizeEvent(QResizeEvent *event)
{
    QMdiArea::resizeEvent(event);
    const QSize size = viewport()->size();
    if (size.isEmpty())
        return;
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    m_picture.render(&painter, QRectF(QPointF(0, 0), size));
    painter.end();
    setBackground(picture);
}
