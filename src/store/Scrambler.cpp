/*
 * Turns a text into a printable scrambled form and back with a 16-bit key. Encrypt() takes the
 * UTF-8 bytes through scramble() and then encode(); Decrypt() runs decode(), unscramble() and
 * UTF-8 decoding, the same steps in reverse. scramble() and unscramble() advance the same state
 * from the key and the cipher bytes, so each undoes the other only under the same key.
 */
#include "Scrambler.h"

#include <QStringDecoder>

namespace {

const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

quint16 nextState(quint16 state, quint8 cipherByte)
{
    // The next state depends on the cipher byte, so one changed cipher byte changes every byte
    // after it when unscrambling.
    return static_cast<quint16>((static_cast<quint32>(state) + cipherByte) * 17556u + 93102u);
}

int digitValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= 'A' && u <= 'Z')
        return u - 'A';
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 26;
    if (u >= '0' && u <= '9')
        return u - '0' + 52;
    if (u == '+')
        return 62;
    if (u == '/')
        return 63;
    return 0; // anything outside the alphabet counts as 0, so damaged text never fails
}

} // namespace

namespace Scrambler {

QByteArray scramble(const QByteArray &plain, quint16 key)
{
    QByteArray out(plain.size(), '\0');
    quint16 state = key;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        // Each byte is XORed with the state's high byte; the state then advances from the output
        // byte, the same byte unscramble() takes as its input.
        const auto c = static_cast<quint8>(static_cast<quint8>(plain[i]) ^ (state >> 8));
        out[i] = static_cast<char>(c);
        state = nextState(state, c);
    }
    return out;
}

QByteArray unscramble(const QByteArray &cipher, quint16 key)
{
    QByteArray out(cipher.size(), '\0');
    quint16 state = key;
    for (qsizetype i = 0; i < cipher.size(); ++i) {
        const auto c = static_cast<quint8>(cipher[i]);
        out[i] = static_cast<char>(c ^ (state >> 8));
        state = nextState(state, c);
    }
    return out;
}

QString encode(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size() / 3 * 4 + 3);
    // Up to three bytes are packed low byte first and written as six-bit digits, low first; n
    // bytes give n+1 digits, e.g. 0x41 0x42 makes v 0x4241 and the digits 1, 9, 4, written "BJE".
    for (qsizetype i = 0; i < bytes.size(); i += 3) {
        const qsizetype n = qMin<qsizetype>(3, bytes.size() - i);
        quint32 v = 0;
        for (qsizetype j = 0; j < n; ++j)
            v |= static_cast<quint32>(static_cast<quint8>(bytes[i + j])) << (8 * j);
        for (qsizetype j = 0; j <= n; ++j)
            out += QLatin1Char(Alphabet[(v >> (6 * j)) & 63]);
    }
    return out;
}

QByteArray decode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() / 4 * 3 + 2);
    for (qsizetype i = 0; i < text.size(); i += 4) {
        // Up to four digits give 24 bits, read low digit first as encode() wrote them.
        const qsizetype n = qMin<qsizetype>(4, text.size() - i);
        quint32 v = 0;
        for (qsizetype j = 0; j < n; ++j)
            v |= static_cast<quint32>(digitValue(text[i + j])) << (6 * j);
        // four characters give three bytes, three give two, two give one, a lone one gives none
        for (qsizetype j = 0; j < n - 1; ++j)
            out += static_cast<char>((v >> (8 * j)) & 0xFF);
    }
    return out;
}

} // namespace Scrambler

QString Encrypt(const QString &text, quint16 key)
{
    return Scrambler::encode(Scrambler::scramble(text.toUtf8(), key));
}

// A byte-order mark at the start is kept as a character, and bytes that are not valid UTF-8, as a
// wrong key gives, become replacement characters.
QString Decrypt(const QString &text, quint16 key)
{
    return QStringDecoder(QStringDecoder::Utf8,
                          QStringDecoder::Flag::ConvertInitialBom)(Scrambler::unscramble(Scrambler::decode(text), key));
}
