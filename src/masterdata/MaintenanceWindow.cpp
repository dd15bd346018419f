#include "MaintenanceWindow.h"

#include "ApplicationLook.h"
#include "ButtonKeys.h"
#include "HandlerGuard.h"
#include "MessageService.h"
#include "PictureIcon.h"
#include "Shell.h"
#include "StatusScope.h"
#include "TDM1.h"
#include "TitleSort.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

MaintenanceWindow::MaintenanceWindow(Shell &shell, MaintenanceDescription description)
    : ChildWindow(shell, description.objectName, description.caption, description.size),
      ZQuery1(shell.connectionName()), ZQueryTemp(shell.connectionName()), m_description(std::move(description))
{
    // ZQuery1BeforePost: every statement that is opened goes to the statement log first.
    shell.attachLog(ZQuery1);
    shell.attachLog(ZQueryTemp);

    BtnToevoegen1 = addButton(QStringLiteral("BtnToevoegen1"), QStringLiteral("Toevoegen"), QStringLiteral("add"), 0);
    BtnVerwijderen1 =
        addButton(QStringLiteral("BtnVerwijderen1"), QStringLiteral("Verwijderen"), QStringLiteral("delete"), 1);
    BtnOpslaan1 = addButton(QStringLiteral("BtnOpslaan1"), QStringLiteral("Opslaan"), QStringLiteral("save"), 2);
    BtnAnnuleren1 =
        addButton(QStringLiteral("BtnAnnuleren1"), QStringLiteral("Annuleren"), QStringLiteral("cancel"), 3);
    BtnWijzigen1 = addButton(QStringLiteral("BtnWijzigen1"), QStringLiteral("Wijzigen"), QStringLiteral("edit"), 4);
    connect(BtnToevoegen1, &QPushButton::clicked, this, HandlerGuard::guarded([this] { BtnToevoegen1Click(); }));
    connect(BtnVerwijderen1, &QPushButton::clicked, this, HandlerGuard::guarded([this] { BtnVerwijderen1Click(); }));
    connect(BtnOpslaan1, &QPushButton::clicked, this, HandlerGuard::guarded([this] { BtnOpslaan1Click(); }));
    connect(BtnAnnuleren1, &QPushButton::clicked, this, HandlerGuard::guarded([this] { BtnAnnuleren1Click(); }));
    connect(BtnWijzigen1, &QPushButton::clicked, this, HandlerGuard::guarded([this] { BtnWijzigen1Click(); }));
    ButtonKeys::giveEntryButtons(this, BtnToevoegen1, BtnVerwijderen1, BtnOpslaan1, BtnAnnuleren1, BtnWijzigen1);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::StyledPanel);
    Bevel1->setGeometry(m_description.frame);

    DBGrid1 = new DataGrid(
        ZQuery1, m_description.columns, [&shell](const QString &text) { return shell.Translate(text); }, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(m_description.grid);
    DBGrid1->setTitleStyle(DBGrid1->columnOfField(m_description.defaultSortKey), DataGrid::TitleStyle::Bold);
    connect(DBGrid1, &DataGrid::currentRowChanged, this,
            [this](int row) { HandlerGuard::run([this, row] { DataSource1DataChange(row); }); });
    connect(DBGrid1, &DataGrid::titleClicked, this,
            [this](int column) { HandlerGuard::run([this, column] { DBGrid1TitleClick(column); }); });
}

QPushButton *MaintenanceWindow::addButton(const QString &name, const QString &caption, const QString &icon, int index)
{
    auto *button = new QPushButton(PictureIcon::button(icon), caption, this);
    button->setObjectName(name);
    button->setGeometry(4 + index * 104, 4, 101, 25);
    button->setEnabled(index == 0);
    return button;
}

QLineEdit *MaintenanceWindow::addEntry(const QString &name, const QRect &geometry, int maxLength, const QString &field)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setMaxLength(maxLength);
    // The limit counts UTF-16 units and can cut a character beyond the basic plane in half; the lone half is
    // dropped, so the field never holds a text that cannot be stored as it is shown.
    connect(edit, &QLineEdit::textChanged, edit, [edit](const QString &text) {
        if (!text.isEmpty() && text.back().isHighSurrogate())
            edit->setText(text.chopped(1));
    });
    m_entries.append({edit, field, [](const QVariant &stored) { return stored.toString(); },
                      [](const QString &typed, const QVariant &stored) { return typed == stored.toString(); }});
    connect(edit, &QLineEdit::textChanged, this,
            [this, edit] { HandlerGuard::run([this, edit] { Edit1Change(edit); }); });
    return edit;
}

QLabel *MaintenanceWindow::addLabel(const QString &text, int left, QWidget *buddy, int right)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("Label%1").arg(m_labels.size() + 1));
    const QRect line = buddy->geometry();
    // Room for a second line, for a translation that does not fit on one even when condensed.
    label->setGeometry(
        QRect(QPoint(left, line.top() - 5), QPoint((right < 0 ? line.left() - 4 : right), line.bottom() + 5)));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setBuddy(buddy);
    m_labels.append(label);
    return label;
}

QCheckBox *MaintenanceWindow::addCheckBox(const QString &name, const QString &text, const QRect &geometry,
                                          const QString &field)
{
    auto *box = new QCheckBox(text, this);
    box->setObjectName(name);
    // The box reaches to the frame's edge, so that longer translations of its text still fit.
    QRect reaching = geometry;
    reaching.setRight(qMax(geometry.right(), m_description.frame.right() - 4));
    box->setGeometry(reaching);
    m_boxes.append({box, field});
    // Toggled, not clicked: a screen reader or the keyboard switches the box without a click, and filling the
    // box from a row runs the same comparison as a typed field does.
    connect(box, &QCheckBox::toggled, this, [this, box] { HandlerGuard::run([this, box] { Edit1Change(box); }); });
    return box;
}

void MaintenanceWindow::setEntryFormat(QLineEdit *entry, ShowValue show, SameValue same)
{
    for (EntryBinding &binding : m_entries) {
        if (binding.edit == entry) {
            binding.show = std::move(show);
            binding.same = std::move(same);
        }
    }
}

void MaintenanceWindow::FormCreate()
{
    // The keyboard walks the entries, the check boxes, the buttons and then the grid.
    QList<QWidget *> order;
    for (const EntryBinding &entry : std::as_const(m_entries))
        order << entry.edit;
    for (const BoxBinding &box : std::as_const(m_boxes))
        order << box.box;
    order << BtnToevoegen1 << BtnVerwijderen1 << BtnOpslaan1 << BtnAnnuleren1 << BtnWijzigen1 << DBGrid1;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    StatusScope status(shell(), QStringLiteral("gegevens laden..."));
    LockFields(true);
    HandlerGuard::run([this] { OpenList(); });
    enterState(State::Browse);
    DBGrid1->setFocus();
}

bool MaintenanceWindow::mayLeave()
{
    return leaveEntry(
        BtnOpslaan1->isEnabled(),
        [this] {
            HandlerGuard::run([this] { BtnOpslaan1Click(); });
            return m_state == State::Browse;
        },
        [this] { HandlerGuard::run([this] { BtnAnnuleren1Click(); }); });
}

bool MaintenanceWindow::event(QEvent *event)
{
    // Texts are translated after the window is built (and again when the language changes while it is open); the
    // translation records the language the window now shows in its tag. Fitting the texts changes the window's
    // layout, so it never runs in answer to a layout request: that would ask for the next one, endlessly.
    if (event->type() == QEvent::Show ||
        (event->type() == QEvent::DynamicPropertyChange &&
         static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == TDM1::TagProperty))
        fitTranslatedTexts();
    return ChildWindow::event(event);
}

void MaintenanceWindow::fitTranslatedTexts()
{
    // A label keeps its text on one line before its field, which stays where it is.
    for (QLabel *label : std::as_const(m_labels))
        ApplicationLook::fitOnOneLine(label);
    // A check box whose text needs more room than it has moves to the left, still ending at the same place.
    for (const BoxBinding &binding : std::as_const(m_boxes)) {
        QCheckBox *box = binding.box;
        const int needed = box->sizeHint().width();
        if (needed > box->width())
            box->setGeometry(box->geometry().right() + 1 - needed, box->y(), needed, box->height());
    }
    DBGrid1->fitColumnsToTitles();
}

void MaintenanceWindow::enterState(State state)
{
    m_state = state;
    const bool browsing = state == State::Browse;
    const bool rows = !ZQuery1.isEmpty();
    BtnToevoegen1->setEnabled(browsing);
    BtnVerwijderen1->setEnabled(browsing && rows);
    BtnWijzigen1->setEnabled(browsing && rows);
    BtnOpslaan1->setEnabled(state == State::Adding || state == State::Modified);
    BtnAnnuleren1->setEnabled(!browsing);
    DBGrid1->setLocked(!browsing);
    if (state != State::Modified)
        LockFields(browsing);
}

void MaintenanceWindow::LockFields(bool locked)
{
    for (const EntryBinding &entry : std::as_const(m_entries))
        ApplicationLook::setEntryLocked(entry.edit, locked);
    for (const BoxBinding &box : std::as_const(m_boxes))
        box.box->setEnabled(!locked);
}

void MaintenanceWindow::OpenList()
{
    if (m_sortKey.isEmpty())
        m_sortKey = m_description.defaultSortKey;
    DBGrid1->reload([this] {
        ZQuery1.clear();
        ZQuery1.add(QStringLiteral("select * from ") + m_description.table);
        ZQuery1.add(QStringLiteral("order by ") + m_sortKey);
        ZQuery1.open();
    });
}

void MaintenanceWindow::Requery()
{
    reopenOnCurrentKey();
    enterState(State::Browse);
}

void MaintenanceWindow::reopenOnCurrentKey()
{
    DBGrid1->requeryOnKey(
        [this] {
            ZQuery1.close();
            ZQuery1.open();
        },
        m_description.keyField, m_currentKey);
}

void MaintenanceWindow::DataSource1DataChange(int row)
{
    const int key = row < 0 ? 0 : ZQuery1.integer(m_description.keyField);
    m_currentKey = key;
    for (const EntryBinding &entry : std::as_const(m_entries))
        entry.edit->setText(key != 0 ? entry.show(ZQuery1.field(entry.field)) : QString());
    for (const BoxBinding &box : std::as_const(m_boxes))
        box.box->setChecked(key != 0 && ZQuery1.integer(box.field) != 0);
}

void MaintenanceWindow::Edit1Change(QObject *sender)
{
    // Only a change made in Changing leads anywhere: in Browse the entries are locked and show the row, and
    // Adding and Modified already have the settings a change gives.
    if (m_state != State::Changing || !differsFromRow(sender))
        return;
    enterState(State::Modified);
}

bool MaintenanceWindow::differsFromRow(QObject *sender) const
{
    for (const EntryBinding &entry : m_entries)
        if (entry.edit == sender)
            return !entry.same(entry.edit->text(), ZQuery1.field(entry.field));
    for (const BoxBinding &box : m_boxes) {
        if (box.box == sender) {
            const int stored = ZQuery1.integer(box.field);
            return box.box->isChecked() ? stored != 1 : stored != 0;
        }
    }
    return false;
}

void MaintenanceWindow::BtnToevoegen1Click()
{
    enterState(State::Adding);
    m_currentKey = 0;
    for (const EntryBinding &entry : std::as_const(m_entries))
        entry.edit->clear();
    for (const BoxBinding &box : std::as_const(m_boxes))
        box.box->setChecked(false);
    m_entries.first().edit->setFocus();
}

void MaintenanceWindow::BtnWijzigen1Click()
{
    enterState(State::Changing);
    m_entries.first().edit->setFocus();
}

void MaintenanceWindow::BtnAnnuleren1Click()
{
    enterState(State::Browse);
    DataSource1DataChange(ZQuery1.isEmpty() ? -1 : ZQuery1.recNo());
}

void MaintenanceWindow::BtnOpslaan1Click()
{
    for (QLineEdit *entry : std::as_const(m_required)) {
        if (entry->text().isEmpty()) {
            shell().ShowDialog(m_description.missingEntryMessage, Shell::Error);
            return;
        }
    }
    if (!furtherCheck())
        return;

    ZQueryTemp.clear();
    if (m_currentKey == 0) {
        addInsertLines(ZQueryTemp);
        ZQueryTemp.exec();
        // The key the database gave this very insert, never the largest key: another copy of the program may
        // have added a row meanwhile.
        const int key = int(ZQueryTemp.insertedKey());
        ZQueryTemp.close();
        if (!rowInserted(key))
            return;
        m_currentKey = key;
    } else {
        if (!changing())
            return;
        addUpdateLines(ZQueryTemp, m_currentKey);
        const bool written = runIfUnchanged(readRow());
        changed(written);
        if (!written) {
            showChangedMeanwhile(m_currentKey);
            return;
        }
    }
    Requery();
}

UnchangedRow MaintenanceWindow::readRow() const
{
    QStringList columns = ZQuery1.columnNames();
    columns.removeIf(
        [this](const QString &column) { return column.compare(m_description.keyField, Qt::CaseInsensitive) == 0; });
    return UnchangedRow::read(ZQuery1, columns);
}

bool MaintenanceWindow::runIfUnchanged(const UnchangedRow &read)
{
    return read.runOn(ZQueryTemp);
}

void MaintenanceWindow::showChangedMeanwhile(int key)
{
    m_currentKey = key;
    Requery();
    shell().ShowDialog(UnchangedRow::ChangedMeanwhileMessage, Shell::Error);
}

void MaintenanceWindow::BtnVerwijderen1Click()
{
    if (ZQuery1.isEmpty())
        return;
    // The row to delete is the one shown when the question is asked.
    const int row = ZQuery1.recNo();
    const int key = ZQuery1.integer(m_description.keyField);
    const UnchangedRow read = readRow();
    if (m_description.beepBeforeDeleteQuestion)
        MessageService::instance().beep();
    if (!shell().ShowDialog(QStringLiteral("Zeker weten?"), Shell::Question))
        return;

    bool changedMeanwhile = false;
    {
        // Resuming shows the current row: the one after the deleted row, or the kept row after a refusal.
        GridUpdatesSuspended held(DBGrid1);
        const int afterwards = row + 1 < ZQuery1.recordCount() ? row + 1 : row - 1;
        if (afterwards >= 0) {
            ZQuery1.moveTo(afterwards);
            m_currentKey = ZQuery1.integer(m_description.keyField);
            ZQuery1.moveTo(row);
        } else {
            m_currentKey = key;
        }

        int referring = 0;
        for (const MaintenanceDescription::DeleteGuard &guard : m_description.deleteGuards)
            referring += countRows({QStringLiteral("select * from ") + guard.table,
                                    QStringLiteral("where %1 = %2").arg(guard.column).arg(key)});
        if (referring > 0) {
            shell().ShowDialog(QStringLiteral("Gerelateerde records maken verwijderen onmogelijk!"), Shell::Error);
            return;
        }

        ZQueryTemp.clear();
        ZQueryTemp.add(QStringLiteral("delete from ") + m_description.table);
        ZQueryTemp.add(QStringLiteral("where %1 = %2").arg(m_description.keyField).arg(key));
        changedMeanwhile = !runIfUnchanged(read);
        if (!changedMeanwhile) {
            rowDeleted(read);
            reopenOnCurrentKey();
        }
    }
    if (changedMeanwhile)
        showChangedMeanwhile(key);
    else
        enterState(State::Browse);
}

void MaintenanceWindow::DBGrid1TitleClick(int column)
{
    if (!ZQuery1.isOpen())
        return;
    for (int c = 0; c < m_description.columns.size(); ++c)
        DBGrid1->setTitleStyle(c, DataGrid::TitleStyle::Normal);
    const TitleSort::Result sorted = TitleSort::afterClick(m_sortKey, m_description.columns[column].field);
    m_sortKey = sorted.sortKey;
    DBGrid1->setTitleStyle(column, sorted.descending ? DataGrid::TitleStyle::BoldItalic : DataGrid::TitleStyle::Bold);
    OpenList();
}

int MaintenanceWindow::countRows(const QStringList &lines)
{
    ZQueryTemp.clear();
    for (const QString &line : lines)
        ZQueryTemp.add(line);
    ZQueryTemp.open();
    const int rows = ZQueryTemp.recordCount();
    ZQueryTemp.close();
    return rows;
}
