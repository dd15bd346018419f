#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// A statement the database refused, carrying the database's own text. Thrown by Statement and caught by
// the handler wrapper around every user action, which shows the text and ends the action there.
class StatementError : public std::exception
{
public:
    explicit StatementError(QString message);

    const QString &message() const { return m_message; }
    const char *what() const noexcept override;

private:
    QString m_message;
    QByteArray m_utf8;
};
