/*
 * Maintains the activities table. The description names the table, its grid columns and the two
 * tables whose references block a delete. The constructor adds four entries and a check box and
 * then calls FormCreate. The two rate entries show and compare values through RateText, turn a
 * typed full stop into a comma and carry a bold euro sign before them. Before a save, furtherCheck
 * reads both rates into members, and the insert and update statements write those members.
 */
#include "TFormActiviteiten.h"

#include "RateText.h"
#include "Shell.h"
#include "SqlValues.h"
#include "TypedCharacterReplacer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using SqlValues::FloatToSql;
using SqlValues::QuotedText;

namespace {

MaintenanceDescription activities()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Act_meetellen holds 0 or 1, as the save statements below write it.
    GridColumn counts{QStringLiteral("Meetellen"), QStringLiteral("Act_meetellen"), 70};
    counts.flag = true;
    // Rate titles are right-aligned like the amounts under them.
    GridColumn purchase{QStringLiteral("Tarief inkoop"), QStringLiteral("Act_tarief_ink"), 80, right,
                        RateText::gridText};
    purchase.titleAlignment = right;
    GridColumn sales{QStringLiteral("Tarief verkoop"), QStringLiteral("Act_tarief_verk"), 80, right,
                     RateText::gridText};
    sales.titleAlignment = right;

    MaintenanceDescription d;
    d.objectName = QStringLiteral("FormActiviteiten");
    d.caption = QStringLiteral("Activiteiten");
    d.size = QSize(622, 369);
    d.frame = QRect(QPoint(4, 36), QPoint(617, 157));
    d.grid = QRect(4, 164, 613, 201);
    d.table = QStringLiteral("activiteiten");
    d.keyField = QStringLiteral("Act_seqnr");
    d.defaultSortKey = QStringLiteral("Act_omschrijving");
    d.columns = {{QStringLiteral("Code"), QStringLiteral("Act_code"), 60},
                 {QStringLiteral("Omschrijving"), QStringLiteral("Act_omschrijving"), 280},
                 counts,
                 purchase,
                 sales};
    d.missingEntryMessage = QStringLiteral("Geen omschrijving of code ingevuld.");
    // An activity cannot be deleted while any row of either table refers to its key through the
    // named column.
    d.deleteGuards = {{QStringLiteral("urenregistratie"), QStringLiteral("Uren_fk_activiteit")},
                      {QStringLiteral("projecten_activiteiten"), QStringLiteral("ProjAct_fk_activiteit")}};
    d.beepBeforeDeleteQuestion = false;
    return d;
}

// A null stored rate converts to 0 and shows as "0,00"; 12.5 shows as "12,50".
QString rateShown(const QVariant &stored)
{
    return RateText::entryText(stored.toDouble());
}

// Compared as numbers, so typing "12,5" over a stored 12.5 counts as no change and the window
// stays in Changing.
bool sameRate(const QString &typed, const QVariant &stored)
{
    return RateText::equals(typed, stored.toDouble());
}

} // namespace

TFormActiviteiten::TFormActiviteiten(Shell &shell) : MaintenanceWindow(shell, activities())
{
    // The entries are added in tab order, and each maxLength limits what can be typed into its
    // field.
    Edit1 = addEntry(QStringLiteral("Edit1"), QRect(104, 44, 201, 21), 45, QStringLiteral("Act_omschrijving"));
    addLabel(QStringLiteral("Omschrijving"), 12, Edit1);
    Edit2 = addEntry(QStringLiteral("Edit2"), QRect(104, 72, 49, 21), 3, QStringLiteral("Act_code"));
    addLabel(QStringLiteral("Code"), 12, Edit2);
    Edit3 = addEntry(QStringLiteral("Edit3"), QRect(104, 100, 49, 21), 10, QStringLiteral("Act_tarief_ink"));
    // The label ends at 90, leaving room for the euro sign that sits at 92.
    addLabel(QStringLiteral("Tarief inkoop"), 12, Edit3, 90);
    Edit4 = addEntry(QStringLiteral("Edit4"), QRect(104, 128, 49, 21), 10, QStringLiteral("Act_tarief_verk"));
    addLabel(QStringLiteral("Tarief verkoop"), 12, Edit4, 90);
    for (QLineEdit *rate : {Edit3, Edit4}) {
        setEntryFormat(rate, rateShown, sameRate);
        // Edit3KeyPress: the decimal separator is the comma, also when the full stop is typed.
        new TypedCharacterReplacer(rate, {{QLatin1Char('.'), QLatin1Char(',')}});
        auto *euro = new QLabel(QStringLiteral("€"), this);
        euro->setObjectName(rate == Edit3 ? QStringLiteral("Label5") : QStringLiteral("Label6"));
        euro->setProperty("tag", -1);
        QFont bold = euro->font();
        bold.setBold(true);
        euro->setFont(bold);
        // The sign spans x 92 to 103, right up to the entry starting at 104, on the same line and
        // height.
        euro->setGeometry(92, rate->y(), 12, rate->height());
    }
    CheckBox1 = addCheckBox(QStringLiteral("CheckBox1"), QStringLiteral("Meetellen met urensaldo"),
                            QRect(452, 44, 157, 17), QStringLiteral("Act_meetellen"));
    // An empty description or code gives the description's missing-entry message. Rates are
    // checked in furtherCheck with their own messages.
    setRequiredEntries({Edit1, Edit2});
    // FormCreate comes last because it builds the tab order from the entries and boxes added above
    // and loads the list.
    FormCreate();
}

// An empty rate counts as missing here, although RateText::equals treats empty as 0 when
// comparing. On either failure the entry gets the focus back, and the empty optional tells the
// caller to stop.
std::optional<double> TFormActiviteiten::readRate(QLineEdit *entry, const QString &missingMessage)
{
    if (entry->text().isEmpty()) {
        shell().ShowDialog(missingMessage, Shell::Error);
        entry->setFocus();
        return std::nullopt;
    }
    const std::optional<double> rate = RateText::read(entry->text());
    if (!rate) {
        // The typed text is passed to fill the %1 placeholder of the message.
        shell().ShowDialog(QStringLiteral("\"%1\" is geen geldig tarief."), Shell::Error, {entry->text()});
        entry->setFocus();
    }
    return rate;
}

// Stops at the first bad rate, so only one message shows. The rates are kept in members because
// the insert and update builders, called next by the save, take no values.
bool TFormActiviteiten::furtherCheck()
{
    const std::optional<double> purchase = readRate(Edit3, QStringLiteral("Geen tarief inkoop ingevuld."));
    if (!purchase)
        return false;
    const std::optional<double> sales = readRate(Edit4, QStringLiteral("Geen tarief verkoop ingevuld."));
    if (!sales)
        return false;
    m_purchaseRate = *purchase;
    m_salesRate = *sales;
    return true;
}

// The rates come from the members read by furtherCheck, not from the entry text, so "12,5" is
// written as the number 12.5.
void TFormActiviteiten::addUpdateLines(Statement &statement, int key)
{
    statement.add(QStringLiteral("update activiteiten"));
    statement.add(QStringLiteral("set Act_omschrijving = ") + QuotedText(Edit1->text()) + QStringLiteral(","));
    statement.add(QStringLiteral("    Act_code         = ") + QuotedText(Edit2->text()) + QStringLiteral(","));
    statement.add(QStringLiteral("    Act_tarief_ink   =  ") + FloatToSql(m_purchaseRate) + QStringLiteral(","));
    statement.add(QStringLiteral("    Act_tarief_verk  =  ") + FloatToSql(m_salesRate) + QStringLiteral(","));
    // Checked writes 1 and unchecked writes 0, the values differsFromRow compares the box against.
    statement.add(CheckBox1->isChecked() ? QStringLiteral("Act_meetellen = 1") : QStringLiteral("Act_meetellen = 0"));
    statement.add(QStringLiteral("where Act_seqnr = ") + QString::number(key));
}

// Act_seqnr is left out: the database assigns it, and the save then reads it back as the inserted
// key.
void TFormActiviteiten::addInsertLines(Statement &statement)
{
    statement.add(QStringLiteral("insert into activiteiten"));
    statement.add(QStringLiteral("(Act_omschrijving, Act_code, Act_tarief_ink, Act_tarief_verk, Act_meetellen)"));
    statement.add(QStringLiteral("values ("));
    statement.add(QuotedText(Edit1->text()) + QStringLiteral(","));
    statement.add(QuotedText(Edit2->text()) + QStringLiteral(","));
    statement.add(FloatToSql(m_purchaseRate) + QStringLiteral(","));
    statement.add(FloatToSql(m_salesRate) + QStringLiteral(","));
    statement.add(CheckBox1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    statement.add(QStringLiteral(")"));
}
