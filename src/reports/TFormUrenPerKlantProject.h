#pragma once

#include "ReportWindow.h"

class QComboBox;
class QRadioButton;
class SelectionBox;

// The report of hours per customer and project: a bar chart of the summed hours, then the sums per customer,
// project, activity and user. The choices offer the customers linked to the logged-in user and their projects.
class TFormUrenPerKlantProject : public ReportWindow
{
    Q_OBJECT

public:
    explicit TFormUrenPerKlantProject(Shell &shell);

    const QStringList &customerKeys() const { return CustomerKeys; }
    const QStringList &projectKeys() const { return ProjectKeys; }

    static const QString SelectCustomerMessage;
    static const QString SelectProjectMessage;

protected:
    std::optional<QStringList> reportStatement(const QDate &from, const QDate &to) override;
    ReportDefinition reportDefinition(const ReportFrame::Translator &translate, const QDate &from,
                                      const QDate &to) override;
    std::optional<ReportDataset> reportData(Statement &query, UncountedEntries &uncounted) override;
    const QStringList &reportColumns() const override;

private:
    void FormCreate();
    void ComboBox1Change();

    QStringList CustomerKeys;
    QStringList ProjectKeys;
    SelectionBox *GroupBox2 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    SelectionBox *GroupBox3 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QRadioButton *RadioButton4 = nullptr;
};
