#include "TFormUrenPerGebruiker.h"

#include "SelectionBox.h"
#include "Shell.h"
#include "UrenPerGebruikerReport.h"

#include <QComboBox>
#include <QRadioButton>
#include <QVBoxLayout>

const QString TFormUrenPerGebruiker::SelectUserMessage = QStringLiteral("Selecteer eerst een gebruiker.");

TFormUrenPerGebruiker::TFormUrenPerGebruiker(Shell &shell)
    : ReportWindow(shell, QStringLiteral("FormUrenPerGebruiker"), QStringLiteral("Uren per gebruiker"), QSize(380, 235))
{
    GroupBox2 = new SelectionBox(this, {QStringLiteral("GroupBox2"), QStringLiteral("Gebruiker(s)"),
                                        QStringLiteral("RadioButton1"), QStringLiteral("Specifieke gebruiker"),
                                        QStringLiteral("ComboBox1"), QStringLiteral("RadioButton2"),
                                        QStringLiteral("Alle gebruikers")});
    RadioButton1 = GroupBox2->specific();
    ComboBox1 = GroupBox2->combo();
    RadioButton2 = GroupBox2->all();
    selectionLayout()->addWidget(GroupBox2);

    FormCreate();
}

void TFormUrenPerGebruiker::FormCreate()
{
    UserKeys.clear();
    ZQueryTemp.clear();
    ZQueryTemp.add(QStringLiteral("select * from gebruikers order by Gebr_naam"));
    GroupBox2->fill(ZQueryTemp, QStringLiteral("Gebr_naam"), QStringLiteral("Gebr_seqnr"), UserKeys);
    ComboBox1->setCurrentIndex(
        ComboBox1->findText(shell().currentUser().name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    finishCreation();
}

std::optional<QStringList> TFormUrenPerGebruiker::reportStatement(const QDate &from, const QDate &to)
{
    std::optional<QString> userKey;
    if (RadioButton1->isChecked()) {
        userKey = GroupBox2->selectedKey(UserKeys);
        if (!userKey) {
            shell().ShowDialog(SelectUserMessage, Shell::Error);
            return std::nullopt;
        }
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
