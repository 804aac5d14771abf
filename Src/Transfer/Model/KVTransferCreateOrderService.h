#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

class KVTransferCreateOrderDelegate {
public:
    virtual ~KVTransferCreateOrderDelegate() = default;
    // YES: {"orderInfo": the order text for the cashier}.
    virtual void transferCreateOrderWithResult(bool result, const platform::Value& orderInfoDic,
        const std::optional<std::string>& errorCode, const std::optional<std::string>& overLimitCode)
        = 0;
};

// The orders of a transfer to a bank card and to a wallet account, built from the shared forms and the
// session's user. A "success" without the order text is answered as a failure, so no cashier opens on
// nothing.
class KVTransferCreateOrderService {
public:
    static constexpr const char* kAccountOrderPath = "transferService/createMemtransOrder.do";
    static constexpr const char* kCardOrderPath = "transferService/transfer.do";
    static constexpr const char* kServerBusy = "抱歉，服务器忙，请稍后重试。";

    std::weak_ptr<KVTransferCreateOrderDelegate> delegate;

    void transferCreateAccountOrderRequest();
    // YES: {"outOrderNo", "orderInfo"}.
    void transferCreateOrderRequest();
    // The "k=v" text of the card order; nothing when the card or phone is not digits, the amount not
    // two-decimal yuan, or a code would change the pairs. The message is percent-encoded.
    static std::optional<std::string> cardOrderData();
    // The "k=v" text of the account order (before encryption); nothing when a code of the form would
    // add or change a pair, or the amount is not digits with a point.
    static std::optional<std::string> accountOrderData();
};

class KVTransferQueryTradeOrderServiceDelegate {
public:
    virtual ~KVTransferQueryTradeOrderServiceDelegate() = default;
    // payTypeCode: 0 the balance alone, 1 balance and card, 2 the card alone; 0 on failure.
    virtual void transferQueryTradeOrderCompletionWithRequest(
        bool result, int payTypeCode, const std::optional<std::string>& errorCode)
        = 0;
};

// How a transfer order was paid ("query_trade_order" on "transferService/transfer.do").
class KVTransferQueryTradeOrderService {
public:
    std::weak_ptr<KVTransferQueryTradeOrderServiceDelegate> delegate;
    void transferQueryTradeOrderRequest(const std::string& outOrderNo);
    // The pay type of the balance part and the card part.
    static int payTypeCode(double balanceAmount, double channelAmount);
};
