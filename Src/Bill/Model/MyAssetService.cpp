/*
 * Asks the bill service for two asset totals and the virtual coin notice, and passes each answer
 * to a weakly held delegate. The requests go through sendBill, which seals the fields into one
 * parameter. The totals share beginGetTotal and parseTotal, steered by member pointers, while the
 * coin query reads its reply by other rules. Callbacks hold the service weakly, so an answer that
 * arrives after its release is dropped without notice.
 */
#include "Src/Bill/Model/MyAssetService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/Bill/Model/MyAssetDTO.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"

#include <functional>

using platform::Value;

namespace {

// Treats the words "null" and "(null)" like a real null, so an errorCode sent as such text does
// not count as an error.
bool isNullLike(const Value& value)
{
    return value.isNull() || (value.isString() && (value.string() == "null" || value.string() == "(null)"));
}

std::optional<std::string> replyMessage(const Value& reply)
{
    return platform::presentString(reply, "errorMsg");
}

void sendBill(const char* file, const char* service, const Value& fields,
    std::function<void(const Value&)> success, std::function<void(const std::string&)> failure)
{
    // The fields become a query string first and are then encoded as a whole. No result, an empty
    // one or the word "null" all become empty data, and the request is still sent.
    const auto sealed = KVPBEUtil::pbeEncodeString(queryStringFromDictionary(fields));
    const std::string data = sealed && !sealed->empty() && *sealed != "null" ? *sealed : std::string();
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL(std::string("billService/") + file), "GET",
        Value::dictionary({ { "service", service }, { "data", data } }),
        [success](const Value& reply) { success(reply); },
        [failure](long, const std::string& message) { failure(message); });
}

Value totalFields(const char* tradeCode)
{
    return Value::dictionary({ { "tradeCode", tradeCode }, { "channelId", "03" },
        { "accountNo", PayPasswordRequest::accountNo() } });
}

} // namespace

// The two member pointers say which method receives the answer and which field of the decoded
// record goes with it.
void MyAssetService::beginGetLicaiTotalAsset()
{
    beginGetTotal("queryLicaiTotalAsset.do", "bill_licai_total_asset_query", "T001",
        &MyAssetService::getLicaiTotalAsset, &MyAssetDTO::licaiAsset);
}

void MyAssetService::beginGetPersonalTotalAsset()
{
    beginGetTotal("queryPersonalTotalAsset.do", "bill_personal_total_asset_query", "T002",
        &MyAssetService::getPersonalTotalAsset, &MyAssetDTO::assetTotal);
}

// shared_from_this needs the service to be owned by a shared_ptr already; otherwise it throws.
void MyAssetService::beginGetQueryVirtualCoin()
{
    std::weak_ptr<MyAssetService> weak = shared_from_this();
    sendBill(
        "queryVirtualCoin.do", "bill_virtual_coin_query",
        Value::dictionary({ { "channelId", "01" }, { "accountNo", PayPasswordRequest::accountNo() } }),
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            // Success here means no usable errorCode, unlike the totals, which require status "T".
            // The two reply values are passed on as they came, without a check.
            if (reply.contains("errorCode") && !isNullLike(reply["errorCode"]))
                self->getVirtualCoin(false, Value(), Value(), replyMessage(reply));
            else
                self->getVirtualCoin(true, reply["needShow"], reply["advUrl"], std::nullopt);
        },
        [weak](const std::string& message) {
            if (auto self = weak.lock())
                self->getVirtualCoin(false, Value(), Value(), message);
        });
}

// A failed request reaches the same answer method as a good one, with false, no figure and the
// message, so the delegate has a single place to handle both.
void MyAssetService::beginGetTotal(
    const char* file, const char* service, const char* tradeCode, TotalAnswer answer, TotalFigure figure)
{
    std::weak_ptr<MyAssetService> weak = shared_from_this();
    sendBill(
        file, service, totalFields(tradeCode),
        [weak, answer, figure](const Value& reply) {
            if (auto self = weak.lock())
                self->parseTotal(reply, answer, figure);
        },
        [weak, answer](const std::string& message) {
            if (auto self = weak.lock())
                std::invoke(answer, *self, false, std::nullopt, message);
        });
}

void MyAssetService::parseTotal(const Value& reply, TotalAnswer answer, TotalFigure figure)
{
    // Only the exact string "T" passes; a missing status or one of another type is a failure,
    // reported with the reply's errorMsg if it has one.
    if (!(reply["status"].isString() && reply["status"].string() == "T")) {
        std::invoke(answer, *this, false, std::nullopt, replyMessage(reply));
        return;
    }
    std::weak_ptr<MyAssetService> weak = shared_from_this();
    // Decoding runs on a global queue and the answer returns on the main queue. The record is
    // filled before the second block is queued, so the two queues never use it at once. The
    // service is locked only at the end, so it may go away in between.
    platform::DispatchQueue::global().async([weak, reply, answer, figure] {
        auto record = std::make_shared<MyAssetDTO>();
        record->encodeFromDictionary(reply);
        platform::DispatchQueue::main().async([weak, record, answer, figure] {
            // The figure can be empty even on success, when the reply lacks that key.
            if (auto self = weak.lock())
                std::invoke(answer, *self, true, (*record).*figure, std::nullopt);
        });
    });
}

// The delegate is called only if it still exists and says it takes this answer. Its error and
// figure arguments come in the opposite order to this method's.
void MyAssetService::getLicaiTotalAsset(
    bool success, const std::optional<std::string>& licaiAsset, const std::optional<std::string>& error)
{
    if (auto delegate = delegate_.lock(); delegate && delegate->answersLicaiTotalAsset())
        delegate->getLicaiTotalAssetResponse(success, error, licaiAsset);
}

void MyAssetService::getPersonalTotalAsset(
    bool success, const std::optional<std::string>& assetTotal, const std::optional<std::string>& error)
{
    if (auto delegate = delegate_.lock(); delegate && delegate->answersPersonalTotalAsset())
        delegate->getPersonalTotalAssetResponse(success, error, assetTotal);
}

// Both reply values are empty Values on failure, so success has to be looked at first.
void MyAssetService::getVirtualCoin(
    bool success, const Value& needShow, const Value& advUrl, const std::optional<std::string>& error)
{
    if (auto delegate = delegate_.lock(); delegate && delegate->answersQueryVirtualCoin())
        delegate->getQueryVirtualCoinResponse(success, error, needShow, advUrl);
}
