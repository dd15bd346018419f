/*
 * Fills a new database of the program with a fixed demo set: users, customers, projects and
 * activities, the link tables between them, and three or four time blocks on each working day for
 * users 2 to 4. Each list is written in order, and links and entries name their rows by list
 * position, so the rows they point at are written first. The entries come from the chains of links
 * that chainsOf() builds for a user. One counter rotates through those chains and through the
 * remarks.
 */
#include "DemoData.h"

#include "Clock.h"
#include "DateTexts.h"
#include "Scrambler.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <stdexcept>
#include <vector>

namespace {

struct User
{
    const char *name;
    // Every user has a password of their own: the users window refuses a password that another user has.
    const char *password;
    // Written to Gebr_appbeh; 1 only for the fourth user.
    int manager;
    // Written to Gebr_hoofdgebr; 1 only for the first user.
    int mainUser;
};

// Written to Act_omschrijving, Act_code, Act_tarief_ink, Act_meetellen and Act_tarief_verk, in
// that order; `counts` is 0 only for the RST activity.
struct Activity
{
    const char *description;
    const char *code;
    double purchaseRate;
    int counts;
    double salesRate;
};

// A pair of keys for a link table, written in the order of the two columns addLinks() is given.
struct Link
{
    int first;
    int second;
};

// Keys are positions in these lists, counted from 1 (the application manager is user 1).
const std::vector<User> users{
    {"Anna de Vries", "anna", 0, 1},
    {"Pieter Jansen", "pieter", 0, 0},
    {"Sanne Bakker", "sanne", 0, 0},
    {"Karel Visser", "karel", 1, 0},
};
const std::vector<const char *> customers{"Gemeente Utrecht", "Bakkerij Van Dam", "Stichting Groen Wonen",
                                          "VEK Intern"};
// Each project with 1 when active and 0 when not; the fifth project is the inactive one, so
// chainsOf() leaves it out.
const std::vector<std::pair<const char *, int>> projects{
    {"Website vernieuwing", 1}, {"Klantportaal", 1}, {"Kassasysteem", 1},
    {"Tuinplanner app", 1},     {"Oud archief", 0},  {"Interne administratie", 1},
};
const std::vector<Activity> activities{
    {"Ontwerp", "ONT", 45.0, 1, 85.0}, {"Programmeren", "PRG", 50.0, 1, 95.5}, {"Testen", "TST", 40.0, 1, 75.0},
    {"Overleg", "OVL", 45.0, 1, 80.0}, {"Reistijd", "RST", 25.0, 0, 35.0},
};
// User and customer pairs: user 2 is linked to all four customers, user 3 to the first two.
const std::vector<Link> userCustomers{{1, 4}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 1}, {3, 2}, {4, 3}, {4, 4}, {5, 4}};
const std::vector<Link> customerProjects{{1, 1}, {1, 2}, {2, 3}, {3, 4}, {3, 5}, {4, 6}};
const std::vector<Link> projectActivities{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 2}, {2, 3}, {2, 4},
                                          {3, 1}, {3, 2}, {3, 3}, {4, 1}, {4, 2}, {5, 4}, {6, 4}, {6, 5}};
// Handed out in turn by addEntries(); the empty strings leave some entries without a remark.
const std::vector<const char *> remarks{"",
                                        "Afstemming met de klant",
                                        "",
                                        "Bugfixes na de test",
                                        "",
                                        "Schetsen voor het nieuwe scherm",
                                        "Voorbereiding oplevering"};

// Runs the query with the values bound since the last run and turns a driver error into
// std::runtime_error naming the table, such as "demo data, klanten: " followed by the driver's
// text.
void exec(QSqlQuery &query, const char *what)
{
    if (!query.exec())
        throw std::runtime_error(std::string("demo data, ") + what + ": " + query.lastError().text().toStdString());
}

// One prepared insert serves every pair, bound afresh before each run.
void addLinks(QSqlDatabase &db, const char *table, const char *columns, const std::vector<Link> &links)
{
    QSqlQuery insert(db);
    insert.prepare(
        QStringLiteral("insert into %1 (%2) values (?, ?)").arg(QLatin1String(table), QLatin1String(columns)));
    for (const Link &link : links) {
        insert.addBindValue(link.first);
        insert.addBindValue(link.second);
        exec(insert, table);
    }
}

// The chains of links open to a user: (customer, project, activity), active projects only.
std::vector<std::vector<int>> chainsOf(int user)
{
    std::vector<std::vector<int>> chains;
    // For user 3: customers 1 and 2 give projects 1, 2 and 3, with 5, 3 and 3 activities, so 11
    // chains.
    for (const Link &uc : userCustomers) {
        if (uc.first != user)
            continue;
        for (const Link &cp : customerProjects) {
            // Project keys count from 1, hence the minus one; because project 5 is inactive,
            // customer 3 gives only project 4.
            if (cp.first != uc.second || projects[size_t(cp.second - 1)].second == 0)
                continue;
            for (const Link &pa : projectActivities)
                if (pa.first == cp.second)
                    chains.push_back({uc.second, cp.second, pa.second});
        }
    }
    return chains;
}

void addEntries(QSqlDatabase &db)
{
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral(
        "insert into urenregistratie (Uren_fk_gebruiker, Uren_datum, Uren_tijd_van, Uren_tijd_tot, Uren_fk_klant, "
        "Uren_fk_project, Uren_fk_activiteit, Uren_opmerkingen, Uren_datum_mysql) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The four two-hour blocks of a day; a short day leaves out the last one.
    const struct
    {
        const char *from;
        const char *to;
    } blocks[] = {{"08:30", "10:30"}, {"10:30", "12:30"}, {"13:00", "15:00"}, {"15:00", "17:00"}};

    const QDate today = Clock::now().date();
    // Starts on the Monday three weeks before this week's Monday, so the data covers three full
    // weeks and the current week up to today.
    const QDate firstMonday = DateTexts::CurrentWeekMonday().date().addDays(-21);
    int turn = 0;
    // Users 2 to 4 each have at least one chain, which the modulo below needs.
    for (int user = 2; user <= 4; ++user) {
        const auto chains = chainsOf(user);
        for (QDate day = firstMonday; day <= today; day = day.addDays(1)) {
            if (day.dayOfWeek() > Qt::Friday)
                continue;
            // A shorter day now and then, so the week overview shows both colours.
            const int blockCount = (day.day() + user) % 5 == 0 ? 3 : 4;
            // With (day + user) % 5: on the 13th, user 2 gives 15, so that day gets three blocks
            // and ends at 15:00.
            for (int b = 0; b < blockCount; ++b, ++turn) {
                // `turn` runs on across days and users, so consecutive blocks take consecutive
                // chains; with user 3's 11 chains, turn 13 takes chains[2].
                const auto &chain = chains[size_t(turn) % chains.size()];
                const QString dayText = DateTexts::DateToText(day);
                insert.addBindValue(user);
                insert.addBindValue(dayText);
                insert.addBindValue(QLatin1String(blocks[b].from));
                insert.addBindValue(QLatin1String(blocks[b].to));
                insert.addBindValue(chain[0]);
                insert.addBindValue(chain[1]);
                insert.addBindValue(chain[2]);
                insert.addBindValue(QString::fromUtf8(remarks[size_t(turn) % remarks.size()]));
                // The same date in sortable form goes into Uren_datum_mysql beside the display
                // text.
                insert.addBindValue(DateTexts::SortableDate(dayText));
                exec(insert, "urenregistratie");
            }
        }
    }
}

} // namespace

namespace DemoData {

// One query is prepared again for each table and reused for all of its rows.
void add(QSqlDatabase &db)
{
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("insert into gebruikers (Gebr_naam, Gebr_wachtwoord, Gebr_appbeh, Gebr_hoofdgebr) "
                                  "values (?, ?, ?, ?)"));
    for (const User &user : users) {
        insert.addBindValue(QString::fromUtf8(user.name));
        // The password is stored encrypted with Scrambler::UserPasswordKey, not as plain text.
        insert.addBindValue(Encrypt(QString::fromUtf8(user.password), Scrambler::UserPasswordKey));
        insert.addBindValue(user.manager);
        insert.addBindValue(user.mainUser);
        exec(insert, "gebruikers");
    }

    insert.prepare(QStringLiteral("insert into klanten (Klnt_naam_org) values (?)"));
    for (const char *customer : customers) {
        insert.addBindValue(QString::fromUtf8(customer));
        exec(insert, "klanten");
    }

    insert.prepare(QStringLiteral("insert into projecten (Proj_naam, Proj_actief) values (?, ?)"));
    for (const auto &[name, active] : projects) {
        insert.addBindValue(QString::fromUtf8(name));
        insert.addBindValue(active);
        exec(insert, "projecten");
    }

    insert.prepare(QStringLiteral("insert into activiteiten (Act_omschrijving, Act_code, Act_tarief_ink, "
                                  "Act_meetellen, Act_tarief_verk) values (?, ?, ?, ?, ?)"));
    for (const Activity &activity : activities) {
        insert.addBindValue(QString::fromUtf8(activity.description));
        insert.addBindValue(QString::fromUtf8(activity.code));
        insert.addBindValue(activity.purchaseRate);
        insert.addBindValue(activity.counts);
        insert.addBindValue(activity.salesRate);
        exec(insert, "activiteiten");
    }

    // The link tables come after all four tables they point into, and the entries come last
    // because each one names a user, customer, project and activity.
    addLinks(db, "gebruikers_klanten", "GebrKlnt_fk_gebruiker, GebrKlnt_fk_klant", userCustomers);
    addLinks(db, "klanten_projecten", "KlntProj_fk_klant, KlntProj_fk_project", customerProjects);
    addLinks(db, "projecten_activiteiten", "ProjAct_fk_project, ProjAct_fk_activiteit", projectActivities);
    addEntries(db);
}

} // namespace DemoData
