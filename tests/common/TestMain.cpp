/*
 * Shared main of each test executable: it creates the application with the program's look and runs
 * each registered test class in turn, optionally only the named ones. It exits with 1 when any
 * class had a failure.
 */
#include "ApplicationLook.h"
#include "FakeMessageService.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QTest>

namespace TestRegistry {

std::vector<Factory> &factories()
{
    // A function-local static, so registrations made during static initialisation in any file find
    // the list already built.
    static std::vector<Factory> list;
    return list;
}

} // namespace TestRegistry

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("VEK Rozuvadovazivad"));
    ApplicationLook::apply();
    // VEK_TEST_CLASSES=A,B runs only those test classes of the executable (for working on one of them).
    const QStringList only = qEnvironmentVariable("VEK_TEST_CLASSES").split(QLatin1Char(','), Qt::SkipEmptyParts);
    int failures = 0;
    for (const auto &factory : TestRegistry::factories()) {
        std::unique_ptr<QObject> test = factory();
        // The match is on the exact class name from the meta-object; any other class is created,
        // then skipped.
        if (!only.isEmpty() && !only.contains(QString::fromLatin1(test->metaObject()->className())))
            continue;
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
