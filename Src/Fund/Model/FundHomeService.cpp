#include "Src/Fund/Model/FundHomeService.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Value.h"
#include "Src/Fund/Model/FundHomeDTO.h"
#include "Src/Fund/Model/FundRequest.h"

using platform::DispatchQueue;
using platform::Value;

std::vector<std::shared_ptr<FundHomeDTO>> FundHomeService::parseFundHomeInfo(const Value& reply)
{
    std::vector<std::shared_ptr<FundHomeDTO>> records;
    const Value& details = reply["productDetails"];
    if (!details.isArray())
        return records;
    for (const auto& item : details.arrayItems()) {
        auto record = std::make_shared<FundHomeDTO>();
        record->encodeFromDictionary(item);
        records.push_back(std::move(record));
    }
    return records;
}

void FundHomeService::getFundHomeRequest(bool result, const std::optional<std::string>& errorMag,
    const std::optional<std::vector<std::shared_ptr<FundHomeDTO>>>& productDetails)
{
    if (auto delegate = delegate_.lock())
        delegate->getFundHomeRequestInfo(result, errorMag, productDetails);
}

void FundHomeService::beginGetFundHomeRequest(const std::string& productId)
{
    auto parameters = FundRequest::encryptedParameters("zoz_fund_mobile_home",
        Value::dictionary({ { "partner", FundRequest::kPartner }, { "accountNo", FundRequest::accountNo() },
            { "userName", FundRequest::logonId() }, { "productId", productId } }));
    std::weak_ptr<FundHomeService> weak = shared_from_this();
    if (!parameters) {
        DispatchQueue::main().async([weak] {
            if (auto self = weak.lock())
                self->getFundHomeRequest(false, std::string(FundRequest::kServerBusy), std::nullopt);
        });
        return;
    }
    FundRequest::send(
        FundRequest::fundServiceURL("fundIncomeInfo.do"), "GET", *parameters,
        [weak](const Value& reply) {
            if (weak.expired())
                return;
            if (FundRequest::replyText(reply, "isSuccess") != "T") {
                if (auto self = weak.lock())
                    self->getFundHomeRequest(
                        false, FundRequest::replyOptionalText(reply, "ResponseMsg"), std::nullopt);
                return;
            }
            // The records are built off the main thread and handed back to it.
            DispatchQueue::global().async([weak, reply] {
                auto records = parseFundHomeInfo(reply);
                DispatchQueue::main().async([weak, records = std::move(records)] {
                    if (auto self = weak.lock())
                        self->getFundHomeRequest(true, std::nullopt, records);
                });
            });
        },
        [weak](const std::string& message) {
            if (auto self = weak.lock())
                self->getFundHomeRequest(false, message, std::nullopt);
        });
}
