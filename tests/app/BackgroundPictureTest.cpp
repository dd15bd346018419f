#include "BackgroundPicture.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QSize Size{640, 400};
const QString Picture = QStringLiteral(":/background.svg");

// The one picture a folder keeps.
QString keptFile(const QString &folder)
{
    const QStringList files = QDir(folder).entryList({QStringLiteral("background-*")}, QDir::Files);
    return files.size() == 1 ? QDir(folder).filePath(files.first()) : QString();
}

// The picture drawn without any cache.
QImage drawn(const QString &svgFile = Picture)
{
    return BackgroundPicture(svgFile, QString()).at(Size);
}

} // namespace

// The background picture is drawn once per size and read back at the next start, and what lies in the cache
// folder is never shown unless it is exactly that picture at that size.
class BackgroundPictureTest : public QObject
{
    Q_OBJECT

private slots:
    void aKeptPictureIsReadBackAsDrawn()
    {
        QTemporaryDir folder;
        const QImage first = [&] {
            BackgroundPicture picture(Picture, folder.path());
            const QImage image = picture.at(Size);
            picture.keep();
            return image;
        }();
        QCOMPARE(first, drawn());
        const QString kept = keptFile(folder.path());
        QVERIFY(!kept.isEmpty());
        const QDateTime written = QFileInfo(kept).lastModified();

        BackgroundPicture again(Picture, folder.path());
        const QImage read = again.at(Size);
        QCOMPARE(read, first);
        again.keep(); // read, not drawn: nothing to write
        QCOMPARE(QFileInfo(kept).lastModified(), written);
        QCOMPARE(keptFile(folder.path()), kept);

        // Another size is drawn and, once kept, takes the place of the first.
        const QImage larger = again.at(Size * 2);
        QCOMPARE(larger.size(), Size * 2);
        again.keep();
        QVERIFY(keptFile(folder.path()).contains(QStringLiteral("1280x800")));
        // The picture read from the file that keeping the larger one removed is still shown as it was.
        QCOMPARE(read, first);
    }

    void aDamagedOrForeignCacheIsDrawnAnew_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("cut off") << "cut";
        QTest::newRow("longer") << "longer";
        QTest::newRow("another header") << "magic";
        QTest::newRow("another size in the header") << "size";
        QTest::newRow("empty") << "empty";
        QTest::newRow("another picture") << "picture";
    }
    void aDamagedOrForeignCacheIsDrawnAnew()
    {
        QFETCH(QString, damage);
        QTemporaryDir folder;
        {
            BackgroundPicture picture(Picture, folder.path());
            picture.at(Size);
            picture.keep();
        }
        const QString kept = keptFile(folder.path());
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray content = file.readAll();
        // Black pixels, so that a damaged file taken as the picture shows.
        content.fill('\0', content.size());
        content.replace(0, 8, "VEKBG01\n");
        const auto put = [&content](int at, qint32 value) { qToLittleEndian<qint32>(value, content.data() + at); };
        put(8, Size.width());
        put(12, Size.height());
        put(16, Size.width() * 4);
        if (damage == QLatin1String("cut"))
            content.chop(1);
        else if (damage == QLatin1String("longer"))
            content.append('\0');
        else if (damage == QLatin1String("magic"))
            content[6] = '2';
        else if (damage == QLatin1String("size"))
            put(12, Size.height() - 1);
        else if (damage == QLatin1String("empty"))
            content.clear();
        QVERIFY(file.resize(0) && file.seek(0) && file.write(content) == content.size());
        file.close();

        QString svgFile = Picture;
        QTemporaryDir other;
        if (damage == QLatin1String("picture")) {
            // The same picture with one colour changed: the kept file is of the old one.
            QFile original(Picture);
            QVERIFY(original.open(QIODevice::ReadOnly));
            QByteArray svg = original.readAll();
            svg.replace("</svg>", "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>");
            svgFile = other.filePath(QStringLiteral("changed.svg"));
            QFile changed(svgFile);
            QVERIFY(changed.open(QIODevice::WriteOnly) && changed.write(svg) == svg.size());
        }
        QCOMPARE(BackgroundPicture(svgFile, folder.path()).at(Size), drawn(svgFile));
    }

    void aCacheFolderThatCannotBeWrittenOnlyCostsTheDrawing()
    {
        QTemporaryDir folder;
        QFile blocker(folder.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        BackgroundPicture picture(Picture, folder.filePath(QStringLiteral("file/cache")));
        QCOMPARE(picture.at(Size), drawn());
        picture.keep();
        QCOMPARE(BackgroundPicture(Picture, folder.filePath(QStringLiteral("file/cache"))).at(Size), drawn());
    }
};

VEK_TEST_CLASS(BackgroundPictureTest)
#include "BackgroundPictureTest.moc"
