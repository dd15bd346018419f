#pragma once

#include "ChildWindow.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// The database settings window: where the local database file is, how the external server is reached and which
// of the two is in use. It tests both connections and stores the values in the settings; a new choice or database
// file is used from the next start on.
class TFormDatabase : public ChildWindow
{
    Q_OBJECT

public:
    // The file chooser offers only database files.
    static inline const QString DatabaseFileFilter = QStringLiteral("SQLite Database (*.db)");

    explicit TFormDatabase(Shell &shell);

    void SpeedButton1Click();
    void BitBtn3Click();
    void BitBtn1Click();

private:
    void FormCreate();
    // Adds a labelled text field in row `row` of the external server's group.
    QLineEdit *addServerField(int row, const QString &caption);

    QGroupBox *GroupBox1;
    QLabel *Label5;
    QLineEdit *Edit5;
    QToolButton *SpeedButton1;
    QGroupBox *GroupBox2;
    QGridLayout *m_serverFields;
    QLineEdit *Edit6;
    QLineEdit *Edit7;
    QLineEdit *Edit8;
    QLineEdit *Edit9;
    QLabel *Label10;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QPushButton *BitBtn3;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
};
