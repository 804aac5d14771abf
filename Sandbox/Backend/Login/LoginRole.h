#pragma once

#include "Platform/Foundation/Value.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace sandbox {

class BackendEnvelope;
class LoginVerification;
class PayPasswordRole;
class SandboxServer;
class WalletKeyPair;

// The back end's and the passport's login operations over the shared store: the password login
// ("loginc/loginByUserAlias.do"), the remember-me login ("loginc/loginByRememberMe.do"), the verify-code
// check, the random-key login ("password/getRandomPwd.do") and the passport's "/ids/logout" (with
// `logout_type` "other" it ends the account's other sessions).
//
// Tables: "login_accounts" (login name, salted SHA-256 password hash, the user record's fields, balance
// in fen, wrong tries), "login_cards", "login_sessions" (the "JSESSIONID", the session key "randomPwd",
// issue time, ended) and "login_tokens" (remember-me tokens). A login sets the cookies "JSESSIONID",
// "KVREMEMBERME" (persistent) and the ticket "QAVTGC" and registers the session key with the envelope,
// live for the session lifetime on platform::Clock; a key ends at that time, at logout, or when a test
// ends it, after which the caller's `data` no longer opens ("errorCode" "5015"). The password arrives
// encrypted with the login key pair's public half; the random-key login's data with the wallet key.
// Thread-safe.
class LoginRole {
public:
    struct Account {
        std::string loginName;
        std::string password;
        std::string name;
        std::string accountNo;
        std::string custNo;
        std::string bindMobile;
        std::string idNo;
        std::string authFlag = "2";
        std::string isUserInfoFull = "1";
        std::string accountFreezeStatus = "0";
        std::string limitLoginStatus = "1";
        std::string emailStatus = "0";
        long long balanceFen = 0;
        std::string cardBank; // one bank card, when not empty
        std::string cardTail;
        std::string cardNo; // the card's full number (its tail is cardTail)
        // The payment server's side of the account (PaymentCashier): the member id, the six-digit and the
        // complex pay password, and the consumer-credit limit (0: none).
        std::string memberId;
        std::string simplePayPassword;
        std::string payPassword;
        long long creditLimitFen = 0;
    };

    static constexpr const char* kPasswordLoginPath = "/ridozaze/loginc/loginByUserAlias.do";
    static constexpr const char* kRememberMePath = "/ridozaze/loginc/loginByRememberMe.do";
    static constexpr const char* kNeedVerifyCodePath = "/ridozaze/loginc/needVerifyCode.do";
    static constexpr const char* kRandomKeyPath = "/ridozaze/password/getRandomPwd.do";
    static constexpr const char* kLogoutPath = "/ids/logout";
    static constexpr const char* kRememberMeCookie = "KVREMEMBERME";
    static constexpr const char* kTicketCookie = "QAVTGC";
    static constexpr const char* kSessionCookie = "JSESSIONID";
    static constexpr int kMaxWrongTries = 5;
    static constexpr double kDefaultSessionLifetime = 1800;

    // The 2048-bit login key pair (its 392-character public half is the client's login key setting):
    // kept in the folder "login-key" of `folder` and made there on first use, so a sandbox started again
    // on the same folder keeps it; in memory only for an empty folder.
    static std::shared_ptr<const WalletKeyPair> loginKeysIn(
        const std::string& folder, std::string* error = nullptr);

    // The login key pair is `loginKeys`; the random-key login opens with `walletKeys`. The role must
    // outlive the server's handlers (install() registers handlers that call it).
    LoginRole(SandboxServer& server, BackendEnvelope& envelope,
        std::shared_ptr<const WalletKeyPair> loginKeys, std::shared_ptr<const WalletKeyPair> walletKeys);

    ~LoginRole();

    // Defines the tables and registers the handlers (the back end's and the passport's roles), with
    // the back end's security operations (payPasswordRole()).
    void install();
    // The back end's pay-password, SMS-code and payment-settings operations, made with the role.
    PayPasswordRole& payPasswordRole();

    // Also stores the account's payment side (paymentAccount()) when the payment tables are defined.
    [[nodiscard]] bool seedAccount(const Account& account, std::string* error = nullptr);
    // The payment server's account of a wallet account: activated, real-name verified, its balance, pay
    // passwords, card (its quikAuthId "QA" + the tail) and credit.
    static PaymentCashier::Account paymentAccount(const Account& account);
    // The demo user of the app host: a phone login name, a password, a balance and one card.
    static Account demoAccount();

    double sessionLifetime() const;
    void setSessionLifetime(double seconds);
    // Ends every live session key (as an expiry would), keeping the remember-me tokens; the payment
    // server then flags those accounts' wallet sessions as ended (a login clears the flag).
    // False when an end was not kept (the keys are gone all the same).
    bool expireSessions();
    // Ends one account's remember-me tokens; false when that was not kept.
    bool endTokens(const std::string& loginName);
    long liveSessionCount(const std::string& loginName) const;
    long liveTokenCount(const std::string& loginName) const;
    long wrongTries(const std::string& loginName) const;

    // For the other roles over the same accounts (registration, password reset and change):
    // a new signed-in session of an account with the session key `key` (16 characters), answered with
    // the login reply and its cookies; nothing for an unknown account or a bad key.
    std::optional<SandboxReply> signInReply(
        const SandboxRequest& request, const std::string& loginName, const std::string& key, bool newToken);
    // The login reply's user record of an account.
    std::optional<platform::Value> userRecordOf(const std::string& loginName) const;
    // The account of the caller's live session.
    std::optional<std::string> sessionLoginName(const SandboxRequest& request) const;
    bool checkPassword(const std::string& loginName, const std::string& password) const;
    // A new password (newly salted); the wrong tries start again. False for an unknown account.
    bool setPassword(const std::string& loginName, const std::string& password);

    const std::shared_ptr<const WalletKeyPair>& loginKeys() const { return loginKeys_; }
    // The verification of password logins (need-verify, image codes, slide records), installed with
    // the role.
    LoginVerification& verification() { return *verification_; }

private:
    // The role's operations, one a path.
    SandboxReply passwordLogin(const SandboxRequest& request);
    SandboxReply rememberMeLogin(const SandboxRequest& request);
    SandboxReply newRandomKey(const SandboxRequest& request);
    SandboxReply logout(const SandboxRequest& request);
    SandboxReply startSignedInSession(const SandboxRequest& request, const std::string& alias,
        const std::string& key, bool newToken, platform::Value reply);
    struct Impl;
    SandboxServer& server_;
    BackendEnvelope& envelope_;
    std::shared_ptr<const WalletKeyPair> loginKeys_;
    std::shared_ptr<const WalletKeyPair> walletKeys_;
    mutable std::mutex mutex_;
    double lifetime_ = kDefaultSessionLifetime;
    std::unique_ptr<LoginVerification> verification_;
    std::unique_ptr<PayPasswordRole> payPassword_;
};

} // namespace sandbox
