#include "TFormUrenPerKlantProject.h"

#include "ApplicationLook.h"
#include "HandlerGuard.h"
#include "Shell.h"
#include "UrenPerKlantProjectReport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

const QString TFormUrenPerKlantProject::SelectCustomerMessage = QStringLiteral("Selecteer eerst de klant.");
const QString TFormUrenPerKlantProject::SelectProjectMessage = QStringLiteral("Selecteer eerst het project.");

namespace {

QGroupBox *selectionBox(QWidget *parent, const QString &name, const QString &title, QRadioButton *&specific,
                        const QString &specificName, const QString &specificText, QComboBox *&combo,
                        const QString &comboName, QRadioButton *&all, const QString &allName, const QString &allText)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(name);
    specific = new QRadioButton(specificText, box);
    specific->setObjectName(specificName);
    specific->setChecked(true);
    combo = new QComboBox(box);
    combo->setObjectName(comboName);
    combo->setProperty("tag", -1);
    combo->setMinimumWidth(169);
    ApplicationLook::makeLightYellow(combo);
    all = new QRadioButton(allText, box);
    all->setObjectName(allName);
    auto *grid = new QGridLayout(box);
    grid->addWidget(specific, 0, 0);
    grid->addWidget(combo, 0, 1);
    grid->addWidget(all, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return box;
}

} // namespace

TFormUrenPerKlantProject::TFormUrenPerKlantProject(Shell &shell)
    : ReportWindow(shell, QStringLiteral("FormUrenPerKlantProject"), QStringLiteral("Uren per klant en project"),
                   QSize(380, 330))
{
    GroupBox2 = selectionBox(this, QStringLiteral("GroupBox2"), QStringLiteral("Klant(en)"), RadioButton1,
                             QStringLiteral("RadioButton1"), QStringLiteral("Specifieke klant"), ComboBox1,
                             QStringLiteral("ComboBox1"), RadioButton2, QStringLiteral("RadioButton2"),
                             QStringLiteral("Alle klanten"));
    GroupBox3 = selectionBox(this, QStringLiteral("GroupBox3"), QStringLiteral("Project(en)"), RadioButton3,
                             QStringLiteral("RadioButton3"), QStringLiteral("Specifiek project"), ComboBox2,
                             QStringLiteral("ComboBox2"), RadioButton4, QStringLiteral("RadioButton4"),
                             QStringLiteral("Alle projecten"));
    selectionLayout()->addWidget(GroupBox2);
    selectionLayout()->addWidget(GroupBox3);

    FormCreate();

    const auto change = HandlerGuard::guarded([this] { ComboBox1Change(); });
    // The choice changes when a radio button is switched on, by a click, the keyboard or a screen reader.
    for (QRadioButton *choice : {RadioButton1, RadioButton2})
        connect(choice, &QRadioButton::toggled, this, [change](bool on) {
            if (on)
                change();
        });
    connect(ComboBox1, &QComboBox::activated, this, change);
}

void TFormUrenPerKlantProject::FormCreate()
{
    CustomerKeys.clear();
    ZQueryTemp.clear();
    for (const QString &line : UrenPerKlantProjectReport::customerLines(shell().currentUser().key))
        ZQueryTemp.add(line);
    ZQueryTemp.open();
    for (ZQueryTemp.first(); !ZQueryTemp.eof(); ZQueryTemp.next()) {
        CustomerKeys << ZQueryTemp.text(QStringLiteral("Klnt_seqnr"));
        ComboBox1->addItem(ZQueryTemp.text(QStringLiteral("Klnt_naam_org")));
    }
    ZQueryTemp.close();
    ComboBox1->setCurrentIndex(0);
    ComboBox1Change();
    finishCreation();
}

std::optional<QString> TFormUrenPerKlantProject::selectedKey(const QComboBox *combo, const QStringList &keys)
{
    const int selected = combo->currentIndex();
    if (selected < 0 || selected >= keys.size())
        return std::nullopt;
    return keys[selected];
}

void TFormUrenPerKlantProject::ComboBox1Change()
{
    ComboBox2->clear();
    ProjectKeys = QStringList();
    std::optional<QString> customerKey;
    if (RadioButton1->isChecked()) {
        customerKey = selectedKey(ComboBox1, CustomerKeys);
        // Without a customer there are no projects of "the" customer to offer.
        if (!customerKey)
            return;
    }
    ZQueryTemp.clear();
    for (const QString &line : UrenPerKlantProjectReport::projectLines(shell().currentUser().key, customerKey))
        ZQueryTemp.add(line);
    ZQueryTemp.open();
    for (ZQueryTemp.first(); !ZQueryTemp.eof(); ZQueryTemp.next()) {
        ProjectKeys << ZQueryTemp.text(QStringLiteral("Proj_seqnr"));
        ComboBox2->addItem(ZQueryTemp.text(QStringLiteral("Proj_naam")));
    }
    ZQueryTemp.close();
    ComboBox2->setCurrentIndex(0);
}

std::optional<QStringList> TFormUrenPerKlantProject::reportStatement(const QDate &from, const QDate &to)
{
    std::optional<QString> customerKey;
    if (RadioButton1->isChecked()) {
        customerKey = selectedKey(ComboBox1, CustomerKeys);
        if (!customerKey) {
            shell().ShowDialog(SelectCustomerMessage, Shell::Error);
            return std::nullopt;
        }
    }
    std::optional<QString> projectKey;
    if (RadioButton3->isChecked()) {
        projectKey = selectedKey(ComboBox2, ProjectKeys);
        if (!projectKey) {
            shell().ShowDialog(SelectProjectMessage, Shell::Error);
            return std::nullopt;
        }
    }
    return UrenPerKlantProjectReport::statementLines(from, to, customerKey, projectKey);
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
