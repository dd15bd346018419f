/*
 * Maps the settings onto three INI sections and back. load starts from what the Configuration
 * already holds and overwrites only keys that are present and readable. save first reads the
 * existing file so that its other lines stay, then sets every key and writes the whole file
 * through QSaveFile. The two stored passwords pass through Encrypt and Decrypt, each with its own
 * key.
 */
#include "ConfigurationFile.h"

#include "IniFile.h"
#include "Scrambler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString SqliteSection = QStringLiteral("Database_sqlite");
const QString MysqlSection = QStringLiteral("Database_mysql");
const QString PreferencesSection = QStringLiteral("Voorkeuren");

void readText(const IniFile &ini, const QString &section, const QString &key, QString &target)
{
    // An absent key leaves the target as it was.
    if (const auto v = ini.value(section, key))
        target = *v;
}

void readInt(const IniFile &ini, const QString &section, const QString &key, int &target)
{
    if (const auto v = ini.value(section, key)) {
        bool ok = false;
        const int number = v->toInt(&ok);
        // A value that is not a whole number, such as "yes", is ignored as if absent.
        if (ok)
            target = number;
    }
}

} // namespace

ConfigurationFile::ConfigurationFile(QString path) : m_path(std::move(path)) {}

ConfigurationFile ConfigurationFile::besideProgram()
{
    return ConfigurationFile(QDir(QCoreApplication::applicationDirPath()).filePath(FileName));
}

bool ConfigurationFile::load(Configuration &c) const
{
    QFile file(m_path);
    // A file that does not exist yet is not an error: the values already in the configuration
    // stand.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;

    const IniFile ini = IniFile::parse(content);
    readText(ini, SqliteSection, QStringLiteral("Databasefile"), c.Databasefile);
    readInt(ini, SqliteSection, QStringLiteral("Backups"), c.Backups);
    // A negative count from the file falls back to the default of 10 instead of being kept.
    if (c.Backups < 0)
        c.Backups = Configuration().Backups;
    // Starts from the current flag, so an absent Active key keeps it; any nonzero number, 2 for
    // example, turns it on.
    int external = c.ExternalDatabase ? 1 : 0;
    readInt(ini, MysqlSection, QStringLiteral("Active"), external);
    c.ExternalDatabase = external != 0;
    readText(ini, MysqlSection, QStringLiteral("Hostname"), c.Hostname);
    readText(ini, MysqlSection, QStringLiteral("Catalog"), c.Catalog);
    readText(ini, MysqlSection, QStringLiteral("Username"), c.Username);
    if (const auto v = ini.value(MysqlSection, QStringLiteral("Password")))
        c.Password = Decrypt(*v, Scrambler::ExternalDatabasePasswordKey);
    readText(ini, MysqlSection, QStringLiteral("SslCa"), c.SslCa);
    readText(ini, PreferencesSection, QStringLiteral("LastUsername"), c.LastUsername);
    if (const auto v = ini.value(PreferencesSection, QStringLiteral("LastPassword")))
        c.LastPassword = Decrypt(*v, Scrambler::RememberedPasswordKey);
    readInt(ini, PreferencesSection, QStringLiteral("Language"), c.Language);
    int remember = c.Rememberpassword ? 1 : 0;
    readInt(ini, PreferencesSection, QStringLiteral("Rememberpassword"), remember);
    c.Rememberpassword = remember != 0;
    return true;
}

bool ConfigurationFile::save(const Configuration &c) const
{
    // An INI line cannot hold a line break: it would start new lines and so change other settings. Such a
    // value is refused as a whole and the file stays as it was. (The passwords are scrambled into letters.)
    for (const QString *text : {&c.Databasefile, &c.Hostname, &c.Catalog, &c.Username, &c.SslCa, &c.LastUsername})
        if (text->contains(QLatin1Char('\n')))
            return false;

    IniFile ini;
    QFile existing(m_path);
    if (existing.exists()) {
        // A file that exists but cannot be opened fails the save, because writing anyway would
        // drop its other lines.
        if (!existing.open(QIODevice::ReadOnly))
            return false;
        ini = IniFile::parse(existing.readAll());
    }

    ini.setValue(SqliteSection, QStringLiteral("Databasefile"), c.Databasefile);
    ini.setValue(SqliteSection, QStringLiteral("Backups"), QString::number(c.Backups));
    ini.setValue(MysqlSection, QStringLiteral("Active"),
                 c.ExternalDatabase ? QStringLiteral("1") : QStringLiteral("0"));
    ini.setValue(MysqlSection, QStringLiteral("Hostname"), c.Hostname);
    ini.setValue(MysqlSection, QStringLiteral("Catalog"), c.Catalog);
    ini.setValue(MysqlSection, QStringLiteral("Username"), c.Username);
    ini.setValue(MysqlSection, QStringLiteral("Password"), Encrypt(c.Password, Scrambler::ExternalDatabasePasswordKey));
    ini.setValue(MysqlSection, QStringLiteral("SslCa"), c.SslCa);
    ini.setValue(PreferencesSection, QStringLiteral("LastUsername"), c.LastUsername);
    ini.setValue(PreferencesSection, QStringLiteral("LastPassword"),
                 Encrypt(c.LastPassword, Scrambler::RememberedPasswordKey));
    ini.setValue(PreferencesSection, QStringLiteral("Language"), QString::number(c.Language));
    ini.setValue(PreferencesSection, QStringLiteral("Rememberpassword"),
                 c.Rememberpassword ? QStringLiteral("1") : QStringLiteral("0"));

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = ini.toBytes();
    // A short write discards the temporary file and leaves the previous file in place.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    // commit puts the new file in the old one's place only when everything was written; false
    // otherwise.
    return file.commit();
}
