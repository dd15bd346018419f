#pragma once

#include <QString>
#include <stdexcept>

// A failure of the database tool, with the message the user sees.
class ToolError : public std::runtime_error
{
public:
    explicit ToolError(const QString &message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromStdString(what()); }
};
