#include "Src/Neighbours/KVQCRViewController.h"

#include "Platform/UI/NavigationController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Neighbours/NeighbourCallLog.h"

#include <mutex>

std::shared_ptr<KVQCRViewController> KVQCRViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVQCRViewController>(
            kClassName, "", [] { return KVQCRViewController::create(); });
    });
    return std::shared_ptr<KVQCRViewController>(new KVQCRViewController());
}

KVQCRViewController::KVQCRViewController()
    : KVNamedPage(kClassName, "扫描银行卡")
{
}

void KVQCRViewController::setType(long type)
{
    type_ = type;
    setTitle(type == 2 ? "扫描身份证" : "扫描银行卡");
    NeighbourCallLog::shared().record("KVQCRViewController setType " + std::to_string(type));
}

void KVQCRViewController::deliver(const platform::Value& result)
{
    auto keep = sharedController();
    if (result_) {
        auto block = result_;
        block(result);
    }
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
