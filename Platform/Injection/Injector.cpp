#include "Platform/Injection/Injector.h"

#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

struct Injector::State {
    mutable std::mutex mutex;
    std::unordered_map<std::type_index, Provider> bindings;
};

namespace {

struct Module {
    std::string name;
    Injector::Configure configure;
};

// Modules register from static initializers in any order, so the list lives in function-local storage.
struct ModuleRegistry {
    std::mutex mutex;
    std::vector<Module> modules;
    Injector* loaded = nullptr; // the default injector, once the modules have configured it

    static ModuleRegistry& shared()
    {
        static ModuleRegistry registry;
        return registry;
    }

    std::vector<Module> snapshot()
    {
        std::lock_guard lock(mutex);
        return modules;
    }
};

} // namespace

Injector::Injector()
    : state_(std::make_unique<State>())
{
}

Injector::~Injector() = default;

Injector& Injector::defaultInjector()
{
    static Injector* injector = [] {
        auto* made = new Injector(); // never destroyed: objects may ask for bindings during exit
        auto& registry = ModuleRegistry::shared();
        std::vector<Module> modules;
        {
            std::lock_guard lock(registry.mutex);
            modules = registry.modules;
            registry.loaded = made;
        }
        for (const auto& module : modules)
            module.configure(*made);
        return made;
    }();
    return *injector;
}

void Injector::registerModule(std::string name, Configure configure)
{
    if (!configure)
        return;
    auto& registry = ModuleRegistry::shared();
    Injector* loaded = nullptr;
    {
        std::lock_guard lock(registry.mutex);
        registry.modules.push_back({ std::move(name), configure });
        loaded = registry.loaded;
    }
    if (loaded)
        configure(*loaded);
}

void Injector::bindProvider(std::type_index protocol, Provider provider)
{
    std::lock_guard lock(state_->mutex);
    state_->bindings[protocol] = std::move(provider);
}

void Injector::unbind(std::type_index protocol)
{
    std::lock_guard lock(state_->mutex);
    state_->bindings.erase(protocol);
}

std::shared_ptr<void> Injector::object(std::type_index protocol) const
{
    Provider provider;
    {
        std::lock_guard lock(state_->mutex);
        auto it = state_->bindings.find(protocol);
        if (it == state_->bindings.end())
            return nullptr;
        provider = it->second;
    }
    // Called outside the lock: a provider may itself ask the injector for what it needs.
    return provider();
}

bool Injector::isBound(std::type_index protocol) const
{
    std::lock_guard lock(state_->mutex);
    return state_->bindings.count(protocol) != 0;
}

void Injector::unbindAll()
{
    std::unordered_map<std::type_index, Provider> dropped;
    {
        std::lock_guard lock(state_->mutex);
        dropped.swap(state_->bindings);
    }
    // Bound objects are released here, outside the lock, in case their destructors use the injector.
}

void Injector::reset()
{
    unbindAll();
    for (const auto& module : ModuleRegistry::shared().snapshot())
        module.configure(*this);
}

} // namespace platform
