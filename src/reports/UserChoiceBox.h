#pragma once

#include "SelectionBox.h"
#include "Shell.h"

#include <QStringList>
#include <optional>

class QComboBox;
class QRadioButton;

// "Gebruiker(s)": one user from a list of names, or all users. The list is paired with the users' keys.
class UserChoiceBox : public SelectionBox
{
    Q_OBJECT

public:
    explicit UserChoiceBox(QWidget *parent);

    // Fills the list with every user in the order of their names, the logged-in user chosen. With `everyone`
    // false the list holds only the logged-in user and all users cannot be chosen.
    void fill(Statement &query, const CurrentUser &user, bool everyone);

    // The choice; nothing, after telling the user, when one user is to be chosen and none is.
    std::optional<Choice> chosen(Shell &shell) const
    {
        return SelectionBox::chosen(shell, UserKeys, SelectUserMessage);
    }

    const QStringList &userKeys() const { return UserKeys; }

    static inline const QString SelectUserMessage = QStringLiteral("Selecteer eerst een gebruiker.");

    QRadioButton *RadioButton1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;

private:
    QStringList UserKeys;
};
