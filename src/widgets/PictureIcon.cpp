/*
 * Wraps a picture path in a QIcon engine that asks the shared PictureDrawings for every pixmap, so
 * all icons of one picture share one drawing per size and mode.
 */
#include "PictureIcon.h"

#include "PictureDrawings.h"

#include <QIconEngine>
#include <QPainter>

namespace {

class PictureIconEngine : public QIconEngine
{
public:
    explicit PictureIconEngine(QString path) : m_path(std::move(path)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The pixmap is drawn at device pixels and then given the ratio: a 16x16 rect on a 2x
        // screen gets a 32x32 drawing shown at 16x16.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawing = pixmap(rect.size() * ratio, mode, state);
        drawing.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, drawing);
    }

    // The icon's state is ignored; on and off show the same drawing.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        return PictureDrawings::shared().drawing(m_path, size, mode);
    }

    // Any size can be drawn, so the size asked for is the size given.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine *clone() const override { return new PictureIconEngine(m_path); }
    QString key() const override { return QStringLiteral("PictureIconEngine"); }
    QString iconName() override { return m_path; }

private:
    QString m_path;
};

} // namespace

namespace PictureIcon {

QIcon fromFile(const QString &path)
{
    return QIcon(new PictureIconEngine(path));
}

QIcon button(const QString &name)
{
    return fromFile(QStringLiteral(":/icons/buttons/%1.svg").arg(name));
}

} // namespace PictureIcon
