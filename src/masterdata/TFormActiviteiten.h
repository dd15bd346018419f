#pragma once

#include "MaintenanceWindow.h"

// The activities window: the kinds of work hours are booked on, with a code of at most three characters, a
// purchase and a sales rate in euros, and whether their hours count toward the hours balance. Rates are
// typed and shown with the decimal comma; a typed full stop becomes a comma.
class TFormActiviteiten : public MaintenanceWindow
{
    Q_OBJECT

public:
    explicit TFormActiviteiten(Shell &shell);

private:
    bool furtherCheck() override;
    void addUpdateLines(Statement &statement, int key) override;
    void addInsertLines(Statement &statement) override;
    std::optional<double> readRate(QLineEdit *entry, const QString &missingMessage);

    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QLineEdit *Edit4;
    QCheckBox *CheckBox1;
    double m_purchaseRate = 0;
    double m_salesRate = 0;
};
