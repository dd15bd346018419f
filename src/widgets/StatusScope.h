#pragma once

#include "Shell.h"

// Shows a status text for the duration of a piece of work and schedules the ready text when it ends, also
// when the work ends with an error.
class StatusScope
{
public:
    StatusScope(Shell &shell, const QString &text) : m_shell(shell) { m_shell.ShowStatus(text); }
    ~StatusScope() { m_shell.ShowStatus(QString()); }
    StatusScope(const StatusScope &) = delete;
    StatusScope &operator=(const StatusScope &) = delete;

private:
    Shell &m_shell;
};
