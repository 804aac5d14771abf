#pragma once

#include "Platform/Foundation/Value.h"

#include <string>

namespace sandbox {

class SandboxStore;

// The payment server's pay-password recovery for the account of an order (named in the request, else
// the one the session's cashier opened): which proof it wants (a bound card's full number first when the
// account has quick-pay cards, else at once the ID number and an SMS code to the account's mobile), the
// code, the card check, the ID-and-code check and the new password. Only a recovery whose identity was
// proved may set a password, and only once; the new one is what the next payment checks.
//
// Table (role "payment.cashier"):
//   payment_pwd_resets(alias PRIMARY KEY, card_no, card_ok, verified): the recovery in progress
//   payment_identities(alias PRIMARY KEY, cert_no): the ID number of an account that has no wallet
//       login record (whose "id_no" serves otherwise)
// Tables (role "payment.profile"): payment_profiles(alias PRIMARY KEY, province, city, district,
//   address, occupation, phone_no), the completed profile of an activated account;
//   payment_activation_refusals(alias PRIMARY KEY, code, message), seeded refusals;
//   payment_login_checks(alias PRIMARY KEY, salt, hash, wrong_tries): the wallet login password as the
//       binding checks it (salted hash of its MD5 hex);
//   payment_qav_bindings(alias PRIMARY KEY, pay_order_id, bound_at): accounts bound for login-free
//       payment, and the paid order they were bound after;
//   payment_binding_settings(alias PRIMARY KEY, sms_switch, refusal_code, refusal_message): whether the
//       binding asks for an SMS code, and a seeded refusal.
class PaymentPasswordReset {
public:
    static constexpr const char* kRulePath = "sdkResetPwd/getValidateRule.do";
    static constexpr const char* kSendSmsPath = "sdkResetPwd/sendValidateSMS.do";
    static constexpr const char* kCardPath = "sdkResetPwd/validateQuickCard.do";
    static constexpr const char* kIdentityPath = "sdkResetPwd/validateCertNoAndSMS.do";
    static constexpr const char* kResetPath = "sdkResetPwd/resetPwd.do";
    // The six-digit simple password chosen after a payment: its MD5 for the paying account, named by
    // the payment's uuid; the offer is not made again.
    static constexpr const char* kRegistSimplePath = "simpwd/registSimplePwd.do";
    // The profile that activates a paid order's account (pay password, area, address, occupation).
    static constexpr const char* kCompleteUserInfoPath = "user/sdkCompleteUserInfo.do";
    // Login-free payment: a code to the paying account's mobile, and the binding of that account to
    // the shopping account by its login password's MD5 (and the code, when the binding asks for one).
    static constexpr const char* kSendBindSmsPath = "user/sendBindValidateSMS.do";
    static constexpr const char* kBindQavUserPath = "user/sdkBindQavUser.do";
    static constexpr const char* kBindSmsScene = "bindQavUser";
    static constexpr const char* kAlreadyBoundCode = "0314";
    // Too many wrong login passwords: the binding is refused for good.
    static constexpr const char* kBindLockedCode = "QAVMBR_ERR0050";
    static constexpr const char* kWrongLoginPasswordCode = "BND001";
    static constexpr const char* kWrongBindCodeCode = "BND002";
    static constexpr const char* kNotBindableCode = "BND003";
    static constexpr int kMaxWrongLoginTries = 5;
    static constexpr const char* kSmsScene = "resetPayPwd";
    static constexpr const char* kNoMobileCode = "RST000";
    static constexpr const char* kWrongCardCode = "RST001";
    static constexpr const char* kWrongIdentityCode = "RST002";
    static constexpr const char* kNotProvedCode = "RST003";
    static constexpr const char* kBadPasswordCode = "RST004";
    static constexpr const char* kUnknownPaymentCode = "RST005";
    static constexpr const char* kActivatedCode = "RST006";
    static constexpr const char* kIncompleteProfileCode = "RST007";

    static void defineTables(SandboxStore& store);
    [[nodiscard]] static bool setCertNo(
        SandboxStore& store, const std::string& alias, const std::string& certNo);
    // The refusal ("0041" to "0045" and the server's message) the account's next activation gets.
    [[nodiscard]] static bool seedActivationRefusal(
        SandboxStore& store, const std::string& alias, const std::string& code, const std::string& message);
    // The wallet login password the binding checks (kept in step with the wallet's own login).
    static bool setLoginPassword(SandboxStore& store, const std::string& alias, const std::string& password);
    // Whether the account's binding asks for an SMS code.
    [[nodiscard]] static bool setBindSmsSwitch(SandboxStore& store, const std::string& alias, bool on);
    // The refusal (code and the server's message) the account's next binding gets.
    [[nodiscard]] static bool seedBindingRefusal(
        SandboxStore& store, const std::string& alias, const std::string& code, const std::string& message);
    static bool bindSmsSwitch(SandboxStore& store, const std::string& alias);
    static bool isBound(SandboxStore& store, const std::string& alias);
    static bool answers(const std::string& path);
    // The 2.0 reply record to the opened request of the order `payOrderId` (already checked to be the
    // caller's own).
    static platform::Value answer(SandboxStore& store, const std::string& path, const std::string& plain,
        const std::string& payOrderId);
};

} // namespace sandbox
