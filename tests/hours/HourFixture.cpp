/*
 * Builds a small hour-registration data set in the test database and drives the program's hour
 * window for tests. The constructor fixes the clock, inserts users, customers, projects,
 * activities and their link rows, and stores each key the database assigns in a member, so tests
 * can name rows. The destructor returns the clock to system time. addEntry writes entries straight
 * into the table without the window. The control helpers look widgets up by object name inside
 * window, so they need open() to have returned a window first.
 */
#include "HourFixture.h"

#include "Clock.h"
#include "DataGrid.h"
#include "LinkLabel.h"
#include "Scrambler.h"
#include "SqlValues.h"
#include "TFormMain.h"
#include "TFormUrenregistratie.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

HourFixture::HourFixture(int language, const DatabaseOptions &options) : program(options)
{
    // Fixing the clock at 10:00 on Today makes every date-dependent choice of the window the same
    // on each run.
    Clock::setFixed(QDateTime(Today, QTime(10, 0)));
    program.configuration.Language = language;
    TestDatabase &db = program.db;
    // Both users get the same stored form of Password, encrypted with the user-password key;
    // open() later logs in with the plain Password.
    const QString password = Encrypt(Password, Scrambler::UserPasswordKey);
    // The single %1 appears twice, and one arg call fills both places; Piet gets Gebr_hoofdgebr 0
    // and Marie 1.
    db.exec(QStringLiteral("insert into gebruikers (Gebr_naam, Gebr_wachtwoord, Gebr_appbeh, Gebr_hoofdgebr) "
                           "values ('Piet', %1, 0, 0), ('Marie', %1, 0, 1)")
                .arg(SqlValues::QuotedText(password)));
    // Keys are read back by name rather than assumed, because the tables assign them.
    piet = userKey(QStringLiteral("Piet"));
    marie = userKey(QStringLiteral("Marie"));
    db.exec(QStringLiteral("insert into klanten (Klnt_naam_org) values ('Alpha BV'), ('Beta NV')"));
    alpha = db.value(QStringLiteral("select Klnt_seqnr from klanten where Klnt_naam_org = 'Alpha BV'")).toInt();
    beta = db.value(QStringLiteral("select Klnt_seqnr from klanten where Klnt_naam_org = 'Beta NV'")).toInt();
    // Archief gets Proj_actief 0, so searches that keep only active projects leave it out.
    db.exec(QStringLiteral("insert into projecten (Proj_naam, Proj_actief) values ('Website', 1), ('Archief', 0), "
                           "('Migratie', 1)"));
    website = db.value(QStringLiteral("select Proj_seqnr from projecten where Proj_naam = 'Website'")).toInt();
    archief = db.value(QStringLiteral("select Proj_seqnr from projecten where Proj_naam = 'Archief'")).toInt();
    migratie = db.value(QStringLiteral("select Proj_seqnr from projecten where Proj_naam = 'Migratie'")).toInt();
    // Reizen is the one activity with Act_meetellen 0.
    db.exec(QStringLiteral("insert into activiteiten (Act_omschrijving, Act_code, Act_meetellen) values "
                           "('Ontwerp', 'ONT', 1), ('Reizen', 'REI', 0), ('Bouw', 'BOU', 1)"));
    ontwerp = db.value(QStringLiteral("select Act_seqnr from activiteiten where Act_omschrijving = 'Ontwerp'")).toInt();
    reizen = db.value(QStringLiteral("select Act_seqnr from activiteiten where Act_omschrijving = 'Reizen'")).toInt();
    bouw = db.value(QStringLiteral("select Act_seqnr from activiteiten where Act_omschrijving = 'Bouw'")).toInt();
    // arg fills the lowest free placeholder first: %1 is piet, %2 alpha (used twice), %3 marie, %4
    // beta. This gives the pairs Piet–Alpha, Marie–Alpha and Marie–Beta.
    db.exec(QStringLiteral("insert into gebruikers_klanten values (%1, %2), (%3, %2), (%3, %4)")
                .arg(piet)
                .arg(alpha)
                .arg(marie)
                .arg(beta));
    // This gives the pairs Alpha–Website, Alpha–Archief, Beta–Website and Beta–Migratie.
    db.exec(QStringLiteral("insert into klanten_projecten values (%1, %2), (%1, %3), (%4, %2), (%4, %5)")
                .arg(alpha)
                .arg(website)
                .arg(archief)
                .arg(beta)
                .arg(migratie));
    // This gives the pairs Website–Ontwerp, Migratie–Ontwerp, Migratie–Reizen and Migratie–Bouw.
    db.exec(QStringLiteral("insert into projecten_activiteiten values (%1, %2), (%3, %2), (%3, %4), (%3, %5)")
                .arg(website)
                .arg(ontwerp)
                .arg(migratie)
                .arg(reizen)
                .arg(bouw));
    // Tuesday 05-03-2024 falls in the week of the fixed day, and the two entries add up to 8 hours
    // that day.
    tuesdayMorning = addEntry(piet, QStringLiteral("05-03-2024"), QStringLiteral("08:00"), QStringLiteral("12:00"),
                              alpha, website, ontwerp, QStringLiteral("ochtend"));
    tuesdayAfternoon = addEntry(piet, QStringLiteral("05-03-2024"), QStringLiteral("13:00"), QStringLiteral("17:00"),
                                alpha, website, ontwerp, QStringLiteral("middag"));
}

HourFixture::~HourFixture()
{
    // Restores the real clock so that later tests in the same process are not held on the fixed
    // moment.
    Clock::useSystem();
}

int HourFixture::userKey(const QString &name)
{
    return program.db.value(QStringLiteral("select Gebr_seqnr from gebruikers where Gebr_naam = '%1'").arg(name))
        .toInt();
}

int HourFixture::addEntry(int user, const QString &date, const QString &from, const QString &to, int customer,
                          int project, int activity, const QString &remarks)
{
    // Turns dd-mm-yyyy into yyyymmdd by fixed slices: "05-03-2024" becomes "2024"+"03"+"05" =
    // "20240305". The date therefore needs two-digit day and month.
    const QString sortable = date.mid(6, 4) + date.mid(3, 2) + date.mid(0, 2);
    // Date and times go between quotes as given, and only the remark passes through QuotedText.
    // The three-string arg fills %2–%4 in one call, and the last call fills %8 and %9.
    program.db.exec(QStringLiteral("insert into urenregistratie (Uren_fk_gebruiker, Uren_datum, Uren_tijd_van, "
                                   "Uren_tijd_tot, Uren_fk_klant, Uren_fk_project, Uren_fk_activiteit, "
                                   "Uren_opmerkingen, Uren_datum_mysql) values (%1, '%2', '%3', '%4', %5, %6, %7, "
                                   "%8, '%9')")
                        .arg(user)
                        .arg(date, from, to)
                        .arg(customer)
                        .arg(project)
                        .arg(activity)
                        .arg(SqlValues::QuotedText(remarks), sortable));
    // The new key is taken as the largest Uren_seqnr, which holds as long as keys rise and nothing
    // else inserts in between.
    return program.db.value(QStringLiteral("select max(Uren_seqnr) from urenregistratie")).toInt();
}

TFormUrenregistratie *HourFixture::open(const QString &user)
{
    program.start();
    // On a failed login this returns nullptr and leaves window as it was.
    if (!program.login(user, Password))
        return nullptr;
    // Triggers the main window's action with that object name, then looks for the hour window
    // among the program's children.
    program.main().action(QStringLiteral("Rozuvadovazivad"))->trigger();
    window = qobject_cast<TFormUrenregistratie *>(program.child(QStringLiteral("TFormUrenregistratie")));
    // qobject_cast gives null when the child is missing or of another type, and then no wait is
    // made.
    if (window)
        waitForRefresh();
    return window;
}

QTimer *HourFixture::refreshTimer() const
{
    return control<QTimer>("Timer1");
}

QString HourFixture::label(const char *name) const
{
    return control<QLabel>(name)->text();
}

void HourFixture::click(const char *name)
{
    auto *button = control<QAbstractButton>(name);
    // On failure QVERIFY2 records the name and returns from this function, so no click reaches a
    // null button. The calling test goes on unless it checks for the failure.
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

void HourFixture::typeTime(const char *box, const QString &text)
{
    auto *combo = control<QComboBox>(box);
    // Emptying the edit first makes the typed time replace the old one instead of being appended
    // to it.
    combo->lineEdit()->clear();
    QTest::keyClicks(combo, text);
}

void HourFixture::selectRow(int row)
{
    auto *grid = control<DataGrid>("DBGrid1");
    // Moves the current row through the model index of column 0, without sending mouse events.
    grid->setCurrentIndex(grid->model()->index(row, 0));
}

int HourFixture::currentRowKey() const
{
    const Statement &list = window->weekList();
    return list.isEmpty() ? 0 : list.integer(QStringLiteral("Uren_seqnr"));
}

QStringList HourFixture::listColumn(const QString &field) const
{
    const Statement &list = window->weekList();
    const int column = list.columnIndex(field);
    QStringList values;
    // The column index is looked up once. Each record from 0 to recordCount-1 is then read in list
    // order and converted to text.
    for (int row = 0; row < list.recordCount(); ++row)
        values << list.value(row, column).toString();
    return values;
}

bool HourFixture::waitForRefresh()
{
    // Processes events for up to 5000 ms until Timer1 has stopped. It returns false on timeout, so
    // callers can QVERIFY the result.
    return QTest::qWaitFor([this] { return !refreshTimer()->isActive(); }, 5000);
}

QString HourFixture::enabledControls() const
{
    const auto enabled = [this](const char *name) { return control<QWidget>(name)->isEnabled(); };
    // Each group of three buttons collapses into one flag, which is set only when all three are
    // enabled.
    const bool search = enabled("SpeedButton1") && enabled("SpeedButton2") && enabled("SpeedButton3");
    const bool navigate = enabled("SpeedButton4") && enabled("SpeedButton5") && enabled("SpeedButton6");
    bool links = true;
    // Labels Label8 to Label14 (seven) must all show as links for the links flag.
    for (int label = 8; label <= 14; ++label)
        links = links && window->findChild<LinkLabel *>(QStringLiteral("Label%1").arg(label))->isLink();
    bool entry = true;
    for (const char *name : {"DT1", "CB1", "CB2", "Edit4", "Edit5", "Edit6", "Edit7"})
        entry = entry && enabled(name);
    QStringList flags;
    // The flag order matches the state table rows in HourLogicTest, so a window in browse state
    // with a row should give "1 1 0 0 1 0 1 1 1 0".
    for (bool flag :
         {enabled("BtnToevoegen1"), enabled("BtnVerwijderen1"), enabled("BtnOpslaan1"), enabled("BtnAnnuleren1"),
          enabled("BtnWijzigen1"), search, navigate, links, enabled("DBGrid1"), entry})
        flags << QString::number(int(flag));
    return flags.join(QLatin1Char(' '));
}

void HourFixture::fillPreviousWeek()
{
    // The lambda fixes the user to piet and the activity to ontwerp; only day, times, customer,
    // project and remark vary.
    const auto add = [this](const char *day, const char *from, const char *to, int customer, int project,
                            const QString &remark) {
        addEntry(piet, QString::fromLatin1(day), QString::fromLatin1(from), QString::fromLatin1(to), customer, project,
                 ontwerp, remark);
    };
    // The days run from 26-02-2024 to 03-03-2024 and skip 02-03-2024.
    add("26-02-2024", "08:00", "12:00", alpha, website, QStringLiteral("maandag"));
    add("27-02-2024", "09:00", "10:00", alpha, website, QStringLiteral("dinsdag"));
    // This call goes through addEntry directly because its activity is bouw, which the lambda
    // cannot set.
    addEntry(piet, QStringLiteral("28-02-2024"), QStringLiteral("09:00"), QStringLiteral("10:00"), beta, migratie, bouw,
             QStringLiteral("woensdag"));
    add("29-02-2024", "09:00", "10:00", alpha, archief, QStringLiteral("donderdag"));
    // The single quote in the remark is handled by QuotedText in addEntry.
    add("01-03-2024", "13:00", "17:30", alpha, website, QStringLiteral("it's \"vrijdag\""));
    // The hours are single-digit; addEntry slices only the date, so these times are stored exactly
    // as written.
    add("03-03-2024", "7:00", "8:00", alpha, website, QStringLiteral("zondag"));
}

void HourFixture::copyPreviousWeek()
{
    auto *list = control<QWidget>("DBGrid1");
    // The grid gets the focus before the Ctrl+Shift+V key is sent, as when a person presses it on
    // the week list.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
}
