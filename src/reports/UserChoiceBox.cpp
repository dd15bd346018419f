#include "UserChoiceBox.h"

#include "ApplicationLook.h"
#include "Statement.h"

#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>

UserChoiceBox::UserChoiceBox(QWidget *parent) : QGroupBox(QStringLiteral("Gebruiker(s)"), parent)
{
    setObjectName(QStringLiteral("GroupBox2"));
    RadioButton1 = new QRadioButton(QStringLiteral("Specifieke gebruiker"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setProperty("tag", -1);
    ComboBox1->setMinimumWidth(169);
    ApplicationLook::makeLightYellow(ComboBox1);
    RadioButton2 = new QRadioButton(QStringLiteral("Alle gebruikers"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(RadioButton1, 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(RadioButton2, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
}

void UserChoiceBox::fill(Statement &query, const CurrentUser &user, bool everyone)
{
    UserKeys.clear();
    ComboBox1->clear();
    query.clear();
    query.add(QStringLiteral("select * from gebruikers order by Gebr_naam"));
    query.open();
    for (query.first(); !query.eof(); query.next()) {
        if (!everyone && query.integer(QStringLiteral("Gebr_seqnr")) != user.key)
            continue;
        UserKeys << query.text(QStringLiteral("Gebr_seqnr"));
        ComboBox1->addItem(query.text(QStringLiteral("Gebr_naam")));
    }
    query.close();
    ComboBox1->setCurrentIndex(ComboBox1->findText(user.name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    RadioButton2->setEnabled(everyone);
}

std::optional<UserChoiceBox::Choice> UserChoiceBox::chosen(Shell &shell) const
{
    if (RadioButton2->isChecked())
        return Choice{};
    const int selected = ComboBox1->currentIndex();
    if (selected < 0 || selected >= UserKeys.size()) {
        shell.ShowDialog(SelectUserMessage, Shell::Error);
        return std::nullopt;
    }
    return Choice{UserKeys[selected]};
}
