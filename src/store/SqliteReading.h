#pragma once

#include "Statement.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

struct sqlite3;
struct sqlite3_stmt;

// A select run straight on SQLite's handle of a Qt connection, its rows read without Qt SQL: only the columns
// asked for, each value typed as Qt's SQLite driver types it, and a text a column repeats (a name, a date, a time)
// made once and shared. Failures throw StatementError with SQLite's own text and result code, as through Qt.
class SqliteReading : public StatementRow
{
public:
    SqliteReading(sqlite3 *handle, const QString &sql);
    ~SqliteReading() override;
    SqliteReading(const SqliteReading &) = delete;
    SqliteReading &operator=(const SqliteReading &) = delete;

    // The names of the result's columns, in their order.
    QStringList columnNames() const;
    // The result columns value() serves: value(i) is result column columns[i].
    void serve(const QVector<int> &columns);
    // Steps to the next row; false after the last.
    bool next();
    QVariant value(int column) const override;

private:
    [[noreturn]] void fail(int code) const;
    QString text(int column) const;

    // A column's texts by the hash of their stored UTF-8 bytes, for handing out the same text again without
    // converting it anew; a column of texts that hardly repeat (remarks) stops adding at this many.
    static constexpr int MaxKeptTexts = 4096;
    struct KeptText
    {
        QByteArray stored; // as SQLite holds it
        QString text;      // as it is handed out
    };

    sqlite3 *m_handle;
    sqlite3_stmt *m_statement = nullptr;
    QVector<int> m_columns;
    mutable QVector<QHash<size_t, KeptText>> m_texts;
};
