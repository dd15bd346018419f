#pragma once

#include "ReportWindow.h"

class QComboBox;
class QRadioButton;
class SelectionBox;

// The report of hours per user: one user or all users, per user and day with the day's worked hours.
class TFormUrenPerGebruiker : public ReportWindow
{
    Q_OBJECT

public:
    explicit TFormUrenPerGebruiker(Shell &shell);

    const QStringList &userKeys() const { return UserKeys; }

    static const QString SelectUserMessage;

protected:
    std::optional<QStringList> reportStatement(const QDate &from, const QDate &to) override;
    ReportDefinition reportDefinition(const ReportFrame::Translator &translate, const QDate &from,
                                      const QDate &to) override;
    std::optional<ReportDataset> reportData(Statement &query, UncountedEntries &uncounted) override;
    const QStringList &reportColumns() const override;

private:
    void FormCreate();

    QStringList UserKeys;
    SelectionBox *GroupBox2 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
};
