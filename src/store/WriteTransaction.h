#pragma once

#include <QString>

class Statement;

// A transaction that writes, run through a statement of the program's connection: begun when made, rolled
// back when it ends without commit() (an exception on the way leaves nothing half-written). On a SQLite file it
// holds the write lock from the start, so what it reads stays true until it commits.
class WriteTransaction
{
public:
    explicit WriteTransaction(Statement &statement);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    void commit();

private:
    void run(const QString &line);

    Statement &m_statement;
    bool m_open = true;
};
