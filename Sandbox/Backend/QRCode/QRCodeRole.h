#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

namespace sandbox {

class BackendEnvelope;
class LoginRole;
class SandboxServer;
class SandboxStore;

// The back end's payment code and the merchant orders taken against it, per signed-in account.
//
// Payment code ("payqrcode/"): the switch state ("queryPaymentSetting.do", "userSettingPayment.do",
// switching on needs the pay password's wire form, checked and counted by the security operations);
// online codes ("createOnlinePayQrcode.do": "paySerailNo", 18 digits, live for codeLifetime() seconds
// of the sandbox clock, taken once); the device's offline authorisation ("isAuthed", "payAuthID", a
// number below 2^30) granted with an online code once the account allows offline codes, read by
// "queryAuthInfo.do", withdrawn by withdrawAuthorisation() or a pause ("payAuthed" then "0").
// Offline codes are decoded with the scrambling tables of the setting "offline.tables" (JSON, the
// client's shape) and accepted within kOfflineWindow seconds before the sandbox's local time.
//
// A merchant takes a code for an amount (takeCode(), or the test operation kTakeCodePath): a payment
// order of the cashier (kind "merchant", merchant application "952780") and a row here; the code's
// owner sees it as "W" in "paymentOrder/queryNoPayOrder.do" until the cashier has paid it, then once
// as "S" (with the order's discount and coupon type when set). "paySuccess/queryPaySuccess.do" answers
// the result link of the setting "result.link" ("state" "1"), else "state" "0".
//
// Tables (role "qr.code"):
//   qr_code_state(alias PRIMARY KEY, state, offline_allowed, auth_id, equipment_no)
//   qr_codes(code PRIMARY KEY, alias, kind ('online' | 'offline'), created_at, expires_at, used)
//   qr_code_orders(merchant_order_id PRIMARY KEY, pay_order_id, alias, code, amount_fen, discount_amount,
//       coupon_type, reported, created_at)
//   qr_settings(key PRIMARY KEY, value)
//   qr_receiving_links(link PRIMARY KEY, alias, created_at)
//   qr_order_codes(code_text PRIMARY KEY, service, pay_order_id, expires_at)
//   qr_merchants(merchant_no PRIMARY KEY, code_text UNIQUE, shop_name, goods_name, goods_code, note,
//       receivables_code, balance_fen)
//   qr_merchant_orders(merchant_order_id PRIMARY KEY, pay_order_id, merchant_no, alias, amount_fen, remark,
//       created_at)
class QRCodeRole {
public:
    static constexpr const char* kTables = "qr.code";
    static constexpr const char* kQuerySettingPath = "/ridozaze/payqrcode/queryPaymentSetting.do";
    static constexpr const char* kSettingPath = "/ridozaze/payqrcode/userSettingPayment.do";
    static constexpr const char* kOnlineCodePath = "/ridozaze/payqrcode/createOnlinePayQrcode.do";
    static constexpr const char* kAuthInfoPath = "/ridozaze/payqrcode/queryAuthInfo.do";
    static constexpr const char* kNoPayOrderPath = "/ridozaze/paymentOrder/queryNoPayOrder.do";
    static constexpr const char* kPaySuccessPath = "/ridozaze/paySuccess/queryPaySuccess.do";
    // Test operation: POST "code" and "amount" (fen); answers {"responseCode", "responseMsg",
    // "merchantOrderId", "payOrderId"}.
    // Scanned codes ("qrCode/"): the link of the caller's own receiving code, and what a scanned text
    // is: a receiving link gives "createTransferQRCode" with its owner's account, name, real-name flag
    // and freeze state from the accounts; other "http" links "otherQRCodeUrl", anything else
    // "otherQRCodeText". A link is safe ("status" "true") when its host is on the allow-list setting
    // "link.allowList" (hosts separated by ","), else "0".
    static constexpr const char* kCreateContentPath = "/ridozaze/qrCode/createQRCodeContent.do";
    static constexpr const char* kContentPath = "/ridozaze/qrCode/getQRCodeContent.do";
    static constexpr const char* kWhiteLinkPath = "/ridozaze/qrCode/validWhiteLink.do";
    // A scanned order ("qrpay" / "qrpospay" code, "codeUrl") submitted for payment: its pay order id,
    // "E017" once paid, "E015" expired.
    static constexpr const char* kSubmitPath = "/ridozaze/qrCode/submitQRPayOrder.do";
    static constexpr const char* kAllowListSetting = "link.allowList";
    // Merchant codes: a scanned merchant code gives "mcCode" with the merchant's fields; its order
    // ("receivablesCode/createReceivablesCodeOrder.do", service "mcCode", the payer's account and name,
    // the merchant and the amount in fen) is a cashier order of kind kReceivablesKind, whose payment
    // debits the payer and credits the merchant.
    static constexpr const char* kMerchantOrderPath
        = "/ridozaze/receivablesCode/createReceivablesCodeOrder.do";
    static constexpr const char* kReceivablesKind = "receivables";
    static constexpr const char* kTakeCodePath = "/ridozaze/test/merchantTakesPayCode.do";
    static constexpr const char* kMerchantAppId = "952780";
    static constexpr const char* kOfflineTablesSetting = "offline.tables";
    static constexpr const char* kResultLinkSetting = "result.link";
    static constexpr const char* kLifetimeSetting = "code.lifetime";
    static constexpr double kDefaultLifetime = 90;
    static constexpr double kOfflineWindow = 180;

    static void install(SandboxServer& server, BackendEnvelope& envelope, LoginRole& login);
    static void defineTables(SandboxStore& store);

    static bool setSetting(
        SandboxStore& store, const std::string& key, const std::optional<std::string>& value);
    static std::optional<std::string> setting(SandboxStore& store, const std::string& key);
    static double codeLifetime(SandboxStore& store);
    // The code's switch state of an account ("1" on, "0" or empty off).
    static std::string state(SandboxStore& store, const std::string& alias);
    static bool setState(SandboxStore& store, const std::string& alias, const std::string& state);
    // Whether the next online code grants the device an offline authorisation.
    static bool setOfflineAllowed(SandboxStore& store, const std::string& alias, bool allowed);
    // The account's authorisation number, empty when none is granted.
    static std::string authorisation(SandboxStore& store, const std::string& alias);
    static bool withdrawAuthorisation(SandboxStore& store, const std::string& alias);
    static bool setOrderCoupon(SandboxStore& store, const std::string& merchantOrderId,
        const std::string& discountAmount, const std::string& couponType);

    struct Merchant {
        std::string codeText; // what the merchant's code carries
        std::string merchantNo;
        std::string shopName;
        std::string goodsName;
        std::string goodsCode;
        std::string note;
        std::string receivablesCode;
    };
    static bool addMerchant(SandboxStore& store, const Merchant& merchant);
    // A code naming a cashier order: `service` "walletPayQRcodeService" (by its merchant order id),
    // "qrPayById" (by its pay order id) or a scanned order "qrpay" / "qrpospay" (its pay order id and
    // the merchant's order number as "outOrderNo"). Scanned, it answers its order, "E017" once the order is
    // paid and "E015" after `expiresAt` (the sandbox clock; 0 never).
    static bool addOrderCode(SandboxStore& store, const std::string& codeText, const std::string& service,
        const std::string& payOrderId, double expiresAt = 0);
    static long long merchantBalanceFen(SandboxStore& store, const std::string& merchantNo);
    // The merchant orders ({merchant_order_id, pay_order_id, merchant_no, alias, amount_fen, remark}).
    static std::vector<platform::Value> merchantOrders(SandboxStore& store, const std::string& merchantNo);

    // The receiving link of an account (made on first use) under the back end's address `base`; empty
    // when a new one could not be kept.
    static std::string receivingLink(SandboxStore& store, const std::string& alias, const std::string& base);

    struct Taken {
        std::string code; // "0000" taken
        std::string message;
        std::string alias;
        std::string merchantOrderId;
        std::string payOrderId;
        bool ok() const { return code == "0000"; }
    };
    // The merchant's scanner: the payment code text ("8" and the digits) for `fen`.
    static Taken takeCode(SandboxStore& store, const std::string& code, long long fen);

    // The offline decoder: the half-year counter, field A (slot × 183 + day index), the two-second
    // step and the authorisation number of a code without its leading "8"; nothing when the text or
    // the tables are not of their shape.
    struct Decoded {
        int counter = 0;
        long long fieldA = 0;
        int step = 0;
        long long authorisation = 0;
    };
    static std::optional<Decoded> decodeOffline(const std::string& digits, const platform::Value& tables);
    // What a moment ("yyyyMMddHHmmss") encodes into counter, field A and step.
    static std::optional<Decoded> fieldsOfMoment(const std::string& moment);
};

} // namespace sandbox
