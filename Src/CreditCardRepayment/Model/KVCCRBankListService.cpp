/*
 * Requests the repayable banks and turns an accepted reply into the groups shown in the bank list.
 * The reply goes through the acceptance check, then a check of its shape, then
 * parseBankListInfoList, and the result reaches the delegate. Refusals, unreadable replies and
 * failed requests end in the same delegate call with a message and no groups.
 */
#include "Src/CreditCardRepayment/Model/KVCCRBankListService.h"

#include "Platform/Foundation/Text.h"
#include "Src/CreditCardRepayment/Model/KVCCRRequest.h"

using platform::Value;

std::vector<KVCCRBankGroup> KVCCRBankListService::parseBankListInfoList(const Value& first)
{
    KVCCRBankGroup hot;
    std::vector<KVCCRBankGroup> letters;
    std::optional<char16_t> currentLetter;
    const Value& products = first["products"];
    const std::size_t count = products.isArray() ? products.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto bank = CommonDTO::dtoFromDic<KVCCRBankInfoDTO>(products[i]);
        // A hot bank is put in the hot group and still goes on to its letter group, so both groups
        // share the same record.
        if (bank->hot())
            hot.push_back(bank);
        // Skipping here also ensures there is a first character to read below. The current letter
        // stays, so such a bank does not split a run.
        if (platform::Text::length(bank->bankHeadChar) == 0)
            continue;
        const char16_t letter = platform::Text::characterAt(bank->bankHeadChar, 0);
        // Only the run before is compared, not earlier groups: head letters A, A, B, A give three
        // groups. A set currentLetter means letters is not empty, so back() is valid.
        if (currentLetter && *currentLetter == letter) {
            letters.back().push_back(bank);
        } else {
            letters.push_back({ bank });
            currentLetter = letter;
        }
    }
    std::vector<KVCCRBankGroup> groups;
    groups.reserve(letters.size() + 1);
    // Pushed even when empty, so that index 0 is the hot group and letter groups start at index 1.
    groups.push_back(std::move(hot));
    for (auto& group : letters)
        groups.push_back(std::move(group));
    return groups;
}

void KVCCRBankListService::repaymentBankListInfoRequest()
{
    const Value fields = Value::dictionary({ { "partner", KVCCRRequest::kPartner } });
    // The callbacks hold a weak copy, so a pending request does not keep the delegate alive, and
    // setting another delegate later does not redirect this answer.
    auto weak = delegate;
    KVCCRRequest::send(
        "creditService/queryAllProduct.do", "repay_query_all_product", KVCCRRequest::cipherOfFields(fields),
        [weak](const Value& reply) {
            auto d = weak.lock();
            if (!d)
                return;
            if (!KVCCRRequest::accepted(reply)) {
                d->repaymentBankListInfoWithResult(false, KVCCRRequest::refusalMessage(reply), std::nullopt);
                return;
            }
            const Value& response = reply["response"];
            if (!response.isArray() || response.size() == 0 || !response[0].isDictionary()) {
                d->repaymentBankListInfoWithResult(
                    false, std::string(KVCCRRequest::kFallbackMessage), std::nullopt);
                return;
            }
            d->repaymentBankListInfoWithResult(true, std::nullopt, parseBankListInfoList(response[0]));
        },
        [weak](long, const std::string& message) {
            if (auto d = weak.lock())
                d->repaymentBankListInfoWithResult(false, message, std::nullopt);
        });
}
