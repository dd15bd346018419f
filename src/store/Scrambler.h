#pragma once

#include <QByteArray>
#include <QString>

// Reversible scrambling of short secrets (passwords) for storage in the configuration file and in the
// users table. Not cryptography: it only keeps passwords from being readable at a glance. The stored
// forms must stay byte-exact, since existing configuration files and databases hold them.
namespace Scrambler {

// Keys in use.
constexpr quint16 ExternalDatabasePasswordKey = 51467;
constexpr quint16 RememberedPasswordKey = 39054;
constexpr quint16 UserPasswordKey = 47306;

// Byte level: the keyed XOR stream, its inverse, and the 6-bit text packing.
QByteArray scramble(const QByteArray &plain, quint16 key);
QByteArray unscramble(const QByteArray &cipher, quint16 key);
QString encode(const QByteArray &bytes);
QByteArray decode(const QString &text);

} // namespace Scrambler

// Text level, on the UTF-8 bytes of the text.
QString Encrypt(const QString &text, quint16 key);
QString Decrypt(const QString &text, quint16 key);
