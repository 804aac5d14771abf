#pragma once

#include <memory>
#include <optional>
#include <string>

// A drawn recharge red packet: the result code, the money in fen (text), the kind.
class RedPacketDTO {
public:
    std::optional<std::string> ticketCode, ticketMoney, ticketType;
};

class RedPacketServiceDelegate {
public:
    virtual ~RedPacketServiceDelegate() = default;
    virtual void getShowRedPacketConnectViewInfoResult(
        bool result, bool showRedPacketConnectView, const std::optional<std::string>& errorMsg)
    {
        (void)result, (void)showRedPacketConnectView, (void)errorMsg;
    }
    virtual void getRedPacketResultInfoResult(bool result, const std::shared_ptr<RedPacketDTO>& redPacketDto,
        const std::optional<std::string>& errorMsg)
    {
        (void)result, (void)redPacketDto, (void)errorMsg;
    }
    virtual void getShowCYNRedPacketConnectViewInfoResult(
        bool result, bool showCYNRedPacketConnectView, const std::optional<std::string>& activeCode)
    {
        (void)result, (void)showCYNRedPacketConnectView, (void)activeCode;
    }
    virtual void getCYNRedPacketResultInfoResult(bool result, const std::optional<std::string>& ticketCode,
        const std::optional<std::string>& ticketAmount, const std::optional<std::string>& errorMsg)
    {
        (void)result, (void)ticketCode, (void)ticketAmount, (void)errorMsg;
    }
};

// The recharge red-packet activity: whether it applies to a paid recharge (query flag "1") and the
// draw (query flag "2"), both "recharge_coupons_query" with "terminalId" "12".
class RedPacketService {
public:
    static constexpr const char* kPath = "rechargeCoupons/queryCouponsInfo.do";
    std::weak_ptr<RedPacketServiceDelegate> delegate;

    void beginGetShowPLMRedPacketConnectViewRequest(
        const std::string& queryFlag, const std::string& payOrderId);
    void beginGetPLMRedPacketResultRequest(const std::string& queryFlag, const std::string& payOrderId);
    // The fund-purchase activity of an order ("rechargeCoupons/queryChangeCouponsConfig.do",
    // "change_coupons_config_query"): (YES, YES, the activity code) when its "flag" is "T"; a failed
    // request reports nothing.
    void beginGetShowCYNRedPacketConnectViewRequest(const std::string& orderNo);
    // The fund-purchase draw ("queryChangeCouponsResult.do", "change_coupons_result_query"): (YES, the
    // "resultCode", the "ticketAmount" in fen) when a result code came, else (NO, ...), also for a failed
    // request.
    void beginGetCYNRedPacketResultRequest(const std::string& activeCode, const std::string& orderNo);
    // The "k=v" text of both requests.
    static std::string queryData(const std::string& queryFlag, const std::string& payOrderId);
};
