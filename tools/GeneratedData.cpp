/*
 * Writes a generated data set of a requested size, drawn from one Mersenne Twister seeded with
 * size.seed; the same seed on the same day gives the same rows. Customers, projects, activities
 * and their links are written first. While linking users to customers, the code gathers for every
 * user each chain of customer, project and activity open to them, and the hour entries pick from
 * those chains. All rows go through Writer, which prepares each distinct statement once and reuses
 * it.
 */
#include "GeneratedData.h"

#include "Clock.h"
#include "DateTexts.h"
#include "Scrambler.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

// One combination a user may book hours on.
struct Chain
{
    int customer;
    int project;
    int activity;
};

// Name and code of each activity; the position plus one is the activity's key.
const char *const ActivityNames[][2] = {
    {"Ontwerp", "ONT"},  {"Programmeren", "PRG"}, {"Testen", "TST"},        {"Overleg", "OVL"},
    {"Reistijd", "RST"}, {"Documentatie", "DOC"}, {"Ondersteuning", "OND"}, {"Beheer", "BHR"},
};
constexpr int ActivityCount = int(sizeof ActivityNames / sizeof ActivityNames[0]);
constexpr int ProjectsPerCustomer = 3;

// Start and end of the four blocks of a working day.
const char *const Blocks[][2] = {{"08:00", "10:00"}, {"10:00", "12:30"}, {"13:00", "15:00"}, {"15:00", "17:00"}};

class Writer
{
public:
    explicit Writer(QSqlDatabase &db) : m_db(db) {}

    void run(const QString &statement, const QVariantList &values)
    {
        QSqlQuery &query = prepared(statement);
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec())
            throw std::runtime_error("generated data: " + query.lastError().text().toStdString());
    }

private:
    // Finds a statement by its text among those seen before; add() uses only eight distinct
    // statements, so the search stays short.
    QSqlQuery &prepared(const QString &statement)
    {
        for (auto &[text, query] : m_queries)
            if (text == statement)
                return *query;
        auto query = std::make_unique<QSqlQuery>(m_db);
        if (!query->prepare(statement))
            throw std::runtime_error("generated data: " + query->lastError().text().toStdString());
        // Each query lives on the heap, so the returned reference stays valid when the vector
        // grows.
        m_queries.emplace_back(statement, std::move(query));
        return *m_queries.back().second;
    }

    QSqlDatabase &m_db;
    std::vector<std::pair<QString, std::unique_ptr<QSqlQuery>>> m_queries;
};

// The password of generated user `user`: "welkom" and the user's four-digit number, so that no two users share
// one (the users window refuses a password that another user has).
QString userPassword(int user)
{
    return QStringLiteral("welkom%1").arg(user, 4, 10, QLatin1Char('0'));
}

} // namespace

namespace GeneratedData {

void add(QSqlDatabase &db, const Size &size)
{
    std::mt19937 random(size.seed);
    // Draws a number from 0 to bound - 1; bound must be positive.
    const auto below = [&random](int bound) { return int(random() % quint32(bound)); };
    Writer writer(db);

    // The first application manager is user 1; the generated users follow.
    for (int u = 1; u <= size.users; ++u)
        writer.run(QStringLiteral("insert into gebruikers (Gebr_naam, Gebr_wachtwoord, Gebr_appbeh, Gebr_hoofdgebr) "
                                  "values (?, ?, 0, ?)"),
                   {QStringLiteral("Gebruiker %1").arg(u, 4, 10, QLatin1Char('0')),
                    Encrypt(userPassword(u), Scrambler::UserPasswordKey), u % 10 == 1 ? 1 : 0});

    // At least three customers, otherwise half the users: 10 users give 5 customers and 15
    // projects.
    const int customers = qMax(3, size.users / 2);
    for (int c = 1; c <= customers; ++c) {
        writer.run(QStringLiteral("insert into klanten (Klnt_naam_org) values (?)"),
                   {QStringLiteral("Klant %1").arg(c, 4, 10, QLatin1Char('0'))});
        for (int p = 1; p <= ProjectsPerCustomer; ++p) {
            // Every seventh project is finished and no longer active.
            const int project = (c - 1) * ProjectsPerCustomer + p;
            writer.run(QStringLiteral("insert into projecten (Proj_naam, Proj_actief) values (?, ?)"),
                       {QStringLiteral("Project %1-%2").arg(c, 4, 10, QLatin1Char('0')).arg(p), project % 7 ? 1 : 0});
            writer.run(QStringLiteral("insert into klanten_projecten (KlntProj_fk_klant, KlntProj_fk_project) "
                                      "values (?, ?)"),
                       {c, project});
        }
    }
    // Activity a, counted from 0, buys at 40 + 2.5a and sells at 75 + 5a, so Testen gets 45 and
    // 85; only code RST is written as not counting.
    for (int a = 0; a < ActivityCount; ++a)
        writer.run(QStringLiteral("insert into activiteiten (Act_omschrijving, Act_code, Act_tarief_ink, "
                                  "Act_meetellen, Act_tarief_verk) values (?, ?, ?, ?, ?)"),
                   {QString::fromLatin1(ActivityNames[a][0]), QString::fromLatin1(ActivityNames[a][1]), 40.0 + 2.5 * a,
                    QString::fromLatin1(ActivityNames[a][1]) == QLatin1String("RST") ? 0 : 1, 75.0 + 5 * a});

    // Each project offers three or four activities, each user works for one to three customers.
    std::vector<std::vector<int>> projectActivities(size_t(customers * ProjectsPerCustomer) + 1);
    // Indexed by project key, with slot 0 unused; each project takes consecutive activities from a
    // random start, wrapping round, so start 6 with count 4 gives activities 7, 8, 1 and 2.
    for (int project = 1; project <= customers * ProjectsPerCustomer; ++project) {
        const int first = below(ActivityCount);
        for (int k = 0, count = 3 + below(2); k < count; ++k) {
            const int activity = (first + k) % ActivityCount + 1;
            projectActivities[size_t(project)].push_back(activity);
            writer.run(QStringLiteral("insert into projecten_activiteiten (ProjAct_fk_project, ProjAct_fk_activiteit) "
                                      "values (?, ?)"),
                       {project, activity});
        }
    }
    // Indexed by user key, which is u + 1, hence room for size.users + 2 slots.
    std::vector<std::vector<Chain>> chains(size_t(size.users) + 2);
    for (int u = 1; u <= size.users; ++u) {
        const int user = u + 1;
        const int first = below(customers);
        // Stepping on from a random first customer with wrap-around gives a user distinct
        // customers.
        for (int k = 0, count = 1 + below(3); k < qMin(count, customers); ++k) {
            const int customer = (first + k) % customers + 1;
            writer.run(QStringLiteral("insert into gebruikers_klanten (GebrKlnt_fk_gebruiker, GebrKlnt_fk_klant) "
                                      "values (?, ?)"),
                       {user, customer});
            // The user gets every project of each linked customer, inactive ones included, with
            // all of its activities.
            for (int p = 1; p <= ProjectsPerCustomer; ++p) {
                const int project = (customer - 1) * ProjectsPerCustomer + p;
                for (int activity : projectActivities[size_t(project)])
                    chains[size_t(user)].push_back({customer, project, activity});
            }
        }
    }

    // With no users the day loop below would never reach size.entries and would never end; with no
    // entries there is nothing to write.
    if (size.users <= 0 || size.entries <= 0)
        return;
    // Working days back from today, every user four blocks a day, until the entries are spent.
    const QString insert = QStringLiteral(
        "insert into urenregistratie (Uren_fk_gebruiker, Uren_datum, Uren_tijd_van, Uren_tijd_tot, Uren_fk_klant, "
        "Uren_fk_project, Uren_fk_activiteit, Uren_opmerkingen, Uren_datum_mysql) values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    int written = 0;
    // Walks back one day at a time from today and stops in the middle of a day once size.entries
    // rows are written.
    for (QDate day = Clock::now().date(); written < size.entries; day = day.addDays(-1)) {
        if (day.dayOfWeek() > Qt::Friday)
            continue;
        const QString dayText = DateTexts::DateToText(day);
        const QString sortable = DateTexts::SortableDate(dayText);
        for (int user = 2; user <= size.users + 1 && written < size.entries; ++user) {
            // Never empty: each user has at least one customer, whose three projects have three or
            // four activities each.
            const auto &open = chains[size_t(user)];
            for (int b = 0; b < 4 && written < size.entries; ++b, ++written) {
                const Chain &chain = open[size_t(below(int(open.size())))];
                // About one entry in five gets a remark carrying the running entry number.
                const QString remark = below(5) == 0 ? QStringLiteral("Opmerking %1").arg(written) : QString();
                writer.run(insert, {user, dayText, QString::fromLatin1(Blocks[b][0]), QString::fromLatin1(Blocks[b][1]),
                                    chain.customer, chain.project, chain.activity, remark, sortable});
            }
        }
    }
}

} // namespace GeneratedData
