#include "ApplicationLook.h"
#include "FakeMessageService.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QTest>

namespace TestRegistry {

std::vector<Factory> &factories()
{
    static std::vector<Factory> list;
    return list;
}

} // namespace TestRegistry

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("VEK Rozuvadovazivad"));
    ApplicationLook::apply();
    int failures = 0;
    for (const auto &factory : TestRegistry::factories()) {
        std::unique_ptr<QObject> test = factory();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
