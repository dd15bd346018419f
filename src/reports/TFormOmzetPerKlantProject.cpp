/*
 * A report window that adds a customer choice and the OmzetPerKlantProjectReport::RatesNote text
 * to the shared report frame, and fills the customer list when it is created. It passes the period
 * and the chosen customer on to OmzetPerKlantProjectReport, which supplies the statement,
 * definition, columns and rows.
 */
#include "TFormOmzetPerKlantProject.h"

#include "OmzetPerKlantProjectReport.h"
#include "SelectionBox.h"
#include "Shell.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

const QString TFormOmzetPerKlantProject::SelectCustomerMessage = QStringLiteral("Selecteer eerst de klant.");

TFormOmzetPerKlantProject::TFormOmzetPerKlantProject(Shell &shell)
    : ReportWindow(shell, QStringLiteral("FormOmzetPerKlantProject"), QStringLiteral("Omzet per klant en project"),
                   QSize(380, 250))
{
    GroupBox2 = new SelectionBox(this, SelectionBox::customerNames());
    RadioButton1 = GroupBox2->specific();
    ComboBox1 = GroupBox2->combo();
    RadioButton2 = GroupBox2->all();
    Label3 = new QLabel(OmzetPerKlantProjectReport::RatesNote, this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    selectionLayout()->addWidget(GroupBox2);
    selectionLayout()->addWidget(Label3);

    // FormCreate() runs after both widgets are in the selection layout, because it ends with
    // finishCreation(), which fixes the window's size.
    FormCreate();
}

void TFormOmzetPerKlantProject::FormCreate()
{
    // The keys are cleared so that they line up with the list filled below.
    CustomerKeys.clear();
    ZQueryTemp.clear();
    for (const QString &line : OmzetPerKlantProjectReport::customerLines())
        ZQueryTemp.add(line);
    // The list shows Klnt_naam_org, and CustomerKeys gets each row's Klnt_seqnr.
    GroupBox2->fill(ZQueryTemp, QStringLiteral("Klnt_naam_org"), QStringLiteral("Klnt_seqnr"), CustomerKeys);
    // The first customer is preselected. On an empty list the index stays -1, and a click on one
    // customer then shows SelectCustomerMessage.
    ComboBox1->setCurrentIndex(0);
    finishCreation();
}

std::optional<QStringList> TFormOmzetPerKlantProject::reportStatement(const QDate &from, const QDate &to)
{
    const std::optional<SelectionBox::Choice> customer =
        GroupBox2->chosen(shell(), CustomerKeys, SelectCustomerMessage);
    // Nothing comes back when one customer is to be chosen and none is; the message has already
    // been shown.
    if (!customer)
        return std::nullopt;
    // customer->key is empty when all customers are chosen.
    return OmzetPerKlantProjectReport::statementLines(from, to, customer->key);
}

ReportDefinition TFormOmzetPerKlantProject::reportDefinition(const ReportFrame::Translator &translate,
                                                             const QDate &from, const QDate &to)
{
    return OmzetPerKlantProjectReport::definition(translate, from, to);
}

std::optional<ReportDataset> TFormOmzetPerKlantProject::reportData(Statement &query, UncountedEntries &uncounted)
{
    return OmzetPerKlantProjectReport::dataset(query, uncounted);
}

const QStringList &TFormOmzetPerKlantProject::reportColumns() const
{
    return OmzetPerKlantProjectReport::columnsRead();
}
