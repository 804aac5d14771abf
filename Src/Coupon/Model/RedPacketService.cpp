/*
 * Each begin method sends its request through rpSend and gives the reply to a static parse method,
 * which reports to the delegate. The weak delegate is copied when the request starts, so a later
 * setDelegate does not redirect a request under way. On a network failure only the two result
 * requests answer the delegate; the icon and connect-view requests stay silent. The icon reader
 * also keeps a flag on the session's user. cardTypeForResultCode and moneyText stand apart and
 * turn result codes and amounts into card types and display text.
 */
#include "Src/Coupon/Model/RedPacketService.h"

#include "Platform/Foundation/Value.h"
#include "Src/Coupon/Model/CouponRequestSupport.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <cmath>
#include <cstdio>

using platform::Value;
namespace support = CouponRequestSupport;

namespace {

using Delegate = std::weak_ptr<RedPacketServiceDelegate>;

// The client's code and message are dropped: onFailure learns only that the request failed, and an
// empty one is skipped.
void rpSend(const char* path, const char* service, const Value& fields,
    std::function<void(const Value&)> reader, std::function<void()> onFailure)
{
    support::send(support::operationURL(std::string("rechargeCoupons/") + path), "GET", service, fields,
        std::move(reader), [onFailure = std::move(onFailure)](long, const std::string&) {
            if (onFailure)
                onFailure();
        });
}

// The empty text does not count as missing. A reply whose resultCode is "" is therefore still
// reported as a result, and cardTypeForResultCode gives "04" for it.
bool rpMissing(const Value& value)
{
    return value.isNull() || (value.isString() && (value.string() == "null" || value.string() == "(null)"));
}

// Without a session user there is nowhere to keep the flag, and the call does nothing.
void rpSetRedpacketTime(bool on)
{
    if (auto user = UserCenter::defaultCenter().userInfoDTO())
        user->setIsRedpacketTime(on);
}

} // namespace

void RedPacketService::beginGetShowRedPacketIconRequest()
{
    // The lambda captures this copy and not `this`, so a reply can be handled after the service
    // object is gone.
    Delegate d = delegate;
    // The empty last argument means that a network failure leaves the user's flag as it was.
    rpSend("queryCouponsRule.do", "recharge_coupons_rule_query",
        Value::dictionary({ { "terminalId", "12" } }),
        [d](const Value& reply) { parseShowRedpacketIconItem(reply, d); }, {});
}

void RedPacketService::beginGetShowPLMRedPacketConnectViewRequest(
    const std::optional<std::string>& queryFlag, const std::optional<std::string>& payOrderId)
{
    Delegate d = delegate;
    rpSend("queryCouponsInfo.do", "recharge_coupons_query",
        Value::dictionary({ { "terminalId", "12" }, { "queryFlag", support::plain(queryFlag) },
            { "payOrderId", support::plain(payOrderId) } }),
        [d](const Value& reply) { parseShowRedpacketConnectViewItem(reply, d); }, {});
}

void RedPacketService::beginGetPLMRedPacketResultRequest(
    const std::optional<std::string>& queryFlag, const std::optional<std::string>& payOrderId)
{
    Delegate d = delegate;
    // Same operation and field names as the connect-view request; the difference lies in the
    // reader and in reporting a network failure.
    rpSend(
        "queryCouponsInfo.do", "recharge_coupons_query",
        Value::dictionary({ { "terminalId", "12" }, { "queryFlag", support::plain(queryFlag) },
            { "payOrderId", support::plain(payOrderId) } }),
        [d](const Value& reply) { parseRedpacketPLMRusultItem(reply, d); },
        [d] {
            if (auto target = d.lock())
                target->getRedPacketResultInfoResult(false, nullptr, std::nullopt);
        });
}

void RedPacketService::beginGetShowCYNRedPacketConnectViewRequest(const std::optional<std::string>& orderNo)
{
    Delegate d = delegate;
    rpSend("queryChangeCouponsConfig.do", "change_coupons_config_query",
        Value::dictionary({ { "orderNo", support::plain(orderNo) } }),
        [d](const Value& reply) { parseShowCYNRedpacketConnectViewItem(reply, d); }, {});
}

void RedPacketService::beginGetCYNRedPacketResultRequest(
    const std::optional<std::string>& activeCode, const std::optional<std::string>& orderNo)
{
    Delegate d = delegate;
    rpSend(
        "queryChangeCouponsResult.do", "change_coupons_result_query",
        Value::dictionary(
            { { "orderNo", support::plain(orderNo) }, { "activeCode", support::plain(activeCode) } }),
        [d](const Value& reply) { parseRedpacketCYNRusultItem(reply, d); },
        [d] {
            if (auto target = d.lock())
                target->getCYNRedPacketResultInfoResult(false, std::nullopt, std::nullopt, std::nullopt);
        });
}

void RedPacketService::parseShowRedpacketIconItem(const Value& reply, const Delegate& d)
{
    // The conditional yields a temporary, whose life the reference extends to the end of the
    // function.
    const Value& list = reply.isDictionary() ? reply["depositActivityRuleDtoList"] : Value();
    // A refused, misshapen or empty reply clears the flag and returns without calling the
    // delegate. The size is checked here so that list[0] below exists.
    if (!reply.isDictionary() || !support::isTrue(reply["success"]) || !list.isArray() || list.size() == 0) {
        rpSetRedpacketTime(false);
        return;
    }
    // Only the first rule counts, and a status other than "1" means off. The flag is set before
    // the delegate is called, so the delegate already finds the new value on the user. Both
    // booleans carry the same value: a false result here can simply mean that the icon is not to
    // be shown.
    const bool on = support::text(list[0], "status") == "1";
    rpSetRedpacketTime(on);
    if (auto target = d.lock())
        target->getShowRedPacketIconInfoResult(on, on, std::nullopt);
}

void RedPacketService::parseShowRedpacketConnectViewItem(const Value& reply, const Delegate& d)
{
    // Both fields must be true. A refused reply and a plain "do not show" reach the delegate
    // alike, as false and false.
    const bool show = reply.isDictionary() && support::isTrue(reply["success"])
        && support::isTrue(reply["showDepositActivity"]);
    if (auto target = d.lock())
        target->getShowRedPacketConnectViewInfoResult(show, show, std::nullopt);
}

void RedPacketService::parseRedpacketPLMRusultItem(const Value& reply, const Delegate& d)
{
    // Locking once at the top keeps the delegate alive until its callback has returned.
    auto target = d.lock();
    if (!target)
        return;
    if (!reply.isDictionary() || !support::isTrue(reply["success"])) {
        target->getRedPacketResultInfoResult(false, nullptr, std::nullopt);
        return;
    }
    auto record = std::make_shared<RedPacketDTO>();
    // A null marker leaves the code as nothing, which cardTypeForResultCode maps to "07".
    if (!rpMissing(reply["ticketCode"]) && reply.contains("ticketCode"))
        record->ticketCode = support::text(reply["ticketCode"]);
    if (reply.contains("ticketMoney"))
        record->ticketMoney = support::text(reply["ticketMoney"]);
    if (reply.contains("ticketType"))
        record->ticketType = support::text(reply["ticketType"]);
    target->getRedPacketResultInfoResult(true, record, std::nullopt);
}

void RedPacketService::parseShowCYNRedpacketConnectViewItem(const Value& reply, const Delegate& d)
{
    auto target = d.lock();
    if (!target)
        return;
    // This reply is judged by "flag" being the text "T", not by "success". The active code is
    // passed on only in that case.
    if (reply.isDictionary() && reply["flag"].isString() && reply["flag"].string() == "T")
        target->getShowCYNRedPacketConnectViewInfoResult(true, true, support::text(reply["activeCode"]));
    else
        target->getShowCYNRedPacketConnectViewInfoResult(false, false, std::nullopt);
}

void RedPacketService::parseRedpacketCYNRusultItem(const Value& reply, const Delegate& d)
{
    auto target = d.lock();
    if (!target)
        return;
    // The presence of a result code alone decides the outcome. The true result therefore says that
    // a code came, and what the code means is left to the receiver.
    if (!reply.isDictionary() || !reply.contains("resultCode") || rpMissing(reply["resultCode"])) {
        target->getCYNRedPacketResultInfoResult(false, std::nullopt, std::nullopt, std::nullopt);
        return;
    }
    target->getCYNRedPacketResultInfoResult(
        true, support::text(reply["resultCode"]), support::text(reply["ticketAmount"]), std::nullopt);
}

// Codes are compared as exact text, so "01" is not "1". No code at all and a code not listed here
// both give "07".
std::string RedPacketService::cardTypeForResultCode(const std::optional<std::string>& code, bool fundPage)
{
    if (!code)
        return "07";
    const std::string& c = *code;
    if (c == "1")
        return "01";
    if (c == "0" || c == "16")
        return "02";
    if (c == "-2")
        return fundPage ? "08" : "07";
    if (c == "8")
        return "05";
    if (c == "15")
        return "06";
    if (c == "3")
        return "09";
    if (c == "-1" || c == "2" || c == "4" || c == "5" || c == "6" || c == "7" || c == "9" || c.empty())
        return "04";
    return "07";
}

std::string RedPacketService::moneyText(const std::string& fen)
{
    // Text that does not start with a number reads as 0, so an empty amount comes out as "0元".
    const long long value = std::atoll(fen.c_str());
    char buffer[64];
    // Whole yuan are divided as integers and show no decimals. Other amounts keep two: for 5 the
    // remainder is 5, and the text is "0.05元".
    if (value % 100 == 0)
        std::snprintf(buffer, sizeof buffer, "%lld元", value / 100);
    else
        std::snprintf(buffer, sizeof buffer, "%.2f元", static_cast<double>(value) / 100.0);
    return buffer;
}
