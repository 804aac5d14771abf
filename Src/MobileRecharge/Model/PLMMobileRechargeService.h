#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <string>

class PLMMobilQueryNumPriceInfoDTO;

// The top-up operations of the wallet back end. Each is one GET with exactly `service` and `data`;
// `data` is the "key=value" text (partner "QAV_IPHONE" and the session's wallet account among the
// pairs) encrypted with the session's PBE key, except the history removal's plain JSON. Results run on
// the main queue.
class PLMMobileRechargeService {
public:
    static constexpr const char* kPartner = "QAV_IPHONE";
    static constexpr const char* kBusyMessage = "抱歉，服务器忙，请稍后重试。";
    static constexpr const char* kRechargeProductCode = "041004";

    // Success gets the reply's "response", failure its "error" (or the transport's message).
    using Result = std::function<void(bool success, const platform::Value& payload)>;

    // businessType "0" credit, "3" data; the number with its blanks removed.
    static void mobilQueryNumPriceInfo(
        const std::string& mobileNum, const std::string& businessType, Result result);
    // businessType "0" credit, "1" national pack, "2" provincial pack; `amount` is the record's face value.
    static void mobileRechargeCreateOrder(
        const PLMMobilQueryNumPriceInfoDTO& info, const std::string& businessType, Result result);
    static void mobileHistoryListWithResult(Result result);
    // Success gets the order string ("order_info") as text; an order number reported to monitoring.
    static void mobileRechareRepay(const std::string& orderNo, Result result);
    static void begindeletePhoneHistoryAccountRequest(const std::string& historyId,
        std::function<void(bool)> sucess, std::function<void(bool, const std::string&)> failure);

    // The back end's address of an operation path (under "/ridozaze/").
    static std::string operationURL(const std::string& path);
};
