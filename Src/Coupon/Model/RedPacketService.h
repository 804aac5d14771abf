#pragma once

#include "Src/Coupon/Model/RedPacketDTO.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Value;
}

// What the recharge and fund-purchase success pages hear from RedPacketService. Every method is
// optional; the message argument is always empty: no server text is passed on.
class RedPacketServiceDelegate {
public:
    virtual ~RedPacketServiceDelegate() = default;
    virtual void getShowRedPacketIconInfoResult(
        bool result, bool showRedpacket, const std::optional<std::string>& errorMsg)
    {
        (void)result, (void)showRedpacket, (void)errorMsg;
    }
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

// The client of the back end's reward operations after a recharge (keyed by the payment order id) or
// a fund purchase (keyed by the fund order number) under "rechargeCoupons/": GET requests of `service`
// and the sealed `data`, whose outcomes reach the weak delegate. A late reply still reaches a delegate
// that is alive. Null-like values go out as the empty text.
class RedPacketService {
public:
    std::weak_ptr<RedPacketServiceDelegate> delegate;
    void setDelegate(std::weak_ptr<RedPacketServiceDelegate> d) { delegate = std::move(d); }

    void beginGetShowRedPacketIconRequest();
    void beginGetShowPLMRedPacketConnectViewRequest(
        const std::optional<std::string>& queryFlag, const std::optional<std::string>& payOrderId);
    void beginGetPLMRedPacketResultRequest(
        const std::optional<std::string>& queryFlag, const std::optional<std::string>& payOrderId);
    void beginGetShowCYNRedPacketConnectViewRequest(const std::optional<std::string>& orderNo);
    void beginGetCYNRedPacketResultRequest(
        const std::optional<std::string>& activeCode, const std::optional<std::string>& orderNo);

    // The readers, each reporting through the delegate.
    static void parseShowRedpacketIconItem(
        const platform::Value& reply, const std::weak_ptr<RedPacketServiceDelegate>& d);
    static void parseShowRedpacketConnectViewItem(
        const platform::Value& reply, const std::weak_ptr<RedPacketServiceDelegate>& d);
    static void parseRedpacketPLMRusultItem(
        const platform::Value& reply, const std::weak_ptr<RedPacketServiceDelegate>& d);
    static void parseShowCYNRedpacketConnectViewItem(
        const platform::Value& reply, const std::weak_ptr<RedPacketServiceDelegate>& d);
    static void parseRedpacketCYNRusultItem(
        const platform::Value& reply, const std::weak_ptr<RedPacketServiceDelegate>& d);

    // The card type (25.109) of a draw's result code; "-2" is the quick-pay-only card on the fund page.
    static std::string cardTypeForResultCode(const std::optional<std::string>& code, bool fundPage);
    // Fen as yuan: "%d元" for whole yuan, else "%.2f元" (1000 → "10元", 1050 → "10.50元").
    static std::string moneyText(const std::string& fen);
};
