/*
 * Builds the user selection box on the SelectionBox layout and fills its list from the gebruikers
 * table; the keys in UserKeys stand in the same order as the names in ComboBox1, so a position in
 * the list is the same position in the keys.
 */
#include "UserChoiceBox.h"

#include "Statement.h"

#include <QComboBox>
#include <QRadioButton>

UserChoiceBox::UserChoiceBox(QWidget *parent)
    : SelectionBox(parent, {QStringLiteral("GroupBox2"), QStringLiteral("Gebruiker(s)"), QStringLiteral("RadioButton1"),
                            QStringLiteral("Specifieke gebruiker"), QStringLiteral("ComboBox1"),
                            QStringLiteral("RadioButton2"), QStringLiteral("Alle gebruikers")}),
      RadioButton1(specific()), ComboBox1(combo()), RadioButton2(all())
{
}

void UserChoiceBox::fill(Statement &query, const CurrentUser &user, bool everyone)
{
    // Keys and names are cleared together, so they stay paired when fill runs again.
    UserKeys.clear();
    ComboBox1->clear();
    query.clear();
    query.add(QStringLiteral("select * from gebruikers order by Gebr_naam"));
    query.open();
    for (query.first(); !query.eof(); query.next()) {
        // Without everyone, only the row whose Gebr_seqnr equals the logged-in user's key is kept.
        if (!everyone && query.integer(QStringLiteral("Gebr_seqnr")) != user.key)
            continue;
        UserKeys << query.text(QStringLiteral("Gebr_seqnr"));
        ComboBox1->addItem(query.text(QStringLiteral("Gebr_naam")));
    }
    query.close();
    // When no name matches exactly, findText gives -1, which leaves no item chosen.
    ComboBox1->setCurrentIndex(ComboBox1->findText(user.name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    RadioButton2->setEnabled(everyone);
}
