/*
 * Checks how HandlerGuard reports an exception thrown from a handler, using a FakeMessageService
 * that records beeps and shown messages. guarded wraps a slot, run calls a function at once, and
 * logFailed reports a failed log. A handler that throws stops at the throw, beeps once and shows
 * one error. A database error with a known code is put in the program's words, with the database's
 * text filled in. Within one run, the whole action shows at most one message, and nested runs and
 * log failures fold into it.
 */
#include "HandlerGuard.h"
#include "DatabaseFault.h"
#include "FakeMessageService.h"
#include "MessageText.h"
#include "StatementError.h"
#include "StatementLog.h"
#include "TestRegistry.h"

#include <QPushButton>
#include <QtTest>
#include <stdexcept>

class HandlerGuardTest : public QObject
{
    Q_OBJECT

private slots:
    void failureEndsTheHandlerWithTheDatabaseText()
    {
        FakeMessageService messages;
        QPushButton button;
        QStringList steps;
        // The click reaches the slot through guarded, which catches the StatementError so the test
        // goes on; the step after the throw is never recorded.
        connect(&button, &QPushButton::clicked, &button, HandlerGuard::guarded([&steps] {
            steps << QStringLiteral("before");
            throw StatementError(QStringLiteral("UNIQUE constraint failed"));
            steps << QStringLiteral("after");
        }));
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(steps, QStringList{QStringLiteral("before")});
        QCOMPARE(messages.beeps, 1);
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.messages.first().first, MessageService::Kind::Error);
        QCOMPARE(messages.lastText(), QStringLiteral("UNIQUE constraint failed"));
    }

    void otherExceptionsAreShownToo()
    {
        FakeMessageService messages;
        // A std::runtime_error is shown with its own text, not with a general one.
        HandlerGuard::run([] { throw std::runtime_error("disk full"); });
        QCOMPARE(messages.lastText(), QStringLiteral("disk full"));
    }

    void databaseFailuresInTheProgramsWords_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("kind");
        const auto row = [](const char *name, int code, DatabaseFault::Kind kind) {
            QTest::newRow(name) << code << int(kind);
        };
        row("disk full", 13, DatabaseFault::Kind::DiskFull);
        row("read-only", 8, DatabaseFault::Kind::ReadOnly);
        // The low byte holds the primary code and the bits above it the extended detail: 8 | (3 <<
        // 8) is 776 and still counts as ReadOnly, while 8 | (4 << 8), which is 1032, falls to
        // Other.
        row("read-only, extended code", 8 | (3 << 8), DatabaseFault::Kind::ReadOnly);
        // A file deleted or moved while open refuses writes too, but calling it read-only would mislead.
        row("file moved while open", 8 | (4 << 8), DatabaseFault::Kind::Other);
        row("busy", 5, DatabaseFault::Kind::Locked);
        row("locked", 6, DatabaseFault::Kind::Locked);
        row("not a database", 26, DatabaseFault::Kind::NotADatabase);
        row("damaged", 11, DatabaseFault::Kind::NotADatabase);
        row("constraint", 19 | (8 << 8), DatabaseFault::Kind::Other);
        row("disk I/O error", 10 | (3 << 8), DatabaseFault::Kind::Other);
        // Without a code the kind is Other.
        row("no code", 0, DatabaseFault::Kind::Other);
    }
    void databaseFailuresInTheProgramsWords()
    {
        QFETCH(int, code);
        QFETCH(int, kind);
        FakeMessageService messages;
        HandlerGuard::run([code] { throw StatementError(QStringLiteral("the database's text"), code); });
        const QString words = DatabaseFault::message(DatabaseFault::Kind(kind));
        QCOMPARE(messages.beeps, 1);
        // When the kind has no words of its own, the raw database text is expected; otherwise that
        // text fills the first placeholder of the words.
        QCOMPARE(messages.lastText(), words.isEmpty()
                                          ? QStringLiteral("the database's text")
                                          : MessageText::fill(words, {QStringLiteral("the database's text")}));
    }

    void oneMessagePerAction_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("shown");
        const QString log = StatementLog::FailedMessage;
        QTest::newRow("log failures of a good action") << QStringList{"log", "log"} << QStringList{log};
        QTest::newRow("log failure, then the action fails")
            << QStringList{"log", "fail"} << QStringList{"the first failure"};
        QTest::newRow("a nested handler fails, the action goes on")
            << QStringList{"log", "nested fail", "log"} << QStringList{"the first failure"};
        QTest::newRow("a nested handler fails, then the action")
            << QStringList{"nested fail", "fail"} << QStringList{"the first failure"};
        QTest::newRow("a nested handler's log failure") << QStringList{"nested log", "log"} << QStringList{log};
    }
    void oneMessagePerAction()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, shown);
        FakeMessageService messages;
        int failures = 0;
        const auto fail = [&failures] {
            // Counting failures tells the first apart from later ones, so the expected texts show
            // which failure was the one reported.
            throw StatementError(++failures == 1 ? QStringLiteral("the first failure")
                                                 : QStringLiteral("a later failure"));
        };
        HandlerGuard::run([&] {
            bool nestedFailed = false;
            for (const QString &step : std::as_const(steps)) {
                // 'log' reports a log failure in the action, 'nested log' does so inside a nested
                // run, 'nested fail' throws inside a nested run that catches it, and any other
                // step throws out of the action itself.
                if (step == QLatin1String("log"))
                    HandlerGuard::logFailed();
                else if (step == QLatin1String("nested log"))
                    HandlerGuard::run([] { HandlerGuard::logFailed(); });
                else if (step == QLatin1String("nested fail"))
                    HandlerGuard::run(fail);
                else
                    fail();
                // Nothing is shown before the action ends, but the failure that ended a nested handler.
                nestedFailed = nestedFailed || step == QLatin1String("nested fail");
                QCOMPARE(messages.messages.size(), nestedFailed ? 1 : 0);
            }
        });
        QStringList texts;
        for (const auto &[kind, text] : messages.messages)
            texts << text;
        QCOMPARE(texts, shown);
        // There is one beep per shown message, so failures folded into the action neither show nor
        // beep.
        QCOMPARE(messages.beeps, shown.size());

        // The next action starts afresh; outside an action a log failure is shown at once.
        messages.reset();
        HandlerGuard::run(fail);
        HandlerGuard::logFailed();
        // The failure of the finished run does not swallow the log failure after it, so both are
        // shown.
        QCOMPARE(messages.messages.size(), 2);
    }

    void successShowsNothing()
    {
        FakeMessageService messages;
        int runs = 0;
        // A handler that returns normally runs exactly once and leaves no beep and no message.
        HandlerGuard::run([&runs] { ++runs; });
        QCOMPARE(runs, 1);
        QCOMPARE(messages.beeps, 0);
        QVERIFY(messages.messages.isEmpty());
    }
};

VEK_TEST_CLASS(HandlerGuardTest)
#include "HandlerGuardTest.moc"
