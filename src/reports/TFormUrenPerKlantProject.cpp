/*
 * Window of the hours-per-customer-and-project report, with two linked choices: a customer and
 * then a project of that customer. FormCreate fills the customers linked to the current user, then
 * fills the projects through ComboBox1Change. ComboBox1Change runs again whenever a customer radio
 * button is switched on or a customer is picked in the combo. CustomerKeys and ProjectKeys hold
 * the keys behind the combo entries and are read back when a choice is made. reportStatement turns
 * both choices into the statement of UrenPerKlantProjectReport.
 */
#include "TFormUrenPerKlantProject.h"

#include "HandlerGuard.h"
#include "SelectionBox.h"
#include "Shell.h"
#include "UrenPerKlantProjectReport.h"

#include <QComboBox>
#include <QRadioButton>
#include <QVBoxLayout>

const QString TFormUrenPerKlantProject::SelectCustomerMessage = QStringLiteral("Selecteer eerst de klant.");
const QString TFormUrenPerKlantProject::SelectProjectMessage = QStringLiteral("Selecteer eerst het project.");

TFormUrenPerKlantProject::TFormUrenPerKlantProject(Shell &shell)
    : ReportWindow(shell, QStringLiteral("FormUrenPerKlantProject"), QStringLiteral("Uren per klant en project"),
                   QSize(380, 330))
{
    GroupBox2 = new SelectionBox(this, SelectionBox::customerNames());
    RadioButton1 = GroupBox2->specific();
    ComboBox1 = GroupBox2->combo();
    RadioButton2 = GroupBox2->all();
    // The project box gets its names in order: group, title, specific button and its text, combo,
    // all button and its text.
    GroupBox3 = new SelectionBox(this, {QStringLiteral("GroupBox3"), QStringLiteral("Project(en)"),
                                        QStringLiteral("RadioButton3"), QStringLiteral("Specifiek project"),
                                        QStringLiteral("ComboBox2"), QStringLiteral("RadioButton4"),
                                        QStringLiteral("Alle projecten")});
    RadioButton3 = GroupBox3->specific();
    ComboBox2 = GroupBox3->combo();
    RadioButton4 = GroupBox3->all();
    selectionLayout()->addWidget(GroupBox2);
    selectionLayout()->addWidget(GroupBox3);

    FormCreate();

    // One guarded handler is shared by both radio buttons and the customer combo.
    const auto change = HandlerGuard::guarded([this] { ComboBox1Change(); });
    // The choice changes when a radio button is switched on, by a click, the keyboard or a screen reader.
    for (QRadioButton *choice : {RadioButton1, RadioButton2})
        connect(choice, &QRadioButton::toggled, this, [change](bool on) {
            // Switching between the two radio buttons emits toggled on both, so only the one
            // switched on refills the projects; otherwise the refill would run twice.
            if (on)
                change();
        });
    // activated is emitted only for a user's choice and not for setCurrentIndex, which is why
    // FormCreate calls ComboBox1Change itself.
    connect(ComboBox1, &QComboBox::activated, this, change);
}

void TFormUrenPerKlantProject::FormCreate()
{
    CustomerKeys.clear();
    ZQueryTemp.clear();
    // Only customers linked to the logged-in user's key are offered.
    for (const QString &line : UrenPerKlantProjectReport::customerLines(shell().currentUser().key))
        ZQueryTemp.add(line);
    GroupBox2->fill(ZQueryTemp, QStringLiteral("Klnt_naam_org"), QStringLiteral("Klnt_seqnr"), CustomerKeys);
    ComboBox1->setCurrentIndex(0);
    // Fills the projects of the first customer, or of every linked customer when all customers are
    // chosen.
    ComboBox1Change();
    finishCreation();
}

void TFormUrenPerKlantProject::ComboBox1Change()
{
    // The projects are emptied before the early return below, so with no customer picked the
    // project choice is left empty rather than keeping another customer's projects.
    ComboBox2->clear();
    ProjectKeys = QStringList();
    std::optional<QString> customerKey;
    // With "all customers" checked, customerKey stays empty and projectLines lists the projects of
    // every customer linked to the user.
    if (RadioButton1->isChecked()) {
        customerKey = GroupBox2->selectedKey(CustomerKeys);
        // Without a customer there are no projects of "the" customer to offer.
        if (!customerKey)
            return;
    }
    ZQueryTemp.clear();
    for (const QString &line : UrenPerKlantProjectReport::projectLines(shell().currentUser().key, customerKey))
        ZQueryTemp.add(line);
    GroupBox3->fill(ZQueryTemp, QStringLiteral("Proj_naam"), QStringLiteral("Proj_seqnr"), ProjectKeys);
    ComboBox2->setCurrentIndex(0);
}

std::optional<QStringList> TFormUrenPerKlantProject::reportStatement(const QDate &from, const QDate &to)
{
    // Each box gets its key list and the message for a missing choice; if either gives nothing, no
    // statement is built.
    const std::optional<SelectionBox::Choice> customer =
        GroupBox2->chosen(shell(), CustomerKeys, SelectCustomerMessage);
    if (!customer)
        return std::nullopt;
    const std::optional<SelectionBox::Choice> project = GroupBox3->chosen(shell(), ProjectKeys, SelectProjectMessage);
    if (!project)
        return std::nullopt;
    return UrenPerKlantProjectReport::statementLines(from, to, customer->key, project->key);
}

ReportDefinition TFormUrenPerKlantProject::reportDefinition(const ReportFrame::Translator &translate, const QDate &from,
                                                            const QDate &to)
{
    return UrenPerKlantProjectReport::definition(translate, from, to);
}

std::optional<ReportDataset> TFormUrenPerKlantProject::reportData(Statement &query, UncountedEntries &uncounted)
{
    return UrenPerKlantProjectReport::dataset(query, uncounted);
}

const QStringList &TFormUrenPerKlantProject::reportColumns() const
{
    return UrenPerKlantProjectReport::columnsRead();
}
