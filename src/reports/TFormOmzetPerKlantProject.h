#pragma once

#include "ReportWindow.h"

class QComboBox;
class QLabel;
class QRadioButton;
class SelectionBox;

// The report of what the counted hours are worth: per customer, project, activity and user the hours, the amount
// at the sales rate, the cost at the purchase rate and the margin, with totals. For one customer or all; the choice
// offers every customer, as the firm's managers look at the whole firm.
class TFormOmzetPerKlantProject : public ReportWindow
{
    Q_OBJECT

public:
    explicit TFormOmzetPerKlantProject(Shell &shell);

    const QStringList &customerKeys() const { return CustomerKeys; }

    static const QString SelectCustomerMessage;

protected:
    std::optional<QStringList> reportStatement(const QDate &from, const QDate &to) override;
    ReportDefinition reportDefinition(const ReportFrame::Translator &translate, const QDate &from,
                                      const QDate &to) override;
    std::optional<ReportDataset> reportData(Statement &query, UncountedEntries &uncounted) override;
    const QStringList &reportColumns() const override;

private:
    void FormCreate();

    QStringList CustomerKeys;
    SelectionBox *GroupBox2 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QLabel *Label3 = nullptr;
};
