/*
 * The constructor builds the controls, connects the handlers and then refreshes once, so the
 * window opens with its list filled. Each refresh runs MissingHours::statement on ZQueryTemp,
 * works out the users short of forty hours with shortOf while that reading is open, closes it and
 * loads the computed rows into ZQuery1, which the grid shows. A new week, the refresh button and
 * F5 all refresh. A double click or Enter on a row opens the hour window on that user and the
 * chosen week.
 */
#include "TFormOntbrekendeUren.h"

#include "ButtonKeys.h"
#include "DataGrid.h"
#include "DateTexts.h"
#include "HandlerGuard.h"
#include "HourWindows.h"
#include "KeyAction.h"
#include "MissingHours.h"
#include "Named.h"
#include "PictureIcon.h"
#include "Shell.h"
#include "StatusScope.h"
#include "TFormUrenregistratie.h"
#include "WeekChooser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int NameWidth = 170;
constexpr int DayWidth = 52;
constexpr int WeekWidth = 64;

// Fields starts with the key and the name, so the seven day columns take Fields[2] to Fields[8];
// all columns except the name are right-aligned.
QList<GridColumn> columns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    QList<GridColumn> list{GridColumn{QStringLiteral("Gebruiker"), QStringLiteral("Gebr_naam"), NameWidth}};
    static const char *const days[] = {"Ma", "Di", "Wo", "Do", "Vr", "Za", "Zo"};
    for (int d = 0; d < 7; ++d)
        list << GridColumn{
            QString::fromLatin1(days[d]), MissingHours::Fields[2 + d], DayWidth, right, {}, false, right};
    list << GridColumn{QStringLiteral("Totaal"), QStringLiteral("Week_totaal"), WeekWidth, right, {}, false, right};
    list << GridColumn{QStringLiteral("Tekort"), QStringLiteral("Week_tekort"), WeekWidth, right, {}, false, right};
    return list;
}

} // namespace

TFormOntbrekendeUren::TFormOntbrekendeUren(Shell &shell)
    : ChildWindow(shell, QStringLiteral("FormOntbrekendeUren"), QStringLiteral("Ontbrekende uren"), QSize(730, 420)),
      ZQueryTemp(shell.connectionName()), ZQuery1(shell.connectionName())
{
    // Only ZQueryTemp reads the database and gets the log; ZQuery1 is filled from rows worked out
    // in memory.
    shell.attachLog(ZQueryTemp);
    createControls();
    connectHandlers();
    BtnVernieuwen1Click();
    DBGrid1->setFocus();
}

const ShownWeek &TFormOntbrekendeUren::week() const
{
    return m_weekChooser->week();
}

void TFormOntbrekendeUren::createControls()
{
    // The chooser starts one week before the current week's Monday.
    m_weekChooser = new WeekChooser(ShownWeek(DateTexts::CurrentWeekMonday().date()).moved(-1), this);
    BtnVernieuwen1 =
        named(new QPushButton(PictureIcon::button(QStringLiteral("refresh")), QStringLiteral("Vernieuwen"), this),
              "BtnVernieuwen1");
    BtnVernieuwen1->setMinimumSize(101, 25);
    ButtonKeys::give(BtnVernieuwen1, this, {QKeySequence(Qt::Key_F5)});

    Label7 = named(new QLabel(this), "Label7");
    Label7->setProperty("tag", -1);

    DBGrid1 =
        named(new DataGrid(
                  ZQuery1, columns(), [this](const QString &text) { return this->shell().Translate(text); }, this),
              "DBGrid1");

    auto *top = new QHBoxLayout;
    top->addWidget(m_weekChooser, 1);
    top->addSpacing(8);
    top->addWidget(BtnVernieuwen1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addWidget(Label7);
    layout->addWidget(DBGrid1, 1);

    QList<QWidget *> order = m_weekChooser->tabOrder();
    order << BtnVernieuwen1 << DBGrid1;
    // Chains each widget to the next one; the i + 1 bound stops at the last pair.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void TFormOntbrekendeUren::connectHandlers()
{
    using HandlerGuard::guarded;
    connect(m_weekChooser, &WeekChooser::weekChosen, this, guarded([this] { BtnVernieuwen1Click(); }));
    connect(BtnVernieuwen1, &QPushButton::clicked, this, guarded([this] { BtnVernieuwen1Click(); }));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, guarded([this] { DBGrid1DblClick(); }));
    KeyAction::install(DBGrid1, {QKeyCombination(Qt::Key_Return), QKeyCombination(Qt::Key_Enter)},
                       guarded([this] { DBGrid1DblClick(); }));
}

void TFormOntbrekendeUren::BtnVernieuwen1Click()
{
    StatusScope status(shell(), QStringLiteral("gegevens laden..."));
    // A copy is taken, so that the statement and shortOf() both see the same week even if the
    // chooser's week changes.
    const ShownWeek chosen = week();
    DBGrid1->reload([this, &chosen] {
        ZQueryTemp.clear();
        for (const QString &line : MissingHours::statement(chosen))
            ZQueryTemp.add(line);
        ZQueryTemp.open();
        // The hours are read while ZQueryTemp is still open; it is closed only after shortOf()
        // returns.
        const QList<UserWeekHours> missing = MissingHours::shortOf(ZQueryTemp, chosen);
        ZQueryTemp.close();
        ZQuery1.openOnRows(MissingHours::Fields, MissingHours::rows(missing));
    });
    // The count is taken from ZQuery1 after the reload, so it equals the number of rows shown.
    Label7->setText(shell().Translate(QStringLiteral("Gebruikers met minder dan 40 uur")) + QStringLiteral(": ") +
                    QString::number(ZQuery1.recordCount()));
}

void TFormOntbrekendeUren::DBGrid1DblClick()
{
    // With no rows there is no user to show, so the double click does nothing.
    if (!ZQuery1.isOpen() || ZQuery1.isEmpty())
        return;
    // Windows stay open after a logout; nobody's hours are shown to nobody.
    if (shell().currentUser().name.isEmpty()) {
        shell().ShowDialog(QStringLiteral("Meld u eerst aan."), Shell::Error);
        return;
    }
    // The user and name are read from the current row before another window is opened.
    const int user = ZQuery1.integer(QStringLiteral("Gebr_seqnr"));
    const QString name = ZQuery1.text(QStringLiteral("Gebr_naam"));
    const QDate monday = week().monday();
    // If the window returned is not an hour window, the cast gives null and nothing more happens.
    // showWeek() returns false when the person stays with an open entry; pickUser() is then not
    // called. Otherwise showWeek() has left any entry, so pickUser(), which acts only while
    // browsing, takes effect.
    auto *hours = qobject_cast<TFormUrenregistratie *>(shell().OpenChildWindow(
        QStringLiteral("TFormUrenregistratie"), [this] { return HourWindows::createUrenregistratie(shell()); }));
    // An entry being made there is left first; when the person stays with it, the window stays as it is.
    if (hours && hours->showWeek(monday))
        hours->pickUser(user, name);
}
