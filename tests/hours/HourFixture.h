#pragma once

#include "RunningProgram.h"
#include "TFormUrenregistratie.h"

#include <QDate>
#include <QString>

class QTimer;

// The program on a small data set for the hour registration, with the clock fixed on Wednesday 6 March 2024
// (the shown week runs from Monday 04-03-2024 to Sunday 10-03-2024).
//
// Users: Piet (plain user) is linked only to Alpha BV, whose only active project Website has the one
// activity Ontwerp, so Piet gets all three as defaults; Marie (main user) is linked to Alpha BV and Beta NV.
// Beta NV has the projects Website and Migratie; Migratie has Ontwerp, Reizen (not counted) and Bouw.
// Alpha BV also has the inactive project Archief. Piet has two entries on Tuesday: 08:00-12:00 and
// 13:00-17:00.
class HourFixture
{
public:
    static inline const QString Password = QStringLiteral("geheim");
    static inline const QDate Today{2024, 3, 6};

    // With `options`, the data above come on top of what those options give the database (the demo data, say).
    explicit HourFixture(int language = 1, const DatabaseOptions &options = {});
    ~HourFixture();

    RunningProgram program;
    int piet = 0, marie = 0;
    int alpha = 0, beta = 0;
    int website = 0, archief = 0, migratie = 0;
    int ontwerp = 0, reizen = 0, bouw = 0;
    int tuesdayMorning = 0, tuesdayAfternoon = 0;

    // Adds an entry directly to the database and returns its key.
    int addEntry(int user, const QString &date, const QString &from, const QString &to, int customer, int project,
                 int activity, const QString &remarks = QString());

    // Piet's entries of the week before the shown one (26-02-2024 to 03-03-2024), one on each day but Saturday:
    // Monday 08:00-12:00 "maandag"; Tuesday "dinsdag" (a day the shown week has taken); Wednesday for Beta NV
    // (not linked to Piet) and Thursday on the inactive Archief, which cannot be copied; Friday 13:00-17:30
    // with quotes in its remark; Sunday 7:00-8:00, written as an earlier version did.
    void fillPreviousWeek();
    // Asks for "Kopieer vorige week" as a person does: its key on the week list, which has the focus.
    void copyPreviousWeek();

    // Starts the program, logs in as `user` and opens the hour registration window; waits for its totals.
    TFormUrenregistratie *open(const QString &user);
    TFormUrenregistratie *window = nullptr;

    template <typename T> T *control(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    QTimer *refreshTimer() const;
    // The text of a label of the window.
    QString label(const char *name) const;
    // Clicks a button of the window by name (nothing happens when it is disabled).
    void click(const char *name);
    // Types `text` into a time box after emptying it, as a user would.
    void typeTime(const char *box, const QString &text);
    // Selects row `row` of the week list as a click would.
    void selectRow(int row);
    // The key of the week list's current row (0 when empty).
    int currentRowKey() const;
    // A column of every row of the week list, in list order.
    QStringList listColumn(const QString &field) const;
    // Waits until no refresh is pending.
    bool waitForRefresh();
    // "add remove save cancel change search navigate links grid entry" as 0/1 flags from the window's controls.
    QString enabledControls() const;

    int userKey(const QString &name);
};
