/*
 * Writes PNG pictures of widgets into the folder named by VEK_SCREENSHOTS, creating it when
 * needed, and supplies the language rows for data-driven tests. With the variable unset or empty,
 * no file is written.
 */
#include "Screenshots.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <QtTest>

namespace Screenshots {

void save(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("VEK_SCREENSHOTS");
    if (folder.isEmpty() || !widget)
        return;
    QDir().mkpath(folder);
    widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void saveWithBox(QWidget *window, QWidget *box, const QString &name, std::optional<QPoint> place)
{
    if (!window || !box)
        return;
    QPixmap picture = window->grab();
    const QPixmap boxPicture = box->grab();
    QPainter painter(&picture);
    // Without a place, the box is centred: an 800×600 window and a 300×100 box put its top left
    // corner at (250, 250).
    painter.drawPixmap(place.value_or(QPoint((picture.width() - boxPicture.width()) / 2,
                                             (picture.height() - boxPicture.height()) / 2)),
                       boxPicture);
    painter.end();
    const QString folder = qEnvironmentVariable("VEK_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace Screenshots

void Screenshots::languageRows()
{
    QTest::addColumn<int>("language");
    QTest::newRow("nl") << 1;
    QTest::newRow("en") << 2;
    QTest::newRow("de") << 3;
}
