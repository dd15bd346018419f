#include "ConfigurationFile.h"
#include "SampleConfiguration.h"
#include "HostileInputs.h"
#include "TestRegistry.h"

#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

// A line feed ends an INI line; a carriage return alone does not.
bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n'));
}

using TextSetting = QString Configuration::*;
const QList<QPair<const char *, TextSetting>> textSettings{
    {"Databasefile", &Configuration::Databasefile}, {"Hostname", &Configuration::Hostname},
    {"Catalog", &Configuration::Catalog},           {"Username", &Configuration::Username},
    {"Password", &Configuration::Password},         {"LastUsername", &Configuration::LastUsername},
    {"LastPassword", &Configuration::LastPassword}};

// The names of the settings that differ.
QStringList differences(const Configuration &a, const Configuration &b)
{
    QStringList names;
    for (const auto &[name, member] : textSettings)
        if (a.*member != b.*member)
            names << QLatin1String(name);
    if (a.Language != b.Language)
        names << QStringLiteral("Language");
    if (a.Rememberpassword != b.Rememberpassword)
        names << QStringLiteral("Rememberpassword");
    return names;
}

} // namespace

// Every hostile text as every one of the seven text settings: written and read back unchanged, and never able
// to change another setting.
class HostileConfigurationTest : public QObject
{
    Q_OBJECT

private slots:
    void everySettingReadsBackUnchanged_data()
    {
        QTest::addColumn<QString>("value");
        for (const QString &text : HostileInputs::all())
            if (!hasLineBreak(text))
                QTest::newRow(HostileInputs::label(text).constData()) << text;
    }
    void everySettingReadsBackUnchanged()
    {
        QFETCH(QString, value);
        QTemporaryDir dir;
        const ConfigurationFile file(dir.filePath(ConfigurationFile::FileName));
        Configuration written = sampleConfiguration();
        for (const auto &setting : textSettings)
            written.*setting.second = value;
        QVERIFY(file.save(written));
        Configuration read;
        QVERIFY(file.load(read));
        QCOMPARE(differences(read, written), QStringList());

        // Saving over the file, as every later save does, keeps the values too.
        QVERIFY(file.save(read));
        Configuration again;
        QVERIFY(file.load(again));
        QCOMPARE(differences(again, written), QStringList());
    }

    // A line break cannot be held by an INI line. Such a value may be refused (the save fails and the old file
    // stays) or changed, but the other eight settings must read back as they were written.
    void lineBreakCannotChangeOtherSettings()
    {
        QStringList injected;
        int tried = 0;
        for (const QString &text : HostileInputs::all()) {
            if (!hasLineBreak(text))
                continue;
            for (const auto &[name, member] : textSettings) {
                ++tried;
                QTemporaryDir dir;
                const ConfigurationFile file(dir.filePath(ConfigurationFile::FileName));
                QVERIFY(file.save(sampleConfiguration()));
                Configuration written = sampleConfiguration();
                written.*member = text;
                const bool saved = file.save(written);
                Configuration read;
                QVERIFY(file.load(read));
                if (!saved)
                    written = sampleConfiguration(); // refused: the previous file must still be whole
                QStringList changed = differences(read, written);
                changed.removeAll(QLatin1String(name));
                if (!changed.isEmpty())
                    injected << QStringLiteral("%1 in %2 changed %3")
                                    .arg(QString::fromUtf8(HostileInputs::label(text)), QLatin1String(name),
                                         changed.join(QLatin1Char(',')));
            }
        }
        QVERIFY(tried > 0);
        QVERIFY2(injected.isEmpty(), qPrintable(injected.join(QLatin1String("; "))));
    }
};

VEK_TEST_CLASS(HostileConfigurationTest)
#include "HostileConfigurationTest.moc"
