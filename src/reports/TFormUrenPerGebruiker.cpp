#include "TFormUrenPerGebruiker.h"

#include "ApplicationLook.h"
#include "Shell.h"
#include "UrenPerGebruikerReport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

const QString TFormUrenPerGebruiker::SelectUserMessage = QStringLiteral("Selecteer eerst een gebruiker.");

TFormUrenPerGebruiker::TFormUrenPerGebruiker(Shell &shell)
    : ReportWindow(shell, QStringLiteral("FormUrenPerGebruiker"), QStringLiteral("Uren per gebruiker"), QSize(380, 235))
{
    GroupBox2 = new QGroupBox(QStringLiteral("Gebruiker(s)"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    RadioButton1 = new QRadioButton(QStringLiteral("Specifieke gebruiker"), GroupBox2);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    ComboBox1 = new QComboBox(GroupBox2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setProperty("tag", -1);
    ComboBox1->setMinimumWidth(169);
    ApplicationLook::makeLightYellow(ComboBox1);
    RadioButton2 = new QRadioButton(QStringLiteral("Alle gebruikers"), GroupBox2);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    auto *grid = new QGridLayout(GroupBox2);
    grid->addWidget(RadioButton1, 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(RadioButton2, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    selectionLayout()->addWidget(GroupBox2);

    FormCreate();
}

void TFormUrenPerGebruiker::FormCreate()
{
    UserKeys.clear();
    ZQueryTemp.clear();
    ZQueryTemp.add(QStringLiteral("select * from gebruikers order by Gebr_naam"));
    ZQueryTemp.open();
    for (ZQueryTemp.first(); !ZQueryTemp.eof(); ZQueryTemp.next()) {
        UserKeys << ZQueryTemp.text(QStringLiteral("Gebr_seqnr"));
        ComboBox1->addItem(ZQueryTemp.text(QStringLiteral("Gebr_naam")));
    }
    ZQueryTemp.close();
    ComboBox1->setCurrentIndex(
        ComboBox1->findText(shell().currentUser().name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    finishCreation();
}

std::optional<QStringList> TFormUrenPerGebruiker::reportStatement(const QDate &from, const QDate &to)
{
    std::optional<QString> userKey;
    if (RadioButton1->isChecked()) {
        const int selected = ComboBox1->currentIndex();
        if (selected < 0 || selected >= UserKeys.size()) {
            shell().ShowDialog(SelectUserMessage, Shell::Error);
            return std::nullopt;
        }
        userKey = UserKeys[selected];
    }
    return UrenPerGebruikerReport::statementLines(from, to, userKey);
}

ReportDefinition TFormUrenPerGebruiker::reportDefinition(const ReportFrame::Translator &translate, const QDate &from,
                                                         const QDate &to)
{
    return UrenPerGebruikerReport::definition(translate, from, to);
}

std::optional<ReportDataset> TFormUrenPerGebruiker::reportData(Statement &query, UncountedEntries &uncounted)
{
    return UrenPerGebruikerReport::dataset(query, uncounted);
}

const QStringList &TFormUrenPerGebruiker::reportColumns() const
{
    return UrenPerGebruikerReport::columnsRead();
}
