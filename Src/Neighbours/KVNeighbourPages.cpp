#include "Src/Neighbours/KVNeighbourPages.h"

#include "Src/Global/PageClass/KVBillListPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

namespace {

struct KVNeighbourPageName {
    const char* className;
    const char* title;
};

// Protected pages, tab roots, the flows' first pages and the full-screen pages, with their titles.
constexpr KVNeighbourPageName kNeighbourPageNames[] = {
    { "ScanQRCodeController", "扫一扫" },
    { "KVFundLoanRootViewController", "基金贷" },
    { "KVArtificialServiceViewController", "在线客服" },
    { "KVNewBankManageRootViewController", "银行卡" },
    { "CouponViewController", "优惠券" },
    { "MessageCenterVC", "消息中心" },
    { "KVUserFeedbackViewController", "意见反馈" },
    { "ServiceCenterViewController", "服务中心" },
    { "KVFundHomeViewController", "澄苑" },
    { "PayCodeContainerCommonViewController", "付款码" },
    { "KVTransferWriteInfoViewController", "转账到银行卡" },
    { "OpenFastInputCardNumberViewController", "添加银行卡" },
};

} // namespace

void KVNeighbourPages::registerAll()
{
    for (const auto& name : kNeighbourPageNames) {
        if (!KVPageClassRegistry::isRegistered(name.className))
            KVNamedPage::registerNamedClass(name.className, name.title);
    }
}

std::shared_ptr<platform::ui::ViewController> KVNeighbourPages::page(const std::string& className)
{
    registerAll();
    return KVPageClassRegistry::makePage(className);
}

std::shared_ptr<platform::ui::ViewController> KVNeighbourPages::billList(std::int64_t kind)
{
    registerAll();
    return KVBillListPage::make(kind);
}
