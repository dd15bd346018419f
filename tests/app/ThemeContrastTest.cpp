#include "DataGrid.h"
#include "ProgramWindows.h"
#include "RunningProgram.h"
#include "Screenshots.h"
#include "TFormMain.h"
#include "TestRegistry.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <cmath>

namespace {

constexpr double MinimumContrast = 4.5;

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double luminance(const QColor &colour)
{
    const auto channel = [](double value) {
        value /= 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

QPalette darkPalette()
{
    QPalette dark;
    const auto set = [&dark](QPalette::ColorRole role, const QColor &colour) { dark.setColor(role, colour); };
    set(QPalette::Window, QColor(53, 53, 53));
    set(QPalette::WindowText, Qt::white);
    set(QPalette::Base, QColor(42, 42, 42));
    set(QPalette::AlternateBase, QColor(66, 66, 66));
    set(QPalette::Text, Qt::white);
    set(QPalette::Button, QColor(53, 53, 53));
    set(QPalette::ButtonText, Qt::white);
    set(QPalette::Highlight, QColor(42, 130, 218));
    set(QPalette::HighlightedText, Qt::white);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    return dark;
}

// The text and background colours a person sees on each control of `window` that shows text, where they read
// below the minimum: "class name: text on background (ratio)".
QStringList unreadable(QWidget *window)
{
    QStringList found;
    const auto check = [&found](QWidget *widget, QPalette::ColorRole text, QPalette::ColorRole background) {
        const QPalette::ColorGroup group = widget->isEnabled() ? QPalette::Active : QPalette::Disabled;
        const QColor fore = widget->palette().color(group, text);
        const QColor back = widget->palette().color(group, background);
        const double ratio = contrast(fore, back);
        if (ratio < MinimumContrast)
            found << QStringLiteral("%1 %2: %3 on %4 (%5:1)")
                         .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), fore.name(),
                              back.name())
                         .arg(ratio, 0, 'f', 1);
    };
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window))
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget); label && !label->text().isEmpty()) {
            check(widget, QPalette::WindowText, QPalette::Window);
        } else if (qobject_cast<QCheckBox *>(widget) || qobject_cast<QRadioButton *>(widget)) {
            check(widget, QPalette::WindowText, QPalette::Window);
        } else if (qobject_cast<QPushButton *>(widget)) {
            check(widget, QPalette::ButtonText, QPalette::Button);
        } else if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget) ||
                   qobject_cast<QAbstractSpinBox *>(widget)) {
            check(widget, QPalette::Text, QPalette::Base);
        } else if (qobject_cast<QAbstractItemView *>(widget)) {
            check(widget, QPalette::Text, QPalette::Base);
            check(widget, QPalette::HighlightedText, QPalette::Highlight);
        }
    }
    return found;
}

} // namespace

// Every window keeps its white and light-yellow look in a light and in a dark desktop theme, with text colours
// that read on it.
class ThemeContrastTest : public QObject
{
    Q_OBJECT

private slots:
    void everyTextReadsInEveryTheme_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light theme") << false;
        QTest::newRow("dark theme") << true;
    }
    void everyTextReadsInEveryTheme()
    {
        QFETCH(bool, dark);
        const QPalette desktop = QApplication::palette();
        if (dark)
            QApplication::setPalette(darkPalette());
        const auto restore = qScopeGuard([&desktop] { QApplication::setPalette(desktop); });
        DatabaseOptions demo;
        demo.demo = true;
        RunningProgram program(demo);
        program.start();
        QVERIFY(program.login(QStringLiteral("beheerder"), QStringLiteral("welkom")));
        QStringList found;
        for (const ProgramWindow &w : programWindows) {
            program.main().action(QString::fromLatin1(w.action))->trigger();
            QWidget *window = program.child(QString::fromLatin1(w.kind));
            QVERIFY2(window, w.kind);
            for (const QString &control : unreadable(window))
                found << QString::fromLatin1(w.kind) + QStringLiteral(": ") + control;
        }

        // While an entry is added, the locked list shows every row alike, its current row too.
        QWidget *hours = program.child(QStringLiteral("TFormUrenregistratie"));
        QTest::mouseClick(hours->findChild<QPushButton *>(QStringLiteral("BtnToevoegen1")), Qt::LeftButton);
        auto *list = hours->findChild<DataGrid *>(QStringLiteral("DBGrid1"));
        QVERIFY(!list->isEnabled());
        QCOMPARE(list->palette().color(QPalette::Disabled, QPalette::HighlightedText),
                 list->palette().color(QPalette::Disabled, QPalette::Text));
        QCOMPARE(list->palette().color(QPalette::Disabled, QPalette::Highlight),
                 list->palette().color(QPalette::Disabled, QPalette::Base));
        for (const QString &control : unreadable(hours))
            found << QStringLiteral("TFormUrenregistratie, adding: ") + control;
        for (const ProgramWindow &w : programWindows)
            if (QWidget *window = program.child(QString::fromLatin1(w.kind)); window && window != hours)
                window->parentWidget()->close();
        hours->parentWidget()->move(0, 0);
        Screenshots::save(&program.main(), dark ? QStringLiteral("hours-dark") : QStringLiteral("hours-light"));

        for (const QString &control : std::as_const(found))
            qWarning("unreadable: %s", qPrintable(control));
        QVERIFY(found.isEmpty());
    }
};

VEK_TEST_CLASS(ThemeContrastTest)
#include "ThemeContrastTest.moc"
