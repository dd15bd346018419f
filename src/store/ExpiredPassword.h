#pragma once

#include "ExternalServer.h"

#include <QString>

// A person's server account whose password has expired (the one-time password an application manager or the
// database tool gave) lets its login do nothing but choose a new password. Qt's driver cannot open such a
// login, since it runs statements of its own first; this logs in through the client library itself, sets the
// new password and logs out.
namespace ExpiredPassword {

// Logs in to the first node of `server` that answers as `server.user` with `server.password`, and sets
// `newPassword`. With an authority's certificate in `server`, only over TLS to a server whose certificate that
// authority signed for the host connected to. Returns the server's message when it failed, else nothing.
QString replace(const ExternalServer &server, const QString &newPassword);

} // namespace ExpiredPassword
