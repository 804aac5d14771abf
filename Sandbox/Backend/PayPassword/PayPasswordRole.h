#pragma once

#include "Platform/Foundation/Value.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace sandbox {

class BackendEnvelope;
class SandboxServer;
class SandboxStore;
class WalletKeyPair;

// The back end's security operations over the shared store: the six-digit password
// ("paymentSimplepwd/..."), the pay-password recovery ("paymentPwd/..."), the SMS codes of the
// recovery and of the bound-phone change ("smsCode/..."), the quick-pay cards that prove identity,
// the bound-phone change and the payment settings ("user/faceAccount...", "paytype/...").
//
// It shares the payment cashier's accounts (payment_accounts: the salted hashes of the passwords'
// wire forms, the one wrong-entry count and lock, the small and face-to-face no-password settings),
// its bound cards (payment_cards) and its SMS codes (sms_codes), and reads the login accounts (ID
// number, bound mobile, login password). Its own tables add what those lack:
//   pay_security(alias PRIMARY KEY, security_type, assets_status, question_no, question, answer_salt,
//       answer_hash, wrong_answers, wrong_answer_day, lock_until): the recovery means, the day's wrong
//       answers and the end of a pay-password lock (the sandbox's next midnight);
//   pay_card_numbers(quik_auth_id PRIMARY KEY, card_no): the full numbers of the bound cards;
//   pay_sms_checks(sms_id PRIMARY KEY, wrong_tries, used): per code sent;
//   pay_random_keys(key_hash PRIMARY KEY, alias, scene, issued_at, used): the one-time keys an SMS
//       validation issues (kept hashed);
//   pay_types(alias PRIMARY KEY, is_available, pay_types): the user's own order of pay methods (the
//       balance and each bound card, "DEBIT_QUICKPAYMENT" or "CREDIT_QUICKPAYMENT"), applied to the
//       methods the account has when it is asked;
//   pay_bind_proofs(alias, mobile, validated_at, used): the caller's validated "FTIS-M-002" codes, each
//       good for one bind of that number.
//   pay_check_grants(alias PRIMARY KEY, granted_at): the member's latest right answer to a pay-password
//       check operation, which a card's removal spends (grantCheck, spendCheckGrant).
//
// The pay password changes knowing the old one after this account's fresh "FTIS-M-005" check
// ("paymentPwdOld", wrong old ones counted as every check counts them); a phone is bound only to an
// account without one and only after the caller's own validated binding code for that number; a
// bound-phone change of an account whose login name is its phone moves the login name too.
//
// Rules: more than 3 wrong entries of one code answer "1103"; the 11th code a mobile asks for in a
// day "01001"; a wrong answer "3103" with `remainCount`, the 5th of a day and later "3104"; wrong pay
// passwords lock at maxPayTries() (a setting) with "4002" until the next midnight (the phone's days). A
// reset needs a fresh (10 min) one-time key of this account's "FTIS-M-005" validation, used once, the
// account's ID number and the proof of its route (the question's answer or a bound card's number;
// the ID alone only for an account with neither); it clears the lock. Thread-safe.
class PayPasswordRole {
public:
    static constexpr const char* kTables = "pay.password";
    static constexpr const char* kRecoveryScene = "FTIS-M-005";
    static constexpr const char* kBoundPhoneScene = "FTIS-M-007";
    static constexpr const char* kBindScene = "FTIS-M-002";
    static constexpr int kMaxWrongCodeTries = 3;
    static constexpr int kDailyCodeLimit = 10;
    static constexpr int kDailyWrongAnswers = 5;
    static constexpr double kKeyLifetime = 600;
    static constexpr double kCodeLifetime = 600;
    // How long a right pay-password check lets the member remove a card.
    static constexpr double kCheckGrantLifetime = 300;
    static constexpr const char* kDefaultRule
        = "^(\\d)\\1{5}$|^(012345|123456|234567|345678|456789|987654|876543|765432|654321|543210)$";

    PayPasswordRole(
        SandboxServer& server, BackendEnvelope& envelope, std::shared_ptr<const WalletKeyPair> walletKeys);

    // Defines the tables and registers the handlers.
    void install();

    int maxPayTries() const;
    void setMaxPayTries(int tries);
    std::string simplePasswordRule() const;
    void setSimplePasswordRule(std::string rule);

    // Checks a pay password's wire form (kind 1: the six digits' lower-case hex MD5; 2: the complex one
    // as typed) as these operations do, with the same wrong-entry count and lock: nothing when right,
    // else {"errorCode", "errorMessage"} ("4002" locked). For the other roles that take a pay password.
    std::optional<platform::Value> checkPayPassword(
        const std::string& alias, int kind, const std::string& wireForm);

    // The SMS code operations of the pay-password scenes (GET send, GET check, POST check of the
    // cashier), as this role's own handlers of those paths answer them: for the registration role,
    // whose code services hand every scene not its own here.
    SandboxReply answerSmsCode(const SandboxRequest& request);

    // A right answer of a pay-password check operation, kept on the platform clock for the operation
    // that needs the password just checked (a card's removal); a newer one replaces it.
    [[nodiscard]] static bool grantCheck(SandboxStore& store, const std::string& alias);
    // Spends the member's grant when it is fresh (kCheckGrantLifetime); false when there is none (or it
    // could not be spent). Call inside the transaction of what it allows, so a failure keeps it.
    [[nodiscard]] static bool spendCheckGrant(SandboxStore& store, const std::string& alias);

    // The recovery means of an account (tests and the host); the answer is kept hashed.
    static bool setSecurity(SandboxStore& store, const std::string& alias, long securityType,
        const std::string& assetsStatus, const std::string& questionNo = {}, const std::string& question = {},
        const std::string& answer = {});
    static bool setCardNumber(SandboxStore& store, const std::string& quikAuthId, const std::string& cardNo);
    // The full number of a bound card: the stored one, else one made of a fixed head and the tail.
    static std::string cardNumber(
        SandboxStore& store, const std::string& quikAuthId, const std::string& tail);
    // The start of the sandbox's day of a moment, and the next midnight after it.
    static long long dayOf(double seconds);
    static double nextMidnight(double seconds);

private:
    struct Impl;
    SandboxServer& server_;
    BackendEnvelope& envelope_;
    std::shared_ptr<const WalletKeyPair> walletKeys_;
    mutable std::mutex mutex_;
    int maxPayTries_;
    std::string rule_ = kDefaultRule;
};

} // namespace sandbox
