#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QString DesktopId = QStringLiteral(VEK_DESKTOP_ID);

struct Run
{
    int exitCode = -1;
    QString output; // what the program wrote: to standard output and standard error, or to standard error only
};

enum class Output { Kept, Discarded };

// Runs `program`; with Output::Discarded its standard output (a formatted page, say) is thrown away and only its
// messages on standard error are kept.
Run run(const QString &program, const QStringList &arguments, Output output = Output::Kept)
{
    QProcess process;
    if (output == Output::Kept)
        process.setProcessChannelMode(QProcess::MergedChannels);
    else
        process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        result.output = QStringLiteral("%1 did not finish: %2").arg(program, process.errorString());
    else
        result.exitCode = process.exitCode();
    result.output +=
        QString::fromLocal8Bit(output == Output::Kept ? process.readAll() : process.readAllStandardError());
    return result;
}

// The value of `key` in the main group of a desktop entry.
QString desktopValue(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return QString();
}

// The texts of every element named `element` in an XML file.
QStringList elementTexts(const QString &path, const QString &element)
{
    QFile file(path);
    QStringList texts;
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == element)
            texts << xml.readElementText();
    return texts;
}

} // namespace

// What `cmake --install` puts on a system: every file as the desktop's own tools want it, and the files naming
// each other correctly (the menu entry starts an installed program and shows an installed icon, the software
// centre's entry names the menu entry, every program has its manual page).
class PackagingTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_prefix;

    QString installed(const QString &path) const { return QDir(m_prefix.path()).filePath(path); }

private slots:
    void initTestCase()
    {
        const Run install = run(QStringLiteral(VEK_CMAKE_COMMAND),
                                {"--install", QStringLiteral(VEK_BINARY_DIR), "--prefix", m_prefix.path()});
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
    }

    void validByTheDesktopsTools_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments"); // before the file
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("silent"); // a valid file gives no output at all (the manual: no warnings)

        QTest::newRow("menu entry") << "desktop-file-validate" << QStringList{}
                                    << "share/applications/" + DesktopId + ".desktop" << true;
        // --strict fails on warnings and hints too, not only on errors.
        QTest::newRow("software centre entry") << "appstreamcli" << QStringList{"validate", "--no-net", "--strict"}
                                               << "share/metainfo/" + DesktopId + ".metainfo.xml" << false;
        const QStringList manual{"--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z"};
        QTest::newRow("manual of the program") << "man" << manual << "share/man/man1/vek-urenregistratie.1.gz" << true;
        QTest::newRow("manual of the database tool") << "man" << manual << "share/man/man1/vek-database.1.gz" << true;
    }

    void validByTheDesktopsTools()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(bool, silent);
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),
                 qPrintable(tool + " is missing: scripts/install-deps.sh installs it"));
        QVERIFY(QFileInfo::exists(installed(file)));
        // The manual's formatter writes the page to standard output; only its warnings count.
        const Run check =
            run(tool, arguments << installed(file), tool == QLatin1String("man") ? Output::Discarded : Output::Kept);
        QVERIFY2(check.exitCode == 0, qPrintable(check.output));
        if (silent)
            QVERIFY2(check.output.isEmpty(), qPrintable(check.output));
    }

    void installedFilesNameEachOther()
    {
        QStringList programs = QDir(installed("bin")).entryList(QDir::Files);
        programs.sort();
        QCOMPARE(programs, (QStringList{"vek-database", "vek-urenregistratie"}));
        for (const QString &program : programs) {
            QVERIFY2(QFileInfo(installed("bin/" + program)).isExecutable(), qPrintable(program));
            QVERIFY2(QFileInfo::exists(installed("share/man/man1/" + program + ".1.gz")), qPrintable(program));
        }

        const QString desktop = installed("share/applications/" + DesktopId + ".desktop");
        QCOMPARE(desktopValue(desktop, "Exec").section(QLatin1Char(' '), 0, 0), QStringLiteral("vek-urenregistratie"));
        const QString icon = desktopValue(desktop, "Icon");
        QVERIFY(QFileInfo::exists(installed("share/icons/hicolor/scalable/apps/" + icon + ".svg")));

        const QString metainfo = installed("share/metainfo/" + DesktopId + ".metainfo.xml");
        QCOMPARE(elementTexts(metainfo, "id"), QStringList{DesktopId});
        QCOMPARE(elementTexts(metainfo, "launchable"), QStringList{DesktopId + ".desktop"});
        QCOMPARE(elementTexts(metainfo, "icon"), QStringList{icon});
        QStringList provided = elementTexts(metainfo, "binary");
        provided.sort();
        QCOMPARE(provided, programs);
    }
};

VEK_TEST_CLASS(PackagingTest)
#include "PackagingTest.moc"
