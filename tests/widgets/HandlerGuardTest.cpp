#include "HandlerGuard.h"
#include "FakeMessageService.h"
#include "StatementError.h"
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
        HandlerGuard::run([] { throw std::runtime_error("disk full"); });
        QCOMPARE(messages.lastText(), QStringLiteral("disk full"));
    }

    void successShowsNothing()
    {
        FakeMessageService messages;
        int runs = 0;
        HandlerGuard::run([&runs] { ++runs; });
        QCOMPARE(runs, 1);
        QCOMPARE(messages.beeps, 0);
        QVERIFY(messages.messages.isEmpty());
    }
};

VEK_TEST_CLASS(HandlerGuardTest)
#include "HandlerGuardTest.moc"
