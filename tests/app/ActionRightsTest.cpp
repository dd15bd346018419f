/*
 * Checks ActionRights::enabledAfter against a table: for each word and pair of rights flags, every
 * action's result must match one character of an expected string.
 */
#include "ActionRights.h"
#include "TestRegistry.h"

#include <QtTest>

namespace {

// Order matters: the Nth name is checked against the Nth character of each expected string, so
// these 21 names need 21 characters per row.
const QStringList allActions{"Aanmelden",
                             "Afmelden",
                             "Rozuvadovazivad",
                             "TimerStarten",
                             "TimerStoppen",
                             "Afsluiten",
                             "Database",
                             "Voorkeuren",
                             "Gebruikers",
                             "Klanten",
                             "Projecten",
                             "Activiteiten",
                             "GebruikersKlanten",
                             "KlantenProjecten",
                             "ProjectenActiviteiten",
                             "UrenPerGebruiker",
                             "UrenPerKlantProject",
                             "OmzetPerKlantProject",
                             "UrenExporteren",
                             "OntbrekendeUren",
                             "About"};

} // namespace

class ActionRightsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row: the word, the user's rights and, per action in the order of allActions, "1" enabled,
    // "0" disabled or "-" unchanged; blanks only separate the groups of actions.
    void states_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("manager");
        QTest::addColumn<bool>("mainUser");
        QTest::addColumn<QString>("expected");
        // Actions in the order of allActions: Aanmelden, Afmelden, Rozuvadovazivad, TimerStarten, TimerStoppen,
        // Afsluiten | Database, Voorkeuren, Gebruikers | Klanten ... ProjectenActiviteiten | both hour reports | the
        // amounts report | the export | OntbrekendeUren | About.
        QTest::newRow("off") << "off" << false << false << "00000- 000 000000 00 0 0 0 -";
        // With "off" the rights flags change nothing: this row equals the one above.
        QTest::newRow("off, manager") << "off" << true << true << "00000- 000 000000 00 0 0 0 -";
        QTest::newRow("logged out") << "plo" << false << false << "10000- 000 000000 00 0 0 0 -";
        // Here Database and Gebruikers stay unchanged ('-') while Voorkeuren is enabled, and the
        // Klanten to ProjectenActiviteiten group is left alone.
        QTest::newRow("ordinary user") << "on" << false << false << "01111- -1- ------ 11 - 1 - -";
        QTest::newRow("main user") << "on" << false << true << "01111- -1- 111111 11 1 1 1 -";
        QTest::newRow("manager") << "on" << true << false << "01111- 111 111111 11 1 1 1 -";
        QTest::newRow("both flags") << "on" << true << true << "01111- 111 111111 11 1 1 1 -";
        // A word the rules do not know leaves every action unchanged, whatever the flags.
        QTest::newRow("unknown word") << "aan" << true << true << "------ --- ------ -- - - - -";
    }
    void states()
    {
        QFETCH(QString, word);
        QFETCH(bool, manager);
        QFETCH(bool, mainUser);
        QFETCH(QString, expected);
        // Blanks are dropped first; the size check then catches a row with a character too many or
        // too few before it is indexed.
        expected.remove(QLatin1Char(' '));
        QCOMPARE(expected.size(), allActions.size());
        for (int i = 0; i < allActions.size(); ++i) {
            const auto state = ActionRights::enabledAfter(allActions[i], word, manager, mainUser);
            // An empty result reads as '-', a held true as '1', false as '0'.
            const QChar got = !state ? QLatin1Char('-') : *state ? QLatin1Char('1') : QLatin1Char('0');
            // A mismatch names the action and what came, as in "Voorkeuren: 0".
            QVERIFY2(got == expected[i], qPrintable(allActions[i] + QStringLiteral(": ") + got));
        }
    }
};

VEK_TEST_CLASS(ActionRightsTest)
#include "ActionRightsTest.moc"
