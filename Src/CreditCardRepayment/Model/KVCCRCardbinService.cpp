/*
 * Looks up a card number and hands the delegate either a filled record or a message.
 * parseCardbinResponse checks the shape of an accepted reply first and only then lets
 * KVCCRCardbinDTO read it, since the record by itself would take a match without products and just
 * leave its fields absent.
 */
#include "Src/CreditCardRepayment/Model/KVCCRCardbinService.h"

#include "Src/CreditCardRepayment/Model/KVCCRRequest.h"

using platform::Value;

std::shared_ptr<KVCCRCardbinDTO> KVCCRCardbinService::parseCardbinResponse(const Value& response)
{
    if (!response.isDictionary())
        return nullptr;
    const Value& isMatch = response["isMatch"];
    // Chooses the branch the record will take, so the part checked here is the part it will read:
    // the first product for "T", the BIN object for anything else, a missing flag included.
    if (isMatch.isString() && isMatch.string() == "T") {
        const Value& products = response["matchProducts"];
        if (!products.isArray() || products.size() == 0 || !products[0].isDictionary())
            return nullptr;
    } else if (!response["cardBinInfo"].isDictionary()) {
        return nullptr;
    }
    return CommonDTO::dtoFromDic<KVCCRCardbinDTO>(response);
}

void KVCCRCardbinService::repaymentCardbinRequest(const std::string& cardNo)
{
    const Value fields = Value::dictionary({ { "partner", KVCCRRequest::kPartner }, { "cardNo", cardNo },
        { "accountNo", KVCCRRequest::accountNo() } });
    // Captured weakly so that the request does not prolong the delegate's life; if it is gone when
    // the answer comes, nothing is reported.
    auto weak = delegate;
    KVCCRRequest::send(
        "creditService/myCreditMatchAndCardBin.do", "myCreditMatchAndCardBin",
        KVCCRRequest::cipherOfFields(fields),
        [weak](const Value& reply) {
            auto d = weak.lock();
            if (!d)
                return;
            if (!KVCCRRequest::accepted(reply)) {
                d->repaymentCardbinWithResult(false, KVCCRRequest::refusalMessage(reply), nullptr);
                return;
            }
            auto dto = parseCardbinResponse(reply["response"]);
            // An accepted reply that cannot be read is reported as a failure with the general
            // message, so success comes with a record.
            if (!dto) {
                d->repaymentCardbinWithResult(false, std::string(KVCCRRequest::kFallbackMessage), nullptr);
                return;
            }
            d->repaymentCardbinWithResult(true, std::nullopt, dto);
        },
        [weak](long, const std::string& message) {
            if (auto d = weak.lock())
                d->repaymentCardbinWithResult(false, message, nullptr);
        });
}
