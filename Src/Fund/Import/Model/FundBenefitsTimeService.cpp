/*
 * Asks the server for a product's earnings date and passes the outcome to the delegate. Both reply
 * handlers end in one shared closure, which reaches the service and its delegate through weak
 * pointers, so releasing either before the reply arrives silently drops the answer.
 */
#include "Src/Fund/Import/Model/FundBenefitsTimeService.h"

#include "Platform/Foundation/Value.h"
#include "Src/Fund/Model/FundRequest.h"

using platform::Value;

void FundBenefitsTimeService::sendQueryBenefitsTimeRequestWithProductId(const std::string& productId)
{
    // shared_from_this needs the service to be owned by a shared_ptr, as create() arranges; the
    // weak copy keeps a pending request from prolonging its life.
    std::weak_ptr<FundBenefitsTimeService> weak = shared_from_this();
    auto report = [weak](bool ok, std::optional<std::string> message, std::optional<std::string> date) {
        auto self = weak.lock();
        if (auto delegate = self ? self->delegate_.lock() : nullptr)
            delegate->requestBenefitsTimeCompleted(ok, message, date);
    };
    FundRequest::send(
        FundRequest::purseURL("purseAppdataHandleCommon.do"), "GET",
        Value::dictionary({ { "service", "zoz_mobile_query_benefits_time" },
            { "partner", FundRequest::kPartner }, { "productId", productId } }),
        [report](const Value& reply) {
            if (FundRequest::replyText(reply, "isSuccess") == "T") {
                const std::string date = FundRequest::replyText(reply, "expectDateStr");
                report(true, std::nullopt, date.empty() ? std::nullopt : std::optional<std::string>(date));
                return;
            }
            // A refusal carries the server's own text, or kServerBusy when that is empty.
            const std::string message = FundRequest::replyText(reply, "returnMsg");
            report(false, message.empty() ? std::string(FundRequest::kServerBusy) : message, std::nullopt);
        },
        [report](const std::string& message) { report(false, message, std::nullopt); });
}
