/*
 * Sends the encrypted open-account request and reports its outcome to the delegate through
 * `getServiceBackResult`. The callbacks hold the service weakly, so its owner must keep it until
 * the answer arrives, or the result is dropped.
 */
#include "Src/Fund/Model/OpenFundFromQpayService.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Value.h"
#include "Src/Fund/Model/FundRequest.h"

using platform::Value;

void OpenFundFromQpayService::getServiceBackResult(bool result, const std::optional<std::string>& errorCode)
{
    if (auto delegate = delegate_.lock())
        delegate->openFundFromQpayServiceCompleteResult(result, errorCode);
}

void OpenFundFromQpayService::beginRequstService()
{
    // `shared_from_this` needs the object to be owned by a shared_ptr already, as `create`
    // arranges.
    std::weak_ptr<OpenFundFromQpayService> weak = shared_from_this();
    auto parameters = FundRequest::encryptedParameters("zoz_mobile_shortcut_open_account",
        Value::dictionary({ { "partner", FundRequest::kPartner }, { "accountNo", FundRequest::accountNo() },
            { "accountName", FundRequest::logonId() } }));
    if (!parameters) {
        // Refused parameters are reported through the queue, so the delegate is not called from
        // inside this method on that path.
        platform::DispatchQueue::main().async([weak] {
            if (auto self = weak.lock())
                self->getServiceBackResult(false, std::string(FundRequest::kServerBusy));
        });
        return;
    }
    FundRequest::send(
        FundRequest::fundServiceURL("doubleFund.do"), "GET", *parameters,
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            // Success is exactly "T"; a missing or different value counts as a refusal and takes
            // its text from "ResponseMsg".
            if (FundRequest::replyText(reply, "isSuccess") == "T") {
                self->getServiceBackResult(true, std::nullopt);
                return;
            }
            const std::string message = FundRequest::replyText(reply, "ResponseMsg");
            self->getServiceBackResult(
                false, message.empty() ? std::string(FundRequest::kServerBusy) : message);
        },
        [weak](const std::string& message) {
            if (auto self = weak.lock())
                self->getServiceBackResult(false, message);
        });
}
