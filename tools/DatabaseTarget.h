#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// Where the database tool builds a database: a new SQLite file or a database on a MariaDB or MySQL server.
// Everything that differs between the two lives in the subclasses: how the database is opened, which schema
// and column types it gets, how far a transaction reaches and how a failed build is undone.
//
// The tool calls open(), then createTable() for every statement of schema() and the translation table, then
// beginRows(), writes the rows through database() and calls finish(). When anything fails it calls abandon().
// Every method but abandon() throws ToolError.
class DatabaseTarget
{
public:
    DatabaseTarget();
    virtual ~DatabaseTarget();
    DatabaseTarget(const DatabaseTarget &) = delete;
    DatabaseTarget &operator=(const DatabaseTarget &) = delete;

    QSqlDatabase database() const;

    // Opens the new, empty database; refuses one that already holds anything.
    virtual void open() = 0;
    // The statements making every table of the program but the translation table, and their indexes.
    virtual QStringList schema() const = 0;
    // The statement making the translation table app_lang: the key SeqNr and one text column per name.
    virtual QString translationTable(const QStringList &languageColumns) const = 0;
    // Runs one statement of schema() or translationTable().
    virtual void createTable(const QString &statement) = 0;
    virtual void beginRows() = 0;
    // Makes the database complete and ready for the program.
    virtual void finish() = 0;
    // Undoes what was done so far as far as it can; says what was undone, or what is left to clean up by
    // hand, or nothing when nothing needed undoing.
    virtual QString abandon() = 0;

    // Runs `work` on this target; when it fails, abandons the target and puts the reason and what was undone
    // into `error`. True when the work was done.
    bool attempt(const std::function<void()> &work, QString &error);

protected:
    const QString &connectionName() const { return m_connectionName; }
    // Closes and forgets the connection; database() is invalid afterwards.
    void closeConnection();

private:
    QString m_connectionName;
};
