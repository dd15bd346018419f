#include "DataGrid.h"
#include "HourFixture.h"
#include "PersonAtTheBox.h"
#include "TFormMain.h"
#include "TFormUrenregistratie.h"
#include "TestRegistry.h"
#include "UnchangedRow.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {

int entries(HourFixture &f, const QString &condition)
{
    return f.program.db.value(QStringLiteral("select count(*) from urenregistratie where ") + condition).toInt();
}

// Picks `name` in the open search dialog, as a person selects the row and presses "Selecteer".
void pickInSearch(HourFixture &f, const QString &name)
{
    QWidget *search = f.program.child(QStringLiteral("TFormZoeken"));
    QVERIFY(search);
    auto *grid = search->findChild<DataGrid *>(QStringLiteral("DBGrid1"));
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (grid->model()->index(row, 0).data().toString() == name)
            grid->setCurrentIndex(grid->model()->index(row, 0));
    QTest::mouseClick(search->findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
}

// Counts the paints of whole controls (a paint of a part, such as the row that shows the focus, is not counted).
class PaintTally : public QObject
{
public:
    PaintTally() { qApp->installEventFilter(this); }
    ~PaintTally() override { qApp->removeEventFilter(this); }

    int of(const QWidget *control) const { return m_paints.value(control); }
    void clear() { m_paints.clear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QPaintEvent *>(event)->rect() == static_cast<QWidget *>(watched)->rect())
            ++m_paints[watched];
        return false;
    }

private:
    QHash<const QObject *, int> m_paints;
};

} // namespace

// The hour window used as a person uses it, with the program's timers running, real message boxes answered
// after a moment's reading, and a second copy of the program working on the same database.
class HourScenarioTest : public QObject
{
    Q_OBJECT

private slots:
    // Opening the window, moving to another week and saving a change each paint the whole list and the day
    // bars once: no paint of an unfilled or half-refreshed window comes first, and no second paint follows.
    void everyActionPaintsTheListAndTheBarsOnce_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("opening") << "open";
        QTest::newRow("next week") << "week";
        QTest::newRow("saving a change") << "save";
    }
    void everyActionPaintsTheListAndTheBarsOnce()
    {
        QFETCH(QString, action);
        HourFixture f;
        f.addEntry(f.piet, QStringLiteral("12-03-2024"), QStringLiteral("09:00"), QStringLiteral("10:00"), f.alpha,
                   f.website, f.ontwerp, QStringLiteral("volgende week"));
        PaintTally paints;
        if (action == QLatin1String("open")) {
            f.program.start();
            QVERIFY(f.program.login(QStringLiteral("Piet"), HourFixture::Password));
            QTest::qWait(100);
            paints.clear();
            f.program.main().action(QStringLiteral("Rozuvadovazivad"))->trigger();
            f.window = qobject_cast<TFormUrenregistratie *>(f.program.child(QStringLiteral("TFormUrenregistratie")));
            QVERIFY(f.window);
        } else {
            QVERIFY(f.open(QStringLiteral("Piet")));
            QTest::qWait(100);
            if (action == QLatin1String("save")) {
                f.click("BtnWijzigen1");
                f.control<QLineEdit>("Edit7")->setText(QStringLiteral("gewijzigd"));
                QTest::qWait(100);
            }
            paints.clear();
            f.click(action == QLatin1String("week") ? "SpeedButton5" : "BtnOpslaan1");
        }
        QVERIFY(f.waitForRefresh());
        QTest::qWait(100);

        QCOMPARE(paints.of(f.control<DataGrid>("DBGrid1")->viewport()), 1);
        for (const char *bar : {"Gauge1", "Gauge2", "Gauge3", "Gauge4", "Gauge5", "Gauge6", "Gauge7", "WeekGauge"})
            QVERIFY2(paints.of(f.control<QWidget>(bar)) <= 1, bar);
        QCOMPARE(paints.of(f.control<QWidget>("Gauge2")), 1);
    }

    // The person presses "Verwijderen" right after moving to another week or user, while the delayed refresh
    // is still pending, and answers "Zeker weten?" a second later: the refresh falls due under the open
    // question. The entry deleted is the one the person saw, never one of the new list.
    void deletingDuringAPendingRefreshDeletesTheEntryShown_data()
    {
        QTest::addColumn<bool>("otherUser");
        QTest::newRow("next week") << false;
        QTest::newRow("another user") << true;
    }
    void deletingDuringAPendingRefreshDeletesTheEntryShown()
    {
        QFETCH(bool, otherUser);
        HourFixture f;
        const int nextWeek =
            f.addEntry(f.piet, QStringLiteral("12-03-2024"), QStringLiteral("09:00"), QStringLiteral("10:00"), f.alpha,
                       f.website, f.ontwerp, QStringLiteral("later"));
        const int maries = f.addEntry(f.marie, QStringLiteral("05-03-2024"), QStringLiteral("09:00"),
                                      QStringLiteral("10:00"), f.beta, f.migratie, f.bouw, QStringLiteral("marie"));
        QVERIFY(f.open(otherUser ? QStringLiteral("Marie") : QStringLiteral("Piet")));
        const int shown = f.currentRowKey();
        QCOMPARE(shown, otherUser ? maries : f.tuesdayMorning);

        PersonAtTheBox person(1000);
        if (otherUser) {
            f.click("SpeedButton6");
            pickInSearch(f, QStringLiteral("Piet"));
        } else {
            f.click("SpeedButton5");
        }
        QVERIFY(f.refreshTimer()->isActive());
        f.click("BtnVerwijderen1");

        QCOMPARE(person.texts, QStringList{"Zeker weten?"});
        QCOMPARE(entries(f, QStringLiteral("Uren_seqnr = %1").arg(shown)), 0);
        QCOMPARE(f.program.db.count("urenregistratie"), 3);
        // The refresh that waited for the answer still comes, and shows the new week or user.
        QVERIFY(f.waitForRefresh());
        if (otherUser) {
            QCOMPARE(f.listColumn("Uren_opmerkingen"), (QStringList{"ochtend", "middag"}));
        } else {
            QCOMPARE(f.listColumn("Uren_seqnr"), QStringList{QString::number(nextWeek)});
        }
        QCOMPARE(f.window->state(), EntryState::Browse);
    }

    void answeringNoDuringAPendingRefreshDeletesNothing()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        PersonAtTheBox person(700);
        person.answer = QMessageBox::No;
        f.click("SpeedButton5");
        f.click("BtnVerwijderen1");
        QCOMPARE(f.program.db.count("urenregistratie"), 2);
        QVERIFY(f.waitForRefresh());
        QCOMPARE(f.window->weekStart(), QDate(2024, 3, 11));
        QCOMPARE(f.window->weekList().recordCount(), 0);
    }

    // Another copy of the program (a second connection on the same file) changes or deletes the entry this
    // window shows while the person changes it or is about to delete it: nothing is overwritten or lost
    // without a word, and the window then shows what is stored.
    void anEntryChangedOrDeletedMeanwhile_data()
    {
        QTest::addColumn<bool>("deleteHere");
        QTest::addColumn<bool>("deletedThere");
        QTest::newRow("saved here, changed there") << false << false;
        QTest::newRow("saved here, deleted there") << false << true;
        QTest::newRow("deleted here, changed there") << true << false;
        QTest::newRow("deleted here, deleted there") << true << true;
    }
    void anEntryChangedOrDeletedMeanwhile()
    {
        QFETCH(bool, deleteHere);
        QFETCH(bool, deletedThere);
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.selectRow(1);
        if (!deleteHere) {
            f.click("BtnWijzigen1");
            f.typeTime("CB2", QStringLiteral("16:45"));
            QCOMPARE(f.window->state(), EntryState::Modified);
        }
        QVERIFY(f.program.db.exec(
            deletedThere
                ? QStringLiteral("delete from urenregistratie where Uren_seqnr = %1").arg(f.tuesdayAfternoon)
                : QStringLiteral("update urenregistratie set Uren_opmerkingen = 'door een ander' where Uren_seqnr = %1")
                      .arg(f.tuesdayAfternoon)));
        const int rows = f.program.db.count("urenregistratie");
        f.click(deleteHere ? "BtnVerwijderen1" : "BtnOpslaan1");

        QCOMPARE(f.program.messages.lastText(), UnchangedRow::ChangedMeanwhileMessage);
        QCOMPARE(f.program.db.count("urenregistratie"), rows);
        QCOMPARE(f.window->state(), EntryState::Browse);
        if (deletedThere) {
            QCOMPARE(f.listColumn("Uren_opmerkingen"), QStringList{"ochtend"});
        } else {
            QCOMPARE(f.program.db
                         .value(QStringLiteral("select Uren_tijd_tot || ' ' || Uren_opmerkingen from urenregistratie "
                                               "where Uren_seqnr = %1")
                                    .arg(f.tuesdayAfternoon))
                         .toString(),
                     QStringLiteral("17:00 door een ander"));
            QCOMPARE(f.currentRowKey(), f.tuesdayAfternoon);
            QCOMPARE(f.control<QLineEdit>("Edit7")->text(), QStringLiteral("door een ander"));
            QCOMPARE(f.control<QComboBox>("CB2")->currentText(), QStringLiteral("17:00"));
        }
        QVERIFY(f.waitForRefresh());
    }

    // An entry another copy inserts between this window's insert and its reading back of the new key never
    // becomes the "just saved" entry (the database's trigger plays the other copy, at the worst moment).
    void aSavedEntryIsTheOneInsertedHere()
    {
        HourFixture f;
        QVERIFY(f.program.db.exec(QStringLiteral(
            "create trigger other_copy after insert on urenregistratie when new.Uren_opmerkingen = 'avond' begin "
            "insert into urenregistratie (Uren_fk_gebruiker, Uren_datum, Uren_tijd_van, Uren_tijd_tot, "
            "Uren_fk_klant, Uren_fk_project, Uren_fk_activiteit, Uren_opmerkingen, Uren_datum_mysql) "
            "select Uren_fk_gebruiker, Uren_datum, '20:00', '21:00', Uren_fk_klant, Uren_fk_project, "
            "Uren_fk_activiteit, 'van een ander', Uren_datum_mysql from urenregistratie where Uren_seqnr = "
            "new.Uren_seqnr; end")));
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.click("BtnToevoegen1");
        f.typeTime("CB2", QStringLiteral("18:30"));
        QTest::keyClicks(f.control<QLineEdit>("Edit7"), QStringLiteral("avond"));
        f.click("BtnOpslaan1");
        QVERIFY(f.program.messages.messages.isEmpty());
        QCOMPARE(f.listColumn("Uren_opmerkingen"), (QStringList{"ochtend", "middag", "avond", "van een ander"}));
        QCOMPARE(f.control<QLineEdit>("Edit7")->text(), QStringLiteral("avond"));
        QCOMPARE(f.window->currentKey(),
                 f.program.db.value("select Uren_seqnr from urenregistratie where Uren_opmerkingen = 'avond'").toInt());
        // The next delete acts on the person's own entry.
        f.click("BtnVerwijderen1");
        QCOMPARE(f.program.db.value("select count(*) from urenregistratie where Uren_opmerkingen = 'avond'").toInt(),
                 0);
        QCOMPARE(f.program.db.count("urenregistratie"), 3);
    }

    // Times typed in any form the window accepts are stored in the form of the time choices, and every form
    // stored by an earlier version counts in the day totals as well.
    void everyAcceptedTimeIsStoredAsTheChoicesAndCounted_data()
    {
        QTest::addColumn<QString>("typedFrom");
        QTest::addColumn<QString>("typedTo");
        QTest::addColumn<QString>("storedFrom");
        QTest::addColumn<QString>("storedTo");
        QTest::newRow("choices") << "08:30"
                                 << "12:00"
                                 << "08:30"
                                 << "12:00";
        QTest::newRow("point") << "8.30"
                               << "12.00"
                               << "08:30"
                               << "12:00";
        QTest::newRow("comma") << "8,30"
                               << "12,0"
                               << "08:30"
                               << "12:00";
        QTest::newRow("seconds") << "08:30:00"
                                 << "12:00:59"
                                 << "08:30"
                                 << "12:00";
        QTest::newRow("blanks") << " 8:30 "
                                << "12:00"
                                << "08:30"
                                << "12:00";
    }
    void everyAcceptedTimeIsStoredAsTheChoicesAndCounted()
    {
        QFETCH(QString, typedFrom);
        QFETCH(QString, typedTo);
        QFETCH(QString, storedFrom);
        QFETCH(QString, storedTo);
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.click("BtnToevoegen1");
        auto *days = f.control<QComboBox>("DT1");
        days->setCurrentIndex(0);
        emit days->activated(0);
        f.typeTime("CB1", typedFrom);
        f.typeTime("CB2", typedTo);
        f.click("BtnOpslaan1");
        QVERIFY(f.program.messages.messages.isEmpty());
        QCOMPARE(f.program.db
                     .value("select Uren_tijd_van || '-' || Uren_tijd_tot from urenregistratie where Uren_datum = "
                            "'04-03-2024'")
                     .toString(),
                 storedFrom + QLatin1Char('-') + storedTo);
        QTRY_COMPARE(f.label("Label15"), QStringLiteral("03:30"));
    }

    void olderStoredTimeFormsCountInTheDayTotals()
    {
        HourFixture f;
        // Written by an earlier version, which stored times as typed.
        f.addEntry(f.piet, QStringLiteral("04-03-2024"), QStringLiteral("7:00"), QStringLiteral("8:00"), f.alpha,
                   f.website, f.ontwerp);
        f.addEntry(f.piet, QStringLiteral("04-03-2024"), QStringLiteral("10:00:00"), QStringLiteral("12:15:30"),
                   f.alpha, f.website, f.ontwerp);
        f.addEntry(f.piet, QStringLiteral("04-03-2024"), QStringLiteral("13u"), QStringLiteral("14:00"), f.alpha,
                   f.website, f.ontwerp);
        QVERIFY(f.open(QStringLiteral("Piet")));
        QCOMPARE(f.label("Label15"), QStringLiteral("03:15"));
        // A new entry on that day starts at its latest end, read as a time: as a text "8:00" sorts last.
        f.click("BtnToevoegen1");
        auto *days = f.control<QComboBox>("DT1");
        days->setCurrentIndex(0);
        emit days->activated(0);
        QCOMPARE(f.control<QComboBox>("CB1")->currentText(), QStringLiteral("14:00"));
    }

    // A person closes the hour window, logs out or quits while an entry is half made: the program asks, with the
    // refresh timer running behind the real box. Escape keeps the entry where it was; Yes saves it (once) and the
    // window closes; No throws it away.
    void leavingAnEntryBeingMadeAsks_data()
    {
        QTest::addColumn<QString>("leaving"); // "Ctrl+W", "Ctrl+F4", "logout", "quit"
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("left");
        QTest::addColumn<int>("saved");
        for (const char *leaving : {"Ctrl+W", "Ctrl+F4", "logout", "quit"}) {
            QTest::newRow(QByteArray(leaving) + ", Escape") << leaving << int(QMessageBox::Escape) << false << 0;
            QTest::newRow(QByteArray(leaving) + ", save") << leaving << int(QMessageBox::Yes) << true << 1;
            QTest::newRow(QByteArray(leaving) + ", throw away") << leaving << int(QMessageBox::No) << true << 0;
        }
    }
    void leavingAnEntryBeingMadeAsks()
    {
        QFETCH(QString, leaving);
        QFETCH(int, answer);
        QFETCH(bool, left);
        QFETCH(int, saved);
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.program.main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.program.main()));
        // A new entry on Piet's defaults, with a remark typed; the week's totals are due while the box is open.
        f.click("BtnToevoegen1");
        f.typeTime("CB2", QStringLiteral("18:00"));
        QTest::keyClicks(f.control<QLineEdit>("Edit7"), QStringLiteral("half af"));
        f.window->findChild<QWidget *>(QStringLiteral("Edit7"))->setFocus();
        f.refreshTimer()->start(0);

        PersonAtTheBox person(600);
        person.answer = QMessageBox::StandardButton(answer);
        QPointer<TFormUrenregistratie> window = f.window;
        if (leaving == "Ctrl+W")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
        else if (leaving == "Ctrl+F4")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        else if (leaving == "logout")
            f.program.main().action(QStringLiteral("Afmelden"))->trigger();
        else
            f.program.main().close();
        QCOMPARE(person.texts.size(), 1);
        QCOMPARE(person.texts.first(), QStringLiteral("De wijzigingen in het venster \"Rozuvadovazivad - Piet\" zijn "
                                                      "nog niet opgeslagen. Wilt u ze opslaan?"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(entries(f, QStringLiteral("Uren_opmerkingen = 'half af'")), saved);
        if (leaving == "logout") {
            // Logging out leaves the windows open, with nothing half made in them.
            QVERIFY(window);
            QCOMPARE(f.program.main().currentUser().name.isEmpty(), left);
            QCOMPARE(window->state() == EntryState::Browse, left);
        } else if (leaving == "quit") {
            QCOMPARE(f.program.main().isVisible(), !left);
        } else {
            QCOMPARE(window.isNull(), left);
        }
        if (!left) {
            QCOMPARE(window->state(), EntryState::Modified);
            QCOMPARE(f.control<QLineEdit>("Edit7")->text(), QStringLiteral("half af"));
        }
    }
};

VEK_TEST_CLASS(HourScenarioTest)
#include "HourScenarioTest.moc"
