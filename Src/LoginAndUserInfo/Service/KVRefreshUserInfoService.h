#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <string>

class UserInfoDTO;

// Re-reads the signed-in user's record without a new login ("user/qryUserInfo.do", the account number
// inside the session's PBE `data`) and brings the session's record up to date. Main thread; blocks on
// the main queue.
class KVRefreshUserInfoService {
public:
    using Success = std::function<void(const std::shared_ptr<UserInfoDTO>& record)>;
    using Failure = std::function<void(const std::string& message)>;

    static std::shared_ptr<KVRefreshUserInfoService> create();

    // Both blocks must be given: success(parseLoginItem(reply)) for "is_success" "T", else
    // failure(the reply's "errorMsg" or the client's message).
    void beginRefreshUserInfoSuccess(Success success, Failure failure);

    // A new record decoded from the reply; the fields the reply carries are copied into the session's
    // record, in the order userName, the two identity flags, plumoraBalance, qavStatuss, userImageURL,
    // isBindMobile, isActive, accountFreezeStatus. A field whose key the reply lacks keeps the session's
    // value (a partial reply must not wipe a freeze state or a name).
    static std::shared_ptr<UserInfoDTO> parseLoginItem(const platform::Value& reply);

    static std::string userInfoURL();

private:
    KVRefreshUserInfoService() = default;
};
