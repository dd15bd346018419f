#include "TestDatabase.h"
#include "TestRegistry.h"

#include <QProcess>
#include <QtTest>

// A process killed (SIGKILL) while it saves hour entries one after the other: the file stays whole and every
// entry whose insert had returned is there.
class InterruptedWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void killedWhileSaving_data()
    {
        QTest::addColumn<int>("killAfter");
        QTest::newRow("after the first entry") << 1;
        QTest::newRow("after 25 entries") << 25;
        QTest::newRow("after 300 entries") << 300;
    }
    void killedWhileSaving()
    {
        QFETCH(int, killAfter);
        TestDatabase db;
        QProcess writer;
        writer.start(QStringLiteral(VEK_FAULTS_WRITER), {QStringLiteral("insert"), db.path()});
        QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));

        // Each line is "key number", printed once the insert of entry `number` has returned.
        QMap<int, int> saved;
        QByteArray pending;
        const auto readSaved = [&] {
            pending += writer.readAllStandardOutput();
            qsizetype end = 0;
            while ((end = pending.indexOf('\n')) >= 0) {
                const QList<QByteArray> parts = pending.left(end).split(' ');
                pending.remove(0, end + 1);
                QCOMPARE(parts.size(), 2);
                saved.insert(parts[0].toInt(), parts[1].toInt());
            }
        };
        while (saved.size() < killAfter) {
            QVERIFY2(writer.waitForReadyRead(30000), writer.readAllStandardError().constData());
            readSaved();
        }
        writer.kill();
        QVERIFY(writer.waitForFinished());
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
        // The writer went on while the lines above were read: what it reported before the kill counts too.
        readSaved();

        QCOMPARE(db.value(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
            QCOMPARE(db.value(QStringLiteral("select Uren_opmerkingen from urenregistratie where Uren_seqnr = %1")
                                  .arg(it.key()))
                         .toString(),
                     QStringLiteral("entry %1").arg(it.value()));
        // At most the entry that was being saved at the kill is there without having been reported.
        QVERIFY(db.count(QStringLiteral("urenregistratie")) - saved.size() <= 1);
    }
};

VEK_TEST_CLASS(InterruptedWriterTest)
#include "InterruptedWriterTest.moc"
