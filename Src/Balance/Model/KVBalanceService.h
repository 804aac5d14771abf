#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class UserAuthAndLevelDTO;

// The wallet balance's figures from the back end: the income and expense list, the unavailable
// (controlled) amount, the payment-limit level and the frozen records. Class operations only; each
// sends one request and calls exactly one of its blocks on the main queue, except when the client turns
// the reply into the session time-out (then neither). Nothing is shown or retried here.
class KVBalanceService {
public:
    static constexpr const char* kDetailPath = "balance/queryPayDetailListByJH.do";
    static constexpr const char* kUnavailablePath = "account/queryAccountBalance.do";
    static constexpr const char* kAuthLevelPath = "account/queryUserAuthAndLevel.do";
    static constexpr const char* kFreezePath = "account/queryAccountFreezeBalance.do";
    static constexpr const char* kStoreId = "10052";
    static constexpr int kDetailPageSize = 20;

    using DetailSuccess = std::function<void(const platform::Value& reply)>;
    using DetailFailure = std::function<void(const std::string& code, const std::string& message)>;
    // Page `page` (from 1) of 20 movements of the type "0" all, "1" income, "-1" expense; the type must
    // not hold "&" or "=" (it goes into a "k=v" list).
    static void beginGetPayDetail(
        long page, const std::string& trantype, DetailSuccess success, DetailFailure failure);

    using FreezeFundSuccess = std::function<void(
        bool ok, const std::optional<std::string>& message, const std::optional<std::string>& fen)>;
    using CodeFailure = std::function<void(long code, const std::string& message)>;
    // (YES, -, "ctrlAmt" in fen) or (NO, the reply's message, -) through success; transport failures
    // through failure.
    static void requestFreezeFundSuccess(FreezeFundSuccess success, CodeFailure failure);

    using AuthLevelSuccess = std::function<void(bool ok, const std::optional<std::string>& message,
        const std::shared_ptr<UserAuthAndLevelDTO>& record)>;
    static void requestUserAuthAndLevelSuccess(AuthLevelSuccess success, CodeFailure failure);

    using FrozenSuccess = std::function<void(const platform::Value& data)>;
    using FrozenFailure = std::function<void(bool ok, const std::optional<std::string>& message)>;
    // The reply's "responseData" ({"pageList", "pages"}); a failure loses the client's code.
    static void requestFrozenRecordSucess(FrozenSuccess success, FrozenFailure failure);

    KVBalanceService() = delete;
};
