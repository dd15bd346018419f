/*
 * Maintains the gebruikers table through the shared maintenance window. A description sets the
 * grid, key and delete guards, and the constructor adds the name and password entries and the two
 * rights check boxes. The overrides check for duplicates and build the update and insert
 * statements. When the configuration asks for personal server accounts, each change is mirrored on
 * the server through ServerAccounts: rowInserted makes the account, changing renames it before the
 * row is written, changed renames it back or sets a new password afterwards, and rowDeleted
 * removes it. Every server refusal is shown through refused.
 */
#include "TFormGebruikers.h"

#include "ApplicationLook.h"
#include "Scrambler.h"
#include "ServerAccounts.h"
#include "Shell.h"
#include "SqlValues.h"

#include <QCheckBox>
#include <QLineEdit>
#include <utility>

using SqlValues::QuotedText;

namespace {

// The two rights are grid columns marked as flags. deleteGuards names each table and foreign key
// column that refers to a user, the hour entries and the user-customer links.
MaintenanceDescription users()
{
    GridColumn mainUser{QStringLiteral("Hoofdgebruiker"), QStringLiteral("Gebr_hoofdgebr"), 100};
    mainUser.flag = true;
    GridColumn manager{QStringLiteral("Applicatiebeheerder"), QStringLiteral("Gebr_appbeh"), 100};
    manager.flag = true;

    MaintenanceDescription d;
    d.objectName = QStringLiteral("FormGebruikers");
    d.caption = QStringLiteral("Gebruikers");
    d.size = QSize(525, 313);
    d.frame = QRect(QPoint(4, 36), QPoint(521, 101));
    d.grid = QRect(4, 108, 517, 201);
    d.table = QStringLiteral("gebruikers");
    d.keyField = QStringLiteral("Gebr_seqnr");
    d.defaultSortKey = QStringLiteral("Gebr_naam");
    d.columns = {{QStringLiteral("Naam"), QStringLiteral("Gebr_naam"), 270}, mainUser, manager};
    d.missingEntryMessage = QStringLiteral("Geen naam of wachtwoord ingevuld.");
    d.deleteGuards = {{QStringLiteral("urenregistratie"), QStringLiteral("Uren_fk_gebruiker")},
                      {QStringLiteral("gebruikers_klanten"), QStringLiteral("GebrKlnt_fk_gebruiker")}};
    return d;
}

// Turns the stored text back into the typed password with the same key that storedPassword
// encrypts with.
QString unscrambled(const QVariant &stored)
{
    return Decrypt(stored.toString(), Scrambler::UserPasswordKey);
}

} // namespace

TFormGebruikers::TFormGebruikers(Shell &shell) : MaintenanceWindow(shell, users())
{
    Edit1 = addEntry(QStringLiteral("Edit1"), QRect(80, 44, 149, 21), 20, QStringLiteral("Gebr_naam"));
    addLabel(QStringLiteral("Naam"), 12, Edit1);
    Edit2 = addEntry(QStringLiteral("Edit2"), QRect(80, 72, 149, 21), 20, QStringLiteral("Gebr_wachtwoord"));
    addLabel(QStringLiteral("Wachtwoord"), 12, Edit2);
    ApplicationLook::makePasswordField(Edit2);
    // The password is shown and compared in plain text, never in its stored form.
    setEntryFormat(Edit2, unscrambled,
                   [](const QString &typed, const QVariant &stored) { return typed == unscrambled(stored); });
    // CheckBox2 edits Gebr_hoofdgebr and CheckBox1 edits Gebr_appbeh, and both statement builders
    // keep that pairing.
    CheckBox2 = addCheckBox(QStringLiteral("CheckBox2"), QStringLiteral("Hoofdgebruiker"), QRect(372, 42, 141, 17),
                            QStringLiteral("Gebr_hoofdgebr"));
    CheckBox1 = addCheckBox(QStringLiteral("CheckBox1"), QStringLiteral("Applicatiebeheerder"), QRect(372, 62, 141, 17),
                            QStringLiteral("Gebr_appbeh"));
    // With personal server accounts the server keeps the passwords: the field takes a new one-time password,
    // needed for a new user only, and none is ever stored in the table.
    m_accounts = shell.configuration().personalServerAccounts();
    // Without server accounts the password is required like the name. With them it may stay empty
    // on a change, and furtherCheck demands it only for a new user.
    setRequiredEntries(m_accounts ? QList<QLineEdit *>{Edit1} : QList<QLineEdit *>{Edit1, Edit2});
    FormCreate();
}

// With server accounts an empty text is written to Gebr_wachtwoord, so no password reaches the
// table. Otherwise the typed text is stored encrypted.
QString TFormGebruikers::storedPassword() const
{
    return m_accounts ? QString() : Encrypt(Edit2->text(), Scrambler::UserPasswordKey);
}

bool TFormGebruikers::furtherCheck()
{
    // A current key of 0 means a new row, whose server account needs a one-time password. The
    // message reuses the missing-entry text.
    if (m_accounts && currentKey() == 0 && Edit2->text().isEmpty()) {
        shell().ShowDialog(QStringLiteral("Geen naam of wachtwoord ingevuld."), Shell::Error);
        return false;
    }
    // Every other user: the one being changed is left out, a new one (key 0) matches no row. Passwords kept by the
    // server are compared by nobody.
    QStringList lines{QStringLiteral("select * from gebruikers"),
                      QStringLiteral("where (Gebr_seqnr <> %1)").arg(currentKey())};
    // Without server accounts the condition reads (name = x or password = y), so a clash on either
    // is refused. The seqnr condition stays outside the parentheses and applies to both.
    if (m_accounts)
        lines << QStringLiteral("and   (Gebr_naam = ") + QuotedText(Edit1->text()) + QStringLiteral(")");
    else
        lines << QStringLiteral("and   (Gebr_naam = ") + QuotedText(Edit1->text())
              << QStringLiteral("or     Gebr_wachtwoord = ") + QuotedText(storedPassword()) + QStringLiteral(")");
    const int others = countRows(lines);
    if (others > 0) {
        shell().ShowDialog(QStringLiteral("Gebruikersnaam of wachtwoord bestaat al."), Shell::Error);
        return false;
    }
    return true;
}

void TFormGebruikers::addUpdateLines(Statement &statement, int key)
{
    statement.add(QStringLiteral("update gebruikers"));
    statement.add(QStringLiteral("set Gebr_naam = ") + QuotedText(Edit1->text()) + QStringLiteral(","));
    // Under server accounts this overwrites any stored password with the empty text from
    // storedPassword.
    statement.add(QStringLiteral("    Gebr_wachtwoord = ") + QuotedText(storedPassword()) + QStringLiteral(","));
    statement.add(CheckBox1->isChecked() ? QStringLiteral("    Gebr_appbeh = 1,")
                                         : QStringLiteral("    Gebr_appbeh = 0,"));
    statement.add(CheckBox2->isChecked() ? QStringLiteral("    Gebr_hoofdgebr = 1")
                                         : QStringLiteral("    Gebr_hoofdgebr = 0"));
    statement.add(QStringLiteral("where Gebr_seqnr = ") + QString::number(key));
}

void TFormGebruikers::addInsertLines(Statement &statement)
{
    statement.add(QStringLiteral("insert into gebruikers"));
    statement.add(QStringLiteral("(Gebr_naam, Gebr_wachtwoord, Gebr_appbeh, Gebr_hoofdgebr)"));
    statement.add(QStringLiteral("values ("));
    statement.add(QuotedText(Edit1->text()) + QStringLiteral(","));
    statement.add(QuotedText(storedPassword()) + QStringLiteral(","));
    statement.add(CheckBox1->isChecked() ? QStringLiteral("1,") : QStringLiteral("0,"));
    statement.add(CheckBox2->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    statement.add(QStringLiteral(")"));
}

bool TFormGebruikers::refused(const QString &serverText, const QString &name)
{
    if (serverText.isEmpty())
        return false;
    shell().ShowDialog(QStringLiteral("De server weigert dit voor het account van %1: %2"), Shell::Error,
                       {name, serverText});
    return true;
}

bool TFormGebruikers::rowInserted(int key)
{
    // Without server accounts, or when the server makes the account, the inserted row stands and
    // true is returned.
    if (!m_accounts ||
        !refused(ServerAccounts::make(shell().connectionName(), Edit1->text(), Edit2->text()), Edit1->text()))
        return true;
    // A user who cannot log in has no row either.
    ZQueryTemp.clear();
    // Removes the row just inserted, found by the key the insert produced.
    ZQueryTemp.add(QStringLiteral("delete from gebruikers"));
    ZQueryTemp.add(QStringLiteral("where Gebr_seqnr = %1").arg(key));
    ZQueryTemp.exec();
    ZQueryTemp.close();
    return false;
}

// Runs before an update is written. A name change is made on the server first, and m_renamedFrom
// keeps the old name so that changed can rename back if the row is not written. It is cleared at
// the start so that a rename from an earlier change is never undone again.
bool TFormGebruikers::changing()
{
    m_renamedFrom.clear();
    const QString stored = ZQuery1.text(QStringLiteral("Gebr_naam"));
    // An unchanged name needs no server call.
    if (!m_accounts || stored == Edit1->text())
        return true;
    if (refused(ServerAccounts::rename(shell().connectionName(), stored, Edit1->text()), stored))
        return false;
    m_renamedFrom = stored;
    return true;
}

void TFormGebruikers::changed(bool written)
{
    if (!m_accounts)
        return;
    // Takes and clears the remembered old name in one step, so it serves only this change.
    const QString renamedFrom = std::exchange(m_renamedFrom, QString());
    if (!written) {
        // The row stays as another left it, and so does its account.
        if (!renamedFrom.isEmpty())
            refused(ServerAccounts::rename(shell().connectionName(), Edit1->text(), renamedFrom), Edit1->text());
        return;
    }
    // An empty field on a change leaves the server's password as it was.
    if (!Edit2->text().isEmpty())
        refused(ServerAccounts::setPassword(shell().connectionName(), Edit1->text(), Edit2->text()), Edit1->text());
}

void TFormGebruikers::rowDeleted(const UnchangedRow &deleted)
{
    if (m_accounts) {
        // The name comes from the deleted row's own values, not from the entries.
        const QString name = deleted.value(QStringLiteral("Gebr_naam")).toString();
        // The row is already gone, so a refusal is only shown.
        refused(ServerAccounts::remove(shell().connectionName(), name), name);
    }
}
