/*
 * Constructing a module passes its name and configure function on to the injector.
 */
#include "Platform/Injection/InjectionModule.h"

#include <utility>

namespace platform {

InjectionModule::InjectionModule(std::string name, Injector::Configure configure)
{
    Injector::registerModule(std::move(name), std::move(configure));
}

} // namespace platform
