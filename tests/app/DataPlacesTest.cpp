#include "DataPlaces.h"
#include "ReadOnlyPath.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

namespace {

// How the folder of the running program stands to the system.
enum class ProgramFolder {
    Writable,             // a folder of the user's, for example the build folder
    WritableNoInstallDir, // the same, in a build that names no folder to install to
    ReadOnly,             // a folder the user may not write, as /usr/bin for everyone but root
    InstalledWritable,    // the folder installed to, which root may write
    InstalledThroughLink, // the folder installed to, reached through a symbolic link (/bin on a merged /usr)
};

} // namespace

Q_DECLARE_METATYPE(ProgramFolder)

class DataPlacesTest : public QObject
{
    Q_OBJECT

private slots:
    void settingsBesideAWritableProgramOnly_data()
    {
        QTest::addColumn<ProgramFolder>("folder");
        QTest::addColumn<bool>("perUser");
        QTest::newRow("a folder the user may write") << ProgramFolder::Writable << false;
        QTest::newRow("a writable folder, no install folder") << ProgramFolder::WritableNoInstallDir << false;
        QTest::newRow("a read-only folder") << ProgramFolder::ReadOnly << true;
        QTest::newRow("the install folder, writable by root") << ProgramFolder::InstalledWritable << true;
        QTest::newRow("the install folder through a link") << ProgramFolder::InstalledThroughLink << true;
    }

    void settingsBesideAWritableProgramOnly()
    {
        QFETCH(ProgramFolder, folder);
        QFETCH(bool, perUser);
        QTemporaryDir root;
        const QDir dir(root.path());
        for (const char *name : {"bin", "usr-bin", "config", "data"})
            QVERIFY(dir.mkdir(QString::fromLatin1(name)));
        DataPlaces::Folders folders{dir.filePath("bin"), dir.filePath("usr-bin"), dir.filePath("config"),
                                    dir.filePath("data")};
        std::optional<ReadOnlyPath> readOnly;
        switch (folder) {
        case ProgramFolder::Writable:
            break;
        case ProgramFolder::WritableNoInstallDir:
            folders.installed.clear();
            break;
        case ProgramFolder::ReadOnly:
            readOnly.emplace(folders.program);
            if (!readOnly->blocksNewWriters())
                QSKIP("this machine cannot make a folder read-only for this user");
            break;
        case ProgramFolder::InstalledWritable:
            folders.program = folders.installed;
            break;
        case ProgramFolder::InstalledThroughLink:
            folders.program = dir.filePath("bin-link");
            QVERIFY(QFile::link(folders.installed, folders.program));
            break;
        }

        const DataPlaces places = DataPlaces::decide(folders);
        QCOMPARE(places.perUser(), perUser);
        if (perUser) {
            QCOMPARE(places.settingsFile(), dir.filePath("config/vek-urenregistratie/VEK_Urenregistratie.ini"));
            QCOMPARE(places.userDatabase(), dir.filePath("data/vek-urenregistratie/VEK Rozuvadovazivad.db"));
        } else {
            QCOMPARE(places.settingsFile(), dir.filePath("bin/VEK_Urenregistratie.ini"));
            QCOMPARE(places.userDatabase(), QString());
        }
    }
};

VEK_TEST_CLASS(DataPlacesTest)
#include "DataPlacesTest.moc"
