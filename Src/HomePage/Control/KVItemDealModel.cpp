#include "Src/HomePage/Control/KVItemDealModel.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ViewController.h"
#include "Src/Application/Routes/KVRoutes.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Neighbours/KVAppItemDataSource.h"

#include <map>

std::string KVItemDealModel::pageClassNameForCode(const std::string& code)
{
    static const std::map<std::string, std::string> pages {
        { "zz", "TransferAccountsHomepageViewController" },
        { "sjcz", "PLMMobileRechargeViewController" },
        { "xykhk", "KVCreditCardRootViewController" },
        { "shjf", "LifePayHistoryViewController" },
        { "customerService", "KVArtificialServiceViewController" },
        { "xyzq", "ContainerCommonController" },
        { "csykt", "ContainerCommonController" },
    };
    auto found = pages.find(code);
    return found == pages.end() ? std::string() : found->second;
}

void KVItemDealModel::itemDealWithDto(const KVHomeItemDTO& item,
    const std::shared_ptr<platform::ui::ViewController>& viewController, const std::string& vCType)
{
    viewController_ = viewController;
    vcType_ = vCType;
    if (!viewController)
        return;
    const std::string& itemCode = item.appFunctionCode;
    auto navigation = viewController->navigationController();
    if (itemCode == "hongbao") {
        KVRoutes::pushViewControllerWithRoutesUrl(kRedPaperHomeURL, {}, navigation, true);
        return;
    }
    const std::string className = pageClassNameForCode(itemCode);
    auto page = className.empty() ? nullptr : KVPageClassRegistry::makePage(className);
    if (!page || !navigation) {
        PLATFORM_LOG_VERBOSE("item %s opens nothing yet", itemCode.c_str());
        return;
    }
    navigation->pushViewController(page, true);
}
