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

namespace {

std::string redPacketCYNField(const std::string& text)
{
    return text == "null" || text == "(null)" ? std::string() : support::pairSafe(text);
}

void redPacketCYNSend(const char* path, const char* service, const std::string& plain,
    std::function<void(const Value&)> success, std::function<void()> failure)
{
    KVHttpClient::sendRequest(
        support::operationURL(path), "GET",
        Value::dictionary({ { "service", service }, { "data", support::sealed(plain) } }),
        [success](const Value& reply) { success(reply); },
        [failure](long, const std::string&) { failure(); });
}

} // namespace

void RedPacketService::beginGetShowCYNRedPacketConnectViewRequest(const std::string& orderNo)
{
    std::weak_ptr<RedPacketServiceDelegate> weak = delegate;
    redPacketCYNSend(
        "rechargeCoupons/queryChangeCouponsConfig.do", "change_coupons_config_query",
        "orderNo=" + redPacketCYNField(orderNo),
        [weak](const Value& reply) {
            auto target = weak.lock();
            if (!target)
                return;
            if (support::replyText(reply, "flag") == "T")
                target->getShowCYNRedPacketConnectViewInfoResult(
                    true, true, support::replyText(reply, "activeCode"));
            else
                target->getShowCYNRedPacketConnectViewInfoResult(false, false, std::nullopt);
        },
        [] {});
}

void RedPacketService::beginGetCYNRedPacketResultRequest(
    const std::string& activeCode, const std::string& orderNo)
{
    std::weak_ptr<RedPacketServiceDelegate> weak = delegate;
    redPacketCYNSend(
        "rechargeCoupons/queryChangeCouponsResult.do", "change_coupons_result_query",
        "orderNo=" + redPacketCYNField(orderNo) + "&activeCode=" + redPacketCYNField(activeCode),
        [weak](const Value& reply) {
            auto target = weak.lock();
            if (!target)
                return;
            const Value& code = reply["resultCode"];
            const std::string text = support::replyText(reply, "resultCode");
            if (code.isNull() || text == "null" || text == "(null)"
                || (!code.isString() && !code.isNumber())) {
                target->getCYNRedPacketResultInfoResult(false, std::nullopt, std::nullopt, std::nullopt);
                return;
            }
            target->getCYNRedPacketResultInfoResult(
                true, text, support::replyText(reply, "ticketAmount"), std::nullopt);
        },
        [weak] {
            if (auto target = weak.lock())
                target->getCYNRedPacketResultInfoResult(false, std::nullopt, std::nullopt, std::nullopt);
        });
}
