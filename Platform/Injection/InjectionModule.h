#pragma once

#include "Platform/Injection/Injector.h"

#include <string>

namespace platform {

// Registers a module with the container when constructed; made as a static object, it registers
// before main runs. Most code uses the INJECTION_MODULE macro below instead of naming this class.
// A module in a static library is linked only when its object file is (link such libraries whole).
class InjectionModule {
public:
    InjectionModule(std::string name, Injector::Configure configure);
};

} // namespace platform

// Defines a module that configures the default injector at start-up:
//     INJECTION_MODULE(KVUserInfoModule) { binder.bind<KVUserInfoProtocol>(UserCenter::sharedPtr()); }
#define INJECTION_MODULE(Name)                                                                               \
    static void injectionModuleConfigure_##Name(::platform::Injector& binder);                               \
    static const ::platform::InjectionModule injectionModule_##Name(                                         \
        #Name, &injectionModuleConfigure_##Name);                                                            \
    static void injectionModuleConfigure_##Name([[maybe_unused]] ::platform::Injector& binder)
