#pragma once

#include <QString>

// The failures of the database that a person can do something about, told apart by SQLite's result code, each
// with a message that says in the program's words what is wrong and what to do. Every other failure is told in
// the database's own text.
namespace DatabaseFault {

enum class Kind { Other, DiskFull, ReadOnly, Locked, NotADatabase, ServerAway, WriteConflict };

// The program's own code, beyond SQLite's, for a connection to a server that was lost and could not be opened
// again: the server was restarted or is away, or the network between went down.
constexpr int ConnectionLost = 0x10000;
// The program's own code for a write the server refused because another write of the same rows was committed at
// the same moment: a deadlock, or on a Galera cluster a write that lost the certification against another node's.
// Nothing of it was stored.
constexpr int WriteConflict = 0x10001;

// The kind of failure for SQLite's (extended) result code `code`.
Kind of(int code);

// Whether `code` is a row refused because a unique key already holds its values.
bool isDuplicateKey(int code);

// How a server answered a login with a person's own account: refused (no such account, a wrong password, or no
// right to the database), or taken but with a password that must be changed first; by the server's error code.
enum class Login { Other, Refused, PasswordExpired };
Login ofLogin(int serverCode);

// The message for `kind`, written in Dutch like every text of the program, with %1 for the database's own text;
// empty for Other.
QString message(Kind kind);

} // namespace DatabaseFault
