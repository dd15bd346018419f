/*
 * Tests local database backups in three layers. SqliteBackup::copy writes one standalone,
 * consistent copy from an open connection or from a SqliteSnapshot handle. BackupFolder names
 * backups after the database and a moment and lists them newest first. DatabaseBackup combines
 * them: it prunes old backups, checks the copy for damage, reports failures through message and
 * messageValues, and runs on a thread of its own through start. Each test builds a TestDatabase in
 * a temporary folder, prepares the backups folder with fillBackupFolder or age, and inspects
 * results with entriesIn and allRows.
 */
#include "DatabaseBackup.h"
#include "BackupFolder.h"
#include "ReadOnlyPath.h"
#include "SqliteBackup.h"
#include "SqliteSnapshot.h"
#include "TestDatabase.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>
#include <utime.h>

namespace {

// The one moment handed to every backup. NewBackup is the name test.db gets for it: base name, the
// moment's date digits, a dash, its time digits, then the suffix.
const QDateTime Moment(QDate(2025, 3, 14), QTime(8, 15, 0));
const QString NewBackup = QStringLiteral("test-20250314-081500.db");

QStringList entriesIn(const QString &folder)
{
    // Hidden entries are included so dot-prefixed temporary files show up; ordering by name makes
    // listings comparable.
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name);
}

// Every row of every table of the database, as text, table by table.
QStringList allRows(const QSqlDatabase &db)
{
    QStringList rows;
    QStringList tables = db.tables();
    tables.sort();
    for (const QString &table : std::as_const(tables)) {
        QSqlQuery query(db);
        // On a failed query a single line naming the table is returned, so a comparison against a
        // readable database fails instead of passing over the table.
        if (!query.exec(QStringLiteral("select * from \"%1\" order by rowid").arg(table)))
            return {QStringLiteral("cannot read ") + table};
        while (query.next()) {
            // Each row becomes "table|value|value", e.g. "klanten|1|Bakkerij 't Hoekje".
            QStringList values{table};
            for (int i = 0; i < query.record().count(); ++i)
                values << query.value(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

// How the journal of the file at `path` is kept, from its header (bytes 18 and 19): 1 for the rollback journal,
// 2 for the write-ahead log, which needs the files beside the database.
int journalVersion(const QString &path)
{
    const QByteArray header = fileContent(path).left(20);
    // Gives -1 when the file is shorter than 20 bytes or the two bytes differ.
    return header.size() == 20 && header[18] == header[19] ? header[18] : -1;
}

QString backupFolderOf(const TestDatabase &db)
{
    // BackupFolder::FolderName inside the database's folder; the naming test shows this resolves
    // to "backups".
    return QDir(db.folder()).filePath(BackupFolder::FolderName);
}

// The folder "backups" beside the test database, holding `names` as small files.
void fillBackupFolder(const TestDatabase &db, const QStringList &names)
{
    const QDir folder(backupFolderOf(db));
    // Each file holds its own name, so a later check can tell that a foreign file was left
    // untouched.
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    for (const QString &name : names)
        writeFile(folder.filePath(name), name.toUtf8());
}

// Ten backups of test.db, the oldest first: a later backup in the same second carries a higher number.
const QStringList TenBackups{"test-20240101-090000.db",    "test-20240101-090000-2.db", "test-20240101-090000-9.db",
                             "test-20240101-090000-10.db", "test-20240102-090000.db",   "test-20240301-120000.db",
                             "test-20241231-235959.db",    "test-20250101-000000.db",   "test-20250201-080000.db",
                             "test-20250313-170000.db"};

// Files in the same folder that are not backups of test.db.
const QStringList ForeignFiles{"notes.txt",
                               "test.db",
                               "test-2024.db",
                               "test-20240101-0900.db",
                               "test-20200101-000000.db.bak",
                               "test-20200101-000000.sqlite",
                               "other-20200101-000000.db",
                               "test-extra-20200101-000000.db",
                               ".test-20200101-000000.db.k3j2"};

// Works on a copy, so the caller's list keeps its order.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// One way each to make DatabaseBackup::make fail, set up in aFailedBackupKeepsTheOldOnes.
enum class BackupFault { ReadOnlyFolder, FolderIsAFile, ConnectionClosed, EmptyDatabase };

// What the backup folder holds before a backup of a damaged database.
enum class EarlierBackups { Good, NewestDamaged, OnlyDamaged };

// A temporary file in the backup folder, as a killed or a running backup leaves it.
enum class Leftover { Killed, UnderWay, JustMade, OtherDatabase };

// Gives the file at `path` a modification time `seconds` in the past.
void age(const QString &path, int seconds)
{
    // Sets access and modification time to the same past instant. The leftover test ages files by
    // an hour to tell a killed backup from one just started.
    const time_t then = ::time(nullptr) - seconds;
    const struct utimbuf times{then, then};
    QVERIFY(::utime(QFile::encodeName(path).constData(), &times) == 0);
}

} // namespace

// Registers the enums so QTest::addColumn and QFETCH can carry them as column types.
Q_DECLARE_METATYPE(BackupFault)
Q_DECLARE_METATYPE(EarlierBackups)
Q_DECLARE_METATYPE(Leftover)

class DatabaseBackupTest : public QObject
{
    Q_OBJECT

private slots:
    // The rows of the test database are still in its write-ahead log, where a plain copy of the file misses
    // them; the copy holds them, in one file of its own.
    void theCopyHoldsEveryRow()
    {
        TestDatabase db;
        QVERIFY(db.exec("insert into klanten (Klnt_naam_org) values ('Bakkerij ''t Hoekje'), ('Garage Noord')"));
        QVERIFY(db.exec("insert into Query_log values ('14-03-2025', '08:14:59', 'select * from klanten')"));
        // The test only means something in WAL mode, where the new rows still sit in test.db-wal.
        QCOMPARE(db.value("pragma journal_mode").toString(), QStringLiteral("wal"));
        const QString target = QDir(db.folder()).filePath("copy.db");
        QString error;
        QVERIFY2(SqliteBackup::copy(db.connection().database(), target, error) == SqliteBackup::Result::Copied, qPrintable(error));

        // Header version 1 marks a rollback-journal copy that needs no -wal or -shm file; the
        // listing confirms none was created for it.
        QCOMPARE(journalVersion(target), 1);
        QCOMPARE(sorted(entriesIn(db.folder())), sorted({"copy.db", "test.db", "test.db-shm", "test.db-wal"}));
        DatabaseConnection copy;
        QVERIFY(copy.connectLocal(target));
        QCOMPARE(TestDatabase::value(copy.database(), "pragma integrity_check").toString(), QStringLiteral("ok"));
        const QStringList rows = allRows(copy.database());
        QVERIFY(rows.contains("klanten|1|Bakkerij 't Hoekje"));
        QVERIFY(rows.contains("Query_log|14-03-2025|08:14:59|select * from klanten"));
        QCOMPARE(rows, allRows(db.connection().database()));
    }

    // Another copy of the program is in the middle of a save: the copy holds what was saved before, whole.
    void theCopyLeavesOutAnUnfinishedSave()
    {
        TestDatabase db;
        DatabaseConnection other;
        QVERIFY(other.connectLocal(db.path()));
        QVERIFY(TestDatabase::exec(other.database(), "insert into klanten (Klnt_naam_org) values ('Saved')"));
        // The open transaction's insert and its delete from app_lang must both be missing from the
        // copy. The commit after the copy shows the other writer could still finish.
        QVERIFY(other.database().transaction());
        QVERIFY(TestDatabase::exec(other.database(), "insert into klanten (Klnt_naam_org) values ('Unfinished')"));
        QVERIFY(TestDatabase::exec(other.database(), "delete from app_lang"));

        const QString target = QDir(db.folder()).filePath("copy.db");
        QString error;
        QVERIFY2(SqliteBackup::copy(db.connection().database(), target, error) == SqliteBackup::Result::Copied, qPrintable(error));
        QVERIFY(other.database().commit());

        DatabaseConnection copy;
        QVERIFY(copy.connectLocal(target));
        QCOMPARE(TestDatabase::value(copy.database(), "pragma integrity_check").toString(), QStringLiteral("ok"));
        QCOMPARE(TestDatabase::value(copy.database(), "select group_concat(Klnt_naam_org) from klanten").toString(),
                 QStringLiteral("Saved"));
        // app_lang still has its rows, so the uncommitted delete never reached the copy.
        QVERIFY(TestDatabase::value(copy.database(), "select count(*) from app_lang").toInt() > 100);
    }

    // A backup of a file that only its owner may read is not readable for others either.
    void theCopyIsAsReadableAsTheDatabase_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("owner only") << 0600;
        QTest::newRow("everyone reads") << 0644;
        QTest::newRow("group writes") << 0664;
    }
    void theCopyIsAsReadableAsTheDatabase()
    {
        QFETCH(int, mode);
        // With umask 0 nothing is masked off at creation, so the compared mode is the one the copy
        // sets itself. Under the usual 022 the 0664 row could not come out as 0664.
        const UmaskScope umask(0);
        TestDatabase db;
        QVERIFY(::chmod(QFile::encodeName(db.path()).constData(), mode_t(mode)) == 0);
        const QString target = QDir(db.folder()).filePath("copy.db");
        QString error;
        QVERIFY2(SqliteBackup::copy(db.connection().database(), target, error) == SqliteBackup::Result::Copied, qPrintable(error));
        QCOMPARE(fileMode(target), mode);
    }

    void anExistingTargetIsLeftAlone()
    {
        TestDatabase db;
        const QString target = QDir(db.folder()).filePath("copy.db");
        writeFile(target, "keep me");
        const QStringList before = entriesIn(db.folder());
        QString error;
        // An existing target is never overwritten: copy fails, names the path in its error, and
        // leaves the folder as it was.
        QCOMPARE(SqliteBackup::copy(db.connection().database(), target, error), SqliteBackup::Result::Failed);
        QVERIFY2(error.contains(target), qPrintable(error));
        QCOMPARE(fileContent(target), QByteArray("keep me"));
        QCOMPARE(entriesIn(db.folder()), before);
    }

    void aFailedCopyLeavesNothing()
    {
        TestDatabase db;
        QTemporaryDir targetFolder;
        QString error;
        {
            const ReadOnlyPath readOnly(targetFolder.path());
            // For root, only the immutable flag closes the folder; when that is impossible the
            // test skips.
            if (!readOnly.blocksNewWriters())
                QSKIP("this file system cannot make a folder read-only for root");
            QCOMPARE(SqliteBackup::copy(db.connection().database(), targetFolder.filePath("copy.db"), error), SqliteBackup::Result::Failed);
        }
        QVERIFY(!error.isEmpty());
        // Neither a partial copy nor a temporary file remains in the target folder.
        QCOMPARE(entriesIn(targetFolder.path()), QStringList());
    }

    void backupsAreNamedAfterTheFileAndTheMoment_data()
    {
        // Backups go into "backups" beside the database, and the suffix is taken after the last
        // dot: "uren.2025.sqlite" keeps "uren.2025" as base, and a name with no dot gets no
        // suffix. A taken name gets the next free number from 2 before the suffix. A same-stem
        // file with another suffix is not taken.
        QTest::addColumn<QString>("database");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << "uren.db" << QStringList() << "uren-20250314-081500.db";
        QTest::newRow("with spaces") << "VEK Rozuvadovazivad.db" << QStringList()
                                     << "VEK Rozuvadovazivad-20250314-081500.db";
        QTest::newRow("dots in the name") << "uren.2025.sqlite" << QStringList() << "uren.2025-20250314-081500.sqlite";
        QTest::newRow("no suffix") << "uren" << QStringList() << "uren-20250314-081500";
        QTest::newRow("second in the same second")
            << "uren.db" << QStringList{"uren-20250314-081500.db"} << "uren-20250314-081500-2.db";
        QTest::newRow("third in the same second")
            << "uren.db" << QStringList{"uren-20250314-081500.db", "uren-20250314-081500-2.db"}
            << "uren-20250314-081500-3.db";
        QTest::newRow("another database's backup of that second")
            << "uren.db" << QStringList{"uren-20250314-081500.sqlite"} << "uren-20250314-081500.db";
    }
    void backupsAreNamedAfterTheFileAndTheMoment()
    {
        QFETCH(QString, database);
        QFETCH(QStringList, taken);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const BackupFolder folder(dir.filePath(database));
        QCOMPARE(folder.path(), dir.filePath("backups"));
        QString error;
        QVERIFY2(folder.make(error), qPrintable(error));
        for (const QString &file : taken)
            writeFile(QDir(folder.path()).filePath(file), "taken");
        // newBackupPath only computes the name, from Moment and the files present.
        QCOMPARE(folder.newBackupPath(Moment), QDir(folder.path()).filePath(name));
    }

    void backupsAreOrderedByTheirMoment()
    {
        TestDatabase db;
        QStringList shuffled = TenBackups;
        // As text "-10" sorts before "-2" and "-9", and all numbered names sort before the plain
        // one, since '-' precedes '.'. Mixing the same-second files makes name order alone give
        // the wrong result.
        std::reverse(shuffled.begin(), shuffled.begin() + 5);
        fillBackupFolder(db, shuffled + ForeignFiles);
        QStringList newestFirst = TenBackups;
        std::reverse(newestFirst.begin(), newestFirst.end());
        // Only this database's backups, by name, newest first; foreign files are left out.
        QCOMPARE(BackupFolder(db.path()).backups(), newestFirst);
    }

    // The eleventh backup removes the oldest; the other files in the folder stay.
    void theNewestBackupsAreKept_data()
    {
        // Ten old backups plus the new make eleven. Kept 10 drops TenBackups[0], leaving mid(1).
        // Kept 3 leaves the two newest old ones, mid(8). Kept 1 leaves only the new backup, and
        // kept 20 removes nothing.
        QTest::addColumn<int>("kept");
        QTest::addColumn<QStringList>("left"); // of TenBackups, besides the new backup
        QTest::newRow("ten kept") << 10 << TenBackups.mid(1);
        QTest::newRow("three kept") << 3 << TenBackups.mid(8);
        QTest::newRow("one kept") << 1 << QStringList();
        QTest::newRow("more kept than made") << 20 << TenBackups;
    }
    void theNewestBackupsAreKept()
    {
        QFETCH(int, kept);
        QFETCH(QStringList, left);
        TestDatabase db;
        fillBackupFolder(db, TenBackups + ForeignFiles);
        // A folder carrying a backup's name must be neither counted nor removed.
        const QString folderNamedLikeABackup = QDir(backupFolderOf(db)).filePath("test-20000101-000000.db");
        QVERIFY(QDir().mkdir(folderNamedLikeABackup));

        DatabaseBackup backup(db.path(), kept);
        QCOMPARE(backup.make(db.connection().database(), Moment), DatabaseBackup::Outcome::Made);
        QCOMPARE(sorted(entriesIn(backupFolderOf(db))),
                 sorted(left + ForeignFiles + QStringList{NewBackup, "test-20000101-000000.db"}));
        // Foreign files keep their content. The hidden temporary-looking name was just written, so
        // like the just-made leftover below it stays.
        for (const QString &name : ForeignFiles)
            QCOMPARE(fileContent(QDir(backupFolderOf(db)).filePath(name)), name.toUtf8());
        // The new backup is a standalone rollback-journal file, like a plain copy.
        QCOMPARE(journalVersion(QDir(backupFolderOf(db)).filePath(NewBackup)), 1);
    }

    // A snapshot is the database as it was when taken, whatever the program writes afterwards.
    void aSnapshotHoldsTheDatabaseAsItWas()
    {
        TestDatabase db;
        QVERIFY(db.exec("insert into klanten (Klnt_naam_org) values ('Garage Noord')"));
        QVERIFY(db.exec("insert into Query_log values ('13-03-2025', '17:00:00', 'vorige keer')"));
        const QStringList before = allRows(db.connection().database());
        // With the rollback journal a snapshot holds writers off instead; the program copies first there.
        QCOMPARE(db.connection().journal(), DatabaseJournal::Mode::WriteAheadLog);
        // The snapshot is taken before the writes below; the copy made later from its handle must
        // still match the rows read before them.
        const SqliteSnapshot snapshot(db.path());
        // A null handle means the snapshot failed, with the reason in error().
        QVERIFY2(snapshot.handle(), qPrintable(snapshot.error()));
        QVERIFY(db.exec("delete from Query_log"));
        QVERIFY(db.exec("insert into klanten (Klnt_naam_org) values ('Bakkerij Zuid')"));
        const QString target = QDir(db.folder()).filePath("copy.db");
        QString error;
        QVERIFY2(SqliteBackup::copy(snapshot.handle(), target, error) == SqliteBackup::Result::Copied, qPrintable(error));
        DatabaseConnection copy;
        QVERIFY(copy.connectLocal(target));
        QCOMPARE(allRows(copy.database()), before);
    }

    // Made on a thread of its own, the backup's answer comes back on the thread that started it.
    void aBackupStartedAnswersOnItsOwnThread()
    {
        TestDatabase db;
        std::optional<DatabaseBackup::Outcome> answer;
        QThread *answeredOn = nullptr;
        QObject context;
        DatabaseBackup backup(db.path(), 10);
        // The lambda captures locals by reference. QTRY_VERIFY runs the event loop until the
        // answer arrives, so the locals outlive the call.
        backup.start(Moment, &context, [&](DatabaseBackup::Outcome outcome) {
            answer = outcome;
            answeredOn = QThread::currentThread();
        });
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, DatabaseBackup::Outcome::Made);
        // The answer runs on the thread that owns context, the test's own.
        QCOMPARE(answeredOn, QThread::currentThread());
        // Only the new backup is left, with no temporary file.
        QCOMPARE(entriesIn(backupFolderOf(db)), QStringList{NewBackup});
    }

    // A file that cannot be read is told through the answer, with the reason.
    void aBackupStartedOnAMissingFileFails()
    {
        TestDatabase db;
        QObject context;
        std::optional<DatabaseBackup::Outcome> answer;
        DatabaseBackup backup(QDir(db.folder()).filePath("gone.db"), 10);
        backup.start(Moment, &context, [&](DatabaseBackup::Outcome outcome) { answer = outcome; });
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, DatabaseBackup::Outcome::Failed);
        QCOMPARE(backup.message(), DatabaseBackup::FailedMessage);
        // The second message value carries the reason.
        QVERIFY(!backup.messageValues().value(1).isEmpty());
        // The failed attempt does not create the database file.
        QVERIFY(!QFileInfo::exists(QDir(db.folder()).filePath("gone.db")));
    }

    void noBackupsWhenNoneAreKept()
    {
        TestDatabase db;
        DatabaseBackup off(db.path(), 0);
        // With 0 kept, make reports Made but creates no folder. In a filled folder it deletes
        // nothing, so 0 turns backups off rather than keeping none.
        QCOMPARE(off.make(db.connection().database(), Moment), DatabaseBackup::Outcome::Made);
        QVERIFY(!QFileInfo::exists(backupFolderOf(db)));

        fillBackupFolder(db, TenBackups);
        QCOMPARE(off.make(db.connection().database(), Moment), DatabaseBackup::Outcome::Made);
        QCOMPARE(sorted(entriesIn(backupFolderOf(db))), sorted(TenBackups));
    }

    // A backup that cannot be made says where and why, and removes none of the backups made before.
    void aFailedBackupKeepsTheOldOnes_data()
    {
        QTest::addColumn<BackupFault>("fault");
        QTest::newRow("read-only folder") << BackupFault::ReadOnlyFolder;
        QTest::newRow("a file named backups") << BackupFault::FolderIsAFile;
        QTest::newRow("connection closed") << BackupFault::ConnectionClosed;
        QTest::newRow("empty database file") << BackupFault::EmptyDatabase;
    }
    void aFailedBackupKeepsTheOldOnes()
    {
        QFETCH(BackupFault, fault);
        TestDatabase db;
        std::optional<DatabaseConnection> empty;
        std::optional<ReadOnlyPath> readOnly;
        QSqlDatabase connection = db.connection().database();
        // FolderIsAFile puts a plain file where the folder belongs. Every other case starts from
        // ten backups, and with kept 1 a successful make would have removed nine.
        if (fault == BackupFault::FolderIsAFile)
            writeFile(backupFolderOf(db), "no folder");
        else
            fillBackupFolder(db, TenBackups);
        switch (fault) {
        case BackupFault::ReadOnlyFolder:
            readOnly.emplace(backupFolderOf(db));
            if (!readOnly->blocksNewWriters())
                QSKIP("this file system cannot make a folder read-only for root");
            break;
        case BackupFault::FolderIsAFile:
            break;
        case BackupFault::ConnectionClosed:
            // connection was copied before the close, so make gets a handle whose connection is
            // closed.
            db.connection().close();
            break;
        case BackupFault::EmptyDatabase:
            // The file is cut to zero bytes and opened afresh through empty, which must stay alive
            // until make returns.
            db.connection().close();
            writeFile(db.path(), QByteArray());
            empty.emplace();
            QVERIFY(empty->connectLocal(db.path()));
            connection = empty->database();
            break;
        }

        DatabaseBackup backup(db.path(), 1);
        QCOMPARE(backup.make(connection, Moment), DatabaseBackup::Outcome::Failed);
        QCOMPARE(backup.message(), DatabaseBackup::FailedMessage);
        const QStringList values = backup.messageValues();
        QCOMPARE(values.size(), 2);
        // First value: the backup folder in native separators; second: a non-empty reason.
        QCOMPARE(values[0], QDir::toNativeSeparators(backupFolderOf(db)));
        QVERIFY(!values[1].isEmpty());
        // Restores the folder's permissions before it is listed.
        readOnly.reset();
        if (fault == BackupFault::FolderIsAFile)
            QCOMPARE(fileContent(backupFolderOf(db)), QByteArray("no folder"));
        else
            QCOMPARE(sorted(entriesIn(backupFolderOf(db))), sorted(TenBackups));
    }

    // Start after start on a damaged file: no copy is kept, no good backup is removed, and the newest good one
    // is named; damaged backups left by earlier versions are set aside and no longer count.
    void aDamagedDatabaseNeverPushesOutAGoodBackup_data()
    {
        QTest::addColumn<EarlierBackups>("earlier");
        QTest::addColumn<QStringList>("after"); // the folder after the backups
        QTest::addColumn<QString>("newestGood"); // empty: none
        // Three good backups exceed kept 2, so any pruning would show. A damaged backup already in
        // the folder is expected renamed with "-damaged" before the suffix and no longer counted.
        const QStringList good{"test-20250310-080000.db", "test-20250311-080000.db", "test-20250312-080000.db"};
        QTest::newRow("good backups") << EarlierBackups::Good << good << good[2];
        QTest::newRow("the newest backup damaged too")
            << EarlierBackups::NewestDamaged << good + QStringList{"test-20250313-080000-damaged.db"} << good[2];
        QTest::newRow("only a damaged backup")
            << EarlierBackups::OnlyDamaged << QStringList{"test-20250313-080000-damaged.db"} << QString();
    }
    void aDamagedDatabaseNeverPushesOutAGoodBackup()
    {
        QFETCH(EarlierBackups, earlier);
        QFETCH(QStringList, after);
        QFETCH(QString, newestGood);
        TestDatabase db;
        const QDir folder(backupFolderOf(db));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        QString error;
        if (earlier != EarlierBackups::OnlyDamaged)
            for (const char *name : {"test-20250310-080000.db", "test-20250311-080000.db", "test-20250312-080000.db"})
                QCOMPARE(SqliteBackup::copy(db.connection().database(), folder.filePath(name), error),
                         SqliteBackup::Result::Copied);
        // The file is damaged only after the good backups were copied; the test requires
        // spoilIndexPage to report more than 1.
        QVERIFY(db.spoilIndexPage() > 1);
        if (earlier != EarlierBackups::Good)
            QVERIFY(QFile::copy(db.path(), folder.filePath("test-20250313-080000.db")));
        DatabaseConnection damaged;
        QVERIFY(damaged.connectLocal(db.path()));

        DatabaseBackup backup(db.path(), 2);
        // Four starts on four days all report Damaged and keep no copy, so the folder must equal
        // after.
        for (int start = 0; start < 4; ++start)
            QCOMPARE(backup.make(damaged.database(), Moment.addDays(start)), DatabaseBackup::Outcome::Damaged);
        QCOMPARE(sorted(entriesIn(folder.path())), sorted(after));
        const QString database = QDir::toNativeSeparators(db.path());
        // Without a good backup the message names the folder instead of a backup file.
        if (newestGood.isEmpty()) {
            QCOMPARE(backup.message(), DatabaseBackup::DamagedWithoutBackupMessage);
            QCOMPARE(backup.messageValues(), (QStringList{database, QDir::toNativeSeparators(folder.path())}));
        } else {
            QCOMPARE(backup.message(), DatabaseBackup::DamagedMessage);
            QCOMPARE(backup.messageValues(),
                     (QStringList{database, QDir::toNativeSeparators(folder.filePath(newestGood))}));
        }
    }

    // The started backup checks its copy on its own thread too.
    void aBackupStartedOnADamagedFileSaysSo()
    {
        TestDatabase db;
        QVERIFY(db.spoilIndexPage() > 1);
        DatabaseConnection damaged;
        QVERIFY(damaged.connectLocal(db.path()));
        QObject context;
        std::optional<DatabaseBackup::Outcome> answer;
        DatabaseBackup backup(db.path(), 10);
        backup.start(Moment, &context, [&](DatabaseBackup::Outcome outcome) { answer = outcome; });
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, DatabaseBackup::Outcome::Damaged);
        QCOMPARE(backup.message(), DatabaseBackup::DamagedWithoutBackupMessage);
        // The check on the background thread also leaves nothing in the backups folder.
        QCOMPARE(entriesIn(backupFolderOf(db)), QStringList());
    }

    // A backup killed while writing leaves its temporary file; the next backup removes it, but never the file of
    // a backup still under way (locked, or made a moment ago and not yet locked) nor another database's.
    void temporaryFilesOfKilledBackupsAreRemoved_data()
    {
        // Leftover names are hidden: a dot, a backup name, then a dot and a random tail. Every
        // leftover is aged an hour except JustMade, and UnderWay holds an exclusive flock. Only an
        // old, unlocked file of test.db is removed.
        QTest::addColumn<Leftover>("leftover");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        QTest::newRow("killed") << Leftover::Killed << ".test-20250313-170000.db.k3j2" << true;
        QTest::newRow("killed, second of a second") << Leftover::Killed << ".test-20250313-170000-2.db.x9" << true;
        QTest::newRow("under way") << Leftover::UnderWay << ".test-20250313-170000.db.k3j2" << false;
        QTest::newRow("just made") << Leftover::JustMade << ".test-20250313-170000.db.k3j2" << false;
        QTest::newRow("another database's") << Leftover::OtherDatabase << ".other-20250313-170000.db.k3j2" << false;
    }
    void temporaryFilesOfKilledBackupsAreRemoved()
    {
        QFETCH(Leftover, leftover);
        QFETCH(QString, name);
        QFETCH(bool, removed);
        TestDatabase db;
        fillBackupFolder(db, {name});
        const QString path = QDir(backupFolderOf(db)).filePath(name);
        if (leftover != Leftover::JustMade)
            age(path, 3600);
        // The file is held open in every case, so Killed shows that an open file alone does not
        // save it; only UnderWay adds the lock.
        const int held = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        QVERIFY(held >= 0);
        if (leftover == Leftover::UnderWay)
            QVERIFY(::flock(held, LOCK_EX) == 0);

        DatabaseBackup backup(db.path(), 10);
        QCOMPARE(backup.make(db.connection().database(), Moment), DatabaseBackup::Outcome::Made);
        ::close(held);
        // A removed leftover leaves just the new backup; a kept one sits beside it.
        QCOMPARE(sorted(entriesIn(backupFolderOf(db))),
                 sorted(removed ? QStringList{NewBackup} : QStringList{NewBackup, name}));
    }
};

VEK_TEST_CLASS(DatabaseBackupTest)
#include "DatabaseBackupTest.moc"
