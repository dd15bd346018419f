#include "DatabaseJournal.h"
#include "DatabaseConnection.h"
#include "ReadOnlyPath.h"
#include "TestDatabase.h"
#include "TestRegistry.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// Which journal a database file gets, by where it lies.
class DatabaseJournalTest : public QObject
{
    Q_OBJECT

private slots:
    void fileSystemsOfOtherComputers_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("network");
        for (const char *local : {"ext4", "xfs", "btrfs", "tmpfs", "overlay", "zfs", "vfat"})
            QTest::newRow(local) << QByteArray(local) << false;
        for (const char *remote :
             {"nfs", "nfs4", "NFS4", "cifs", "smb3", "9p", "ceph", "fuse.sshfs", "fuse.rclone", "davfs"})
            QTest::newRow(remote) << QByteArray(remote) << true;
    }
    void fileSystemsOfOtherComputers()
    {
        QFETCH(QByteArray, type);
        QFETCH(bool, network);
        QCOMPARE(DatabaseJournal::isNetworkFileSystem(type), network);
    }

    // While in use a local file has its write-ahead log; when the last connection closes, every change is in the
    // file itself and it is back in the rollback journal, one whole file to copy or move.
    void aLocalFileUsesTheWriteAheadLogWhileInUse()
    {
        TestDatabase db;
        QCOMPARE(db.connection().journal(), DatabaseJournal::Mode::WriteAheadLog);
        QCOMPARE(db.value(QStringLiteral("pragma synchronous")).toInt(), 2); // full: every commit is synced
        DatabaseConnection second;
        QVERIFY(second.connectLocal(db.path()));
        QCOMPARE(second.journal(), DatabaseJournal::Mode::WriteAheadLog);
        QVERIFY(db.exec(QStringLiteral("update gebruikers set Gebr_naam = 'Nieuw' where Gebr_seqnr = 1")));

        second.close(); // the first connection still uses the log
        QCOMPARE(db.value(QStringLiteral("pragma journal_mode")).toString(), QStringLiteral("wal"));
        QVERIFY(QFile::exists(db.path() + QStringLiteral("-wal")));
        db.connection().close();
        QVERIFY(!QFile::exists(db.path() + QStringLiteral("-wal")));
        QVERIFY(!QFile::exists(db.path() + QStringLiteral("-shm")));
        QFile file(db.path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(int(file.read(20).at(18)), 1); // the file format's "rollback journal"

        QVERIFY(second.connectLocal(db.path()));
        QSqlQuery query(second.database());
        QVERIFY(query.exec(QStringLiteral("select Gebr_naam from gebruikers where Gebr_seqnr = 1")) && query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("Nieuw"));
    }

    // A database in a folder the program cannot write keeps (or gets back) its rollback journal, and can still
    // be read.
    void aReadOnlyFolderKeepsTheRollbackJournal()
    {
        TestDatabase db;
        db.connection().close();
        ReadOnlyPath readOnly(db.folder());
        if (!readOnly.blocksNewWriters())
            QSKIP("this file system cannot make a folder read-only for root");
        DatabaseConnection connection;
        QVERIFY(connection.connectLocal(db.path()));
        QCOMPARE(connection.journal(), DatabaseJournal::Mode::RollbackJournal);
        QSqlQuery query(connection.database());
        QVERIFY(query.exec(QStringLiteral("select count(*) from gebruikers")) && query.next());
        QVERIFY(query.value(0).toInt() > 0);
    }

    // Opening a file that is not yet a database does not turn it into one.
    void anEmptyFileStaysEmpty()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("empty.db"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        {
            DatabaseConnection connection;
            QVERIFY(connection.connectLocal(path));
            QCOMPARE(connection.journal(), DatabaseJournal::Mode::RollbackJournal);
        }
        QCOMPARE(QFileInfo(path).size(), 0);
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    }
};

VEK_TEST_CLASS(DatabaseJournalTest)
#include "DatabaseJournalTest.moc"
