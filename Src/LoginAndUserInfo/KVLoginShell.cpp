#include "Src/LoginAndUserInfo/KVLoginShell.h"

#include "Platform/Injection/Injector.h"

std::shared_ptr<KVLoginShell> KVLoginShell::current()
{
    if (auto bound = platform::Injector::defaultInjector().getObject<KVLoginShell>())
        return bound;
    static auto silent = std::make_shared<KVLoginShell>();
    return silent;
}
