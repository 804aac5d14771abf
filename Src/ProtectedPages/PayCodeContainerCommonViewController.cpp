#include "Src/ProtectedPages/PayCodeContainerCommonViewController.h"

#include "Src/Application/Routes/ZtRoutes.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <algorithm>
#include <mutex>

std::shared_ptr<PayCodeContainerCommonViewController> PayCodeContainerCommonViewController::create()
{
    return std::shared_ptr<PayCodeContainerCommonViewController>(new PayCodeContainerCommonViewController);
}

PayCodeContainerCommonViewController::PayCodeContainerCommonViewController()
    : KVNamedPage(kClassName, "付款码")
{
}

void PayCodeContainerCommonViewController::load()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<PayCodeContainerCommonViewController>(
            kClassName, "", [] { return PayCodeContainerCommonViewController::create(); });
    });
    const auto patterns = ZtRoutes::globalRoutes()->routePatterns();
    if (std::find(patterns.begin(), patterns.end(), kRoutePattern) == patterns.end())
        ZtRoutes::kv_addRoute(kRoutePattern, [](const ZtRouteParameters& parameters) {
            auto page = PayCodeContainerCommonViewController::create();
            const std::string type = parameters.text("payControllerType");
            if (type == "PayControllerTypePaymentCodeView")
                page->setPayControllerType(1);
            else if (type == "PayControllerTypeScanQRCodeView")
                page->setPayControllerType(2);
            return std::shared_ptr<platform::ui::ViewController>(page);
        });
}
