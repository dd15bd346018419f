// The INI text of the settings file, in memory, from arbitrary bytes. Properties:
// - parsing never fails, and no value read is longer than the text;
// - writing the text out and parsing it again reads the same value for every setting;
// - a value without line feeds set into the text reads back unchanged, also after the text is written out and
//   parsed again. The input's first line is that value, the rest the text.

#include "FuzzCheck.h"
#include "IniFile.h"

#include <QStringList>
#include <cstdint>
#include <optional>

namespace {

const QList<QPair<QString, QString>> Settings{{QStringLiteral("Database_sqlite"), QStringLiteral("Databasefile")},
                                              {QStringLiteral("Database_mysql"), QStringLiteral("Hostname")},
                                              {QStringLiteral("Database_mysql"), QStringLiteral("Catalog")},
                                              {QStringLiteral("Database_mysql"), QStringLiteral("Username")},
                                              {QStringLiteral("Database_mysql"), QStringLiteral("Password")},
                                              {QStringLiteral("Voorkeuren"), QStringLiteral("LastUsername")},
                                              {QStringLiteral("Voorkeuren"), QStringLiteral("LastPassword")},
                                              {QStringLiteral("Voorkeuren"), QStringLiteral("Language")},
                                              {QStringLiteral("Voorkeuren"), QStringLiteral("Rememberpassword")}};

void checkText(const QByteArray &bytes)
{
    const IniFile ini = IniFile::parse(bytes);
    const IniFile again = IniFile::parse(ini.toBytes());
    for (const auto &[section, key] : Settings) {
        const std::optional<QString> value = ini.value(section, key);
        FUZZ_CHECK(!value || value->size() <= bytes.size());
        FUZZ_CHECK(again.value(section, key) == value);
    }
}

void checkSetValue(const QByteArray &bytes)
{
    const qsizetype split = bytes.indexOf('\n');
    if (split < 0)
        return;
    const QString value = QString::fromUtf8(bytes.left(split));
    for (const auto &[section, key] : Settings) {
        IniFile ini = IniFile::parse(bytes.mid(split + 1));
        ini.setValue(section, key, value);
        FUZZ_CHECK(ini.value(section, key) == value);
        FUZZ_CHECK(IniFile::parse(ini.toBytes()).value(section, key) == value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    checkText(bytes);
    checkSetValue(bytes);
    return 0;
}
