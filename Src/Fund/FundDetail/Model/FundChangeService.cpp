#include "Src/Fund/FundDetail/Model/FundChangeService.h"

#include "KVCommonLibs/KVFoundation/KVSystemInfo/GetIPAddress.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Value.h"
#include "Src/Fund/Model/FundRequest.h"

using platform::Value;

void FundChangeService::getFundChange(bool result, const std::optional<std::string>& errorMsg)
{
    if (auto delegate = delegate_.lock())
        delegate->getFundChangeResponce(result, errorMsg);
}

void FundChangeService::beginGetFundChangeRequest(const std::string& productId)
{
    auto self = shared_from_this();
    const std::string account = FundRequest::accountNo();
    auto parameters = account.empty()
        ? std::nullopt
        : FundRequest::encryptedParameters("zoz_fund_mobile_change",
            Value::dictionary({ { "partner", FundRequest::kPartner }, { "accountNo", account },
                { "productId", productId }, { "ip", GetIPAddress::getIPAddress(true) } }));
    if (!parameters) {
        platform::DispatchQueue::main().async(
            [self] { self->getFundChange(false, std::string(FundRequest::kServerBusy)); });
        return;
    }
    FundRequest::send(
        FundRequest::fundServiceURL("doubleFund.do"), "GET", *parameters,
        [self](const Value& reply) {
            if (FundRequest::replyText(reply, "isSuccess") == "T") {
                self->getFundChange(true, std::nullopt);
                return;
            }
            if (FundRequest::replyText(reply, "ResponseCode") == "005") {
                self->getFundChange(false, std::string(kOnlyOneFund));
                return;
            }
            self->getFundChange(false, FundRequest::replyOptionalText(reply, "ResponseMsg"));
        },
        [self](const std::string& message) { self->getFundChange(false, message); });
}
