#include "PictureDrawings.h"
#include "PictureIcon.h"
#include "TestRegistry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Add = QStringLiteral(":/icons/buttons/add.svg");
const QString Save = QStringLiteral(":/icons/buttons/save.svg");
const QSize Size{24, 24};

QImage image(const QPixmap &pixmap)
{
    return pixmap.toImage();
}

// Two pictures in two modes drawn into `folder` and kept there.
void keepDrawings(const QString &folder)
{
    PictureDrawings drawings(folder);
    drawings.drawing(Add, Size);
    drawings.drawing(Add, Size, QIcon::Disabled);
    drawings.drawing(Save, Size);
    drawings.keep();
}

} // namespace

// The icons' drawings are made once per picture, size and mode, and read back at the next start; what lies in the
// cache folder is never shown unless it is a drawing of exactly that picture.
class PictureDrawingsTest : public QObject
{
    Q_OBJECT

private slots:
    void keptDrawingsAreReadBackAsDrawn()
    {
        QTemporaryDir folder;
        keepDrawings(folder.path());
        PictureDrawings fresh, read(folder.path());
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
            QCOMPARE(image(read.drawing(Add, Size, mode)), image(fresh.drawing(Add, Size, mode)));
        QCOMPARE(image(read.drawing(Save, Size)), image(fresh.drawing(Save, Size)));
        // All three were read, none drawn: nothing to keep again.
        QVERIFY(!read.hasNewDrawings());
        // Another size is drawn.
        QCOMPARE(image(read.drawing(Add, QSize(16, 16))), image(fresh.drawing(Add, QSize(16, 16))));
        QVERIFY(read.hasNewDrawings());
    }

    void aDamagedOrForeignCacheIsDrawnAnew_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("cut off") << "cut";
        QTest::newRow("another header") << "magic";
        QTest::newRow("empty") << "empty";
        QTest::newRow("another picture under the name") << "picture";
        QTest::newRow("a folder in its place") << "folder";
    }
    void aDamagedOrForeignCacheIsDrawnAnew()
    {
        QFETCH(QString, damage);
        QTemporaryDir folder;
        keepDrawings(folder.path());
        const QString file = QDir(folder.path()).filePath(QStringLiteral("pictures.raw"));
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QByteArray content = kept.readAll();
        kept.close();
        if (damage == QLatin1String("cut")) {
            // Within the first of the three drawings, whichever is written first.
            content.truncate(content.size() / 4);
        } else if (damage == QLatin1String("magic")) {
            content[3] = 'X';
        } else if (damage == QLatin1String("empty")) {
            content.clear();
        } else if (damage == QLatin1String("picture")) {
            // Every drawing names the content of the picture it was drawn of: here, of another picture.
            QFile add(Add);
            QVERIFY(add.open(QIODevice::ReadOnly));
            const QByteArray key = QCryptographicHash::hash(add.readAll(), QCryptographicHash::Sha1).toHex();
            QVERIFY(content.contains(key));
            content.replace(key, QByteArray(key.size(), 'f'));
        }
        QVERIFY(QFile::remove(file));
        if (damage == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(file));
        } else {
            QVERIFY(kept.open(QIODevice::WriteOnly));
            kept.write(content);
            kept.close();
        }

        PictureDrawings fresh, read(folder.path());
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
            QCOMPARE(image(read.drawing(Add, Size, mode)), image(fresh.drawing(Add, Size, mode)));
        QVERIFY(read.hasNewDrawings());
        read.keep(); // a folder in the file's place is left as it is
    }

    // An icon of a picture gives the drawing at the size asked for, disabled as the style shows it.
    void anIconShowsTheDrawing()
    {
        const QIcon icon = PictureIcon::fromFile(Add);
        PictureDrawings fresh;
        QCOMPARE(icon.actualSize(Size), Size);
        QCOMPARE(image(icon.pixmap(Size)), image(fresh.drawing(Add, Size)));
        QCOMPARE(image(icon.pixmap(Size, QIcon::Disabled)), image(fresh.drawing(Add, Size, QIcon::Disabled)));
        QVERIFY(image(icon.pixmap(Size)) != image(icon.pixmap(Size, QIcon::Disabled)));
    }
};

VEK_TEST_CLASS(PictureDrawingsTest)
#include "PictureDrawingsTest.moc"
