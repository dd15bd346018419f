#include "ShapedLines.h"
#include "TestRegistry.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QTextLayout>
#include <QtTest>

namespace {

int glyphCount(const QList<QGlyphRun> &runs)
{
    int count = 0;
    for (const QGlyphRun &run : runs)
        count += int(run.glyphIndexes().size());
    return count;
}

// The glyphs of `text` as QPainter::drawText lays out one line.
int plainGlyphCount(const QString &text, const QFont &font, QPaintDevice *device)
{
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return glyphCount(layout.glyphRuns());
}

} // namespace

// A report's line is placed by its width, so the width must be the font's advance of the text, as text drawn
// by QPainter would be placed, and the shaped line must hold every glyph of it.
class ShapedLinesTest : public QObject
{
    Q_OBJECT

private slots:
    void aLineIsAsWideAsTheFontsAdvance_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("Gemeente Utrecht");
        QTest::newRow("trailing spaces") << QStringLiteral("08:00  ");
        QTest::newRow("leading spaces") << QStringLiteral("   Totaal");
        QTest::newRow("only spaces") << QStringLiteral("   ");
        QTest::newRow("accents") << QStringLiteral("Café Überweg ñ");
        QTest::newRow("right to left") << QStringLiteral("שלום עולם ");
        QTest::newRow("mixed directions") << QStringLiteral("Klant אבג 12");
        QTest::newRow("emoji") << QStringLiteral("klaar \U0001F600 ✓");
        QTest::newRow("tab") << QStringLiteral("a\tb");
    }

    void aLineIsAsWideAsTheFontsAdvance()
    {
        QFETCH(QString, text);
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        QPdfWriter writer(&file);
        writer.setResolution(300);
        const QFont font(QStringLiteral("Arial"), 9);
        ShapedLines lines(&writer);
        const ShapedLines::Line &line = lines.line(font, text);
        QCOMPARE(line.width, QFontMetricsF(font, &writer).horizontalAdvance(text));
        QCOMPARE(glyphCount(line.runs), plainGlyphCount(text, font, &writer));
    }
};

VEK_TEST_CLASS(ShapedLinesTest)
#include "ShapedLinesTest.moc"
