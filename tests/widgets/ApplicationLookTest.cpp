/*
 * Checks how ApplicationLook::fitOnOneLine treats a word-wrapping label whose width is a set
 * fraction of its text's width. With enough room the label is left alone. When it is slightly
 * short, the font is narrowed instead of wrapping. When it is far too short, wrapping stays on. A
 * second call after the text gets shorter must undo any change.
 */
#include "ApplicationLook.h"
#include "TestRegistry.h"

#include <QLabel>
#include <QtTest>

class ApplicationLookTest : public QObject
{
    Q_OBJECT

private slots:
    void labelTextStaysOnOneLine_data()
    {
        QTest::addColumn<double>("room"); // the label's width, as a part of the text's width in the window's font
        QTest::addColumn<bool>("condensed");
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("room enough") << 1.0 << false << false;
        // At 93 percent of the text width, a condensed font closes the gap, so wrapping is
        // switched off.
        QTest::newRow("a little short") << 0.93 << true << false;
        // At 60 percent no narrowing is used, and the wrapped text must still fit the label's
        // 40-pixel height.
        QTest::newRow("far too short") << 0.6 << false << true;
    }
    void labelTextStaysOnOneLine()
    {
        QFETCH(double, room);
        QFETCH(bool, condensed);
        QFETCH(bool, wrapped);
        QWidget window;
        auto *label = new QLabel(QStringLiteral("Naam organisatie"), &window);
        const int width = window.fontMetrics().horizontalAdvance(label->text());
        // int() rounds down, so a 120-pixel text at 0.93 gets a 111-pixel label.
        label->setGeometry(0, 0, int(width * room), 40);
        label->setWordWrap(true);

        ApplicationLook::fitOnOneLine(label);
        QCOMPARE(label->wordWrap(), wrapped);
        // A stretch of 0 and Unstretched both mean normal width, so any other value counts as
        // condensed.
        QCOMPARE(label->font().stretch() != 0 && label->font().stretch() != QFont::Unstretched, condensed);
        if (!wrapped)
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
        else
            QVERIFY(label->heightForWidth(label->width()) <= label->height());

        // A translation that fits again is shown in the window's font.
        label->setText(QStringLiteral("Naam"));
        ApplicationLook::fitOnOneLine(label);
        // Comparing with the parent window's font checks that the label's own stretch is cleared,
        // not merely reduced.
        QCOMPARE(label->font(), window.font());
        QVERIFY(!label->wordWrap());
    }
};

VEK_TEST_CLASS(ApplicationLookTest)
#include "ApplicationLookTest.moc"
