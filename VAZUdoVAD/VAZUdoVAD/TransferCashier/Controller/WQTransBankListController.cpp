#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransBankListController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransNetWorkClient.h"

using platform::Value;

std::shared_ptr<WQTransBankListController> WQTransBankListController::initWithOrder(
    const std::optional<std::string>&)
{
    return std::shared_ptr<WQTransBankListController>(new WQTransBankListController());
}

void WQTransBankListController::requestBankList()
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    std::weak_ptr<WQTransBankListController> weak
        = std::static_pointer_cast<WQTransBankListController>(sharedController());
    WQTransNetWorkClient::doTransQueryBankListWithParameters(
        Value::dictionary({ { "payOrderId", dataCenter.orderInfo_payOrderId() },
            { "orderType", dataCenter.orderInfo_orderType() } }),
        [weak](const Value& reply) {
            if (auto page = weak.lock())
                page->handleReply(reply);
        },
        [](const std::string&, const std::optional<std::string>&) {});
}
