/*
 * Walks the accessibility tree of the program's windows. collectUnnamed and unnamedIn gather
 * focusable controls without a readable name, including drop-down lists opened for the walk. The
 * first test opens every window in programWindows in three languages and fails if any control was
 * gathered. The other tests drive switches and text fields through the accessibility interfaces,
 * expecting what a click or typing gives, and check the name a day bar is read out with.
 */
#include "MaintenanceWindow.h"
#include "ProgramWindows.h"
#include "ReportWindow.h"
#include "RunningProgram.h"
#include "TFormMain.h"
#include "TestRegistry.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Every control a screen reader can reach by focus in the accessibility tree under `root` that has no name,
// described by its role and object name.
void collectUnnamed(QAccessibleInterface *node, QStringList &unnamed)
{
    // A null or invalid interface ends this branch of the walk; no children below it are visited.
    if (!node || !node->isValid())
        return;
    const QAccessible::State state = node->state();
    // A name of only dots or other signs ("...") says nothing either.
    const QString name = node->text(QAccessible::Name);
    const bool saysSomething = std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); });
    // Only focusable, visible nodes count; the loop below still goes into every child, counted or
    // not.
    if (state.focusable && !state.invisible && !saysSomething) {
        QObject *object = node->object();
        // One line per control: class name, object name and role in hexadecimal, as in "QLineEdit
        // Edit1 (2a)" for an editable text; an interface without an object shows "?".
        unnamed << QStringLiteral("%1 %2 (%3)")
                       .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?"),
                            object ? object->objectName() : QString())
                       .arg(int(node->role()), 0, 16);
    }
    for (int i = 0; i < node->childCount(); ++i)
        collectUnnamed(node->child(i), unnamed);
}

QStringList unnamedIn(QWidget *window)
{
    QStringList unnamed;
    collectUnnamed(QAccessible::queryAccessibleInterface(window), unnamed);
    // The list a drop-down list opens is a window of its own, reached while it is open.
    for (QComboBox *combo : window->findChildren<QComboBox *>()) {
        // An empty box has no items to name, and a box hidden in the window or disabled is not one
        // a user reaches, so its popup is not opened.
        if (!combo->isVisibleTo(window) || !combo->isEnabled() || combo->count() == 0)
            continue;
        combo->showPopup();
        collectUnnamed(QAccessible::queryAccessibleInterface(combo->view()), unnamed);
        combo->hidePopup();
    }
    return unnamed;
}

} // namespace

// What a screen reader finds in each window: every control it can reach has a name, in the interface's
// language.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void everyFocusableControlHasAName_data()
    {
        // Each row is one full run of the walk with the configuration's Language set to the row's
        // number.
        QTest::addColumn<int>("language");
        QTest::newRow("Nederlands") << 1;
        QTest::newRow("English") << 2;
        QTest::newRow("Deutsch") << 3;
    }
    void everyFocusableControlHasAName()
    {
        QFETCH(int, language);
        RunningProgram program(demoDatabase());
        program.configuration.Language = language;
        program.start();
        QStringList unnamed;
        unnamed << unnamedIn(program.child(QStringLiteral("TFormAanmelden")));
        QVERIFY(program.login(QStringLiteral("beheerder"), QStringLiteral("welkom")));
        unnamed << unnamedIn(&program.main());
        // Unnamed controls from every window go into one list rather than failing at the first, so
        // one run reports them all.
        for (const ProgramWindow &w : programWindows) {
            program.main().action(QString::fromLatin1(w.action))->trigger();
            QWidget *window = program.child(QString::fromLatin1(w.kind));
            QVERIFY2(window, w.kind);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            // Prefixed with the window's kind, as in "TFormKlanten: QLineEdit Edit1 (2a)".
            for (const QString &control : unnamedIn(window))
                unnamed << QString::fromLatin1(w.kind) + QStringLiteral(": ") + control;
            // A report window also opens its preview through BtnPreview; when previewWindow()
            // gives none, only the report itself is walked.
            if (auto *report = qobject_cast<ReportWindow *>(window)) {
                QTest::mouseClick(report->findChild<QPushButton *>(QStringLiteral("BtnPreview")), Qt::LeftButton);
                if (QWidget *preview = report->previewWindow())
                    for (const QString &control : unnamedIn(preview))
                        unnamed << QString::fromLatin1(w.kind) + QStringLiteral(" preview: ") + control;
            }
        }
        // Every gathered control is printed before the check, so a failure shows the full list and
        // not only that it is non-empty.
        for (const QString &control : std::as_const(unnamed))
            qWarning("unnamed: %s", qPrintable(control));
        QVERIFY(unnamed.isEmpty());
    }

    // Check boxes and radio buttons switched by a screen reader act as a click does.
    void switchesWorkThroughTheAccessibilityInterface()
    {
        RunningProgram program(demoDatabase());
        program.start();
        QVERIFY(program.login(QStringLiteral("Anna de Vries"), QStringLiteral("anna")));
        // Switches a control as a screen reader does: it must offer the toggle action, which is
        // then run instead of a mouse click.
        const auto toggle = [](QWidget *control) {
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(control);
            QVERIFY(node && node->actionInterface());
            QVERIFY(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
            node->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        };

        // The project list follows the choice of all customers.
        program.main().action(QStringLiteral("UrenPerKlantProject"))->trigger();
        QWidget *report = program.child(QStringLiteral("TFormUrenPerKlantProject"));
        QVERIFY(report);
        auto *projects = report->findChild<QComboBox *>(QStringLiteral("ComboBox2"));
        // The project count before the radio button is switched; switching RadioButton2 must make
        // the list longer.
        const int oneCustomer = projects->count();
        toggle(report->findChild<QRadioButton *>(QStringLiteral("RadioButton2")));
        QVERIFY(projects->count() > oneCustomer);

        // A switched flag changes the row, as a click on it does.
        program.main().action(QStringLiteral("Projecten"))->trigger();
        auto *projectsWindow = qobject_cast<MaintenanceWindow *>(program.child(QStringLiteral("TFormProjecten")));
        QVERIFY(projectsWindow);
        // BtnWijzigen1 puts the row into editing first; the toggled flag must then leave the
        // window Modified with no message shown, the last message's text serving as the failure
        // text.
        QTest::mouseClick(projectsWindow->findChild<QPushButton *>(QStringLiteral("BtnWijzigen1")), Qt::LeftButton);
        toggle(projectsWindow->findChild<QCheckBox *>(QStringLiteral("CheckBox1")));
        QCOMPARE(projectsWindow->state(), MaintenanceWindow::State::Modified);
        QVERIFY2(program.messages.messages.isEmpty(), qPrintable(program.messages.lastText()));
    }

    // A field's text set through the accessibility interface, as a screen reader or a dictation tool sets it,
    // is a change like a typed one: the entry may then be saved.
    void textSetThroughTheAccessibilityInterfaceIsAChange_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("how");
        // Four ways to change the text, each on two fields: eight rows named like "remark,
        // insert".
        for (const char *how : {"value", "insert", "replace", "delete"}) {
            QTest::newRow(QByteArray("remark, ") + how) << "Rozuvadovazivad"
                                                        << "TFormUrenregistratie"
                                                        << "Edit7" << how;
            QTest::newRow(QByteArray("customer name, ") + how) << "Klanten"
                                                               << "TFormKlanten"
                                                               << "Edit1" << how;
        }
    }
    void textSetThroughTheAccessibilityInterfaceIsAChange()
    {
        QFETCH(QString, action);
        QFETCH(QString, kind);
        QFETCH(QString, field);
        QFETCH(QString, how);
        RunningProgram program(demoDatabase());
        program.start();
        QVERIFY(program.login(QStringLiteral("Anna de Vries"), QStringLiteral("anna")));
        program.main().action(action)->trigger();
        QWidget *window = program.child(kind);
        QVERIFY(window);
        auto *save = window->findChild<QPushButton *>(QStringLiteral("BtnOpslaan1"));
        // An entry to change, with text in its field.
        QTRY_VERIFY(window->findChild<QPushButton *>(QStringLiteral("BtnWijzigen1"))->isEnabled());
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BtnWijzigen1")), Qt::LeftButton);
        auto *edit = window->findChild<QLineEdit *>(field);
        // A change is made and cancelled, then editing starts again; save must be off at that
        // point, so only the accessible change below can enable it.
        edit->setText(edit->text() + QStringLiteral(" tekst"));
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BtnAnnuleren1")), Qt::LeftButton);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BtnWijzigen1")), Qt::LeftButton);
        QVERIFY(!save->isEnabled());

        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(edit);
        QVERIFY(node && node->editableTextInterface());
        // "value" replaces the whole text; the other three act at offset 0 on one character, so
        // replace and delete need the field to hold at least one character.
        if (how == "value")
            node->setText(QAccessible::Value, QStringLiteral("gedicteerd"));
        else if (how == "insert")
            node->editableTextInterface()->insertText(0, QStringLiteral("x"));
        else if (how == "replace")
            node->editableTextInterface()->replaceText(0, 1, QStringLiteral("y"));
        else
            node->editableTextInterface()->deleteText(0, 1);
        // An enabled save shows the window took the accessible change as an edit.
        QVERIFY(save->isEnabled());
    }

    // A day's bar is read out as the day and its total.
    void dayBarsSayTheirDayAndTotal()
    {
        RunningProgram program(demoDatabase());
        // Language 2 is the English row of the first test, which is why the expected name starts
        // with "Monday ".
        program.configuration.Language = 2;
        program.start();
        QVERIFY(program.login(QStringLiteral("Pieter Jansen"), QStringLiteral("pieter")));
        program.main().action(QStringLiteral("Rozuvadovazivad"))->trigger();
        QWidget *window = program.child(QStringLiteral("TFormUrenregistratie"));
        QVERIFY(window);
        auto *monday = window->findChild<QWidget *>(QStringLiteral("Gauge1"));
        // Both waits poll: Label15 and the bar's name may be filled after the window opens. A
        // label reading "7:30" would give the name "Monday 7:30".
        QTRY_VERIFY(!window->findChild<QLabel *>(QStringLiteral("Label15"))->text().isEmpty());
        QTRY_COMPARE(QAccessible::queryAccessibleInterface(monday)->text(QAccessible::Name),
                     QStringLiteral("Monday ") + window->findChild<QLabel *>(QStringLiteral("Label15"))->text());
    }
};

VEK_TEST_CLASS(AccessibilityTest)
#include "AccessibilityTest.moc"
