#include "DatabaseFault.h"
#include "ConfigurationFile.h"
#include "DatabaseConnection.h"
#include "HandlerGuard.h"
#include "MessageText.h"
#include "ReadOnlyPath.h"
#include "RunningProgram.h"
#include "Statement.h"
#include "StatementLog.h"
#include "TFormMain.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include <QAction>
#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>
#include <cstdio>
#include <optional>

namespace {

const QString LogFailed = StatementLog::FailedMessage;
const QString SaveFailed = ConfigurationFile::SaveFailedMessage;
const QString NotADatabase = MessageText::fill(DatabaseFault::message(DatabaseFault::Kind::NotADatabase),
                                               {QStringLiteral("file is not a database")});
const QString ReadOnly = MessageText::fill(DatabaseFault::message(DatabaseFault::Kind::ReadOnly),
                                           {QStringLiteral("attempt to write a readonly database")});
const QString Locked =
    MessageText::fill(DatabaseFault::message(DatabaseFault::Kind::Locked), {QStringLiteral("database is locked")});

QStringList shownTexts(const FakeMessageService &messages)
{
    QStringList texts;
    for (const auto &[kind, text] : messages.messages)
        texts << text;
    return texts;
}

// Saves one hour entry on the program's connection as the hour registration window does: the insert, then
// the new key read back through a logged statement, inside the guard that runs every handler. True when the
// handler ran to its end.
bool saveEntry(RunningProgram &program)
{
    bool done = false;
    HandlerGuard::run([&] {
        Statement ZQueryTemp(program.main().connectionName());
        program.main().attachLog(ZQueryTemp);
        ZQueryTemp.add(QStringLiteral("insert into urenregistratie"));
        ZQueryTemp.add(QStringLiteral("(Uren_fk_gebruiker, Uren_datum, Uren_tijd_van, Uren_tijd_tot, Uren_fk_klant,"));
        ZQueryTemp.add(QStringLiteral(" Uren_fk_project, Uren_fk_activiteit, Uren_opmerkingen, Uren_datum_mysql)"));
        ZQueryTemp.add(QStringLiteral("values (1, '05-03-2007', '08:00', '17:00', 1, 1, 1, 'fault', '20070305')"));
        ZQueryTemp.exec();
        ZQueryTemp.clear();
        ZQueryTemp.add(QStringLiteral("select max(Uren_seqnr) m1 from urenregistratie"));
        ZQueryTemp.open();
        done = ZQueryTemp.integer(QStringLiteral("m1")) > 0;
    });
    return done;
}

// Logs out and in again: a read of the users table and a write of the statement log.
bool loginAgain(RunningProgram &program)
{
    program.main().action(QStringLiteral("Afmelden"))->trigger();
    return program.login(QStringLiteral("beheerder"), QStringLiteral("welkom"));
}

// Looks at a database file through a connection of its own, after the fault is gone.
struct Inspection
{
    QString integrity;
    int entries = -1;
};
Inspection inspect(const QString &path)
{
    DatabaseConnection connection;
    Inspection result;
    if (!connection.connectLocal(path))
        return result;
    QSqlQuery query(connection.database());
    if (query.exec(QStringLiteral("pragma integrity_check")) && query.next())
        result.integrity = query.value(0).toString();
    if (query.exec(QStringLiteral("select count(*) from urenregistratie")) && query.next())
        result.entries = query.value(0).toInt();
    return result;
}

// Once the fault is gone: the database is whole, holds only the one entry saved before the fault (the failed
// save was undone), and saving works again without a message.
void verifyRecovered(RunningProgram &program, const QString &path)
{
    const Inspection after = inspect(path);
    QCOMPARE(after.integrity, QStringLiteral("ok"));
    QCOMPARE(after.entries, 1);
    program.messages.reset();
    QVERIFY(saveEntry(program));
    QCOMPARE(shownTexts(program.messages), QStringList());
}

// A second process holding a transaction on the database, for as long as `holdMs` or until it is stopped.
class LockingProcess
{
public:
    LockingProcess(const QString &database, const QString &how, int holdMs = 0)
    {
        QStringList arguments{QStringLiteral("lock"), database, how};
        if (holdMs > 0)
            arguments << QString::number(holdMs);
        m_process.start(QStringLiteral(VEK_FAULTS_WRITER), arguments);
    }
    ~LockingProcess()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    bool locked()
    {
        while (m_process.waitForReadyRead(10000))
            if (m_process.readAll().contains("locked"))
                return true;
        return false;
    }
    bool release()
    {
        m_process.closeWriteChannel();
        return m_process.waitForFinished(10000) && m_process.exitCode() == 0;
    }

private:
    QProcess m_process;
};

enum Fault { MadeReadOnly, Deleted, OverwrittenInPlace, ReplacedByAnotherFile };

} // namespace

Q_DECLARE_METATYPE(Fault)

// The database file taken away, spoilt or locked while the program runs, and the settings folder made
// read-only: the user sees the database's (or the settings file's) message, nothing crashes, and nothing is
// left half-written.
class DatabaseFaultTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<RunningProgram> loggedIn()
    {
        auto program = std::make_unique<RunningProgram>();
        program->start();
        if (!program->login(QStringLiteral("beheerder"), QStringLiteral("welkom")) || !saveEntry(*program))
            qWarning("the program did not start as expected");
        program->messages.reset();
        return program;
    }

private slots:
    void faultWhileRunning_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QStringList>("saveMessages");
        QTest::addColumn<bool>("loginWorks");
        QTest::addColumn<QStringList>("loginMessages");
        // The program keeps reading what it last saw, as long as the file is not changed under it by another
        // program's write; every write is refused with the database's message and the log cannot be written.
        QTest::newRow("made read-only") << MadeReadOnly << QStringList{ReadOnly} << true << QStringList{LogFailed};
        QTest::newRow("deleted") << Deleted << QStringList{"attempt to write a readonly database"} << true
                                 << QStringList{LogFailed};
        QTest::newRow("overwritten in place")
            << OverwrittenInPlace << QStringList{NotADatabase} << true << QStringList{LogFailed};
        QTest::newRow("replaced by another file")
            << ReplacedByAnotherFile << QStringList{"attempt to write a readonly database"} << true
            << QStringList{LogFailed};
    }
    void faultWhileRunning()
    {
        QFETCH(Fault, fault);
        QFETCH(QStringList, saveMessages);
        QFETCH(bool, loginWorks);
        QFETCH(QStringList, loginMessages);
        auto program = loggedIn();
        const QString path = program->db.path();
        const QByteArray notADatabase = QByteArray("Dit is geen database.\n").repeated(500);

        std::optional<ReadOnlyPath> readOnly;
        switch (fault) {
        case MadeReadOnly:
            readOnly.emplace(path);
            if (!readOnly->blocksOpenHandles())
                QSKIP("only the immutable flag (as root) stops a handle that is already open");
            break;
        case Deleted:
            QVERIFY(QFile::remove(path));
            break;
        case OverwrittenInPlace:
            writeFile(path, notADatabase);
            break;
        case ReplacedByAnotherFile:
            writeFile(path + QStringLiteral(".new"), notADatabase);
            QVERIFY(::rename(qPrintable(path + QStringLiteral(".new")), qPrintable(path)) == 0);
            break;
        }

        QVERIFY(!saveEntry(*program));
        QCOMPARE(shownTexts(program->messages), saveMessages);
        program->messages.reset();
        QCOMPARE(loginAgain(*program), loginWorks);
        QCOMPARE(shownTexts(program->messages), loginMessages);
        QCOMPARE(program->main().currentUser().name.isEmpty(), !loginWorks);

        switch (fault) {
        case MadeReadOnly: {
            readOnly.reset();
            verifyRecovered(*program, path);
            break;
        }
        case Deleted:
            QVERIFY(!QFile::exists(path)); // no empty stray database appears in its place
            break;
        case OverwrittenInPlace:
        case ReplacedByAnotherFile:
            QCOMPARE(fileContent(path), notADatabase); // a file that is not the database is never written,
            program->stop();                           // not even when the program and the last other
            program->db.connection().close();          // connection close
            QCOMPARE(fileContent(path), notADatabase);
            break;
        }
    }

    void lockedDatabase_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("loginWorks");
        QTest::addColumn<QStringList>("loginMessages");
        // A writer holding its lock, even an exclusive one, lets others read.
        QTest::newRow("immediate") << "immediate" << true << QStringList{LogFailed};
        QTest::newRow("exclusive") << "exclusive" << true << QStringList{LogFailed};
    }
    void lockedDatabase()
    {
        QFETCH(QString, how);
        QFETCH(bool, loginWorks);
        QFETCH(QStringList, loginMessages);
        auto program = loggedIn();
        const QString path = program->db.path();
        {
            LockingProcess other(path, how);
            QVERIFY(other.locked());
            // The busy timeout passes, then the database's message; the insert is not half-done.
            QVERIFY(!saveEntry(*program));
            QCOMPARE(shownTexts(program->messages), QStringList{Locked});
            program->messages.reset();
            QCOMPARE(loginAgain(*program), loginWorks);
            QCOMPARE(shownTexts(program->messages), loginMessages);
            QVERIFY(other.release());
        }
        verifyRecovered(*program, path);
    }

    void lockReleasedWithinTheBusyTimeoutIsWaitedFor()
    {
        auto program = loggedIn();
        LockingProcess other(program->db.path(), QStringLiteral("exclusive"), DatabaseConnection::BusyTimeoutMs / 5);
        QVERIFY(other.locked());
        QVERIFY(saveEntry(*program));
        QCOMPARE(shownTexts(program->messages), QStringList());
        QCOMPARE(inspect(program->db.path()).entries, 2);
    }

    void readOnlySettingsFolderKeepsTheOldFile()
    {
        RunningProgram program;
        program.start();
        const QString folder = QFileInfo(program.configurationPath()).absolutePath();
        const QByteArray before = fileContent(program.configurationPath());
        {
            ReadOnlyPath readOnly(folder);
            if (!readOnly.blocksNewWriters())
                QSKIP("this file system cannot make a folder read-only for root");
            // The login completes all the same.
            QVERIFY(program.login(QStringLiteral("beheerder"), QStringLiteral("welkom"), true));
        }
        QCOMPARE(shownTexts(program.messages), QStringList{SaveFailed});
        QCOMPARE(program.main().currentUser().name, QStringLiteral("beheerder"));
        QCOMPARE(fileContent(program.configurationPath()), before);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{ConfigurationFile::FileName});
    }
};

VEK_TEST_CLASS(DatabaseFaultTest)
#include "DatabaseFaultTest.moc"
