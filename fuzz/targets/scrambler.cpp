// The password scrambling on arbitrary input; the first two bytes are the key. Properties:
// - decoding any text never fails and gives at most three bytes for every four characters;
// - scrambling and packing are undone exactly, for any bytes and for any valid text (Decrypt(Encrypt(t, k), k) == t);
// - Encrypt writes only characters of its alphabet: four for every three bytes, two or three for the rest.

#include "Scrambler.h"
#include "FuzzCheck.h"

#include <cstdint>

namespace {

const QString Alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");

qsizetype encodedLength(qsizetype bytes)
{
    static const qsizetype remainder[] = {0, 2, 3};
    return 4 * (bytes / 3) + remainder[bytes % 3];
}

// A valid text from any bytes: pairs of bytes as UTF-16 code units, lone surrogates replaced.
QString typedText(const QByteArray &bytes)
{
    QString text;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(static_cast<char16_t>(static_cast<quint8>(bytes[i]) | (static_cast<quint8>(bytes[i + 1]) << 8)));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate();
        if (pair)
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const quint16 key = static_cast<quint16>(data[0] | (data[1] << 8));
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), static_cast<qsizetype>(size - 2));

    // Any text at all, as a damaged settings file or database could hold it.
    const QString anyText = QString::fromUtf8(bytes);
    FUZZ_CHECK(Scrambler::decode(anyText).size() <= anyText.size() * 3 / 4);
    FUZZ_CHECK(Decrypt(anyText, key).size() <= anyText.size());
    const QString latin = QString::fromLatin1(bytes);
    FUZZ_CHECK(Scrambler::decode(latin).size() <= latin.size() * 3 / 4);

    // Byte level.
    const QByteArray scrambled = Scrambler::scramble(bytes, key);
    FUZZ_CHECK(scrambled.size() == bytes.size());
    FUZZ_CHECK(Scrambler::unscramble(scrambled, key) == bytes);
    const QString packed = Scrambler::encode(scrambled);
    FUZZ_CHECK(packed.size() == encodedLength(bytes.size()));
    for (const QChar c : packed)
        FUZZ_CHECK(Alphabet.contains(c));
    FUZZ_CHECK(Scrambler::decode(packed) == scrambled);

    // Text level, on every text a field can hold: the input's bytes taken as UTF-16 code units, so that
    // characters a UTF-8 reader treats specially (a byte order mark) come in anywhere.
    const QString typed = typedText(bytes);
    const QString encrypted = Encrypt(typed, key);
    FUZZ_CHECK(encrypted.size() == encodedLength(typed.toUtf8().size()));
    FUZZ_CHECK(Decrypt(encrypted, key) == typed);
    return 0;
}
