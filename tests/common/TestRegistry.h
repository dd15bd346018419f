#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// Several test classes share one executable per subsystem. Each registers itself with VEK_TEST_CLASS and the
// shared main runs them all, one after the other.
namespace TestRegistry {

using Factory = std::function<std::unique_ptr<QObject>()>;
std::vector<Factory> &factories();

struct Registration
{
    explicit Registration(Factory factory) { factories().push_back(std::move(factory)); }
};

} // namespace TestRegistry

#define VEK_TEST_CLASS(Class)                                                                                          \
    static const TestRegistry::Registration registration##Class([] { return std::make_unique<Class>(); });
