#pragma once

#include "Statement.h"
#include "StatementModel.h"

#include <QHash>
#include <QList>
#include <QString>

class DataGrid;
class QWidget;
class Shell;
class ShownWeek;

// One user's entries of one week in a grid, in the order a click on a column title chose (the calendar's at
// first); an entry that shares time with another of its day is coloured, with a tip naming the others.
class WeekList
{
public:
    static inline const QString KeyField = QStringLiteral("Uren_seqnr");
    static inline const QString DateField = QStringLiteral("Uren_datum");

    WeekList(Shell &shell, QWidget *parent);
    // The grid shows the list's reading, so it goes with it.
    ~WeekList();
    WeekList(const WeekList &) = delete;
    WeekList &operator=(const WeekList &) = delete;

    DataGrid *grid() const { return m_grid; }
    // The list's reading; its current row is the grid's.
    Statement &entries() { return m_entries; }
    const Statement &entries() const { return m_entries; }
    bool hasCurrentRow() const { return m_entries.isOpen() && !m_entries.isEmpty(); }

    // Reads the entries of `user` in `week`; `before` and `after` are read with them (on a server in the same
    // request), in that order.
    void open(int user, const ShownWeek &week, const QList<Statement *> &before = {},
              const QList<Statement *> &after = {});
    // Reads the list again, with the entry `key` current (the last when it is gone).
    void requery(int key);
    // Makes the entry `key` current, the last when it is not in the list.
    void moveTo(int key);
    // Orders the list on `column`, as a click on its title does (again: the other way); false when there is no
    // such column or no list. The list is read anew by open().
    bool sortOn(int column);

private:
    void findOverlaps();
    StatementModel::RowNote overlapNote(int row) const;

    Shell &m_shell;
    Statement m_entries;
    DataGrid *m_grid;
    QString m_sortKey;
    // For each row of the list that overlaps others, their rows.
    QHash<int, QList<int>> m_overlaps;
};
