#include "Platform/Foundation/ClassRegistry.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct Registration {
    std::string name;
    std::type_index base;
    std::function<std::shared_ptr<void>()> factory;
};

struct Registry {
    std::mutex mutex;
    std::vector<Registration> registrations;

    // Never destroyed: static objects may look classes up while the program exits.
    static Registry& shared()
    {
        static Registry* registry = new Registry();
        return *registry;
    }

    std::vector<Registration>::iterator find(std::string_view name, std::type_index base)
    {
        return std::find_if(registrations.begin(), registrations.end(),
            [&](const Registration& r) { return r.base == base && r.name == name; });
    }
};

} // namespace

void ClassRegistry::add(std::string name, std::type_index base, ErasedFactory factory)
{
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    auto found = registry.find(name, base);
    if (found != registry.registrations.end())
        found->factory = std::move(factory);
    else
        registry.registrations.push_back({ std::move(name), base, std::move(factory) });
}

std::shared_ptr<void> ClassRegistry::make(std::string_view name, std::type_index base)
{
    ErasedFactory factory;
    {
        auto& registry = Registry::shared();
        std::lock_guard lock(registry.mutex);
        auto found = registry.find(name, base);
        if (found == registry.registrations.end())
            return nullptr;
        factory = found->factory;
    }
    // Made outside the lock: a constructor may look up other classes.
    return factory();
}

bool ClassRegistry::isRegistered(std::string_view name)
{
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    return std::any_of(registry.registrations.begin(), registry.registrations.end(),
        [&](const Registration& r) { return r.name == name; });
}

bool ClassRegistry::isRegistered(std::string_view name, std::type_index base)
{
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    return registry.find(name, base) != registry.registrations.end();
}

bool ClassRegistry::unregisterClass(std::string_view name)
{
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    auto removed = std::remove_if(registry.registrations.begin(), registry.registrations.end(),
        [&](const Registration& r) { return r.name == name; });
    bool any = removed != registry.registrations.end();
    registry.registrations.erase(removed, registry.registrations.end());
    return any;
}

} // namespace platform
