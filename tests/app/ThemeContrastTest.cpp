/*
 * Checks that every program window's text stays readable against its background, first under the
 * desktop's own palette and then under a dark palette set for the whole application. `unreadable`
 * walks a window's visible controls, picks the text and background palette roles that fit each
 * control's class, and reports every pair whose contrast ratio is below the minimum. The test sets
 * the palette, seeds two weeks of hour entries and fixes the clock, all before the program starts,
 * so that the windows are built under those conditions. It then collects findings from every
 * window, from the hour window while an entry is added, and from the hour window's bars in each
 * state. Only at the end does it print them all and fail if there are any.
 */
#include "Clock.h"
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
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>
#include <cmath>

namespace {

// A pair whose ratio falls below this is reported; ratios run from 1 for identical colours to 21
// for black on white.
constexpr double MinimumContrast = 4.5;

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double luminance(const QColor &colour)
{
    // Brings a 0–255 channel to 0–1 and undoes its gamma: values up to about 10 of 255 are scaled
    // linearly, higher ones through the power curve, so 255 gives exactly 1.
    const auto channel = [](double value) {
        value /= 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white has luminance 1 and black 0; grey 53 works out to about
    // 0.036.
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    // The argument order does not matter and the ratio is never below 1; white on grey 53 gives (1
    // + 0.05) / (0.036 + 0.05), about 12.3.
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// Starts from a default palette and overrides only the roles listed, in every colour group unless
// one is named.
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
    // Disabled text is grey 127, which reads at only about 3.1:1 on the dark Window colour, so a
    // disabled control left on these colours is reported.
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
        // A disabled control is judged in the colours it is actually drawn in; an enabled one is
        // judged in the active group, and the inactive group is not checked.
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
    // findChildren searches recursively, so controls nested in panels and tabs are included as
    // well.
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // Visibility is taken relative to the window, so controls hidden on their own or inside a
        // hidden parent are skipped.
        if (!widget->isVisibleTo(window))
            continue;
        // A label with no text, such as one showing only a picture, has nothing to read and is
        // skipped.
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
            // Item views are checked twice: ordinary rows, and the selected row in its highlight
            // colours.
            check(widget, QPalette::Text, QPalette::Base);
            check(widget, QPalette::HighlightedText, QPalette::Highlight);
        } else if (auto *bar = qobject_cast<QProgressBar *>(widget); bar && bar->isTextVisible()) {
            // A bar's text may lie partly on its empty part and partly on its filled part.
            check(widget, QPalette::Text, QPalette::Base);
            check(widget, QPalette::HighlightedText, QPalette::Highlight);
        }
    }
    return found;
}

// Entries of the application manager that bring the hour window's bars into every state: in the week of Monday
// 4 March 2024 a day short of eight hours, a short day with overlapping entries, a full day and a full day with
// overlapping entries (the week short of forty hours); in the next week five full days (the week full).
void fillTwoWeeks(TestDatabase &db)
{
    // Entries are made for the beheerder user against the first customer, the first project and
    // the first activity marked Act_meetellen = 1.
    const QString user =
        db.value(QStringLiteral("select Gebr_seqnr from gebruikers where Gebr_naam = 'beheerder'")).toString();
    const QString keys = QStringLiteral("%1, %2, %3")
                             .arg(db.value(QStringLiteral("select min(Klnt_seqnr) from klanten")).toString(),
                                  db.value(QStringLiteral("select min(Proj_seqnr) from projecten")).toString(),
                                  db.value(QStringLiteral("select min(Act_seqnr) from activiteiten "
                                                          "where Act_meetellen = 1"))
                                      .toString());
    // %5 is filled with the three keys, separated by commas, so that one placeholder covers three
    // columns; the day is stored twice, once as dd-MM-yyyy and once as yyyyMMdd.
    const auto add = [&](const QDate &day, const char *from, const char *to) {
        QVERIFY(db.exec(QStringLiteral("insert into urenregistratie (Uren_fk_gebruiker, Uren_datum, Uren_tijd_van, "
                                       "Uren_tijd_tot, Uren_fk_klant, Uren_fk_project, Uren_fk_activiteit, "
                                       "Uren_datum_mysql) values (%1, '%2', '%3', '%4', %5, '%6')")
                            .arg(user, day.toString(QStringLiteral("dd-MM-yyyy")), QLatin1String(from),
                                 QLatin1String(to), keys, day.toString(QStringLiteral("yyyyMMdd")))));
    };
    const QDate monday(2024, 3, 4);
    add(monday, "08:00", "12:00");
    // Tuesday's two entries share the hour from 09:00 to 10:00; Thursday's share the hour from
    // 15:00 to 16:00.
    add(monday.addDays(1), "08:00", "10:00");
    add(monday.addDays(1), "09:00", "11:00");
    add(monday.addDays(2), "08:00", "16:00");
    add(monday.addDays(3), "08:00", "16:00");
    add(monday.addDays(3), "15:00", "17:00");
    // Days 7 to 11 are Monday 11 to Friday 15 March, eight hours each.
    for (int day = 7; day < 12; ++day)
        add(monday.addDays(day), "08:00", "16:00");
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
        // The palette must be in place before the program starts, because windows take their
        // colours when they are created.
        if (dark)
            QApplication::setPalette(darkPalette());
        // The guards restore the desktop palette and the system clock even when a failed check
        // ends the test early.
        const auto restore = qScopeGuard([&desktop] { QApplication::setPalette(desktop); });
        DatabaseOptions demo;
        demo.demo = true;
        RunningProgram program(demo);
        fillTwoWeeks(program.db);
        // Wednesday 6 March lies in the seeded week, so the hour window opens on it.
        Clock::setFixed(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
        const auto realClock = qScopeGuard([] { Clock::useSystem(); });
        program.start();
        QVERIFY(program.login(QStringLiteral("beheerder"), QStringLiteral("welkom")));
        QStringList found;
        // Findings are collected rather than failed on at once, so a single run lists every
        // unreadable control in every window.
        for (const ProgramWindow &w : programWindows) {
            program.main().action(QString::fromLatin1(w.action))->trigger();
            QWidget *window = program.child(QString::fromLatin1(w.kind));
            QVERIFY2(window, w.kind);
            for (const QString &control : unreadable(window))
                found << QString::fromLatin1(w.kind) + QStringLiteral(": ") + control;
        }

        // While an entry is added, the locked list shows every row alike, its current row too.
        QWidget *hours = program.child(QStringLiteral("TFormUrenregistratie"));
        // Starting an entry locks the list; the checks that follow read its disabled colours.
        QTest::mouseClick(hours->findChild<QPushButton *>(QStringLiteral("BtnToevoegen1")), Qt::LeftButton);
        auto *list = hours->findChild<DataGrid *>(QStringLiteral("DBGrid1"));
        QVERIFY(!list->isEnabled());
        // The disabled highlight matches the ordinary rows, so the current row does not stand out
        // while the list is locked.
        QCOMPARE(list->palette().color(QPalette::Disabled, QPalette::HighlightedText),
                 list->palette().color(QPalette::Disabled, QPalette::Text));
        QCOMPARE(list->palette().color(QPalette::Disabled, QPalette::Highlight),
                 list->palette().color(QPalette::Disabled, QPalette::Base));
        for (const QString &control : unreadable(hours))
            found << QStringLiteral("TFormUrenregistratie, adding: ") + control;
        Screenshots::save(hours, dark ? QStringLiteral("hours-adding-dark") : QStringLiteral("hours-adding-light"));
        QTest::mouseClick(hours->findChild<QPushButton *>(QStringLiteral("BtnAnnuleren1")), Qt::LeftButton);

        // The bars in every state: short, full, with overlapping time; the week short, then full.
        const auto bar = [hours](const char *name) { return hours->findChild<QProgressBar *>(QLatin1String(name)); };
        // The bars fill once the entries have loaded; the wait on Gauge4 holds the checks below
        // until then.
        QTRY_COMPARE(bar("Gauge4")->value(), 100);
        QVERIFY(bar("Gauge2")->text().contains(QStringLiteral("overlap")));
        QVERIFY(bar("Gauge4")->text().contains(QStringLiteral("overlap")));
        QCOMPARE(bar("Gauge1")->value(), 50);
        // 65 is 26 of 40 hours: the entries summed with their overlaps counted, 4 + 4 + 8 + 10.
        QCOMPARE(bar("WeekGauge")->value(), 65);
        for (const QString &control : unreadable(hours))
            found << QStringLiteral("TFormUrenregistratie, week of 04-03-2024: ") + control;
        // After this click the week bar reads 100, which is the seeded week of five full days.
        QTest::mouseClick(hours->findChild<QToolButton *>(QStringLiteral("SpeedButton5")), Qt::LeftButton);
        QTRY_COMPARE(bar("WeekGauge")->value(), 100);
        for (const QString &control : unreadable(hours))
            found << QStringLiteral("TFormUrenregistratie, week of 11-03-2024: ") + control;
        QTest::mouseClick(hours->findChild<QToolButton *>(QStringLiteral("SpeedButton4")), Qt::LeftButton);
        // The click goes back to the first week, where Gauge2 again reads 50.
        QTRY_COMPARE(bar("Gauge2")->value(), 50);
        // The other windows are closed through their parent frames so that the screenshot shows
        // only the hour window, placed in the corner.
        for (const ProgramWindow &w : programWindows)
            if (QWidget *window = program.child(QString::fromLatin1(w.kind)); window && window != hours)
                window->parentWidget()->close();
        hours->parentWidget()->move(0, 0);
        Screenshots::save(&program.main(), dark ? QStringLiteral("hours-dark") : QStringLiteral("hours-light"));

        // Every finding is written to the log before the single check, so a failing run names all
        // of them.
        for (const QString &control : std::as_const(found))
            qWarning("unreadable: %s", qPrintable(control));
        QVERIFY(found.isEmpty());
    }
};

VEK_TEST_CLASS(ThemeContrastTest)
#include "ThemeContrastTest.moc"
