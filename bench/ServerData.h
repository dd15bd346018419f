#pragma once

#include "BenchData.h"

#include <QString>

// The generated databases copied onto a MariaDB server, for the same measurements on the server. The server is
// the one named by VEK_MARIADB_HOST, VEK_MARIADB_PORT, VEK_MARIADB_USER and VEK_MARIADB_PASSWORD (as
// scripts/start-mariadb.sh exports them for its test server). Each copy is made once, by the database tool's
// copy, into a database named vek_t_bench_USERS_ENTRIES, and reused while it holds every entry of its file.
namespace ServerData {

// The variables that name the server and are not set; empty when a server is named.
QString missing();

// A settings file that points the program at the server's copy of the database of `size`, made first when the
// server does not hold it whole.
QString settingsFor(const BenchData::Size &size);

} // namespace ServerData
