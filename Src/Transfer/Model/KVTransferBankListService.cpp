/*
 * Fetches the banks that accept transfers and arranges them in groups for a list page. A
 * successful reply goes from beginQueryBankListInfoRequest to parseGroups, where each group record
 * reads its own element and has a bank record read each of its banks. Malformed parts are
 * tolerated: a damaged group ends up without banks instead of failing the whole list.
 */
#include "Src/Transfer/Model/KVTransferBankListService.h"

#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"

using platform::Value;
namespace support = KVTransferRequestSupport;

namespace {

// Values that isMissing counts as absent become empty, so the readers below need only test for an
// empty text.
std::string bankListText(const Value& dictionary, const char* key)
{
    const std::string text = support::replyText(dictionary, key);
    return support::isMissing(text) ? std::string() : text;
}

} // namespace

void KVTransferBankInfoDTO::encodeFromDictionary(const Value& dictionary)
{
    bankName = bankListText(dictionary, "bankName");
    bankCode = bankListText(dictionary, "bankCode");
    prdId = bankListText(dictionary, "prdId");
    bankIconUrl = bankListText(dictionary, "iconUrl");
}

void KVTransferBankInfoListDTO::encodeFromDictionary(const Value& dictionary)
{
    const Value& bank = dictionary["bank"];
    if (!bank.isDictionary())
        return;
    // The letter is read before the banks are checked, so a group with unreadable banks still has
    // its title. A missing letter leaves firstLetter as it was.
    const std::string letter = bankListText(bank, "firstLetter");
    if (!letter.empty())
        firstLetter = letter;
    const Value& letterBanks = bank["letterBanks"];
    // The size test must come before the first element is read below.
    if (!letterBanks.isArray() || letterBanks.size() == 0)
        return;
    const Value& banks = letterBanks[std::size_t(0)]["letterBank"];
    if (!banks.isArray())
        return;
    for (const auto& entry : banks.arrayItems()) {
        auto record = std::make_shared<KVTransferBankInfoDTO>();
        record->encodeFromDictionary(entry);
        // Banks are appended and the array is not cleared first, so encoding twice into one record
        // would list them twice; parseGroups makes a new record for each element.
        bankArr.push_back(record);
    }
}

KVTransferBankGroups KVTransferBankListService::parseGroups(const Value& response)
{
    KVTransferBankGroups groups;
    if (!response.isArray())
        return groups;
    for (const auto& element : response.arrayItems()) {
        auto group = std::make_shared<KVTransferBankInfoListDTO>();
        group->encodeFromDictionary(element);
        // The popular group is renamed and moved to the front while the others keep the reply's
        // order: A, HOT, B becomes 热门银行, A, B.
        if (group->firstLetter == "HOT") {
            group->firstLetter = kHotTitle;
            groups.insert(groups.begin(), group);
        } else {
            groups.push_back(group);
        }
    }
    return groups;
}

void KVTransferBankListService::beginQueryBankListInfoRequest()
{
    std::weak_ptr<KVTransferBankListServiceDelegate> target = delegate;
    KVHttpClient::sendRequest(
        support::operationURL("transferService/transfer.do"), "GET",
        Value::dictionary(
            { { "service", "transfer_bank_query" }, { "data", support::sealed("partner=KV_IPHONE") } }),
        [target](const Value& reply) {
            auto page = target.lock();
            if (!page)
                return;
            // A refusal is answered with a fixed text; the reply's own message is not read.
            if (support::replyText(reply, "is_success") != "T") {
                page->getBankListCompletionWithRequest(
                    false, std::string("银行列表没刷出来，等下再试试呢"), std::nullopt);
                return;
            }
            page->getBankListCompletionWithRequest(true, std::nullopt, parseGroups(reply["response"]));
        },
        [target](long, const std::string& message) {
            if (auto page = target.lock())
                page->getBankListCompletionWithRequest(false, message, std::nullopt);
        });
}
