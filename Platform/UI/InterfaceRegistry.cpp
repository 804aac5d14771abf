/*
 * Keeps one process-wide table from layout names to builder functions and runs the builder on each
 * load, so no view tree is kept here between loads.
 */
#include "Platform/UI/InterfaceRegistry.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/UI/View.h"

namespace platform::ui {

InterfaceRegistry& InterfaceRegistry::shared()
{
    static InterfaceRegistry registry;
    return registry;
}

void InterfaceRegistry::registerLayout(const std::string& name, Builder builder)
{
    builders_[name] = std::move(builder);
}

bool InterfaceRegistry::hasLayout(const std::string& name) const
{
    return builders_.count(name) > 0;
}

std::optional<InterfaceLayout> InterfaceRegistry::load(const std::string& name) const
{
    auto it = builders_.find(name);
    // An empty builder stored under the name counts as missing here, although hasLayout reports
    // the name as present.
    if (it == builders_.end() || !it->second) {
        PLATFORM_LOG_ERROR("InterfaceRegistry: no layout named %s", name.c_str());
        return std::nullopt;
    }
    auto builder = it->second; // a builder may register other layouts while it runs
    return builder();
}

void InterfaceRegistry::unregisterLayout(const std::string& name)
{
    builders_.erase(name);
}

} // namespace platform::ui
