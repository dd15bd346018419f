#pragma once

#include "KeptTexts.h"
#include "RowReading.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

struct sqlite3;
struct sqlite3_stmt;

// A select run straight on SQLite's handle of a Qt connection, its rows read without Qt SQL: only the columns
// asked for, each value typed as Qt's SQLite driver types it, and a text a column repeats (a name, a date, a time)
// made once and shared. Failures throw StatementError with SQLite's own text and result code, as through Qt.
class SqliteReading : public RowReading
{
public:
    SqliteReading(sqlite3 *handle, const QString &sql);
    ~SqliteReading() override;
    SqliteReading(const SqliteReading &) = delete;
    SqliteReading &operator=(const SqliteReading &) = delete;

    QStringList columnNames() const override;
    void serve(const QVector<int> &columns) override;
    bool next() override;
    QVariant value(int column) const override;

private:
    [[noreturn]] void fail(int code) const;
    QString text(int column) const;

    sqlite3 *m_handle;
    sqlite3_stmt *m_statement = nullptr;
    QVector<int> m_columns;
    mutable QVector<KeptTexts> m_texts; // of each served column
};
