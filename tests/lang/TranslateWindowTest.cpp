/*
 * Tests TDM1's window translation on a temporary database whose app_lang table is cut down to its
 * first row plus the thirteen rows inserted in init, in three languages. Each test gets a fresh
 * TestDatabase and TDM1, and cleanup drops them again. The tests build windows of plain Qt
 * controls, call TranslateWindow with a target language, and check the texts, the window's tag and
 * the source and target pair the module keeps. They also cover controls tagged -1, unnamed
 * controls, texts missing from the table, translating again from a window's current language,
 * languages outside the table, and a dropped table.
 */
#include "TDM1.h"
#include "StatementError.h"
#include "TestDatabase.h"
#include "TestRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

// Sets the object name and hands back the same pointer with its concrete type, so a control is
// made, named and kept in one expression. The name matters, because unnamed controls are left
// untranslated.
template <typename Control>
Control *named(const char *name, Control *control)
{
    control->setObjectName(QString::fromUtf8(name));
    return control;
}

} // namespace

// TranslateWindow over one window holding every kind of control, on a translation table of three languages.
class TranslateWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    // Built in init on the test database's connection name, and reset in cleanup before that
    // database.
    std::unique_ptr<TDM1> dm;

    // Sets language 1 as the source, then has a throwaway widget's title translated to language 2.
    // This leaves the module's pair at 1 to 2, which the plain Translate call in
    // translateUsesTheCurrentPair then uses.
    QString inEnglish(const QString &dutch)
    {
        dm->setSourceLanguage(1);
        QWidget probe;
        probe.setWindowTitle(dutch);
        dm->TranslateWindow(&probe, 2);
        return probe.windowTitle();
    }

private slots:
    void init()
    {
        db = std::make_unique<TestDatabase>();
        // Keeps only row 1, so every lookup in these tests meets the rows inserted below and
        // nothing else.
        QVERIFY(db->exec("delete from app_lang where SeqNr > 1"));
        // 'Opslaan' is in Lang1 twice, in row 2 as 'Save' and in row 8 as 'Store'. The menu item's
        // expected 'Save' shows that the first row is used.
        QVERIFY(db->exec("insert into app_lang values (2, 'Opslaan', 'Save', 'Speichern'), (3, 'Ja', 'Yes', 'Ja'),"
                         "(4, 'Nee', 'No', 'Nein'), (5, 'Klanten', 'Customers', 'Kunden'), (6, 'Naam', 'Name', 'Name'),"
                         "(7, 'Algemeen', 'General', 'Allgemein'), (8, 'Opslaan', 'Store', 'Ablegen'),"
                         "(9, 'Bewaar de invoer', 'Save the entry', 'Eingabe speichern'), (10, 'Pagina', 'Page', 'Seite'),"
                         "(11, 'Venster', 'Window', 'Fenster'), (12, 'Rood', 'Red', 'Rot'), (13, 'Groen', 'Green', 'Gruen'),"
                         "(14, 'Blauw', 'Blue', 'Blau')"));
        dm = std::make_unique<TDM1>(db->connectionName());
        // Read once per test here. missingTableReachesTheCaller calls it again after dropping the
        // table.
        dm->LoadTranslations();
    }
    void cleanup()
    {
        // The data module goes first, while the connection it was built on still exists.
        dm.reset();
        db.reset();
    }

    void everyControlKindIsTranslated()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("FormTest"));
        window.setWindowTitle(QStringLiteral("Venster"));
        auto *button = named("BtnOpslaan1", new QPushButton(QStringLiteral("Opslaan"), &window));
        button->setToolTip(QStringLiteral("Bewaar de invoer"));
        auto *speed = named("SpeedButton1", new QToolButton(&window));
        speed->setText(QStringLiteral("Opslaan"));
        speed->setToolTip(QStringLiteral("Bewaar de invoer"));
        auto *label = named("Label1", new QLabel(QStringLiteral("Naam"), &window));
        auto *group = named("GroupBox1", new QGroupBox(QStringLiteral("Klanten"), &window));
        auto *check = named("CheckBox1", new QCheckBox(QStringLiteral("Ja"), group)); // nested in a group
        auto *list = named("ListBox1", new QListWidget(&window));
        list->addItems({QStringLiteral("Ja"), QStringLiteral("Nee")});
        auto *combo = named("ComboBox1", new QComboBox(&window));
        combo->addItems({QStringLiteral("Rood"), QStringLiteral("Groen"), QStringLiteral("Blauw")});
        // The selection is set before translating; the test expects index 2 to stay while the
        // items are rewritten, so 'Blauw' reads as 'Blue'.
        combo->setCurrentIndex(2);
        auto *grid = named("DBGrid1", new QTableView(&window));
        auto *model = new QStandardItemModel(0, 2, grid);
        model->setHorizontalHeaderLabels({QStringLiteral("Naam"), QStringLiteral("Klanten")});
        grid->setModel(model);
        auto *pages = named("PageControl1", new QTabWidget(&window));
        auto *page = new QWidget;
        auto *onPage = named("Label2", new QLabel(QStringLiteral("Nee"), page));
        pages->addTab(page, QStringLiteral("Pagina"));
        auto *menu = named("Algemeen1", new QMenu(QStringLiteral("&Algemeen"), &window));
        auto *item = named("Opslaan1", new QAction(QStringLiteral("&Opslaan"), &window));
        item->setToolTip(QStringLiteral("Bewaar de invoer"));
        // A "-" text marks a separator. It is expected unchanged, whereas other texts missing from
        // the table become number signs.
        auto *separator = named("N1", new QAction(QStringLiteral("-"), &window));
        auto *data = named("Label3", new QLabel(QStringLiteral("Klanten"), &window));
        // A tag of -1 keeps a control's texts in Dutch. 'Klanten' here and 'Ja' in ComboBox2 below
        // are both in the table, yet stay untranslated.
        data->setProperty(TDM1::TagProperty, -1);
        auto *dataCombo = named("ComboBox2", new QComboBox(&window));
        dataCombo->addItem(QStringLiteral("Ja"));
        dataCombo->setProperty(TDM1::TagProperty, -1);

        // No source language was set after loading, and the checks below expect 1. Afterwards the
        // window's tag is 2 and the module's pair is 1 to 2.
        dm->TranslateWindow(&window, 2);

        QCOMPARE(window.windowTitle(), QStringLiteral("Window"));
        QCOMPARE(button->text(), QStringLiteral("Save"));
        QCOMPARE(button->toolTip(), QStringLiteral("Save the entry"));
        QCOMPARE(speed->text(), QStringLiteral("Save"));
        QCOMPARE(speed->toolTip(), QStringLiteral("Save the entry"));
        QCOMPARE(label->text(), QStringLiteral("Name"));
        QCOMPARE(group->title(), QStringLiteral("Customers"));
        QCOMPARE(check->text(), QStringLiteral("Yes"));
        QCOMPARE(list->item(1)->text(), QStringLiteral("No"));
        QCOMPARE(combo->itemText(0), QStringLiteral("Red"));
        QCOMPARE(combo->currentIndex(), 2);
        QCOMPARE(combo->currentText(), QStringLiteral("Blue"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Customers"));
        QCOMPARE(pages->tabText(0), QStringLiteral("Page"));
        QCOMPARE(onPage->text(), QStringLiteral("No"));
        QCOMPARE(menu->title(), QStringLiteral("General"));
        QCOMPARE(item->text(), QStringLiteral("Save")); // first "Opslaan" row, without its ampersand
        QCOMPARE(item->toolTip(), QStringLiteral("Save the entry"));
        QCOMPARE(separator->text(), QStringLiteral("-"));
        QCOMPARE(data->text(), QStringLiteral("Klanten"));
        QCOMPARE(dataCombo->itemText(0), QStringLiteral("Ja"));
        // The tag records the language the window now shows, which the next translation of this
        // window reads as its source.
        QCOMPARE(TDM1::tagOf(&window), 2);
        QCOMPARE(dm->sourceLanguage(), 1);
        QCOMPARE(dm->targetLanguage(), 2);
    }

    void textsOutsideTheTableShowNumberSigns()
    {
        QWidget window;
        auto *label = named("Label1", new QLabel(QStringLiteral("Niet vertaald"), &window));
        auto *unnamed = new QLabel(QStringLiteral("Niet vertaald"), &window); // Qt's own parts are left alone
        // Language 1 still looks every named text up, and "Niet vertaald" is not in Lang1, so the
        // named label gets number signs.
        dm->TranslateWindow(&window, 1);
        QCOMPARE(label->text(), QStringLiteral("##########"));
        QCOMPARE(unnamed->text(), QStringLiteral("Niet vertaald"));
    }

    void translatedWindowIsTranslatedFromItsOwnLanguage()
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Klanten"));
        // The second call translates 'Kunden' from language 3, the window's tag, so the pair
        // afterwards starts at 3.
        dm->TranslateWindow(&window, 3);
        QCOMPARE(window.windowTitle(), QStringLiteral("Kunden"));
        dm->TranslateWindow(&window, 2);
        QCOMPARE(window.windowTitle(), QStringLiteral("Customers"));
        QCOMPARE(dm->sourceLanguage(), 3);
    }

    void languageOutsideTheTableFallsBackToDutch_data()
    {
        QTest::addColumn<int>("language");
        // 0, 4 (one past the three languages) and -7 each fall back to language 1: the title stays
        // Dutch and the tag becomes 1.
        QTest::newRow("0") << 0;
        QTest::newRow("4 of 3") << 4;
        QTest::newRow("negative") << -7;
    }
    void languageOutsideTheTableFallsBackToDutch()
    {
        QFETCH(int, language);
        QWidget window;
        window.setWindowTitle(QStringLiteral("Klanten"));
        dm->TranslateWindow(&window, language);
        QCOMPARE(window.windowTitle(), QStringLiteral("Klanten"));
        QCOMPARE(TDM1::tagOf(&window), 1);
    }

    void translateUsesTheCurrentPair()
    {
        QCOMPARE(inEnglish(QStringLiteral("Opslaan")), QStringLiteral("Save"));
        QCOMPARE(dm->Translate(QStringLiteral("Nee")), QStringLiteral("No"));
    }

    void missingTableReachesTheCaller()
    {
        QVERIFY(db->exec("drop table app_lang"));
        // The failing statement is expected to leave LoadTranslations as a StatementError, not to
        // end in an empty table.
        QVERIFY_THROWS_EXCEPTION(StatementError, dm->LoadTranslations());
    }
};

VEK_TEST_CLASS(TranslateWindowTest)
#include "TranslateWindowTest.moc"
