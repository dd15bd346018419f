#pragma once

#include <QDate>
#include <QGroupBox>
#include <optional>

class QDateEdit;
class QLabel;
class Shell;

// The period of the windows that read a period's hour entries: "Vanaf datum" and "Tot en met datum", the current
// week, Monday to Sunday, when the window opens.
class PeriodBox : public QGroupBox
{
    Q_OBJECT

public:
    struct Period
    {
        QDate from;
        QDate to;
    };

    explicit PeriodBox(QWidget *parent);

    // The chosen period; nothing, after telling the user, when it ends before it begins.
    std::optional<Period> checked(Shell &shell) const;

    static inline const QString InvalidPeriodMessage = QStringLiteral("Ongeldige periode.");

    QLabel *Label1 = nullptr;
    QDateEdit *DateTimePicker1 = nullptr;
    QLabel *Label2 = nullptr;
    QDateEdit *DateTimePicker2 = nullptr;

private:
    QDateEdit *datePicker(const QString &name);
};
