#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

namespace sandbox {

class BackendEnvelope;
class LoginRole;
class SandboxServer;

// The back end's operations of registration and the login password, over the login role's accounts:
// SMS codes ("smsCode/sendSmsCode.do", "smsCode/validateSmsCode.do" as GET and POST), the quick
// registration with its one-time login key and the automatic login that spends it, the reset steps
// ("findLoginPasswordService/...", "userWithoutLogin/validateUserIndetity.do", "resetUserPassword.do"
// with the one-time random key of a passed code check), the change of a signed-in user's password,
// the user-information query, the reverse registration and the
// system avatars (their PNGs on the static host) and the two agreements registration links to (HTML
// documents on the static host).
//
// Codes live in the cashier's "sms_codes" table (the latest of a number and scene is the live one; a
// good check or a registration spends it); "register_sms_tries" counts wrong checks and each day's
// sends; "register_keys" holds the one-time login and random keys; "register_profiles" the avatar,
// the shopping-site binding of an account. The RSA `data` arrives
// encrypted with the wallet key; signed-in requests open with the caller's envelope key.
// Thread-safe (the store is).
class RegisterRole {
public:
    static constexpr const char* kSendSmsPath = "/ridozaze/smsCode/sendSmsCode.do";
    static constexpr const char* kValidateSmsPath = "/ridozaze/smsCode/validateSmsCode.do";
    static constexpr const char* kQuickRegisterPath = "/ridozaze/register/quickRegister.do";
    static constexpr const char* kAutoLoginPath = "/ridozaze/loginc/autoLogin.do";
    static constexpr const char* kCheckAliasPath = "/ridozaze/findLoginPasswordService/checkUserAlias.do";
    static constexpr const char* kBindMobilePath
        = "/ridozaze/findLoginPasswordService/queryBindMobileByUserAlias.do";
    static constexpr const char* kIsActivePath = "/ridozaze/findLoginPasswordService/isQavAccountActive.do";
    static constexpr const char* kValidateIdentityPath = "/ridozaze/userWithoutLogin/validateUserIndetity.do";
    static constexpr const char* kResetPasswordPath = "/ridozaze/userWithoutLogin/resetUserPassword.do";
    static constexpr const char* kModifyPasswordPath = "/ridozaze/userWithoutLogin/modifyLoginPassword.do";
    static constexpr const char* kUserInfoPath = "/ridozaze/user/qryUserInfo.do";
    static constexpr const char* kCompleteInfoPath = "/ridozaze/user/completeUserInfoByFull.do";
    static constexpr const char* kReverseRegisterPath = "/ridozaze/register/reverseRegister.do";
    static constexpr const char* kSystemHeadsPath = "/ridozaze/headimg/querySystemHeadImg.do";
    static constexpr const char* kMyHeadPath = "/ridozaze/headimg/queryMyHeadImg.do";
    static constexpr const char* kSetHeadPath = "/ridozaze/headimg/setSystemHeadImg.do";
    static constexpr const char* kWalletAgreementPath = "/qavClientApp/accountDoc/QavAccountProtocol.html";
    static constexpr const char* kShopAgreementPath = "/qavClientApp/accountDoc/TessaroMember.html";
    static constexpr const char* kWalletAgreementTitle = "普路摩钱包服务协议";
    static constexpr const char* kShopAgreementTitle = "特萨罗巴扎罗会员服务协议";
    static constexpr const char* kRegisterScene = "FTIS-M-001";
    static constexpr const char* kResetScene = "FTIS-M-004";
    static constexpr int kDailySends = 10;
    static constexpr int kWrongChecks = 3;
    static constexpr int kHeadCount = 7;

    RegisterRole(SandboxServer& server, BackendEnvelope& envelope, LoginRole& login);

    // Defines the tables and registers the handlers.
    void install();

    // The live code of a number and scene, as a test reads it off the phone.
    std::optional<std::string> latestCode(const std::string& mobile, const std::string& scene) const;
    // The avatar id an account chose, "" when none.
    std::string headIdOf(const std::string& loginName) const;
    // The shopping-site alias bound to an account, "" when none.
    std::string boundAliasOf(const std::string& loginName) const;
    long liveKeyCount(const std::string& kind) const;

private:
    SandboxServer& server_;
    BackendEnvelope& envelope_;
    LoginRole& login_;
};

} // namespace sandbox
