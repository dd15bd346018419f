#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// A statement the database refused, carrying the database's own text and SQLite's (extended) result code. Thrown
// by Statement and caught by the handler wrapper around every user action, which tells the user and ends the
// action there.
class StatementError : public std::exception
{
public:
    explicit StatementError(QString message, int code = 0);

    const QString &message() const { return m_message; }
    // SQLite's extended result code, for example 13 for a full disk; 0 when the database gave none.
    int code() const { return m_code; }
    const char *what() const noexcept override;

private:
    QString m_message;
    int m_code;
    QByteArray m_utf8;
};
