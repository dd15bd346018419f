#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class QSqlQuery;
class RowReading;
class Statement;

// One row of a reading, as openEach() hands it over while it reads.
class StatementRow
{
public:
    virtual ~StatementRow() = default;
    // The value of kept column `column` (see Statement::columnIndex()), as Statement::value() gives it after open().
    virtual QVariant value(int column) const = 0;
};

// What openEach() hands a reading's rows to.
class StatementRowReader
{
public:
    virtual ~StatementRowReader() = default;
    // The statement's columns are known (its columnIndex() answers); before the first row.
    virtual void columnsKnown(const Statement &statement) = 0;
    virtual void row(const StatementRow &row) = 0;
};

// One statement object: its text held as lines, opened (select) or executed (insert, update, delete) on a
// connection. An opened statement reads all its rows into memory and has a current row whose fields are
// read by name; the program's result sets are small, and this gives exact row counts and free cursor moves.
// Every failure throws StatementError with the database's own text.
//
// On a server every request is a wait on the network. Statements queued for the connection (the statement
// log's rows, see QueuedStatements) travel in the request of the next statement, and openTogether() sends
// several readings in one request; each statement still runs on its own, in the same order as one by one.
class Statement
{
public:
    using BeforeOpen = std::function<void(const Statement &)>;

    explicit Statement(QString connectionName);
    const QString &connectionName() const { return m_connectionName; }

    // Runs just before every open(); the program attaches the statement log here.
    void setBeforeOpen(BeforeOpen hook) { m_beforeOpen = std::move(hook); }

    // Closes the statement and clears its text and bound values.
    void clear();
    void add(const QString &line);
    const QStringList &lines() const { return m_lines; }
    // The text sent to the database: the lines joined by line breaks.
    QString text() const;
    void bindValue(const QString &placeholder, const QVariant &value);

    void open();
    // Opens every statement of `statements` (all on one connection) in turn, each after its hook; on a server
    // in one request. A failure throws as open() does; the statements after the one that failed stay closed.
    static void openTogether(const QList<Statement *> &statements);
    // Opens the statement as open() does, but hands every row to `reader` as it is read instead of keeping it, so
    // that a report's year of rows is not held twice. Returns the number of rows; the statement keeps its columns
    // and no row.
    int openEach(StatementRowReader &reader);
    // Runs an insert, update or delete; afterwards rowsAffected() and insertedKey() tell what it did.
    void exec();
    void close();

    // The number of rows the last exec() changed.
    int rowsAffected() const { return m_rowsAffected; }
    // The key the database gave the row the last exec() inserted, on this very connection (0 when none): the
    // own insert's key even when another program inserted rows meanwhile.
    qint64 insertedKey() const { return m_insertedKey; }
    bool isOpen() const { return m_open; }

    int recordCount() const { return static_cast<int>(m_rows.size()); }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    const QStringList &columnNames() const { return m_columns; }

    // Cursor over the rows; the first row is current after open().
    int recNo() const { return m_current; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    bool eof() const { return m_rows.isEmpty() || m_current >= recordCount(); }
    void first() { m_current = 0; }
    void last() { m_current = qMax(0, recordCount() - 1); }
    void next();
    void prior();
    // Makes row `row` (0-based) current; out-of-range rows are clamped.
    void moveTo(int row);

    // The value of a column of the current row, by name (compared without regard to case).
    QVariant field(const QString &name) const;
    QString text(const QString &name) const { return field(name).toString(); }
    int integer(const QString &name) const { return field(name).toInt(); }
    double real(const QString &name) const { return field(name).toDouble(); }
    bool hasField(const QString &name) const;

    // Keeps only the named columns of the results of the next openings (until clear()); every column when empty.
    // A report selects every column of five tables and reads a few of them, for a year of rows.
    void keepOnly(const QStringList &columns) { m_kept = columns; }

    // Holds rows the program worked out from other readings as if this statement had read them: open, the first
    // row current, the fields found by the names of `columns`. So a grid shows them as it shows any reading.
    void openOnRows(const QStringList &columns, QVector<QVector<QVariant>> rows);

    // Direct access for data grids.
    int columnIndex(const QString &name) const;
    const QVariant &value(int row, int column) const { return m_rows[row][column]; }

private:
    // One statement of a request that carries several; `reader` reads its rows, none for a statement without.
    struct RequestPart
    {
        QString sql;
        Statement *reader = nullptr;
        std::function<void()> failed;
        // Where the reader hands its rows instead of keeping them (see openEach()).
        StatementRowReader *each = nullptr;
    };

    // Runs the statement on its own; a reading's rows are kept, or handed to `each`.
    void run(bool readRows, StatementRowReader *each = nullptr);
    // Keeps the columns and rows of the query's current result, or hands the rows to `each`; returns the number of
    // rows. The result of a text run without bound values is read straight from the client library when it can be
    // (see MariaDbReading), the others through Qt's driver.
    int readResult(QSqlQuery &query, bool boundValues, StatementRowReader *each = nullptr);
    int readResult(RowReading &reading, StatementRowReader *each = nullptr);
    // Takes the columns of a result whose columns are named `names` (those of keepOnly(), or all); returns their
    // places in the result.
    QVector<int> takeColumns(const QStringList &names);
    [[noreturn]] void fail(const QSqlQuery &query) const;
    // The open connection named `connectionName`; a lost server connection is opened again first. Throws when
    // there is none.
    static QSqlDatabase openDatabase(const QString &connectionName);
    // The failure told when the server of the connection cannot be reached.
    static class StatementError serverAway(const QString &connectionName);
    // The statements queued for the connection, taken from its queue.
    static QList<RequestPart> queuedParts(const QString &connectionName);
    // Sends `parts` in one request and reads the readings' rows. A queued statement that fails is told to its
    // own callback and the rest are sent again; a reading that fails throws.
    static void sendTogether(const QString &connectionName, QList<RequestPart> parts);

    QString m_connectionName;
    QStringList m_lines;
    QVector<QPair<QString, QVariant>> m_bindings;
    BeforeOpen m_beforeOpen;

    bool m_open = false;
    int m_rowsAffected = 0;
    qint64 m_insertedKey = 0;
    QStringList m_kept;
    QStringList m_columns;
    QHash<QString, int> m_columnIndex;        // by the lower case of each name
    mutable QHash<QString, int> m_askedIndex; // the names found, as asked for
    QVector<QVector<QVariant>> m_rows;
    int m_readRows = 0; // the rows the last opening read
    int m_current = 0;
};
