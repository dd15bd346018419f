/*
 * Builds the test data for the missing-hours window on top of the hour fixture, and reads back
 * what that window lists. The constructor adds five users and their entries. openMissing starts
 * the program, logs in, opens the window and keeps it in missing. rows and rowOf read that
 * window's current list, so they need a successful openMissing first.
 */
#include "MissingHoursFixture.h"

#include "MissingHours.h"
#include "Scrambler.h"
#include "SqlValues.h"
#include "TFormMain.h"

#include <QAction>
#include <QtTest>

// Bert comes last, 00:01 short. Four days of 08:00, Friday 04:00 + 02:59 = 06:59 and Saturday
// 01:00 make 39:59, and his Sunday on Reizen counts 00:00. Anna, at exactly 40:00, is absent.
// Names with equal shortfall are ordered without regard to case, so beheerder stands before Cor.
const QStringList MissingHoursFixture::PreviousWeekRows{
    "beheerder|00:00|00:00|00:00|00:00|00:00|00:00|00:00|00:00|40:00",
    "Cor|00:00|00:00|00:00|00:00|00:00|00:00|00:00|00:00|40:00",
    "Dirk|00:00|00:00|00:00|00:00|00:00|00:00|00:00|00:00|40:00",
    "Eva|00:00|00:00|00:00|00:00|00:00|00:00|00:00|00:00|40:00",
    "Marie|00:00|00:00|00:00|00:00|00:00|00:00|00:00|00:00|40:00",
    "Piet|00:00|00:00|00:00|00:00|00:00|00:00|00:00|00:00|40:00",
    "Bert|08:00|08:00|08:00|08:00|06:59|01:00|00:00|39:59|00:01",
};

// Piet (08:00) and Eva (10:00) are short by less than forty hours, so they follow everyone with
// nothing in this week.
const QStringList MissingHoursFixture::FixtureWeekRows{
    "Anna|00:00|00:00|00:00|00:00|00:00|00:00|00:00|00:00|40:00",
    "beheerder|00:00|00:00|00:00|00:00|00:00|00:00|00:00|00:00|40:00",
    "Bert|00:00|00:00|00:00|00:00|00:00|00:00|00:00|00:00|40:00",
    "Cor|00:00|00:00|00:00|00:00|00:00|00:00|00:00|00:00|40:00",
    "Dirk|00:00|00:00|00:00|00:00|00:00|00:00|00:00|00:00|40:00",
    "Marie|00:00|00:00|00:00|00:00|00:00|00:00|00:00|00:00|40:00",
    "Piet|00:00|08:00|00:00|00:00|00:00|00:00|00:00|08:00|32:00",
    "Eva|10:00|00:00|00:00|00:00|00:00|00:00|00:00|10:00|30:00",
};

MissingHoursFixture::MissingHoursFixture(int language) : HourFixture(language)
{
    anna = addUser(QStringLiteral("Anna"));
    bert = addUser(QStringLiteral("Bert"));
    cor = addUser(QStringLiteral("Cor"));
    dirk = addUser(QStringLiteral("Dirk"));
    eva = addUser(QStringLiteral("Eva"));
    // Every entry goes to customer alpha and project website; only the user, day, times and
    // activity vary.
    const auto add = [this](int user, const char *day, const char *from, const char *to, int activity) {
        addEntry(user, QString::fromLatin1(day), QString::fromLatin1(from), QString::fromLatin1(to), alpha, website,
                 activity);
    };
    for (const char *day : {"26-02-2024", "27-02-2024", "28-02-2024", "29-02-2024", "01-03-2024"}) {
        // Only the Friday afternoon ends a minute early, which leaves Bert one minute short of
        // forty.
        const bool friday = QByteArray(day) == "01-03-2024";
        add(anna, day, "08:00", "12:00", ontwerp);
        add(anna, day, "12:30", "16:30", ontwerp);
        add(bert, day, "08:00", "12:00", ontwerp);
        add(bert, day, "12:30", friday ? "15:29" : "16:30", ontwerp);
    }
    add(bert, "02-03-2024", "7:00", "8:00", ontwerp);
    add(bert, "03-03-2024", "08:00", "12:00", reizen);
    add(cor, "26-02-2024", "08:00", "18:00", reizen);
    add(cor, "27-02-2024", "08:00", "18:00", reizen);
    add(eva, "04-03-2024", "08:00", "18:00", ontwerp);
}

int MissingHoursFixture::addUser(const QString &name)
{
    // Both flag columns are 0, so the user is neither application manager nor main user; the
    // password is stored encrypted with the user-password key.
    program.db.exec(
        QStringLiteral("insert into gebruikers (Gebr_naam, Gebr_wachtwoord, Gebr_appbeh, Gebr_hoofdgebr) "
                       "values (%1, %2, 0, 0)")
            .arg(SqlValues::QuotedText(name), SqlValues::QuotedText(Encrypt(Password, Scrambler::UserPasswordKey))));
    // The new key is looked up by name after the insert.
    return userKey(name);
}

TFormOntbrekendeUren *MissingHoursFixture::openMissing(const QString &user)
{
    program.start();
    // A failed login leaves missing as it was and returns null.
    if (!program.login(user, Password))
        return nullptr;
    program.main().action(QStringLiteral("OntbrekendeUren"))->trigger();
    // qobject_cast gives null when no such child exists or it has another type; the result is kept
    // in missing for rows and rowOf.
    missing = qobject_cast<TFormOntbrekendeUren *>(program.child(QStringLiteral("TFormOntbrekendeUren")));
    return missing;
}

QStringList MissingHoursFixture::rows() const
{
    // Reads the list as the window last loaded it, so entries added since then only show after a
    // refresh.
    const Statement &list = missing->list();
    QStringList result;
    for (int row = 0; row < list.recordCount(); ++row) {
        QStringList cells;
        // The first of MissingHours::Fields is skipped. Each other field is found by column name,
        // giving name, Monday to Sunday, total and shortfall.
        for (const QString &field : MissingHours::Fields.mid(1))
            cells << list.value(row, list.columnIndex(field)).toString();
        result << cells.join(QLatin1Char('|'));
    }
    return result;
}

int MissingHoursFixture::rowOf(const QString &name) const
{
    const Statement &list = missing->list();
    // The first row with that name wins.
    for (int row = 0; row < list.recordCount(); ++row)
        if (list.value(row, list.columnIndex(QStringLiteral("Gebr_naam"))).toString() == name)
            return row;
    return -1;
}
