/*
 * Gets the server password from VEK_DATABASE_PASSWORD, else from the terminal with echo off behind
 * a prompt on standard error, else from the first line of standard input.
 */
#include "ServerPassword.h"

#include "ServerAddress.h"

#include <cstdio>
#include <optional>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// One line of standard input without its line end; false at the end of the input before any line.
bool readLine(std::string &line)
{
    // A last line without a line feed still counts; only the end of input before any character
    // gives false. A carriage return at the end is dropped.
    line.clear();
    int c;
    while ((c = std::getchar()) != EOF && c != '\n')
        line.push_back(char(c));
    if (c == EOF && line.empty())
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

// Switches the terminal's echo off for as long as it lives.
class EchoOff
{
public:
    // When standard input is no terminal, tcgetattr fails and nothing is changed. ECHONL still
    // echoes the Enter, so the next output starts on a new line; TCSAFLUSH drops input typed
    // before the change.
    EchoOff() : m_changed(tcgetattr(STDIN_FILENO, &m_saved) == 0)
    {
        if (!m_changed)
            return;
        termios quiet = m_saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL;
        m_changed = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff()
    {
        if (m_changed)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
    }
    EchoOff(const EchoOff &) = delete;
    EchoOff &operator=(const EchoOff &) = delete;

private:
    termios m_saved{};
    bool m_changed;
};

} // namespace

namespace ServerPassword {

bool read(const ServerAddress &address, QString &password)
{
    // A variable that is set but empty counts too, giving an empty password.
    if (qEnvironmentVariableIsSet(EnvironmentVariable)) {
        password = qEnvironmentVariable(EnvironmentVariable);
        return true;
    }
    std::optional<EchoOff> echoOff;
    if (isatty(STDIN_FILENO)) {
        std::fprintf(stderr, "Password of %s@%s: ", address.user.toLocal8Bit().constData(),
                     address.nodes.value(0).host.toLocal8Bit().constData());
        std::fflush(stderr);
        echoOff.emplace();
    }
    std::string line;
    // Echo comes back when echoOff is destroyed at the return.
    const bool ok = readLine(line);
    password = QString::fromLocal8Bit(line);
    return ok;
}

} // namespace ServerPassword
