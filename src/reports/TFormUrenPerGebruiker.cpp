/*
 * Window of the hours-per-user report: it adds a user choice to the selection area of ReportWindow
 * and hands each report step to UrenPerGebruikerReport. reportStatement reads the user choice and
 * returns nothing when the box gives no usable choice. Otherwise it returns a statement for the
 * chosen user key, or for all users when the choice carries no key. The other overrides pass
 * straight through to the report namespace.
 */
#include "TFormUrenPerGebruiker.h"

#include "Shell.h"
#include "UrenPerGebruikerReport.h"

#include <QVBoxLayout>

TFormUrenPerGebruiker::TFormUrenPerGebruiker(Shell &shell)
    : ReportWindow(shell, QStringLiteral("FormUrenPerGebruiker"), QStringLiteral("Uren per gebruiker"), QSize(380, 235))
{
    GroupBox2 = new UserChoiceBox(this);
    selectionLayout()->addWidget(GroupBox2);

    FormCreate();
}

void TFormUrenPerGebruiker::FormCreate()
{
    // The report offers every user, whatever the rights of the user logged in.
    GroupBox2->fill(ZQueryTemp, shell().currentUser(), true);
    finishCreation();
}

std::optional<QStringList> TFormUrenPerGebruiker::reportStatement(const QDate &from, const QDate &to)
{
    const std::optional<UserChoiceBox::Choice> choice = GroupBox2->chosen(shell());
    if (!choice)
        return std::nullopt;
    // An empty choice->key leaves the statement without a user filter.
    return UrenPerGebruikerReport::statementLines(from, to, choice->key);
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
