/*
 * Asks the back end for bill pages and bill kinds and puts the answers into two shared lists. A
 * page request sends the account number, bill type and paging as one encrypted text; its reply
 * goes to `handleReply`, which updates OrderBaseManagerDTO before it reports a KVPageInfo. Pages
 * are meant to be requested in rising order from 1, because page 1 empties the store and later
 * pages are appended. The kinds request parses on a background queue and swaps the list in on the
 * main thread.
 */
#include "Src/Order/Model/OrderBaseService.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/Order/Model/KVOrderRequestSupport.h"
#include "Src/Order/Model/OrderBaseManagerDTO.h"
#include "Src/Order/Model/OrderItemDataSource.h"

#include <algorithm>

using platform::Value;

namespace {

// Besides the empty text, the words that a printed null leaves behind count as missing, so
// "(null)" is not sent as an account number.
bool obIsMissing(const std::string& text)
{
    return text.empty() || text == "null" || text == "(null)" || text == "<null>";
}

std::string obSessionAccountNo()
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    return user && !obIsMissing(user->qavAccoutNO()) ? user->qavAccoutNO() : std::string();
}

} // namespace

std::string OrderBaseService::operationURL(const std::string& path)
{
    return KVOrderRequestSupport::operationURL(path);
}

std::size_t OrderBaseService::countDataFromDicArr(const Value& groups)
{
    std::size_t count = 0;
    if (!groups.isArray())
        return 0;
    for (const Value& group : groups.arrayItems())
        count += group["list"].isArray() ? group["list"].size() : 0;
    return count;
}

// Both blocks are called without a check, so neither may be empty. A reply that fails one of the
// first two tests leaves the store as it was, even for page 1.
void OrderBaseService::handleReply(const Value& reply, std::int64_t billListType, std::int64_t page,
    const Success& success, const Failure& failure)
{
    if (platform::textOrNumber(reply, "responseCode") != "0000") {
        failure("", platform::textOrNumber(reply, "responseMsg"));
        return;
    }
    const Value& groups = reply["responseResult"];
    if (!groups.isArray()) {
        failure("", kBusyMessage);
        return;
    }
    auto& store = OrderBaseManagerDTO::shareInstance();
    // Cleared only after the reply has passed both tests, so a failed refresh keeps the old rows.
    if (page == 1)
        store.resetData();
    // With no groups, page 1 gives {0, 0, 20} and page 3 gives {2, 3, 20}, so the reported page
    // plus one names page 3 again.
    if (groups.size() == 0) {
        success(page == 1 ? KVPageInfo { 0, 0, kPageSize } : KVPageInfo { page - 1, page, kPageSize });
        return;
    }
    store.encodeFromArray(groups, billListType);
    const auto rows = static_cast<std::int64_t>(countDataFromDicArr(groups));
    // Rows decide whether a page is full, not groups: two groups of 12 and 8 rows make a full page
    // of 20.
    if (rows < kPageSize) {
        success({ page - 1, page, kPageSize });
        return;
    }
    // A full page without a count still has this page, and maybe one more the next load finds out.
    const std::int64_t count = reply["recordCount"].integerValue();
    // Rounds up: a count of 45 gives (45 + 19) / 20 = 3 pages. `page` is the lower bound, so a
    // count of 0 on page 2 gives 2 and not 0.
    const std::int64_t pages = std::max<std::int64_t>((count + kPageSize - 1) / kPageSize, page);
    success({ page, pages, kPageSize });
}

void OrderBaseService::requestBillListWithOrderMode(
    std::int64_t billListType, std::int64_t page, Success success, Failure failure)
{
    const Value pairs = Value::dictionary(
        { { "userNo", obSessionAccountNo() }, { "productType", std::to_string(billListType) },
            { "pageSize", std::to_string(kPageSize) }, { "pageNo", std::to_string(page) } });
    // The pairs become one "key=value&key=value" text that is encrypted as a whole; the request
    // itself carries just `service` and `data`.
    std::string text;
    for (const auto& key : pairs.dictionaryItems().keys()) {
        if (!text.empty())
            text += "&";
        text += key + "=" + pairs[key].string();
    }
    const auto cipher = KVPBEUtil::pbeEncodeString(text);
    KVHttpClient::sendRequest(
        operationURL(kPath), "GET",
        Value::dictionary({ { "service", kService }, { "data", cipher ? *cipher : std::string() } }),
        [billListType, page, success, failure](
            const Value& reply) { handleReply(reply, billListType, page, success, failure); },
        [failure](long, const std::string& message) { failure("", message); });
}

void OrderSelectItemService::getOrderItemRequset(std::function<void(OrderItemDataSource&)> success,
    std::function<void(const std::string&, const std::string&)> failure)
{
    KVHttpClient::sendRequest(
        OrderBaseService::operationURL(kPath), "GET", std::nullopt,
        [success, failure](const Value& reply) {
            if (platform::textOrNumber(reply, "responseCode") != "0000") {
                if (failure)
                    failure(platform::textOrNumber(reply, "errorCode"),
                        platform::textOrNumber(reply, "errorMessage"));
                return;
            }
            // Parsed into a new list away from the main thread; only the swap happens where the menu and
            // the icon look-ups read it.
            platform::DispatchQueue::global().async([reply, success] {
                auto items = OrderItemDataSource::itemsFromReply(reply);
                platform::RunLoop::main().post([items = std::move(items), success]() mutable {
                    auto& source = OrderItemDataSource::shareInstance();
                    // A reply without an array of kinds yields no list: the shared one is then
                    // kept, and success still runs with it.
                    if (items)
                        source.setItemDataArray(std::move(*items));
                    if (success)
                        success(source);
                });
            });
        },
        [failure](long, const std::string& message) {
            if (failure)
                failure("", message);
        });
}
