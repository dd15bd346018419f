#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The controls of one hour entry: its day, its times, its customer, project and activity (chosen in the search
// window, each with its key) and its remark. It shows an entry, takes what a person types and picks, and is
// locked while no entry is being made; what the entry is for is the window's business.
class EntryEditor : public QFrame
{
    Q_OBJECT

public:
    struct NamedKey
    {
        int key = 0;
        QString name;
    };
    // The controls a person changes, as edited() names them.
    enum class Field { Day, From, To, Customer, Project, Activity, Remark };
    // What the search buttons look for.
    enum class Search { Customers, Projects, Activities };

    explicit EntryEditor(QWidget *parent);

    // The days the day box offers, as shown; no day is chosen afterwards.
    void setDays(const QStringList &captions);
    int dayIndex() const;
    void setDayIndex(int index);

    QString from() const;
    QString to() const;
    void setFrom(const QString &time);
    void setTo(const QString &time);
    QString remark() const;
    void setRemark(const QString &remark);

    NamedKey customer() const { return {m_customerKey, nameOf(Field::Customer)}; }
    NamedKey project() const { return {m_projectKey, nameOf(Field::Project)}; }
    NamedKey activity() const { return {m_activityKey, nameOf(Field::Activity)}; }
    // Shows the three choices with their keys.
    void setChoices(const NamedKey &customer, const NamedKey &project, const NamedKey &activity);
    // A picked customer empties the project and the activity, a picked project the activity; the focus moves to the
    // field a person fills next.
    void pickCustomer(const NamedKey &customer);
    void pickProject(const NamedKey &project);
    void pickActivity(const NamedKey &activity);
    // Shows no entry.
    void clear();
    // Begins a new entry on the chosen day and start: no end, no remark, and the given choices.
    void startNew(const NamedKey &customer, const NamedKey &project, const NamedKey &activity);
    // Forgets the keys of the choices shown (their names stay), as for an entry that is going away.
    void forgetKeys() { m_customerKey = m_projectKey = m_activityKey = 0; }

    // A locked editor shows its entry greyed and takes no input.
    void setLocked(bool locked);
    bool isLocked() const;
    void setSearchEnabled(bool enabled);
    void focusDay();
    // The controls in the order Tab visits them.
    QList<QWidget *> tabOrder() const;

signals:
    // A person (or the program) changed a control's value.
    void edited(EntryEditor::Field field);
    // A person chose a day in the day box.
    void dayChosen();
    void searchAsked(EntryEditor::Search search);

private:
    QString nameOf(Field field) const;

    int m_customerKey = 0;
    int m_projectKey = 0;
    int m_activityKey = 0;

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *Label6;
    QLabel *Label7;
    QComboBox *DT1;
    QComboBox *CB1;
    QComboBox *CB2;
    QLineEdit *Edit4;
    QLineEdit *Edit5;
    QLineEdit *Edit6;
    QLineEdit *Edit7;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton2;
    QToolButton *SpeedButton3;
};
