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

// The order of a transfer to a wallet account, built from the shared account form and the session's
// user. A "success" without the order text is answered as a failure, so no cashier opens on nothing.
class KVTransferCreateOrderService {
public:
    static constexpr const char* kAccountOrderPath = "transferService/createMemtransOrder.do";
    static constexpr const char* kServerBusy = "抱歉，服务器忙，请稍后重试。";

    std::weak_ptr<KVTransferCreateOrderDelegate> delegate;

    void transferCreateAccountOrderRequest();
    // The "k=v" text of the account order (before encryption); nothing when a code of the form would
    // add or change a pair, or the amount is not digits with a point.
    static std::optional<std::string> accountOrderData();
};
