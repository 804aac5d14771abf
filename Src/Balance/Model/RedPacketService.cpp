#include "Src/Balance/Model/RedPacketService.h"

#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"

using platform::Value;
namespace support = KVTransferRequestSupport;

namespace {

bool redPacketSucceeded(const Value& reply)
{
    const Value& success = reply["success"];
    return (success.isBool() && success.boolValue()) || (success.isString() && success.string() == "true");
}

void redPacketSend(const std::string& flag, const std::string& payOrderId,
    std::function<void(const Value&)> success, std::function<void()> failure)
{
    KVHttpClient::sendRequest(
        support::operationURL(RedPacketService::kPath), "GET",
        Value::dictionary({ { "service", "recharge_coupons_query" },
            { "data", support::sealed(RedPacketService::queryData(flag, payOrderId)) } }),
        [success](const Value& reply) { success(reply); },
        [failure](long, const std::string&) { failure(); });
}

} // namespace

std::string RedPacketService::queryData(const std::string& queryFlag, const std::string& payOrderId)
{
    return "terminalId=12&queryFlag=" + support::pairSafe(queryFlag)
        + "&payOrderId=" + support::pairSafe(payOrderId);
}

void RedPacketService::beginGetShowPLMRedPacketConnectViewRequest(
    const std::string& queryFlag, const std::string& payOrderId)
{
    std::weak_ptr<RedPacketServiceDelegate> weak = delegate;
    redPacketSend(
        queryFlag, payOrderId,
        [weak](const Value& reply) {
            auto target = weak.lock();
            if (!target)
                return;
            if (!redPacketSucceeded(reply)) {
                target->getShowRedPacketConnectViewInfoResult(false, false, std::nullopt);
                return;
            }
            const Value& show = reply["showDepositActivity"];
            const bool on = (show.isBool() && show.boolValue())
                || (show.isString() && show.string() == "true")
                || (show.isNumber() && show.integerValue() != 0);
            target->getShowRedPacketConnectViewInfoResult(on, on, std::nullopt);
        },
        [] {});
}

void RedPacketService::beginGetPLMRedPacketResultRequest(
    const std::string& queryFlag, const std::string& payOrderId)
{
    std::weak_ptr<RedPacketServiceDelegate> weak = delegate;
    redPacketSend(
        queryFlag, payOrderId,
        [weak](const Value& reply) {
            auto target = weak.lock();
            if (!target)
                return;
            if (!redPacketSucceeded(reply)) {
                target->getRedPacketResultInfoResult(false, nullptr, std::nullopt);
                return;
            }
            auto record = std::make_shared<RedPacketDTO>();
            record->ticketCode = support::replyText(reply, "ticketCode");
            record->ticketMoney = support::replyText(reply, "ticketMoney");
            record->ticketType = support::replyText(reply, "ticketType");
            target->getRedPacketResultInfoResult(true, record, std::nullopt);
        },
        [weak] {
            if (auto target = weak.lock())
                target->getRedPacketResultInfoResult(false, nullptr, std::nullopt);
        });
}
