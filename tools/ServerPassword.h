#pragma once

#include <QString>

struct ServerAddress;

// The password of the server user, which never appears on the command line: the environment variable
// VEK_DATABASE_PASSWORD, else typed at a prompt on the terminal without echo, else (standard input is no
// terminal) the first line of standard input.
namespace ServerPassword {

inline constexpr const char *EnvironmentVariable = "VEK_DATABASE_PASSWORD";

// False when no password could be read (standard input closed, or the prompt broken off).
bool read(const ServerAddress &address, QString &password);

} // namespace ServerPassword
