#include "Src/PhonePassword/Controller/ModifyPayPasswordViewController.h"

#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <mutex>

std::shared_ptr<ModifyPayPasswordViewController> ModifyPayPasswordViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<ModifyPayPasswordViewController>(
            kClassName, "", [] { return ModifyPayPasswordViewController::create(); });
    });
    return std::shared_ptr<ModifyPayPasswordViewController>(new ModifyPayPasswordViewController());
}

ModifyPayPasswordViewController::ModifyPayPasswordViewController()
    : KVNamedPage(kClassName, "修改支付密码")
{
}
