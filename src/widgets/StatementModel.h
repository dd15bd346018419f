#pragma once

#include "GridColumn.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <functional>

class Statement;

// The rows of an opened statement as a read-only table for a grid. Column titles can be replaced (the
// translation does so); the current row of the statement is marked in the row-indicator column.
class StatementModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Translator = std::function<QString(const QString &)>;
    // What a window says about one row beyond its cells: a background colour and a tip for every cell of the
    // row (neither when empty).
    struct RowNote
    {
        QColor background;
        QString tip;
    };
    using RowNotes = std::function<RowNote(int row)>;

    StatementModel(Statement &statement, QList<GridColumn> columns, Translator translate, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role) override;

    const QList<GridColumn> &columns() const { return m_columns; }
    // Shows `field` in `column` from the next reset on (a grid whose statement changes its columns).
    void setColumnField(int column, const QString &field);
    // The font of one column title (bold or bold italic marks the sort column).
    void setHeaderFont(int column, const QFont &font);
    // Asked for the note of a row whenever a cell is drawn or its tip shown.
    void setRowNotes(RowNotes notes) { m_rowNotes = std::move(notes); }
    // The text a cell shows.
    QString text(int row, int column) const;

    // Runs `reopen` (which closes and opens the statement) as one reset of the model, also when it throws.
    void reset(const std::function<void()> &reopen);
    // Tells the grid that the statement's current row moved.
    void currentRowMoved(int previous);

private:
    Statement &m_statement;
    QList<GridColumn> m_columns;
    QVector<int> m_fieldIndex;
    QHash<int, QFont> m_headerFonts;
    Translator m_translate;
    RowNotes m_rowNotes;
};
