#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransBankListController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransNetWorkClient.h"

#include "Platform/UI/NavigationController.h"

using platform::Value;

std::shared_ptr<WQTransBankListController> WQTransBankListController::initWithOrder(
    const std::optional<std::string>&)
{
    return std::shared_ptr<WQTransBankListController>(new WQTransBankListController());
}

void WQTransBankListController::viewWillAppear(bool animated)
{
    WQBankListBaseController::viewWillAppear(animated);
    WQStaticalTool::beginLogPage(kPageName);
}

void WQTransBankListController::viewWillDisappear(bool animated)
{
    WQBankListBaseController::viewWillDisappear(animated);
    WQStaticalTool::endLogPage(kPageName);
}

void WQTransBankListController::requestBankList()
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    std::weak_ptr<WQTransBankListController> weak
        = std::static_pointer_cast<WQTransBankListController>(sharedController());
    // The overlay sits on the navigation controller's view, which outlives this page's own loading.
    std::weak_ptr<platform::ui::View> overlayHost;
    if (auto nav = navigationController()) {
        overlayHost = nav->view();
        WQTransCommon::showLoadingViewOn(nav->view());
    }
    auto dismiss = [overlayHost] {
        if (auto host = overlayHost.lock())
            WQTransCommon::dismissHuDForView(host);
    };
    WQTransNetWorkClient::doTransQueryBankListWithParameters(
        Value::dictionary({ { "payOrderId", dataCenter.orderInfo_payOrderId() },
            { "orderType", dataCenter.orderInfo_orderType() },
            { "merchantOrderIds", Value(dataCenter.orderInfo_merchantOrderIds()) } }),
        [weak, dismiss](const Value& reply) {
            dismiss();
            if (auto page = weak.lock())
                page->handleReply(reply);
        },
        [dismiss](const std::string&, const std::optional<std::string>&) { dismiss(); });
}
