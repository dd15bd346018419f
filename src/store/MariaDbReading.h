#pragma once

#include "KeptTexts.h"
#include "RowReading.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

class QSqlQuery;
struct st_mysql_res;

// The rows of a server result that Qt's MariaDB driver received, their values read straight from the client
// library: only the columns asked for, each value made once. Numbers are typed as Qt's driver types them; texts are
// QStrings, as on the database file (Qt's driver hands texts of a binary collation over as bytes), and a text a
// column repeats (a name, a date, a time) is made once and shared. Binary columns stay bytes; dates, times and bits
// are left to Qt's driver.
class MariaDbReading : public RowReading
{
public:
    // The result `query` holds after running a text without bound values; none when it holds no rows to read.
    static std::unique_ptr<MariaDbReading> of(QSqlQuery &query);

    QStringList columnNames() const override;
    void serve(const QVector<int> &columns) override;
    bool next() override;
    QVariant value(int column) const override;

private:
    enum class Kind { Text, Bytes, Int, UInt, LongLong, ULongLong, Double, ReadByQt };
    struct Column
    {
        Kind kind;
        QMetaType nullType; // the type of the column's null value, as Qt's driver gives it
    };

    MariaDbReading(QSqlQuery &query, st_mysql_res *result, QVector<Column> columns);

    QSqlQuery &m_query;
    st_mysql_res *m_result;
    QVector<Column> m_resultColumns;
    QVector<int> m_served;
    char **m_row = nullptr;
    unsigned long *m_lengths = nullptr;
    mutable QVector<KeptTexts> m_texts; // of each served column
};
