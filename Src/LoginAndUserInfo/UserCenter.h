#pragma once

#include "KVCommonLibs/KVCommon/Protocols/KVUserInfoProtocol.h"
#include "Platform/Foundation/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class UserInfoDTO;

// The one in-memory record of the signed-in session: the user record, the session random key, flow
// markers pages leave for each other and the wallet account's status. Nothing is persisted. It is the
// object the container hands out for KVUserInfoProtocol (bound when the program loads). Main thread,
// except defaultCenter(), which may be called from any thread.
class UserCenter : public KVUserInfoProtocol {
public:
    static UserCenter& defaultCenter();
    // The same object as a shared pointer, for the container.
    static std::shared_ptr<UserCenter> sharedCenter();

    bool isLogined() const { return isLogined_; }
    // An empty record before the first login, the signed-in record, none after a logout.
    const std::shared_ptr<UserInfoDTO>& userInfoDTO() const { return userInfoDTO_; }
    // The only way to sign in (a record) or out (none); the very same record again changes nothing.
    void setUserInfoDTO(std::shared_ptr<UserInfoDTO> record);

    const std::string& randomString() const { return randomString_; }
    void setRandomString(const std::string& randomString) override { randomString_ = randomString; }

    // The response code of the last refused password login, "" when none refused since the last
    // sign-in; a login-password reset hands it to the back end.
    const std::string& loginErrorCode() const { return loginErrorCode_; }
    void setLoginErrorCode(std::string code) { loginErrorCode_ = std::move(code); }

    // 0 signed out; 1-7 by the login kind (phone or e-mail) and the e-mail, phone and wallet flags.
    std::int32_t plumoroStatus();
    void setPlumoroStatus(std::int32_t status);
    void changePlumoroStatus();

    std::int32_t wherefrom() const { return wherefrom_; }
    void setWherefrom(std::int32_t value) { wherefrom_ = value; }
    std::int64_t orderMode() const { return orderMode_; }
    void setOrderMode(std::int64_t value) { orderMode_ = value; }
    const std::optional<std::string>& uuid() const { return uuid_; }
    void setUuid(std::optional<std::string> value) { uuid_ = std::move(value); }
    // The discount record of the session (none drops it).
    const std::optional<platform::Value>& userDiscountInfoDTO() const { return userDiscountInfoDTO_; }
    void setUserDiscountInfoDTO(std::optional<platform::Value> value)
    {
        userDiscountInfoDTO_ = std::move(value);
    }
    // The account-opening record, dropped at sign-out.
    const std::optional<platform::Value>& openAccountInfo() const { return openAccountInfo_; }
    void setOpenAccountInfo(std::optional<platform::Value> value) { openAccountInfo_ = std::move(value); }

    // KVUserInfoProtocol: never absent, null-like values as the empty text.
    bool getIsLogined() override { return isLogined_; }
    std::string getLoginId() override;
    std::string getUserName() override;
    std::string getQavAccoutNO() override;
    std::string getRandomString() override;

    // A fresh session as at process start (tests).
    void reset();

private:
    UserCenter();
    static bool isFlagText(const std::string& text);

    bool isLogined_ = false;
    std::shared_ptr<UserInfoDTO> userInfoDTO_;
    std::int32_t plumoroStatus_ = 0;
    std::int32_t wherefrom_ = 0;
    std::string randomString_;
    std::string loginErrorCode_;
    std::int64_t orderMode_ = -1;
    std::optional<std::string> uuid_;
    std::optional<platform::Value> userDiscountInfoDTO_;
    std::optional<platform::Value> openAccountInfo_;
};
