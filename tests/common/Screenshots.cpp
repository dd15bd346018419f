#include "Screenshots.h"

#include <QDir>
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

} // namespace Screenshots

void Screenshots::languageRows()
{
    QTest::addColumn<int>("language");
    QTest::newRow("nl") << 1;
    QTest::newRow("en") << 2;
    QTest::newRow("de") << 3;
}
