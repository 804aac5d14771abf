#include "Sandbox/PaymentServer/PaymentPasswordReset.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/Backend/PayPassword/PayPasswordRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/Store/SandboxStore.h"

#include <algorithm>
#include <cctype>

namespace sandbox {

using platform::textOrWholeNumber;
using platform::Value;

namespace {

constexpr const char* kResetTables = R"SQL(
CREATE TABLE IF NOT EXISTS payment_pwd_resets(alias TEXT PRIMARY KEY NOT NULL, card_no TEXT,
  card_ok INTEGER NOT NULL DEFAULT 0, verified INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS payment_identities(alias TEXT PRIMARY KEY NOT NULL, cert_no TEXT NOT NULL);
)SQL";

constexpr const char* kProfileTables = R"SQL(
CREATE TABLE IF NOT EXISTS payment_profiles(alias TEXT PRIMARY KEY NOT NULL, province TEXT NOT NULL,
  city TEXT NOT NULL, district TEXT NOT NULL, address TEXT NOT NULL, occupation TEXT NOT NULL,
  phone_no TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS payment_activation_refusals(alias TEXT PRIMARY KEY NOT NULL, code TEXT NOT NULL,
  message TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS payment_login_checks(alias TEXT PRIMARY KEY NOT NULL, salt TEXT NOT NULL,
  hash TEXT NOT NULL, wrong_tries INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS payment_qav_bindings(alias TEXT PRIMARY KEY NOT NULL, pay_order_id TEXT NOT NULL,
  bound_at REAL NOT NULL);
CREATE TABLE IF NOT EXISTS payment_binding_settings(alias TEXT PRIMARY KEY NOT NULL,
  sms_switch INTEGER NOT NULL DEFAULT 0, refusal_code TEXT, refusal_message TEXT);
)SQL";

Value resetReply(const std::string& code, const std::string& message, Value record = Value())
{
    Value reply = Value::dictionary({ { "responseCode", code }, { "responseMsg", message } });
    if (!record.isNull())
        reply.set("responseData", std::move(record));
    return reply;
}

// A success without a record sends none: the client reads an empty one as undecryptable.
// What a recovery step answers when the store did not keep what it wrote.
Value resetBusy()
{
    return resetReply("9999", "系统繁忙");
}

Value resetOk(Value record = Value())
{
    return resetReply("0000", "成功", std::move(record));
}

std::string resetUpper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

bool resetIsLowerHex(const std::string& text, std::size_t length)
{
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
    });
}

struct ResetAccount {
    Value account;
    std::vector<Value> cards;
    std::string alias;
    std::string mobile;
};

ResetAccount resetAccountOf(SandboxStore& store, const std::string& payOrderId)
{
    ResetAccount result;
    const Value order
        = store.queryRow("SELECT alias FROM payment_orders WHERE pay_order_id = ?", { payOrderId });
    result.alias = textOrWholeNumber(order, "alias");
    if (result.alias.empty())
        return result;
    result.account = store.queryRow("SELECT * FROM payment_accounts WHERE alias = ?", { result.alias });
    result.mobile = textOrWholeNumber(result.account, "mobile");
    result.cards
        = store.query("SELECT * FROM payment_cards WHERE alias = ? ORDER BY rowid", { result.alias });
    return result;
}

// A new code to the account's mobile; false when it has none.
bool resetSendCode(SandboxStore& store, const ResetAccount& account)
{
    if (account.mobile.empty())
        return false;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06lld", platform::SecureRandom::integerInRange(0, 999999));
    return PaymentCashier::storeSmsCode(store, account.mobile, PaymentPasswordReset::kSmsScene, digits);
}

std::string resetMasked(const std::string& cardNo)
{
    if (cardNo.size() < 8)
        return cardNo;
    return cardNo.substr(0, 4) + "****" + cardNo.substr(cardNo.size() - 4);
}

Value resetRule(SandboxStore& store, const ResetAccount& account)
{
    Value cards = Value::array();
    for (const auto& card : account.cards) {
        const std::string number = PayPasswordRole::cardNumber(
            store, textOrWholeNumber(card, "quik_auth_id"), textOrWholeNumber(card, "tail"));
        cards.append(Value::dictionary(
            { { "cardNo", resetMasked(number) }, { "bankName", textOrWholeNumber(card, "bank_name") } }));
    }
    // A new recovery forgets what an earlier one proved.
    if (!store.execute("DELETE FROM payment_pwd_resets WHERE alias = ?", { account.alias }))
        return resetBusy();
    const bool quickCard = cards.size() > 0;
    const bool sent = !quickCard && resetSendCode(store, account);
    return resetOk(Value::dictionary(
        { { "quickCard", quickCard }, { "sendSMS", sent }, { "quickPayAuthInfo", cards } }));
}

Value resetCheckCard(SandboxStore& store, const ResetAccount& account, const Value& request)
{
    const std::string typed = textOrWholeNumber(request, "cardNo");
    bool held = false;
    for (const auto& card : account.cards)
        held = held
            || (!typed.empty()
                && PayPasswordRole::cardNumber(
                       store, textOrWholeNumber(card, "quik_auth_id"), textOrWholeNumber(card, "tail"))
                    == typed);
    if (!held)
        return resetReply(PaymentPasswordReset::kWrongCardCode, "银行卡号不正确，请重新输入");
    if (!store.execute(
            "INSERT OR REPLACE INTO payment_pwd_resets(alias, card_no, card_ok, verified) VALUES(?,?,1,0)",
            { account.alias, typed }))
        return resetBusy();
    return resetOk(Value::dictionary({ { "sendSMS", resetSendCode(store, account) } }));
}

Value resetCheckIdentity(SandboxStore& store, const ResetAccount& account, const Value& request)
{
    const Value progress
        = store.queryRow("SELECT * FROM payment_pwd_resets WHERE alias = ?", { account.alias });
    if (!account.cards.empty()
        && (textOrWholeNumber(progress, "card_ok") != "1"
            || textOrWholeNumber(progress, "card_no") != textOrWholeNumber(request, "cardNo")))
        return resetReply(PaymentPasswordReset::kNotProvedCode, "请先验证银行卡");
    std::string idNo = textOrWholeNumber(
        store.queryRow("SELECT cert_no FROM payment_identities WHERE alias = ?", { account.alias }),
        "cert_no");
    if (idNo.empty() && store.hasTables("login"))
        idNo = textOrWholeNumber(
            store.queryRow("SELECT id_no FROM login_accounts WHERE alias = ?", { account.alias }), "id_no");
    const std::string certNo = textOrWholeNumber(request, "certNo");
    const auto expected
        = PaymentCashier::latestSmsCode(store, account.mobile, PaymentPasswordReset::kSmsScene);
    if (idNo.empty() || resetUpper(certNo) != resetUpper(idNo) || !expected
        || *expected != textOrWholeNumber(request, "smsCode"))
        return resetReply(PaymentPasswordReset::kWrongIdentityCode, "身份证号或校验码不正确");
    // A code proves once.
    const bool proved = store.transaction([&](SandboxStore& s) -> bool {
        return s.execute("DELETE FROM sms_codes WHERE mobile = ? AND scene = ?",
                   { account.mobile, PaymentPasswordReset::kSmsScene })
            && s.execute("INSERT OR REPLACE INTO payment_pwd_resets(alias, card_no, card_ok, verified) "
                         "VALUES(?,?,?,1)",
                { account.alias, textOrWholeNumber(progress, "card_no"),
                    Value(account.cards.empty() ? 0 : 1) });
    });
    if (!proved)
        return resetBusy();
    const bool simple = !textOrWholeNumber(account.account, "simple_hash").empty()
        && textOrWholeNumber(account.account, "open_phone_pwd") == "1";
    return resetOk(Value::dictionary({ { "simPassMode", simple ? "1" : "2" } }));
}

// The complex password as the 2.0 and the legacy cashier check it.
bool resetStoreComplex(SandboxStore& s, const std::string& alias, const std::string& password,
    const std::string& salt, const std::string& legacySalt)
{
    return s.execute("UPDATE payment_accounts SET complex_salt = ?, complex_hash = ?, wrong_tries = 0, "
                     "locked = 0 WHERE alias = ?",
               { salt, PaymentCashier::passwordHash(salt, password), alias })
        && s.execute("INSERT OR REPLACE INTO payment_legacy_passwords(alias, salt, md5_hash) VALUES(?,?,?)",
            { alias, legacySalt,
                PaymentCashier::passwordHash(legacySalt, PaymentCashier::simpleWireForm(password)) });
}

Value resetPassword(SandboxStore& store, const ResetAccount& account, const Value& request)
{
    const std::string type = textOrWholeNumber(request, "pwdType");
    const std::string password = textOrWholeNumber(request, "passWord");
    if (!(type == "1" && resetIsLowerHex(password, 32))
        && !(type == "2" && platform::Text::length(password) >= 6 && platform::Text::length(password) <= 20))
        return resetReply(PaymentPasswordReset::kBadPasswordCode, "支付密码格式不正确");
    const std::string salt = platform::DataEncoding::hexString(
        platform::SecureRandom::bytes(8), platform::DataEncoding::HexCase::Lower);
    const std::string legacySalt = platform::DataEncoding::hexString(
        platform::SecureRandom::bytes(8), platform::DataEncoding::HexCase::Lower);
    bool proved = false;
    const bool done = store.transaction([&](SandboxStore& s) -> bool {
        // Spending the proof and setting the password are one step, so one proof sets one password.
        if (!s.execute("DELETE FROM payment_pwd_resets WHERE alias = ? AND verified = 1", { account.alias }))
            return false;
        proved = s.changes() > 0;
        if (!proved)
            return false;
        const std::string hash = PaymentCashier::passwordHash(salt, password);
        if (type == "1")
            return s.execute("UPDATE payment_accounts SET simple_salt = ?, simple_hash = ?, wrong_tries = 0, "
                             "locked = 0 WHERE alias = ?",
                { salt, hash, account.alias });
        return resetStoreComplex(s, account.alias, password, salt, legacySalt);
    });
    if (!proved)
        return resetReply(PaymentPasswordReset::kNotProvedCode, "请先验证身份信息");
    if (!done)
        return resetBusy();
    return resetOk();
}

Value resetRegistSimple(
    SandboxStore& store, const ResetAccount& account, const Value& request, const std::string& payOrderId)
{
    const Value order = store.queryRow(
        "SELECT status, pay_uuid FROM payment_orders WHERE pay_order_id = ?", { payOrderId });
    const std::string uuid = textOrWholeNumber(request, "uuid");
    if (textOrWholeNumber(order, "status") != "paid" || uuid.empty()
        || uuid != textOrWholeNumber(order, "pay_uuid"))
        return resetReply(PaymentPasswordReset::kUnknownPaymentCode, "支付信息有误");
    const std::string wire = textOrWholeNumber(request, "paymentSimplepwd");
    if (!resetIsLowerHex(wire, 32))
        return resetReply(PaymentPasswordReset::kBadPasswordCode, "支付密码格式不正确");
    const std::string salt = platform::DataEncoding::hexString(
        platform::SecureRandom::bytes(8), platform::DataEncoding::HexCase::Lower);
    if (!store.execute("UPDATE payment_accounts SET simple_salt = ?, simple_hash = ?, first_simple_pwd = 1, "
                       "open_phone_pwd = 1 WHERE alias = ?",
            { salt, PaymentCashier::passwordHash(salt, wire), account.alias }))
        return resetBusy();
    return resetOk();
}

// 6 to 20 printable ASCII characters of at least two kinds (digits, letters, symbols).
bool resetIsComplexPassword(const std::string& password)
{
    if (password.size() < 6 || password.size() > 20)
        return false;
    bool digit = false, letter = false, symbol = false;
    for (unsigned char c : password) {
        if (c < 0x21 || c > 0x7e)
            return false;
        if (c >= '0' && c <= '9')
            digit = true;
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            letter = true;
        else
            symbol = true;
    }
    return int(digit) + int(letter) + int(symbol) >= 2;
}

// The profile of a paid order's account that is not activated yet: its pay password, contact area,
// address and occupation, and the phone its opener proved; a seeded refusal answers instead.
Value resetCompleteUserInfo(
    SandboxStore& store, const ResetAccount& account, const Value& request, const std::string& payOrderId)
{
    const Value order
        = store.queryRow("SELECT status FROM payment_orders WHERE pay_order_id = ?", { payOrderId });
    if (textOrWholeNumber(order, "status") != "paid")
        return resetReply(PaymentPasswordReset::kUnknownPaymentCode, "支付信息有误");
    const Value refusal = store.queryRow(
        "SELECT code, message FROM payment_activation_refusals WHERE alias = ?", { account.alias });
    if (!refusal.isNull() && !textOrWholeNumber(refusal, "code").empty())
        return resetReply(textOrWholeNumber(refusal, "code"), textOrWholeNumber(refusal, "message"));
    if (textOrWholeNumber(account.account, "is_activate") == "1")
        return resetReply(PaymentPasswordReset::kActivatedCode, "账户已激活");
    const std::string password = textOrWholeNumber(request, "payPwd");
    if (!resetIsComplexPassword(password))
        return resetReply(PaymentPasswordReset::kBadPasswordCode, "支付密码格式不正确");
    const std::string province = textOrWholeNumber(request, "province");
    const std::string city = textOrWholeNumber(request, "city");
    const std::string address = textOrWholeNumber(request, "address");
    const std::string occupation = textOrWholeNumber(request, "occupation");
    if (province.empty() || city.empty() || address.empty() || occupation.empty())
        return resetReply(PaymentPasswordReset::kIncompleteProfileCode, "请完善资料");
    const std::string phone = textOrWholeNumber(request, "phoneNo");
    const std::string salt = platform::DataEncoding::hexString(
        platform::SecureRandom::bytes(8), platform::DataEncoding::HexCase::Lower);
    const std::string legacySalt = platform::DataEncoding::hexString(
        platform::SecureRandom::bytes(8), platform::DataEncoding::HexCase::Lower);
    bool activeBefore = false;
    const bool done = store.transaction([&](SandboxStore& s) -> bool {
        // Activated once: a second request finds the account active and changes nothing.
        if (!s.execute("UPDATE payment_accounts SET is_activate = 1 WHERE alias = ? AND is_activate = 0",
                { account.alias }))
            return false;
        if (s.changes() == 0) {
            activeBefore = true;
            return false;
        }
        // The phone its opener proved becomes the account's security phone.
        if (!phone.empty()
            && !s.execute("UPDATE payment_accounts SET mobile = ?, bind_phone = 1 WHERE alias = ?",
                { phone, account.alias }))
            return false;
        return resetStoreComplex(s, account.alias, password, salt, legacySalt)
            && s.execute("INSERT OR REPLACE INTO payment_profiles(alias, province, city, district, address, "
                         "occupation, phone_no) VALUES(?,?,?,?,?,?,?)",
                { account.alias, province, city, textOrWholeNumber(request, "district"), address, occupation,
                    phone });
    });
    if (activeBefore)
        return resetReply(PaymentPasswordReset::kActivatedCode, "账户已激活");
    if (!done)
        return resetBusy();
    return resetOk();
}

// A code for the binding to the paying account's mobile.
Value resetSendBindCode(SandboxStore& store, const ResetAccount& account)
{
    if (account.mobile.empty())
        return resetReply(PaymentPasswordReset::kNoMobileCode, "账户未绑定手机");
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06lld", platform::SecureRandom::integerInRange(0, 999999));
    if (!PaymentCashier::storeSmsCode(store, account.mobile, PaymentPasswordReset::kBindSmsScene, digits))
        return resetBusy();
    return resetOk();
}

// The paying account bound to the shopping account: only after its order was paid, only when the
// order offered it, once; the login password (its MD5, never the password itself) and, when the
// binding asks for one, the code sent for it.
Value resetBindQavUser(
    SandboxStore& store, const ResetAccount& account, const Value& request, const std::string& payOrderId)
{
    const Value order
        = store.queryRow("SELECT status FROM payment_orders WHERE pay_order_id = ?", { payOrderId });
    if (textOrWholeNumber(order, "status") != "paid")
        return resetReply(PaymentPasswordReset::kUnknownPaymentCode, "支付信息有误");
    const Value settings
        = store.queryRow("SELECT * FROM payment_binding_settings WHERE alias = ?", { account.alias });
    if (!textOrWholeNumber(settings, "refusal_code").empty())
        return resetReply(
            textOrWholeNumber(settings, "refusal_code"), textOrWholeNumber(settings, "refusal_message"));
    if (PaymentPasswordReset::isBound(store, account.alias))
        return resetReply(PaymentPasswordReset::kAlreadyBoundCode, "该账号已绑定，无需重复绑定");
    if (textOrWholeNumber(account.account, "can_bind_qav_user") != "1")
        return resetReply(PaymentPasswordReset::kNotBindableCode, "该订单不支持绑定");
    const Value check
        = store.queryRow("SELECT * FROM payment_login_checks WHERE alias = ?", { account.alias });
    if (check.isNull())
        return resetReply(PaymentPasswordReset::kWrongLoginPasswordCode, "登录密码不正确");
    if (check["wrong_tries"].integerValue() >= PaymentPasswordReset::kMaxWrongLoginTries)
        return resetReply(PaymentPasswordReset::kBindLockedCode, "登录密码错误次数过多，请稍后再试");
    const std::string wire = textOrWholeNumber(request, "loginPWD");
    if (!resetIsLowerHex(wire, 32)
        || PaymentCashier::passwordHash(textOrWholeNumber(check, "salt"), wire)
            != textOrWholeNumber(check, "hash")) {
        // Counted below the limit only, in the store: wrong passwords sent at the same time each count, and
        // the count stops at the lock.
        bool counted = false;
        if (!store.transaction([&](SandboxStore& s) {
                if (!s.execute(
                        "UPDATE payment_login_checks SET wrong_tries = wrong_tries + 1 WHERE alias = ? "
                        "AND wrong_tries < ?",
                        { account.alias,
                            Value(static_cast<long long>(PaymentPasswordReset::kMaxWrongLoginTries)) }))
                    return false;
                counted = s.changes() == 1;
                return true;
            }))
            return resetBusy();
        if (!counted)
            return resetReply(PaymentPasswordReset::kBindLockedCode, "登录密码错误次数过多，请稍后再试");
        return resetReply(PaymentPasswordReset::kWrongLoginPasswordCode, "登录密码不正确");
    }
    if (textOrWholeNumber(settings, "sms_switch") == "1") {
        const auto expected
            = PaymentCashier::latestSmsCode(store, account.mobile, PaymentPasswordReset::kBindSmsScene);
        if (!expected || *expected != textOrWholeNumber(request, "smsCode"))
            return resetReply(PaymentPasswordReset::kWrongBindCodeCode, "短信验证码不正确");
    }
    bool bound = false;
    const bool done = store.transaction([&](SandboxStore& s) {
        // Bound once: a request that raced this one finds the row and binds nothing.
        if (!s.execute(
                "INSERT OR IGNORE INTO payment_qav_bindings(alias, pay_order_id, bound_at) VALUES(?,?,?)",
                { account.alias, payOrderId, platform::Clock::current().now() }))
            return false;
        bound = s.changes() > 0;
        return s.execute("UPDATE payment_login_checks SET wrong_tries = 0 WHERE alias = ?", { account.alias })
            && s.execute("DELETE FROM sms_codes WHERE mobile = ? AND scene = ?",
                { account.mobile, PaymentPasswordReset::kBindSmsScene });
    });
    if (!done)
        return resetBusy();
    if (!bound)
        return resetReply(PaymentPasswordReset::kAlreadyBoundCode, "该账号已绑定，无需重复绑定");
    return resetOk();
}

} // namespace

bool PaymentPasswordReset::setLoginPassword(
    SandboxStore& store, const std::string& alias, const std::string& password)
{
    const std::string salt = platform::DataEncoding::hexString(
        platform::SecureRandom::bytes(8), platform::DataEncoding::HexCase::Lower);
    const std::string wire = platform::DataEncoding::hexString(
        platform::Digest::md5(password), platform::DataEncoding::HexCase::Lower);
    return store.execute("INSERT OR REPLACE INTO payment_login_checks(alias, salt, hash, wrong_tries) "
                         "VALUES(?,?,?,0)",
        { alias, salt, PaymentCashier::passwordHash(salt, wire) });
}

bool PaymentPasswordReset::setBindSmsSwitch(SandboxStore& store, const std::string& alias, bool on)
{
    return store.execute("INSERT INTO payment_binding_settings(alias, sms_switch) VALUES(?,?) "
                         "ON CONFLICT(alias) DO UPDATE SET sms_switch = excluded.sms_switch",
        { alias, Value(on ? 1 : 0) });
}

bool PaymentPasswordReset::seedBindingRefusal(
    SandboxStore& store, const std::string& alias, const std::string& code, const std::string& message)
{
    return store.execute(
        "INSERT INTO payment_binding_settings(alias, refusal_code, refusal_message) VALUES(?,?,?) "
        "ON CONFLICT(alias) DO UPDATE SET refusal_code = excluded.refusal_code, "
        "refusal_message = excluded.refusal_message",
        { alias, code, message });
}

bool PaymentPasswordReset::bindSmsSwitch(SandboxStore& store, const std::string& alias)
{
    if (!store.hasTables("payment.profile"))
        return false;
    return textOrWholeNumber(
               store.queryRow("SELECT sms_switch FROM payment_binding_settings WHERE alias = ?", { alias }),
               "sms_switch")
        == "1";
}

bool PaymentPasswordReset::isBound(SandboxStore& store, const std::string& alias)
{
    if (!store.hasTables("payment.profile"))
        return false;
    return !store.queryRow("SELECT alias FROM payment_qav_bindings WHERE alias = ?", { alias }).isNull();
}

void PaymentPasswordReset::defineTables(SandboxStore& store)
{
    store.defineTables("payment.reset", kResetTables);
    store.defineTables("payment.profile", kProfileTables);
}

bool PaymentPasswordReset::seedActivationRefusal(
    SandboxStore& store, const std::string& alias, const std::string& code, const std::string& message)
{
    return store.execute(
        "INSERT OR REPLACE INTO payment_activation_refusals(alias, code, message) VALUES(?,?,?)",
        { alias, code, message });
}

bool PaymentPasswordReset::setCertNo(SandboxStore& store, const std::string& alias, const std::string& certNo)
{
    return store.execute(
        "INSERT OR REPLACE INTO payment_identities(alias, cert_no) VALUES(?,?)", { alias, certNo });
}

bool PaymentPasswordReset::answers(const std::string& path)
{
    return path == kRulePath || path == kSendSmsPath || path == kCardPath || path == kIdentityPath
        || path == kResetPath || path == kRegistSimplePath || path == kCompleteUserInfoPath
        || path == kSendBindSmsPath || path == kBindQavUserPath;
}

Value PaymentPasswordReset::answer(
    SandboxStore& store, const std::string& path, const std::string& plain, const std::string& payOrderId)
{
    const auto request = Value::fromJSON(plain).value_or(Value::dictionary());
    const ResetAccount account = resetAccountOf(store, payOrderId);
    if (account.account.isNull())
        return resetReply(PaymentCashier::kUnknownOrderCode, "订单不存在");
    if (path == kRulePath)
        return resetRule(store, account);
    if (path == kSendSmsPath)
        return resetSendCode(store, account) ? resetOk() : resetReply(kNoMobileCode, "账户未绑定手机");
    if (path == kCardPath)
        return resetCheckCard(store, account, request);
    if (path == kIdentityPath)
        return resetCheckIdentity(store, account, request);
    if (path == kRegistSimplePath)
        return resetRegistSimple(store, account, request, payOrderId);
    if (path == kCompleteUserInfoPath)
        return resetCompleteUserInfo(store, account, request, payOrderId);
    if (path == kSendBindSmsPath)
        return resetSendBindCode(store, account);
    if (path == kBindQavUserPath)
        return resetBindQavUser(store, account, request, payOrderId);
    return resetPassword(store, account, request);
}

} // namespace sandbox
