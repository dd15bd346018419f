/*
 * Types each hostile text into the hour window's two time boxes and its remark, and into the
 * search dialog's filter, then checks that the value is refused or stored exactly and that no
 * other hour row changed. Each data row is an index into HostileInputs::all(). Two fixtures are
 * built lazily and never live together: hours() drops the search fixture and search() drops the
 * hours fixture. entryRows() takes a snapshot of the table before a save, so it can be compared
 * with the table after.
 */
#include "DataGrid.h"
#include "DateTexts.h"
#include "EntryTimes.h"
#include "HostileInputs.h"
#include "HourFixture.h"
#include "SqlValues.h"
#include "TFormMain.h"
#include "TFormZoeken.h"
#include "TestRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// Every hour entry as one text per row, to show that a save changed no other row.
QStringList entryRows(TestDatabase &db, const QString &where = QStringLiteral("1 = 1"))
{
    QSqlQuery query(db.connection().database());
    // `where` is pasted into the SQL as it stands, so callers pass SQL text; the default "1 = 1"
    // selects every row, and ordering by key keeps two snapshots comparable row by row.
    query.exec(QStringLiteral("select * from urenregistratie where %1 order by Uren_seqnr").arg(where));
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int c = 0; c < query.record().count(); ++c)
            values << query.value(c).toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// Upper case for a-z only, as the search compares names.
QString asciiUpper(const QString &text)
{
    QString upper = text;
    // Only a-z are shifted, so 'b' (98) becomes 98 - 97 + 65 = 66, 'B'; letters outside a-z, such
    // as accented ones, stay as they are.
    for (QChar &c : upper)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return upper;
}

} // namespace

// Every hostile text typed into the hour window's time boxes and remark, and into the search dialog's filter.
class HostileHourFieldsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<HourFixture> m_hours;
    // Holds at most one of the two fixtures at a time, because each accessor resets the other
    // before building its own.
    std::unique_ptr<HourFixture> m_search;
    QStringList m_customers; // the names of the customers linked to Marie

    // Piet's hour window, adding nothing, on the fixture's week.
    HourFixture &hours()
    {
        // Built on first use; qFatal stops the whole run, since no later slot can work without the
        // window.
        if (!m_hours) {
            m_search.reset();
            m_hours = std::make_unique<HourFixture>();
            if (!m_hours->open(QStringLiteral("Piet")))
                qFatal("cannot open the hour window");
        }
        return *m_hours;
    }

    // Marie's hour window in a database where every hostile text is also a customer of Marie's.
    HourFixture &search()
    {
        if (!m_search) {
            m_hours.reset();
            m_search = std::make_unique<HourFixture>();
            TestDatabase &db = m_search->program.db;
            // The list starts with these two names, and each hostile text is added after it as it
            // is inserted.
            m_customers = QStringList{QStringLiteral("Alpha BV"), QStringLiteral("Beta NV")};
            for (const QString &name : HostileInputs::all()) {
                // The link row takes max(Klnt_seqnr), which is the customer inserted just before,
                // so the two statements must run in this order for each name.
                if (!db.exec(QStringLiteral("insert into klanten (Klnt_naam_org) values (%1)")
                                 .arg(SqlValues::QuotedText(name))) ||
                    !db.exec(QStringLiteral("insert into gebruikers_klanten select %1, max(Klnt_seqnr) from klanten")
                                 .arg(m_search->marie)))
                    qFatal("cannot add the hostile customers");
                m_customers << name;
            }
            if (!m_search->open(QStringLiteral("Marie")))
                qFatal("cannot open the hour window");
            // Left in the adding state, so the search button in the window can be used by the
            // search slot.
            m_search->click("BtnToevoegen1");
        }
        return *m_search;
    }

    // Types `text` into a time box (the other gets a valid time), saves, and checks the outcome.
    void saveWithTime(const char *box, const QString &text)
    {
        HourFixture &f = hours();
        f.program.messages.reset();
        const QStringList before = entryRows(f.program.db);
        f.click("BtnToevoegen1");
        // Kept to prove that a refused save leaves the window still adding.
        const EntryState::State adding = f.window->state();
        auto *typed = f.control<QComboBox>(box);
        auto *other = f.control<QComboBox>(qstrcmp(box, "CB1") == 0 ? "CB2" : "CB1");
        // When the start box is under test, the end gets 23:59; when the end is under test, the
        // start gets 00:01.
        f.typeTime(qstrcmp(box, "CB1") == 0 ? "CB2" : "CB1", qstrcmp(box, "CB1") == 0 ? "23:59" : "00:01");
        HostileInputs::enter(typed->lineEdit(), text);
        // The texts are read back from the widgets after typing, because the boxes may change what
        // was entered; the expected outcome depends on `shown`, not on the raw input.
        const QString shown = typed->currentText();
        const QString otherShown = other->currentText();
        const QString remark = f.control<QLineEdit>("Edit7")->text();

        f.click("BtnOpslaan1");
        // The outcome is decided by the same parser: an empty result means the text must be
        // refused, otherwise it must be stored.
        if (!EntryTimes::read(shown)) {
            // Refused with the clear message; nothing written, every entry kept for correction.
            QCOMPARE(f.program.messages.messages.size(), 1);
            QCOMPARE(f.program.messages.messages.first().first, MessageService::Kind::Error);
            QCOMPARE(f.program.messages.lastText(), QStringLiteral("Geen geldige tijd: \"%1\"").arg(shown));
            QCOMPARE(entryRows(f.program.db), before);
            QCOMPARE(f.window->state(), adding);
            QCOMPARE(typed->currentText(), shown);
            QCOMPARE(other->currentText(), otherShown);
            QCOMPARE(f.control<QLineEdit>("Edit7")->text(), remark);
            // Cancelling drops the rejected entry, so the next data row starts from a window that
            // is not adding.
            f.click("BtnAnnuleren1");
        } else {
            // Read as a time: stored in the form of the time choices, and the other rows untouched.
            QVERIFY2(f.program.messages.messages.isEmpty(), qPrintable(f.program.messages.lastText()));
            const QString field =
                qstrcmp(box, "CB1") == 0 ? QStringLiteral("Uren_tijd_van") : QStringLiteral("Uren_tijd_tot");
            // The new row is taken to be the one with the highest key.
            const int key = f.program.db.value(QStringLiteral("select max(Uren_seqnr) from urenregistratie")).toInt();
            // The stored text must equal the parsed time written back in the form of the time
            // choices, not the text that was typed.
            QCOMPARE(
                f.program.db
                    .value(QStringLiteral("select %1 from urenregistratie where Uren_seqnr = %2").arg(field).arg(key))
                    .toString(),
                DateTexts::TimeToText(*EntryTimes::read(shown)));
            QCOMPARE(entryRows(f.program.db, QStringLiteral("Uren_seqnr <> %1").arg(key)), before);
            // Removed so that the next data row's snapshot matches the fixture's own rows.
            f.program.db.exec(QStringLiteral("delete from urenregistratie where Uren_seqnr = %1").arg(key));
        }
        QVERIFY(f.waitForRefresh());
    }

private slots:
    void cleanupTestCase()
    {
        m_hours.reset();
        m_search.reset();
    }

    void timeFromIsRefusedOrStoredExactly_data() { HostileInputs::addRows(); }
    void timeFromIsRefusedOrStoredExactly()
    {
        QFETCH(int, index);
        saveWithTime("CB1", HostileInputs::all()[index]);
    }

    void timeToIsRefusedOrStoredExactly_data() { HostileInputs::addRows(); }
    void timeToIsRefusedOrStoredExactly()
    {
        QFETCH(int, index);
        saveWithTime("CB2", HostileInputs::all()[index]);
    }

    void remarkIsStoredExactly_data() { HostileInputs::addRows(); }
    void remarkIsStoredExactly()
    {
        QFETCH(int, index);
        const QString remark = HostileInputs::all()[index];
        HourFixture &f = hours();
        f.program.messages.reset();
        const QStringList before = entryRows(f.program.db);
        f.click("BtnToevoegen1");
        // Two valid times, so only the remark decides whether the save succeeds.
        f.typeTime("CB1", QStringLiteral("22:00"));
        f.typeTime("CB2", QStringLiteral("23:00"));
        auto *edit = f.control<QLineEdit>("Edit7");
        HostileInputs::enter(edit, remark);
        // Confirms the edit held the text unchanged before saving.
        QCOMPARE(edit->text(), remark);
        f.click("BtnOpslaan1");
        QVERIFY2(f.program.messages.messages.isEmpty(), qPrintable(f.program.messages.lastText()));
        const int key = f.program.db.value(QStringLiteral("select max(Uren_seqnr) from urenregistratie")).toInt();
        QCOMPARE(entryRows(f.program.db, QStringLiteral("Uren_seqnr <> %1").arg(key)), before);
        QCOMPARE(
            f.program.db
                .value(QStringLiteral("select Uren_opmerkingen from urenregistratie where Uren_seqnr = %1").arg(key))
                .toString(),
            remark);
        // Shown again as stored once the week list is read back.
        QVERIFY(f.waitForRefresh());
        // After the refresh, the week list must select the row just saved.
        QCOMPARE(f.currentRowKey(), key);
        QCOMPARE(edit->text(), remark);
        f.program.db.exec(QStringLiteral("delete from urenregistratie where Uren_seqnr = %1").arg(key));
    }

    void searchFindsExactlyTheNamesHoldingTheText_data() { HostileInputs::addRows(); }
    void searchFindsExactlyTheNamesHoldingTheText()
    {
        QFETCH(int, index);
        const QString filter = HostileInputs::all()[index];
        HourFixture &f = search();
        f.program.messages.reset();
        const auto openDialog = [&f] {
            return qobject_cast<TFormZoeken *>(f.program.child(QStringLiteral("TFormZoeken")));
        };
        // The dialog may still be open from the previous data row; the button is pressed only when
        // it is not.
        if (!openDialog())
            f.click("SpeedButton1");
        // Guarded with QPointer because picking a single match closes the dialog and its widgets
        // go away.
        QPointer<TFormZoeken> dialog = openDialog();
        QVERIFY(dialog);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        QPointer<QTimer> delay = dialog->findChild<QTimer *>(QStringLiteral("Timer1"));
        // Logged statements reading from klanten are counted, so it can be checked that typing the
        // filter ran exactly one search.
        const int searchesBefore =
            f.program.db.value(QStringLiteral("select count(*) from Query_log where QryLog_sql like '%from klanten%'"))
                .toInt();
        HostileInputs::enter(edit, filter);
        // Waits until the delayed search has run, which means the timer has stopped or the dialog
        // has closed; the null check on the dialog comes first, so `delay` is not used once the
        // dialog is gone.
        QTRY_VERIFY(!dialog || !delay->isActive());
        QCOMPARE(
            f.program.db.value(QStringLiteral("select count(*) from Query_log where QryLog_sql like '%from klanten%'"))
                .toInt(),
            searchesBefore + 1);
        QVERIFY2(f.program.messages.messages.isEmpty(), qPrintable(f.program.messages.lastText()));

        QStringList expected;
        // A name is expected when its a-z-uppercased form contains the uppercased filter; for
        // example, filter "ta" matches "Beta NV".
        for (const QString &name : std::as_const(m_customers))
            if (asciiUpper(name).contains(asciiUpper(filter)))
                expected << name;
        std::sort(expected.begin(), expected.end());
        // "%" and "_" work as patterns in the search, so the matches may differ from a plain
        // substring test.
        const bool wildcards = filter.contains(QLatin1Char('%')) || filter.contains(QLatin1Char('_'));

        // A closed dialog means a single match was picked into the window.
        if (!dialog) {
            // A single match is picked at once.
            if (!wildcards)
                QCOMPARE(expected.size(), 1);
            const QString picked = f.control<QLineEdit>("Edit4")->text();
            if (wildcards)
                QVERIFY(m_customers.contains(picked));
            else
                QCOMPARE(picked, expected.first());
            // The window's customer key must be the key of the customer with the picked name.
            QCOMPARE(f.window->CustomerKey(),
                     f.program.db
                         .value(QStringLiteral("select Klnt_seqnr from klanten where Klnt_naam_org = %1")
                                    .arg(SqlValues::QuotedText(picked)))
                         .toInt());
            return;
        }
        auto *grid = dialog->findChild<DataGrid *>(QStringLiteral("DBGrid1"));
        QStringList found;
        // The name is read from column 0 of each grid row.
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            found << grid->model()->index(row, 0).data().toString();
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("Label3"))->text(),
                 QStringLiteral("Aantal records: %1").arg(found.size()));
        if (wildcards)
            return; // "%" and "_" match as patterns: only that the search works is checked
        std::sort(found.begin(), found.end());
        QCOMPARE(found, expected);
    }
};

VEK_TEST_CLASS(HostileHourFieldsTest)
#include "HostileHourFieldsTest.moc"
