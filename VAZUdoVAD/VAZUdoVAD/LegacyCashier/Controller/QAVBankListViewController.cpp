/*
 * Requests the bank cards for the order held in the shared data center and passes the parsed reply
 * to the inherited handleReply.
 */
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVBankListViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQHTTPClient.h"

using platform::Value;

std::shared_ptr<QAVBankListViewController> QAVBankListViewController::initWithOrder(
    const std::optional<std::string>&)
{
    return std::shared_ptr<QAVBankListViewController>(new QAVBankListViewController());
}

void QAVBankListViewController::requestBankList()
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    // The request can outlast the page. Held weakly, the page can be freed when the user goes
    // back, and a reply that comes later is dropped.
    std::weak_ptr<QAVBankListViewController> weak
        = std::static_pointer_cast<QAVBankListViewController>(sharedController());
    WQHTTPClient::fetchBankCardsWith(
        Value::dictionary({ { "payOrderId", dataCenter.orderInfo_payOrderId() },
            { "orderType", dataCenter.orderInfo_orderType() } }),
        [weak](const std::optional<std::string>& reply) {
            if (auto page = weak.lock())
                page->handleReply(wqDictionaryFromJson(reply));
        },
        [](const WQError&) {});
}
