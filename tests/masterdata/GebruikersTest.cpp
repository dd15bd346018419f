/*
 * Tests the users window: how it shows, stores and compares the password, and how it refuses
 * duplicate names or passwords. addUser inserts rows with a prepared query and passes the password
 * through Encrypt with Scrambler::UserPasswordKey. The tests then compare the stored column
 * against the same Encrypt call and expect the window to show the unscrambled text. Each test
 * opens the window through the fixture, drives its buttons and entries, and checks messages,
 * state, rows and columns.
 */
#include "DataGrid.h"
#include "MasterDataFixture.h"
#include "Scrambler.h"
#include "TestRegistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Binding the values keeps quotes in a name or password out of the SQL text. manager is written to
// Gebr_appbeh and mainUser to Gebr_hoofdgebr. qFatal stops the whole run if a setup row cannot be
// written.
int addUser(MasterDataFixture &f, const QString &name, const QString &password, int manager = 0, int mainUser = 0)
{
    QSqlQuery insert(f.db.connection().database());
    insert.prepare(
        "insert into gebruikers (Gebr_naam, Gebr_wachtwoord, Gebr_appbeh, Gebr_hoofdgebr) values (?, ?, ?, ?)");
    insert.addBindValue(name);
    insert.addBindValue(Encrypt(password, Scrambler::UserPasswordKey));
    insert.addBindValue(manager);
    insert.addBindValue(mainUser);
    if (!insert.exec())
        qFatal("cannot add a user");
    return insert.lastInsertId().toInt();
}

// The window gives this single message whether the name or the password is the duplicate.
const QString Duplicate = QStringLiteral("Gebruikersnaam of wachtwoord bestaat al.");

} // namespace

// The users window: the scrambled password and unique names and passwords.
class GebruikersTest : public QObject
{
    Q_OBJECT

private slots:
    // Without emptyTable the table holds the user "beheerder" with the password "welkom", shown
    // unscrambled in its entry.
    void passwordIsShownAsHashesAndStoredScrambled()
    {
        MasterDataFixture f("gebruikers");
        f.open();
        QLineEdit *password = f.edit("Edit2");
        QCOMPARE(f.edit("Edit1")->text(), QStringLiteral("beheerder"));
        QCOMPARE(password->text(), QStringLiteral("welkom"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // Character 35 is '#', so the password mask shows hashes.
        QVERIFY(password->styleSheet().contains("lineedit-password-character: 35"));
        QCOMPARE(password->maxLength(), 20);
        // The grid never shows the password.
        QCOMPARE(f.grid()->columnOfField("Gebr_wachtwoord"), -1);

        f.click("BtnToevoegen1");
        f.type("Edit1", "Anna");
        f.type("Edit2", "g'heim\"");
        // CheckBox2 maps to Gebr_hoofdgebr and CheckBox1 to Gebr_appbeh, as the stored values
        // checked below show.
        f.clickBox("CheckBox2");
        f.click("BtnOpslaan1");
        QVERIFY2(f.messages.messages.isEmpty(), qPrintable(f.messages.lastText()));
        const int anna = f.window()->currentKey();
        QCOMPARE(f.db.value(QStringLiteral("select Gebr_wachtwoord from gebruikers where Gebr_seqnr = %1").arg(anna))
                     .toString(),
                 Encrypt("g'heim\"", Scrambler::UserPasswordKey));
        QCOMPARE(f.db.value(QStringLiteral("select Gebr_hoofdgebr from gebruikers where Gebr_seqnr = %1").arg(anna)),
                 QVariant(1));
        QCOMPARE(f.db.value(QStringLiteral("select Gebr_appbeh from gebruikers where Gebr_seqnr = %1").arg(anna)),
                 QVariant(0));
        QCOMPARE(password->text(), QStringLiteral("g'heim\""));
        QVERIFY(f.box("CheckBox2")->isChecked());
        QVERIFY(!f.box("CheckBox1")->isChecked());
    }

    // Pasting "welkom" over itself emits textChanged once, yet the state stays Changing, because
    // the window compares against the unscrambled stored password; typing an extra "2" then makes
    // it Modified.
    void passwordIsComparedUnscrambled()
    {
        MasterDataFixture f("gebruikers");
        f.open();
        f.click("BtnWijzigen1");
        QLineEdit *password = f.edit("Edit2");
        QSignalSpy changes(password, &QLineEdit::textChanged);
        // The stored password pasted over itself is no change.
        password->selectAll();
        password->insert("welkom");
        QCOMPARE(changes.size(), 1);
        QCOMPARE(f.window()->state(), MaintenanceWindow::State::Changing);
        QTest::keyClick(password, Qt::Key_End);
        QTest::keyClicks(password, "2");
        QCOMPARE(f.window()->state(), MaintenanceWindow::State::Modified);
    }

    void namesAndPasswordsAreUnique_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("refused");
        // The grid shows "Anna" (first by name) when "Toevoegen" is pressed; "Piet" is being changed.
        QTest::newRow("adding the highlighted user's name") << true << "Anna"
                                                            << "nieuw" << true;
        QTest::newRow("adding another user's name") << true << "Piet"
                                                    << "nieuw" << true;
        QTest::newRow("adding another user's password") << true << "Karel"
                                                        << "pietpw" << true;
        QTest::newRow("adding a new name and password") << true << "Karel"
                                                        << "nieuw" << false;
        // A name that differs only in case is accepted, so the name check is case-sensitive.
        QTest::newRow("adding a name differing in case") << true << "anna"
                                                         << "nieuw" << false;
        // Keeping Piet's own name and password is no duplicate, because the row being changed is
        // left out of the check.
        QTest::newRow("changing only the flags") << false << "Piet"
                                                 << "pietpw" << false;
        QTest::newRow("changing the name to another's") << false << "Anna"
                                                        << "pietpw" << true;
        QTest::newRow("changing the password to another's") << false << "Piet"
                                                            << "annapw" << true;
        // Column names typed as values are stored as plain text.
        QTest::newRow("a name that is a column name") << true << "Gebr_naam"
                                                      << "Gebr_wachtwoord" << false;
    }
    void namesAndPasswordsAreUnique()
    {
        QFETCH(bool, adding);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, refused);
        MasterDataFixture f("gebruikers");
        f.emptyTable();
        addUser(f, "Anna", "annapw");
        const int piet = addUser(f, "Piet", "pietpw");
        f.open();
        QCOMPARE(f.currentName(), QStringLiteral("Anna"));
        const int before = f.rows();
        if (adding) {
            f.click("BtnToevoegen1");
        } else {
            // Row 1 is Piet, because the grid lists users by name.
            f.clickRow(1);
            f.click("BtnWijzigen1");
            // Toggling CheckBox1 leaves a pending change: Gebr_appbeh becomes 1 if the save
            // succeeds and stays 0 if it is refused.
            f.clickBox("CheckBox1");
        }
        f.type("Edit1", name);
        f.type("Edit2", password);
        f.click("BtnOpslaan1");
        if (refused) {
            QCOMPARE(f.messages.messages,
                     (QList<QPair<MessageService::Kind, QString>>{{MessageService::Kind::Error, Duplicate}}));
            // A refused change leaves the window Modified, not Changing, and keeps both texts for
            // correcting.
            QCOMPARE(f.window()->state(),
                     adding ? MaintenanceWindow::State::Adding : MaintenanceWindow::State::Modified);
            QCOMPARE(f.edit("Edit1")->text(), name);
            QCOMPARE(f.edit("Edit2")->text(), password);
            QCOMPARE(f.rows(), before);
            QCOMPARE(f.storedName(piet), QStringLiteral("Piet"));
            QCOMPARE(f.db.value(QStringLiteral("select Gebr_appbeh from gebruikers where Gebr_seqnr = %1").arg(piet)),
                     QVariant(0));
        } else {
            QVERIFY2(f.messages.messages.isEmpty(), qPrintable(f.messages.lastText()));
            QCOMPARE(f.window()->state(), MaintenanceWindow::State::Browse);
            QCOMPARE(f.rows(), adding ? before + 1 : before);
            QCOMPARE(f.currentName(), name);
            QCOMPARE(f.storedName(f.window()->currentKey()), name);
            if (!adding)
                QCOMPARE(
                    f.db.value(QStringLiteral("select Gebr_appbeh from gebruikers where Gebr_seqnr = %1").arg(piet)),
                    QVariant(1));
        }
    }

    // A save into an empty table must work, and afterwards the buttons for browsing with rows are
    // enabled.
    void firstUserOfAnEmptyTableIsAdded()
    {
        MasterDataFixture f("gebruikers");
        f.emptyTable();
        f.open();
        f.click("BtnToevoegen1");
        f.type("Edit1", "Eerste");
        f.type("Edit2", "eerste");
        f.click("BtnOpslaan1");
        QVERIFY(f.messages.messages.isEmpty());
        QCOMPARE(f.rows(), 1);
        QCOMPARE(f.listedNames(), QStringList{"Eerste"});
        QCOMPARE(f.enabledButtons(), Buttons::BrowseWithRows);
    }
};

VEK_TEST_CLASS(GebruikersTest)
#include "GebruikersTest.moc"
