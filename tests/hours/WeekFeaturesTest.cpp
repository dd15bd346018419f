#include "DataGrid.h"
#include "HourFixture.h"
#include "MessageService.h"
#include "PersonAtTheBox.h"
#include "Screenshots.h"
#include "TFormMain.h"
#include "TestRegistry.h"
#include "WeekPanel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

namespace {

DataGrid *list(HourFixture &f)
{
    return f.control<DataGrid>("DBGrid1");
}

// The row of the week list whose remark is `remark`.
int rowOf(HourFixture &f, const QString &remark)
{
    return int(f.listColumn(QStringLiteral("Uren_opmerkingen")).indexOf(remark));
}

bool coloured(HourFixture &f, const QString &remark)
{
    return list(f)->model()->index(rowOf(f, remark), 3).data(Qt::BackgroundRole).isValid();
}

QString tip(HourFixture &f, const QString &remark)
{
    return list(f)->model()->index(rowOf(f, remark), 6).data(Qt::ToolTipRole).toString();
}

// Adds an entry through the window, as a person does: Toevoegen, a day, the times, a remark, Opslaan.
void addThroughWindow(HourFixture &f, int day, const QString &from, const QString &to, const QString &remark)
{
    f.click("BtnToevoegen1");
    auto *days = f.control<QComboBox>("DT1");
    days->setCurrentIndex(day);
    emit days->activated(day);
    f.typeTime("CB1", from);
    f.typeTime("CB2", to);
    f.control<QLineEdit>("Edit7")->setText(remark);
    f.click("BtnOpslaan1");
}

// "date from-to customer/project/activity remark" of Piet's entries in the shown week, in calendar order.
QStringList shownWeekInDatabase(HourFixture &f)
{
    QStringList rows;
    QSqlQuery query(f.program.db.connection().database());
    query.exec(QStringLiteral("select Uren_datum, Uren_datum_mysql, Uren_tijd_van, Uren_tijd_tot, Uren_fk_klant, "
                              "Uren_fk_project, Uren_fk_activiteit, Uren_opmerkingen from urenregistratie "
                              "where Uren_fk_gebruiker = %1 and Uren_datum_mysql between '20240304' and '20240310' "
                              "order by Uren_datum_mysql, Uren_tijd_van")
                   .arg(f.piet));
    while (query.next()) {
        QStringList row;
        for (int c = 0; c < 8; ++c)
            row << query.value(c).toString();
        rows << row.join(QLatin1Char(' '));
    }
    return rows;
}

// What "Kopieer vorige week" says after copying `copied` and skipping `taken` + `unlinked` entries.
QString copiedMessage(int copied, int taken, int unlinked)
{
    return QStringLiteral("Van de vorige week zijn %1 registraties gekopieerd en %2 overgeslagen: %3 omdat die dag al "
                          "uren heeft, %4 omdat de klant, het project of de activiteit niet meer gekoppeld is.")
        .arg(copied)
        .arg(taken + unlinked)
        .arg(taken)
        .arg(unlinked);
}

} // namespace

// What the week window shows beyond the entries themselves: overlapping entries and the week's total.
class WeekFeaturesTest : public QObject
{
    Q_OBJECT

public:
    enum class Since { Nothing, EveryDayTaken, LinkRemoved };
    Q_ENUM(Since)

private slots:
    // Piet's Tuesday holds 08:00-12:00 ("ochtend") and 13:00-17:00 ("middag").
    void anOverlappingEntryIsMarkedAtOnce()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        auto *tuesday = f.control<QProgressBar>("Gauge2");
        QCOMPARE(tuesday->text(), QStringLiteral("100%"));

        // The Parts allow it: the save goes through without a question.
        addThroughWindow(f, 1, QStringLiteral("11:30"), QStringLiteral("13:00"), QStringLiteral("lunch"));
        QVERIFY(f.program.messages.messages.isEmpty());
        QVERIFY(coloured(f, QStringLiteral("lunch")));
        QVERIFY(coloured(f, QStringLiteral("ochtend")));
        // 13:00 touches the afternoon only.
        QVERIFY(!coloured(f, QStringLiteral("middag")));
        QCOMPARE(tip(f, QStringLiteral("lunch")),
                 QStringLiteral("lunch\nOverlapt met:\n08:00\u201312:00  Alpha BV / Website / Ontwerp"));
        QVERIFY(tip(f, QStringLiteral("ochtend"))
                    .endsWith(QStringLiteral("11:30\u201313:00  Alpha BV / Website / Ontwerp")));
        QCOMPARE(tip(f, QStringLiteral("middag")), QStringLiteral("middag"));
        // The day's bar says that its total counts the shared half hour twice; the day after says nothing.
        QTRY_COMPARE(f.label("Label16"), QStringLiteral("09:30"));
        QCOMPARE(tuesday->text(), QStringLiteral("100% \u2013 overlap dubbel geteld"));
        QVERIFY(tuesday->toolTip().startsWith(QStringLiteral("Deze dag telt overlappende tijd dubbel")));
        QCOMPARE(f.control<QProgressBar>("Gauge3")->text(), QStringLiteral("0%"));
        Screenshots::save(f.window, QStringLiteral("hours-overlap"));

        // Moved to touch the morning's end, nothing overlaps any more.
        f.selectRow(rowOf(f, QStringLiteral("lunch")));
        f.click("BtnWijzigen1");
        f.typeTime("CB1", QStringLiteral("12:00"));
        f.click("BtnOpslaan1");
        QVERIFY(!coloured(f, QStringLiteral("lunch")));
        QVERIFY(!coloured(f, QStringLiteral("ochtend")));
        QTRY_COMPARE(tuesday->text(), QStringLiteral("100%"));
        QCOMPARE(tuesday->toolTip(), QString());
    }

    // Time on an activity that does not count is not counted twice: the list marks it, the bar does not.
    void anOverlapWithUncountedTimeLeavesTheBarAlone()
    {
        HourFixture f;
        f.addEntry(f.piet, QStringLiteral("05-03-2024"), QStringLiteral("11:00"), QStringLiteral("12:30"), f.beta,
                   f.migratie, f.reizen, QStringLiteral("reis"));
        QVERIFY(f.open(QStringLiteral("Piet")));
        QVERIFY(coloured(f, QStringLiteral("reis")));
        QVERIFY(coloured(f, QStringLiteral("ochtend")));
        QCOMPARE(f.label("Label16"), QStringLiteral("08:00"));
        QCOMPARE(f.control<QProgressBar>("Gauge2")->text(), QStringLiteral("100%"));
    }

    void theWeekTotalCountsAgainstFortyHours()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        auto *total = f.control<QLabel>("WeekTotal");
        auto *bar = f.control<QProgressBar>("WeekGauge");
        QCOMPARE(total->text(), QStringLiteral("08:00"));
        QCOMPARE(bar->value(), 20);
        QCOMPARE(bar->palette().color(QPalette::Highlight), WeekPanel::Red);
        QCOMPARE(total->palette().color(QPalette::WindowText), WeekPanel::RedText);
        QCOMPARE(bar->toolTip(), QStringLiteral("Weektotaal, tegen 40 uur"));

        // An uncounted entry adds nothing; four more full days make the week full.
        f.addEntry(f.piet, QStringLiteral("04-03-2024"), QStringLiteral("06:30"), QStringLiteral("07:30"), f.beta,
                   f.migratie, f.reizen);
        for (const char *day : {"04-03-2024", "06-03-2024", "07-03-2024", "08-03-2024"})
            f.addEntry(f.piet, QString::fromLatin1(day), QStringLiteral("08:00"), QStringLiteral("16:00"), f.alpha,
                       f.website, f.ontwerp);
        addThroughWindow(f, 5, QStringLiteral("10:00"), QStringLiteral("11:15"), QStringLiteral("zaterdag"));
        QTRY_COMPARE(total->text(), QStringLiteral("41:15"));
        QCOMPARE(bar->value(), 100);
        QCOMPARE(bar->text(), QStringLiteral("100%"));
        QCOMPARE(bar->palette().color(QPalette::Highlight), WeekPanel::DarkGreen);
        QCOMPARE(total->palette().color(QPalette::WindowText), WeekPanel::DarkGreen);
        Screenshots::save(f.window, QStringLiteral("hours-week-total"));

        // The next week is empty.
        f.click("SpeedButton5");
        QVERIFY(f.waitForRefresh());
        QTRY_COMPARE(total->text(), QStringLiteral("00:00"));
        QCOMPARE(bar->value(), 0);
    }

    void thePreviousWeekIsCopiedOntoFreeDays()
    {
        HourFixture f;
        f.fillPreviousWeek();
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.copyPreviousWeek();
        QCOMPARE(f.program.messages.messages.size(), 1);
        QCOMPARE(f.program.messages.messages.last().first, MessageService::Kind::Information);
        QCOMPARE(f.program.messages.lastText(), copiedMessage(3, 1, 2));
        const QString links = QStringLiteral("%1 %2 %3").arg(f.alpha).arg(f.website).arg(f.ontwerp);
        QCOMPARE(shownWeekInDatabase(f), (QStringList{"04-03-2024 20240304 08:00 12:00 " + links + " maandag",
                                                      "05-03-2024 20240305 08:00 12:00 " + links + " ochtend",
                                                      "05-03-2024 20240305 13:00 17:00 " + links + " middag",
                                                      "08-03-2024 20240308 13:00 17:30 " + links + " it's \"vrijdag\"",
                                                      "10-03-2024 20240310 07:00 08:00 " + links + " zondag"}));
        // The list shows the copies at once, the totals half a second later.
        QCOMPARE(f.listColumn(QStringLiteral("Uren_opmerkingen")),
                 (QStringList{"maandag", "ochtend", "middag", "it's \"vrijdag\"", "zondag"}));
        QTRY_COMPARE(f.label("Label19"), QStringLiteral("04:30"));
        QCOMPARE(f.control<QLabel>("WeekTotal")->text(), QStringLiteral("17:30"));

        // A second copy finds every copied day taken.
        f.copyPreviousWeek();
        QCOMPARE(f.program.messages.lastText(), copiedMessage(0, 4, 2));
        QCOMPARE(shownWeekInDatabase(f).size(), 5);
    }

    void anEmptyPreviousWeekCopiesNothing()
    {
        HourFixture f;
        // An entry two weeks back and one of another user last week are not Piet's previous week.
        f.addEntry(f.piet, QStringLiteral("19-02-2024"), QStringLiteral("08:00"), QStringLiteral("12:00"), f.alpha,
                   f.website, f.ontwerp);
        f.addEntry(f.marie, QStringLiteral("26-02-2024"), QStringLiteral("08:00"), QStringLiteral("12:00"), f.alpha,
                   f.website, f.ontwerp);
        QVERIFY(f.open(QStringLiteral("Piet")));
        const int before = f.program.db.count(QStringLiteral("urenregistratie"));
        f.copyPreviousWeek();
        QCOMPARE(f.program.messages.lastText(), QStringLiteral("De vorige week heeft geen uren om te kopi\u00EBren."));
        QCOMPARE(f.program.db.count(QStringLiteral("urenregistratie")), before);
    }

    // Which entries a copy leaves out, and why.
    void theCopySkipsWhatCannotBeCopied_data()
    {
        QTest::addColumn<Since>("since");
        QTest::addColumn<int>("copied");
        QTest::addColumn<int>("taken");
        QTest::addColumn<int>("unlinked");
        QTest::addColumn<int>("shownWeek");
        QTest::newRow("free days") << Since::Nothing << 3 << 1 << 2 << 5;
        // A taken day is the reason given first.
        QTest::newRow("every day taken") << Since::EveryDayTaken << 0 << 6 << 0 << 8;
        // The entries stay where they are, and out of the copy.
        QTest::newRow("a link removed") << Since::LinkRemoved << 0 << 1 << 5 << 2;
    }
    void theCopySkipsWhatCannotBeCopied()
    {
        QFETCH(Since, since);
        QFETCH(int, copied);
        QFETCH(int, taken);
        QFETCH(int, unlinked);
        HourFixture f;
        f.fillPreviousWeek();
        if (since == Since::EveryDayTaken)
            for (const char *day : {"04-03-2024", "06-03-2024", "07-03-2024", "08-03-2024", "09-03-2024", "10-03-2024"})
                f.addEntry(f.piet, QString::fromLatin1(day), QStringLiteral("08:00"), QStringLiteral("09:00"), f.alpha,
                           f.website, f.ontwerp);
        if (since == Since::LinkRemoved)
            QVERIFY(f.program.db.exec(
                QStringLiteral("delete from projecten_activiteiten where ProjAct_fk_project = %1").arg(f.website)));
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.copyPreviousWeek();
        QCOMPARE(f.program.messages.lastText(), copiedMessage(copied, taken, unlinked));
        QTEST(int(shownWeekInDatabase(f).size()), "shownWeek");
    }

    // One failing copy writes none of them, and the next work on the database goes on as before.
    void aFailedCopyWritesNothing()
    {
        HourFixture f;
        f.fillPreviousWeek();
        QVERIFY(f.program.db.exec(QStringLiteral(
            "create trigger full_disk before insert on urenregistratie when new.Uren_opmerkingen = 'zondag' "
            "begin select raise(abort, 'database or disk is full'); end")));
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.copyPreviousWeek();
        QCOMPARE(f.program.messages.messages.size(), 1);
        QCOMPARE(f.program.messages.messages.last().first, MessageService::Kind::Error);
        QCOMPARE(shownWeekInDatabase(f).size(), 2);
        QCOMPARE(f.listColumn(QStringLiteral("Uren_opmerkingen")), (QStringList{"ochtend", "middag"}));
        // No transaction was left open: an entry saved now is in the database for every other connection.
        f.program.messages.reset();
        addThroughWindow(f, 2, QStringLiteral("08:00"), QStringLiteral("09:00"), QStringLiteral("woensdag"));
        QVERIFY(f.program.messages.messages.isEmpty());
        QCOMPARE(shownWeekInDatabase(f).size(), 3);
    }

    // The copy, like the week arrows, waits while an entry is open; the menu says so.
    void theCopyWaitsForAnOpenEntry()
    {
        HourFixture f;
        f.fillPreviousWeek();
        QVERIFY(f.open(QStringLiteral("Piet")));
        auto *copy = f.window->findChild<QAction *>(QStringLiteral("ActionKopieerVorigeWeek"));
        QVERIFY(copy->isEnabled());
        f.click("BtnToevoegen1");
        QVERIFY(!copy->isEnabled());
        copy->trigger();
        QVERIFY(f.program.messages.messages.isEmpty());
        QCOMPARE(shownWeekInDatabase(f).size(), 2);
        f.click("BtnAnnuleren1");
        QVERIFY(copy->isEnabled());
    }

    // The person reads the result while the totals refresh behind the box; another copy of the program has
    // booked Monday meanwhile, which this window's list does not show yet: the copy leaves Monday alone.
    void theCopyIsReadWhileTheTotalsRefresh()
    {
        HourFixture f;
        f.fillPreviousWeek();
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.addEntry(f.piet, QStringLiteral("04-03-2024"), QStringLiteral("08:00"), QStringLiteral("09:00"), f.alpha,
                   f.website, f.ontwerp, QStringLiteral("van een ander"));
        PersonAtTheBox person(900);
        QTimer pictureTaker;
        pictureTaker.setSingleShot(true);
        connect(&pictureTaker, &QTimer::timeout, [&f] {
            Screenshots::saveWithBox(&f.program.main(), QApplication::activeModalWidget(),
                                     QStringLiteral("hours-copied-week"));
        });
        pictureTaker.start(700);
        f.copyPreviousWeek();
        QCOMPARE(person.texts, QStringList{copiedMessage(2, 2, 2)});
        // The refresh ran while the box was open.
        QCOMPARE(f.window->refreshKind(), int(TFormUrenregistratie::TotalsOnly));
        QVERIFY(!f.refreshTimer()->isActive());
        QCOMPARE(f.label("Label15"), QStringLiteral("01:00"));
        QCOMPARE(f.label("Label19"), QStringLiteral("04:30"));
        QCOMPARE(f.listColumn(QStringLiteral("Uren_opmerkingen")),
                 (QStringList{"van een ander", "ochtend", "middag", "it's \"vrijdag\"", "zondag"}));
    }

    // The list's menu offers both ways to make entries from others, with their keys, in the person's language.
    void theListMenuOffersDuplicateAndCopy_data() { Screenshots::languageRows(); }
    void theListMenuOffersDuplicateAndCopy()
    {
        QFETCH(int, language);
        HourFixture f(language);
        QVERIFY(f.open(QStringLiteral("Piet")));
        QStringList shown;
        QTimer reader;
        connect(&reader, &QTimer::timeout, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            reader.stop();
            for (QAction *action : menu->actions())
                shown << action->text() + QLatin1Char('|') + action->shortcut().toString() + QLatin1Char('|') +
                             (action->isEnabled() ? QLatin1Char('1') : QLatin1Char('0'));
            Screenshots::saveWithBox(f.window, menu, QStringLiteral("hours-list-menu-%1").arg(language),
                                     f.window->mapFromGlobal(menu->pos()));
            menu->close();
        });
        reader.start(100);
        auto *viewport = list(f)->viewport();
        const QPoint at(120, 30);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &click);
        const QStringList expected[] = {
            {"Dupliceren|Ctrl+D|1", "Kopieer vorige week|Ctrl+Shift+V|1"},
            {"Duplicate|Ctrl+D|1", "Copy previous week|Ctrl+Shift+V|1"},
            {"Duplizieren|Ctrl+D|1", "Vorwoche kopieren|Ctrl+Shift+V|1"},
        };
        QCOMPARE(shown, expected[language - 1]);
    }

    // Every text these features show comes from the translation table, in each of its languages.
    void everyNewTextIsTranslated_data() { Screenshots::languageRows(); }
    void everyNewTextIsTranslated()
    {
        QFETCH(int, language);
        HourFixture f(language);
        f.fillPreviousWeek();
        f.addEntry(f.piet, QStringLiteral("05-03-2024"), QStringLiteral("11:00"), QStringLiteral("13:30"), f.alpha,
                   f.website, f.ontwerp, QStringLiteral("lunch"));
        QVERIFY(f.open(QStringLiteral("Piet")));
        QStringList shown{tip(f, QStringLiteral("lunch")), f.control<QProgressBar>("Gauge2")->text(),
                          f.control<QProgressBar>("Gauge2")->toolTip(), f.control<QProgressBar>("WeekGauge")->toolTip(),
                          f.control<QLabel>("WeekTotalCaption")->text()};
        f.copyPreviousWeek();
        // Two weeks back, the week before is empty.
        f.click("SpeedButton4");
        QVERIFY(f.waitForRefresh());
        f.copyPreviousWeek();
        QCOMPARE(f.program.messages.messages.size(), 2);
        for (const auto &message : std::as_const(f.program.messages.messages))
            shown << message.second;
        for (const QString &text : std::as_const(shown)) {
            QVERIFY2(!text.isEmpty() && !text.contains(QStringLiteral("##########")), qPrintable(shown.join('\n')));
            if (language != 1)
                QVERIFY2(!text.contains(QStringLiteral("overlap dubbel")) &&
                             !text.contains(QStringLiteral("registraties")),
                         qPrintable(text));
        }
    }

    // The total stands beside the header and moves none of the week panel's controls.
    void theWeekTotalMovesNothing()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        auto *total = f.control<QLabel>("WeekTotal");
        auto *bar = f.control<QProgressBar>("WeekGauge");
        auto *panel = total->parentWidget();
        QVERIFY(panel->rect().contains(total->geometry()));
        QVERIFY(panel->rect().contains(bar->geometry()));
        for (QWidget *other : panel->findChildren<QWidget *>()) {
            if (other == total || other == bar || other->objectName() == QLatin1String("WeekTotalCaption") ||
                !other->isVisible())
                continue;
            QVERIFY2(!other->geometry().intersects(total->geometry()), qPrintable(other->objectName()));
            QVERIFY2(!other->geometry().intersects(bar->geometry()), qPrintable(other->objectName()));
        }
        QCOMPARE(total->geometry().right(), f.control<QLabel>("Label15")->geometry().right());
        // Its caption stands left of it, clear of the next-week button.
        auto *caption = f.control<QLabel>("WeekTotalCaption");
        QCOMPARE(caption->text(), QStringLiteral("Totaal"));
        QVERIFY(caption->geometry().right() < total->geometry().left());
        QVERIFY(caption->geometry().left() > f.control<QWidget>("SpeedButton5")->geometry().right());
    }
};

VEK_TEST_CLASS(WeekFeaturesTest)
#include "WeekFeaturesTest.moc"
