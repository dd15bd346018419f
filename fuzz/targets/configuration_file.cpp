// The settings file read from arbitrary bytes, through the file itself. Properties:
// - reading never fails on a file that exists, and no text value is longer than the file itself;
// - what was read, saved and read again gives the same nine values (the passwords unscrambled at reading
//   and scrambled again at saving).

#include "ConfigurationFile.h"
#include "FuzzCheck.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {

bool sameValues(const Configuration &a, const Configuration &b)
{
    return a.Databasefile == b.Databasefile && a.Hostname == b.Hostname && a.Catalog == b.Catalog &&
           a.Username == b.Username && a.Password == b.Password && a.LastUsername == b.LastUsername &&
           a.LastPassword == b.LastPassword && a.Language == b.Language && a.Rememberpassword == b.Rememberpassword;
}

bool bounded(const Configuration &c, qsizetype size)
{
    const Configuration defaults;
    for (const QString &text : {c.Hostname, c.Catalog, c.Username, c.Password, c.LastUsername, c.LastPassword})
        if (text.size() > size)
            return false;
    return c.Databasefile == defaults.Databasefile || c.Databasefile.size() <= size;
}

void checkFile(const QByteArray &bytes)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(ConfigurationFile::FileName);
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }
    const ConfigurationFile settings(path);
    Configuration first;
    FUZZ_CHECK(settings.load(first));
    FUZZ_CHECK(bounded(first, bytes.size()));

    FUZZ_CHECK(settings.save(first));
    Configuration second;
    FUZZ_CHECK(settings.load(second));
    FUZZ_CHECK(sameValues(first, second));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    checkFile(bytes);
    return 0;
}
