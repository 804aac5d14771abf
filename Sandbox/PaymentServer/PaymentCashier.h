#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {

class SandboxStore;

// The payment server's cashier, answered from the store: wallet accounts with their pay passwords,
// bound cards and credit; orders with their promotions per pay mode; SMS codes; bills. It builds the
// cashier data of the six initialisations, takes payments ("pays/submitPays.do", then
// "pays/validateSmsAndPays.do" for a card that wants an SMS code, whose "sdkSendSms/sendSms.do" sends a
// new one), and answers the feedback-coupon and
// password-recovery questions. Records come back as the 2.0 reply {"responseCode", "responseMsg",
// "responseData"}; the caller encrypts "responseData".
//
// Pay modes: the balance ("QAV_BALANCE"), each bound card ("QAV_QUICKPAY", told apart by its
// quikAuthId) and the consumer credit "青禾" ("QAV_CREDITPAYMENT") when the account has a credit limit.
// A mode's finalPayAmount is the total less its one instant reduction (the order's own, else the
// channel's when it applies whatever the period count) and its coupons; it is usable when the balance,
// the card's single limit or the credit left covers that amount.
//
// Passwords are kept as salted SHA-256 hashes of their wire forms (the lower-case hex MD5 of the six
// digits; the complex one as typed, and for the legacy client, which sends it as its MD5, a hash of that
// form too). One wrong-entry count per account serves both; at kMaxPayTries
// the account is locked.
//
// Tables (role "payment.cashier"):
//   payment_accounts(alias PRIMARY KEY, member_id, user_name, nick_name, account_no, cust_no, mobile,
//       is_activate, alias_type, real_name ("0" none, "1" verified, "2" advanced), balance_fen,
//       simple_salt, simple_hash, complex_salt, complex_hash, wrong_tries, locked, open_phone_pwd,
//       open_jot_pay, jot_amount_fen, face_free, first_simple_pwd, bind_phone, can_bind_qav_user,
//       credit_limit_fen, credit_used_fen, session_ended)
//   payment_cards(alias, quik_auth_id PRIMARY KEY, bank_name, card_type, type_name, tail,
//       single_limit_fen, day_limit_fen, needs_sms)
//   payment_orders(pay_order_id PRIMARY KEY, merchant_order_id, order_text, kind, alias, title,
//       total_fen, overseas, advanced_real_name, activity_identify, status ('unpaid' | 'paid'), pay_uuid,
//       pay_type_code, paid_fen, paid_at)
//   payment_promotions(id, pay_order_id, mode, kind, code, name, amount_fen, periods)
//   payment_offline_coupons(pay_order_id PRIMARY KEY, discount_amount, coupon_type)
//   payment_session_orders(session_id PRIMARY KEY, pay_order_id)
//   payment_session_members(session_id PRIMARY KEY, alias): the account a component login signed in as
//   payment_pending(pay_order_id PRIMARY KEY, request, sms_session_id, pay_serial_num)
//   sms_codes(id, mobile, scene, code, created_at): every sender's codes; tests read them
//   payment_legacy_passwords(alias PRIMARY KEY, salt, md5_hash): the complex password's MD5 form
//   bills(id, alias, pay_order_id, title, amount_fen, pay_type_code, kind, created_at)
class PaymentCashier {
public:
    static constexpr int kMaxPayTries = 5;
    static constexpr const char* kBalanceTypeCode = "QAV_BALANCE";
    static constexpr const char* kQuickPayTypeCode = "QAV_QUICKPAY";
    static constexpr const char* kCreditTypeCode = "QAV_CREDITPAYMENT";
    static constexpr const char* kUnknownOrderCode = "0301";
    static constexpr const char* kPaidOrderCode = "PAY008";
    static constexpr const char* kWrongPasswordCode = "PAY004";
    static constexpr const char* kLockedCode = "PAY003";
    static constexpr const char* kAmountMismatchCode = "PAY010";
    static constexpr const char* kPasswordNeededCode = "PAY011";
    static constexpr const char* kNotUsableCode = "PAY012";
    static constexpr const char* kWrongSmsCode = "PAY020";
    static constexpr const char* kNoCouponCode = "C001";
    static constexpr const char* kPaySmsScene = "pay";
    // The consumer-credit method: the period counts an order offers unless set, and the fee of each
    // period in thousandths of the amount.
    static constexpr const char* kTransCashierPath = "showCashier/sdkTransShowCashier.do";
    // The legacy client's payment: checked and settled as "pays/submitPays.do", answered in the legacy
    // record ("reqCheckSmsCode", "sendSmsCodeSucces", "securityStr", "smsInfo").
    static constexpr const char* kLegacySubmitPath = "pay/submitPay.do";
    // The legacy SMS step: the confirmation of a waiting payment with its code, a new code (or the
    // signing SMS of a new card, "smsType" "signQuickPay"), and the signing that binds the card and
    // pays. A wrong code is kLegacyWrongSmsCode.
    static constexpr const char* kLegacyValidateSmsPath = "pay/validateSmsAndPay.do";
    static constexpr const char* kLegacySendSmsPath = "sendSms/sendSmsByType.do";
    static constexpr const char* kLegacySignPath = "pay/signQuickPay.do";
    static constexpr const char* kLegacyWrongSmsCode = "PAY009";
    // The 2.0 signing of a new card, whose signing SMS "sdkSendSms/sendSms.do" sends for a "bankCardInfo"
    // with a "cardNo"; the code of a phone being bound (scene kBindSmsScene) and its check (legacy
    // envelope).
    static constexpr const char* kSignQuickPaysPath = "pays/signQuickPays.do";
    static constexpr const char* kSendBindCodePath = "user/sendPhoneValidateCode.do";
    static constexpr const char* kValidateBindCodePath = "user/validateBindPhoneCode.do";
    static constexpr const char* kBindSmsScene = "bindPhone";
    // The legacy activation after a paid order: the new pay password (as typed), the phone to bind and,
    // for a phone other than the card's bank phone, its checked code; the account is activated.
    static constexpr const char* kCompleteUserInfoPath = "user/completeUserInfo.do";
    // The transfer cashier's payment: the whole total on one pay mode; the payee of a "transfer" order is
    // credited with a bill of its own.
    static constexpr const char* kTransSubmitPath = "pays/submitTransPays.do";
    // A transfer paid with a card that wants a code: its confirmation and a new code.
    static constexpr const char* kTransValidateSmsPath = "pays/validateSmsAndTransPays.do";
    static constexpr const char* kTransSendSmsPath = "sdkSendSms/sendTransSms.do";
    // A new card's signing in the transfer cashier (its code sent by kTransSendSmsPath for a
    // "bankCardInfo"): binds the card, pays the transfer and credits the payee.
    static constexpr const char* kTransSignQuickPaysPath = "pays/signQuickTransPays.do";
    // The component's own wallet login, for an order that reached the cashier without a payer ("0405"):
    // the account's pay-password type, then the account and its pay password, which sign the request's
    // session in, make an order without a payer the account's and answer its cashier data.
    static constexpr const char* kValidateMemberPath = "showCashier/validateMemberID.do";
    static constexpr const char* kLoginAndShowPath = "showNewCashier/loginAndShowNewCashier.do";
    static constexpr const char* kUnknownMemberCode = "MBR001";
    // The legacy cashier's instalment plans for an order ("amount" in fen, "payOrderId").
    static constexpr const char* kLegacyInstalmentPath = "creditPay/queryInstalmentInfo.do";
    static constexpr const char* kDefaultInstalmentPeriods = "1,3,6,12";
    static constexpr long long kCreditFeePerMille = 6;

    struct Card {
        std::string quikAuthId;
        std::string bankName;
        std::string cardType = "01"; // "01" debit, "02" credit card
        std::string typeName = "储蓄卡";
        std::string tail; // the last four digits
        long long singleLimitFen = 5000000;
        long long dayLimitFen = 20000000;
        bool needsSms = false;
    };

    struct Account {
        std::string alias; // the wallet login name
        std::string memberId;
        std::string userName;
        std::string nickName;
        std::string accountNo;
        std::string custNo;
        std::string mobile;
        bool activated = true;
        std::string aliasType = "2";
        std::string realName = "1";
        long long balanceFen = 0;
        std::string simplePassword; // six digits; empty: none
        std::string complexPassword; // empty: none
        bool openPhonePwd = true;
        bool openJotPay = false;
        long long jotAmountFen = 0;
        bool faceFree = false;
        bool firstSimplePwd = true;
        bool bindPhone = true;
        bool canBindQavUser = false;
        long long creditLimitFen = 0; // 0: no consumer credit
        long long creditUsedFen = 0;
        std::vector<Card> cards;
    };

    struct Order {
        std::string payOrderId;
        std::string merchantOrderId;
        std::string orderText; // the order string a merchant hands over, when any
        std::string kind = "merchant";
        std::string alias; // the paying account; empty: none signed in
        std::string title = "商户订单";
        long long totalFen = 0;
        bool overseas = false;
        bool advancedRealName = false;
        std::string activityIdentify; // "2": a feedback coupon after payment
        std::string payee; // a transfer's receiving account (kind "transfer"), shown in its order part
        // What the cashier tells of the order besides its pay modes: a new card must be a savings card
        // (the card check refuses credit cards), a notice line for the card page, the card promotions
        // the card page turns through, and the balance limit of the payer's account category (0: none;
        // above it the balance row is unusable and its tip links to the category page).
        bool debitCardsOnly = false;
        std::string notice;
        std::vector<std::string> cardPromotions;
        long long categoryBalanceLimitFen = 0;
    };

    // kind: "sale" (the order's instant reduction), "channelSale" (the pay channel's; `periods` lists the
    // period counts it applies to, comma-separated, empty for all), "coupon", "instalmentCoupon" (for
    // the one period count in `periods`). mode: "" every mode, "BALANCE", "CREDIT" or a card's quikAuthId.
    struct Promotion {
        std::string payOrderId;
        std::string mode;
        std::string kind = "sale";
        std::string code;
        std::string name;
        long long amountFen = 0;
        std::string periods;
    };

    // Settles a paid order of a kind besides "merchant" (which charges the chosen method only); runs
    // inside the payment's transaction. Answers whether the store kept every write: false undoes the
    // whole payment (no charge, no paid mark), which answers the busy refusal.
    using Settler = std::function<bool(SandboxStore& store, const platform::Value& order)>;
    static void setSettler(const std::string& kind, Settler settler);
    // Told of each coupon promotion a payment used (its code and the fen it took off), inside the
    // payment's transaction, so the wallet's own coupon records follow. Answers as a settler does.
    using CouponSpender = std::function<bool(
        SandboxStore& store, const std::string& alias, const std::string& code, long long fen)>;
    static void setCouponSpender(CouponSpender spender);
    // Turns an order text that a caller signs itself (a balance recharge) into a fresh order of the
    // store: the pay order id, or nothing when the text is not of the resolver's form. Asked before a
    // stored order of the same text is looked up, so each hand-over of such a text is a new order.
    using OrderTextResolver
        = std::function<std::optional<std::string>(SandboxStore& store, const std::string& orderText)>;
    static void setOrderTextResolver(OrderTextResolver resolver);
    // Orders of this kind recharge the balance: the balance itself is no pay mode for them.
    static constexpr const char* kRechargeKind = "recharge";

    static void defineTables(SandboxStore& store);

    [[nodiscard]] static bool seedAccount(SandboxStore& store, const Account& account);
    [[nodiscard]] static bool createOrder(SandboxStore& store, const Order& order);
    // Whether a new card for the order must be a savings card.
    static bool debitCardsOnly(SandboxStore& store, const std::string& payOrderId);
    static constexpr const char* kDebitOnlyNotice = "该业务暂只支持储蓄卡支付";
    static constexpr const char* kCreditCardRefusedCode = "0112";
    // The balance row's tip and its link text when an order is over the account category's limit.
    static constexpr const char* kCategoryLimitTips = "余额超限";
    static constexpr const char* kCategoryLimitLink = "升级账户类别";
    [[nodiscard]] static bool addPromotion(SandboxStore& store, const Promotion& promotion);
    [[nodiscard]] static bool setOfflineCoupon(SandboxStore& store, const std::string& payOrderId,
        long long discountFen, const std::string& couponType);
    [[nodiscard]] static bool setWalletSessionEnded(
        SandboxStore& store, const std::string& alias, bool ended);
    // Stores a code sent to a mobile for a scene (the one table of every sender).
    static bool storeSmsCode(
        SandboxStore& store, const std::string& mobile, const std::string& scene, const std::string& code);
    static std::optional<std::string> latestSmsCode(
        SandboxStore& store, const std::string& mobile, const std::string& scene);

    // State for tests and other roles.
    static long long balanceFen(SandboxStore& store, const std::string& alias);
    static long long creditUsedFen(SandboxStore& store, const std::string& alias);
    // The period counts ("1,3,6") the order offers for the credit method.
    [[nodiscard]] static bool setInstalmentPeriods(
        SandboxStore& store, const std::string& payOrderId, const std::string& periods);
    // The credit plan a paid order recorded (instalments, principal_fen, fee_fen, fee_discount_fen,
    // coupon_code), or null.
    static platform::Value creditPlan(SandboxStore& store, const std::string& payOrderId);
    static long wrongTries(SandboxStore& store, const std::string& alias);
    static bool isLocked(SandboxStore& store, const std::string& alias);
    static std::string orderStatus(SandboxStore& store, const std::string& payOrderId);
    static std::vector<platform::Value> bills(SandboxStore& store, const std::string& alias);
    // The salted hash of a password's wire form, as the table keeps it.
    static std::string passwordHash(const std::string& salt, const std::string& wireForm);
    // The wire form of a six-digit password: the lower-case hex MD5 of its digits.
    static std::string simpleWireForm(const std::string& digits);

    // Whether a path is answered here, and its answer to the opened request text of a session.
    // Also "showCashier/sdkTransShowCashier.do": a transfer order answered by the same cashier builder,
    // and the card checks and bank lists of PaymentCards.
    static bool answers(const std::string& path);
    // `member` is the wallet member signed in on the request, empty when none. An operation on an order
    // of another member answers kUnknownOrderCode and one without a member "0405", with nothing of the
    // owner in the reply: a member sees and pays only its own orders.
    static platform::Value answer(SandboxStore& store, const std::string& path, const std::string& plain,
        const std::string& sessionId, const std::string& member);
    // The account a component login signed the session in as, empty when none did.
    static std::string sessionMember(SandboxStore& store, const std::string& sessionId);
    // The account of the session's order has ended its wallet session.
    static bool walletSessionEnded(SandboxStore& store, const std::string& sessionId);
};

} // namespace sandbox
