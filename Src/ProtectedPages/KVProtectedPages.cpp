#include "Src/ProtectedPages/KVProtectedPages.h"

#include "Src/Application/Routes/ZtRoutes.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/ProtectedPages/PayCodeContainerCommonViewController.h"

#include <algorithm>
#include <mutex>

const std::vector<std::pair<std::string, std::string>>& KVProtectedPages::namedClasses()
{
    static const std::vector<std::pair<std::string, std::string>> classes {
        { "ScanQRCodeController", "扫一扫" },
        { "KVBillManageRootViewController", "账单" },
        { "KVFundLoanRootViewController", "基金贷款" },
        { "TransferAccountsHomepageViewController", "转账" },
        { "PLMMobileRechargeViewController", "手机充值" },
        { "KVCreditCardRootViewController", "信用卡还款" },
        { "LifePayHistoryViewController", "生活缴费" },
        { "KVArtificialServiceViewController", "在线客服" },
        { "ContainerCommonController", "校园专区" },
        { "KVRedPaperLaunchViewController", "红包" },
        { "KVBanlanceViewController", "余额" },
        { "KVNewBankManageRootViewController", "银行卡" },
        { "CouponViewController", "优惠券" },
        { "MessageCenterVC", "消息中心" },
        { "KVTouchIDCheckViewController", "指纹解锁" },
    };
    return classes;
}

void KVProtectedPages::load()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const auto& [name, title] : namedClasses())
            KVNamedPage::registerNamedClass(name, title);
    });
    // The page routes come with their classes, before the app's own "/:key"; a namespace emptied
    // since (a new launch in the same process) gets them again.
    PayCodeContainerCommonViewController::load();
    const auto patterns = ZtRoutes::globalRoutes()->routePatterns();
    if (std::find(patterns.begin(), patterns.end(), kRedPaperHomePattern) == patterns.end())
        ZtRoutes::kv_addRoute(kRedPaperHomePattern, [](const ZtRouteParameters&) {
            return KVPageClassRegistry::makePage("KVRedPaperLaunchViewController");
        });
}
