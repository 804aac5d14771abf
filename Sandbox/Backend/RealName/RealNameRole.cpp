#include "Sandbox/Backend/RealName/RealNameRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxMarkup.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <algorithm>
#include <cctype>

using platform::textOrNumber;
using platform::Value;

namespace sandbox {

namespace {

constexpr const char* kRealNameTables = R"SQL(
CREATE TABLE IF NOT EXISTS realname_accounts(alias TEXT PRIMARY KEY NOT NULL, auth_level TEXT NOT NULL,
  is_cert_validity_end TEXT, is_exists_advanced TEXT, is_exists_uncheck_remain_apply TEXT, is_exists_apply TEXT,
  pay_salt TEXT, pay_hash TEXT);
CREATE TABLE IF NOT EXISTS realname_identities(id_no TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL,
  holder_alias TEXT, unverifiable INTEGER NOT NULL DEFAULT 0, quick_bank TEXT, quick_abbr TEXT, quick_type TEXT,
  quick_masked TEXT);
CREATE TABLE IF NOT EXISTS realname_card_bins(card_no TEXT PRIMARY KEY NOT NULL, bank_name TEXT, bank_abbr TEXT,
  card_type TEXT, template TEXT, reserved_phone TEXT, expiry TEXT, cvv2 TEXT);
CREATE TABLE IF NOT EXISTS realname_signings(quick_auth_id TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL,
  card_no TEXT NOT NULL, sms_session_id TEXT NOT NULL, mobile TEXT NOT NULL, name TEXT, id_no TEXT,
  created_at REAL NOT NULL, used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS realname_checks(alias TEXT PRIMARY KEY NOT NULL, id_no TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS realname_relate_codes(validate_id TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL,
  main_alias TEXT NOT NULL, mobile TEXT NOT NULL, created_at REAL NOT NULL, used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS realname_relations(alias TEXT PRIMARY KEY NOT NULL, main_alias TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS realname_uploads(file_id TEXT PRIMARY KEY NOT NULL, size INTEGER NOT NULL,
  sha256 TEXT NOT NULL, created_at REAL NOT NULL);
CREATE TABLE IF NOT EXISTS realname_applications(id INTEGER PRIMARY KEY AUTOINCREMENT, alias TEXT NOT NULL,
  kind TEXT NOT NULL, cert_pics TEXT NOT NULL, validity_start TEXT, validity_end TEXT,
  status TEXT NOT NULL DEFAULT 'pending', created_at REAL NOT NULL);
)SQL";

std::string rnRandomHex(std::size_t bytes)
{
    return platform::DataEncoding::hexString(
        platform::SecureRandom::bytes(bytes), platform::DataEncoding::HexCase::Lower);
}

std::string rnSixDigits()
{
    const auto bytes = platform::SecureRandom::bytes(6);
    std::string code;
    for (unsigned char byte : bytes)
        code.push_back(static_cast<char>('0' + byte % 10));
    return code;
}

// "a=b&c=d" as the client writes it: values are not escaped, so a value holding "&" or "=" cannot be
// told apart and is refused by the caller.
std::optional<Value> rnPairs(const Value& fields)
{
    if (fields.isDictionary())
        return fields;
    return std::nullopt;
}

std::string rnDigits(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits.push_back(c);
    return digits;
}

} // namespace

RealNameRole::RealNameRole(SandboxServer& server, BackendEnvelope& envelope)
    : server_(server)
    , envelope_(envelope)
{
}

bool RealNameRole::setLevel(SandboxStore& store, const std::string& alias, const std::string& level,
    const std::string& certValidityEnd, const std::string& existsAdvanced,
    const std::string& uncheckRemainApply, const std::string& existsApply)
{
    if (!store.execute(
            "INSERT INTO realname_accounts(alias, auth_level, is_cert_validity_end, is_exists_advanced, "
            "is_exists_uncheck_remain_apply, is_exists_apply) VALUES(?,?,?,?,?,?) "
            "ON CONFLICT(alias) DO UPDATE SET auth_level = excluded.auth_level, "
            "is_cert_validity_end = excluded.is_cert_validity_end, "
            "is_exists_advanced = excluded.is_exists_advanced, "
            "is_exists_uncheck_remain_apply = excluded.is_exists_uncheck_remain_apply, "
            "is_exists_apply = excluded.is_exists_apply",
            { alias, level, certValidityEnd, existsAdvanced, uncheckRemainApply, existsApply }))
        return false;
    // The level a later login reports, and the payment server's real-name mark.
    const std::string flag = level == "02" ? "2" : level == "01" ? "3" : "4";
    if (!store.execute("UPDATE login_accounts SET auth_flag = ? WHERE alias = ?", { flag, alias }))
        return false;
    if (store.hasTables("payment.cashier"))
        return store.execute("UPDATE payment_accounts SET real_name = ? WHERE alias = ?",
            { level == "02"         ? "2"
                    : level == "01" ? "1"
                                    : "0",
                alias });
    return true;
}

std::string RealNameRole::level(SandboxStore& store, const std::string& alias)
{
    return textOrNumber(
        store.queryRow("SELECT auth_level FROM realname_accounts WHERE alias = ?", { alias }), "auth_level");
}

bool RealNameRole::addIdentity(SandboxStore& store, const Identity& identity)
{
    return store.execute(
        "INSERT OR REPLACE INTO realname_identities(id_no, name, holder_alias, unverifiable, "
        "quick_bank, quick_abbr, quick_type, quick_masked) VALUES(?,?,?,?,?,?,?,?)",
        { identity.idNo, identity.name, identity.holderAlias, Value(identity.unverifiable ? 1LL : 0LL),
            identity.quickBank, identity.quickAbbr, identity.quickType, identity.quickMasked });
}

bool RealNameRole::addCardBin(SandboxStore& store, const CardBin& card)
{
    return store.execute(
        "INSERT OR REPLACE INTO realname_card_bins(card_no, bank_name, bank_abbr, card_type, "
        "template, reserved_phone, expiry, cvv2) VALUES(?,?,?,?,?,?,?,?)",
        { card.cardNo, card.bankName, card.bankAbbr, card.cardType, card.templateKeys, card.reservedPhone,
            card.expiry, card.cvv2 });
}

std::optional<std::string> RealNameRole::latestCode(SandboxStore& store, const std::string& mobile)
{
    return PaymentCashier::latestSmsCode(store, mobile, kSignScene);
}

LoginRole::Account RealNameRole::unverifiedAccount()
{
    LoginRole::Account account;
    account.loginName = "13900139000";
    account.password = "Wallet2026";
    account.name = "";
    account.accountNo = "8800010000005678";
    account.custNo = "100200301";
    account.bindMobile = "13900139000";
    account.authFlag = "4";
    account.isUserInfoFull = "1";
    account.memberId = "M100200301";
    account.payPassword = "Pay2026pwd";
    return account;
}

LoginRole::Account RealNameRole::notActivatedAccount()
{
    auto account = unverifiedAccount();
    account.loginName = "13700137000";
    account.accountNo = "8800010000005679";
    account.custNo = "100200302";
    account.bindMobile = "13700137000";
    account.isUserInfoFull = "0";
    account.memberId = "M100200302";
    account.payPassword.clear();
    return account;
}

LoginRole::Account RealNameRole::noPhoneAccount()
{
    auto account = notActivatedAccount();
    account.loginName = "walletuser07";
    account.accountNo = "8800010000005680";
    account.custNo = "100200303";
    account.bindMobile.clear();
    account.memberId = "M100200303";
    return account;
}

RealNameRole::Identity RealNameRole::freeIdentity()
{
    Identity identity;
    identity.idNo = "110105198805123454";
    identity.name = "李晓华";
    return identity;
}

RealNameRole::CardBin RealNameRole::demoCard()
{
    CardBin card;
    card.cardNo = "6222020200112233445";
    card.bankName = "工商银行";
    card.bankAbbr = "ICBC";
    card.cardType = "1";
    card.templateKeys = "cellPhone";
    card.reservedPhone = "13911112222";
    return card;
}

RealNameRole::CardBin RealNameRole::creditCard()
{
    CardBin card;
    card.cardNo = "6258091234567890";
    card.bankName = "招商银行";
    card.bankAbbr = "CMB";
    card.cardType = "2";
    card.templateKeys = "expirationYear,CVV2,cellPhone";
    card.reservedPhone = "13933334444";
    card.expiry = "0630";
    card.cvv2 = "123";
    return card;
}

bool RealNameRole::seedDemoData()
{
    auto& store = server_.store();
    const auto demo = LoginRole::demoAccount();
    // The demo account keeps the level its login reports; only the real-name row is added.
    const std::string demoLevel = demo.authFlag == "2"   ? "02"
        : (demo.authFlag == "0" || demo.authFlag == "3") ? "01"
                                                         : "00";
    bool ok = store.execute("INSERT OR REPLACE INTO realname_accounts(alias, auth_level) VALUES(?,?)",
        { demo.loginName, demoLevel });
    for (const auto& account : { unverifiedAccount(), notActivatedAccount(), noPhoneAccount() }) {
        if (store.queryRow("SELECT alias FROM login_accounts WHERE alias = ?", { account.loginName })
                .isNull())
            continue;
        ok = setLevel(store, account.loginName, "00") && ok;
    }
    ok = addIdentity(store, freeIdentity()) && ok;
    Identity held;
    held.idNo = demo.idNo;
    held.name = demo.name;
    held.holderAlias = demo.loginName;
    ok = addIdentity(store, held) && ok;
    ok = addIdentity(store,
             { "310104199203151234", "张伟", "", false, "招商银行", "CMBQuick", "1", "6225 **** **** 8899" })
        && ok;
    Identity unverifiable;
    unverifiable.idNo = "440306198507201112";
    unverifiable.name = "赵强";
    unverifiable.unverifiable = true;
    ok = addIdentity(store, unverifiable) && ok;
    for (const auto& identity : { heldWithoutPhoneIdentity(), heldByThreeIdentity(), primaryIdentity() })
        ok = addIdentity(store, identity) && ok;
    // Two accounts are associated with the holder of the third identity already.
    for (const char* other : { "relatedmember01", "relatedmember02" })
        ok = store.execute("INSERT OR REPLACE INTO realname_relations(alias, main_alias) VALUES(?,?)",
                 { other, heldByThreeIdentity().holderAlias })
            && ok;
    ok = addCardBin(store, demoCard()) && ok;
    ok = addCardBin(store, creditCard()) && ok;
    return ok;
}

std::optional<std::string> RealNameRole::callerAlias(
    const SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    const std::string session = request.cookie("JSESSIONID");
    if (session.empty() || !envelope.sessionKey(request))
        return std::nullopt;
    auto row
        = store.queryRow("SELECT alias FROM login_sessions WHERE session_id = ? AND ended = 0", { session });
    if (row.isNull())
        return std::nullopt;
    return textOrNumber(row, "alias");
}

SandboxReply RealNameRole::coded(const std::string& code, const std::string& message, Value extra)
{
    Value reply = Value::dictionary({ { "responseCode", code }, { "responseMsg", message } });
    if (extra.isDictionary())
        for (const auto& [key, value] : extra.dictionaryItems())
            reply.set(key, value);
    return SandboxReply::json(reply);
}

namespace {

Value rnAccount(const SandboxStore& store, const std::string& alias)
{
    return store.queryRow("SELECT * FROM login_accounts WHERE alias = ?", { alias });
}

SandboxReply rnAgreement(const SandboxRequest&)
{
    return SandboxReply::text(agreementDocument(RealNameRole::kAgreementTitle,
                                  "第一条 用户同意普路摩依法核验其提交的身份信息与银行卡信息。"),
        "text/html; charset=utf-8");
}

SandboxReply rnStatus(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto alias = RealNameRole::callerAlias(store, envelope, request);
    if (!alias)
        return BackendEnvelope::sessionTimeout();
    auto row = store.queryRow("SELECT * FROM realname_accounts WHERE alias = ?", { *alias });
    auto login = store.queryRow("SELECT id_no FROM login_accounts WHERE alias = ?", { *alias });
    const std::string level = row.isNull() ? "00" : textOrNumber(row, "auth_level");
    return RealNameRole::coded("0000", "成功",
        Value::dictionary({ { "authLevel", level }, { "idNo", textOrNumber(login, "id_no") },
            { "isCertValidityEnd", textOrNumber(row, "is_cert_validity_end") },
            { "isExistsAdvanced", textOrNumber(row, "is_exists_advanced") },
            { "isExistsUncheckRemainApply", textOrNumber(row, "is_exists_uncheck_remain_apply") },
            { "isExistsApply", textOrNumber(row, "is_exists_apply") } }));
}

SandboxReply rnRealAuth(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto alias = RealNameRole::callerAlias(store, envelope, request);
    auto opened = envelope.openData(request);
    if (!alias || !opened)
        return BackendEnvelope::sessionTimeout();
    auto fields = rnPairs(*opened);
    if (request.field("service") != "realAuth" || !fields)
        return RealNameRole::coded("0002", "请求参数有误");
    const std::string idNo = textOrNumber(*fields, "idNo");
    const std::string name = textOrNumber(*fields, "name");
    if (textOrNumber(*fields, "accountNo") != textOrNumber(rnAccount(store, *alias), "account_no")
        || textOrNumber(*fields, "idType") != "131000000010")
        return SandboxReply::json(
            Value::dictionary({ { "errorCode", "0002" }, { "errorInfo", "请求参数有误" } }));
    auto identity = store.queryRow("SELECT * FROM realname_identities WHERE id_no = ?", { idNo });
    // The ID checked is what the next step verifies against: a check that is not kept is refused.
    if (!store.execute("INSERT OR REPLACE INTO realname_checks(alias, id_no) VALUES(?,?)", { *alias, idNo }))
        return SandboxReply::json(
            Value::dictionary({ { "errorCode", "9999" }, { "errorInfo", "系统繁忙" } }));
    const std::string holder = textOrNumber(identity, "holder_alias");
    if (identity.isNull()
        || (holder.empty() && textOrNumber(identity, "quick_bank").empty()
            && textOrNumber(identity, "name") != name))
        return SandboxReply::json(Value::dictionary(
            { { "realStatus", "0" }, { "desc", "身份信息校验不通过，请核对姓名和身份证号" } }));
    if (!holder.empty() && holder != *alias) {
        auto main = rnAccount(store, holder);
        const auto related
            = store.queryRow("SELECT COUNT(*) AS n FROM realname_relations WHERE main_alias = ?", { holder });
        const bool able = related["n"].integerValue() + 1 < RealNameRole::kAccountsPerIdentity;
        return SandboxReply::json(Value::dictionary({ { "realStatus", "1" }, { "idNoAuthStatus", "1" },
            { "nameIsIdentical", textOrNumber(identity, "name") == name ? "1" : "0" },
            { "mainAuthAccountNo", textOrNumber(main, "account_no") },
            { "mainAuthName", textOrNumber(identity, "name") }, { "mainAuthIdType", "131000000010" },
            { "mainAuthIdNo", idNo }, { "mainAuthUserAlias", holder },
            { "relatedRealAuthAble", able ? "1" : "0" }, { "isStockAuth", "0" } }));
    }
    if (!textOrNumber(identity, "quick_bank").empty())
        return SandboxReply::json(Value::dictionary({ { "realStatus", "2" }, { "idNoAuthStatus", "0" },
            { "isStockAuth", "1" }, { "bankName", textOrNumber(identity, "quick_bank") },
            { "bankAbbr", textOrNumber(identity, "quick_abbr") },
            { "bankcardType", textOrNumber(identity, "quick_type") },
            { "bankcardNo", textOrNumber(identity, "quick_masked") } }));
    return SandboxReply::json(
        Value::dictionary({ { "realStatus", "3" }, { "idNoAuthStatus", "0" }, { "isStockAuth", "0" } }));
}

SandboxReply rnCompleteInfo(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto alias = RealNameRole::callerAlias(store, envelope, request);
    auto opened = envelope.openData(request);
    if (!alias || !opened)
        return BackendEnvelope::sessionTimeout();
    auto fields = Value::fromJSON(textOrNumber(*opened, "json")).value_or(*opened);
    if (request.field("service") != "completeUserInfoByFull" || request.field("storeId") != "10052")
        return RealNameRole::coded("0002", "请求参数有误");
    auto row = rnAccount(store, *alias);
    if (textOrNumber(row, "is_user_info_full") == "1")
        return RealNameRole::coded("7521", "账户已激活");
    const std::string idNo = textOrNumber(fields, "idNo");
    auto identity = store.queryRow("SELECT unverifiable FROM realname_identities WHERE id_no = ?", { idNo });
    if (!identity.isNull() && identity["unverifiable"].integerValue() != 0)
        return RealNameRole::coded("7603", "您的身份信息暂无法核实，请上传证件照片");
    const std::string password = textOrNumber(fields, "paymentPassword");
    if (password.size() < 6)
        return RealNameRole::coded("0002", "请求参数有误");
    // The pay password is kept as the payment server keeps it: a salted hash, never the text.
    const std::string salt = rnRandomHex(8);
    const std::string hash = platform::DataEncoding::hexString(platform::Digest::sha256(salt + password));
    // Completed and activated together, or not at all: an account marked complete without its pay
    // password could never pay.
    const bool stored = store.transaction([&](SandboxStore& s) {
        if (!s.execute(
                "UPDATE login_accounts SET is_user_info_full = '1', name = ?, id_no = ? WHERE alias = ?",
                { textOrNumber(fields, "userName"), idNo, *alias }))
            return false;
        return !s.hasTables("payment.cashier")
            || bool(
                s.execute("UPDATE payment_accounts SET complex_salt = ?, complex_hash = ?, is_activate = 1, "
                          "user_name = ? WHERE alias = ?",
                    { salt, hash, textOrNumber(fields, "userName"), *alias }));
    });
    if (!stored)
        return RealNameRole::coded("9999", "系统繁忙");
    return RealNameRole::coded("0000", "成功");
}

SandboxReply rnCheckCardBin(SandboxStore& store, const std::string& alias, const Value& fields)
{
    if (textOrNumber(fields, "accountNo") != textOrNumber(rnAccount(store, alias), "account_no"))
        return RealNameRole::coded("0002", "请求参数有误");
    auto card = store.queryRow(
        "SELECT * FROM realname_card_bins WHERE card_no = ?", { textOrNumber(fields, "cardNo") });
    if (card.isNull())
        return RealNameRole::coded("3001", "暂不支持该银行卡，请更换银行卡");
    Value viewInfo = Value::dictionary();
    std::string keys = textOrNumber(card, "template");
    std::size_t start = 0;
    while (start < keys.size()) {
        auto end = keys.find(',', start);
        viewInfo.set(keys.substr(start, end == std::string::npos ? std::string::npos : end - start), "1");
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return RealNameRole::coded("0000", "成功",
        Value::dictionary({ { "bankName", textOrNumber(card, "bank_name") },
            { "bankNameAbbr", textOrNumber(card, "bank_abbr") },
            { "cardType", textOrNumber(card, "card_type") }, { "bankCardNo", textOrNumber(card, "card_no") },
            { "payChannelCode", "QP01" }, { "rcsCode", "RCS01" }, { "payTypeCode", "QAV_QUICKPAY" },
            { "providerCode", textOrNumber(card, "bank_abbr") }, { "viewInfo", viewInfo } }));
}

SandboxReply rnSignSendMsg(SandboxStore& store, const std::string& alias, const Value& fields)
{
    const std::string cardNo = textOrNumber(fields, "cardNo");
    auto card = store.queryRow("SELECT * FROM realname_card_bins WHERE card_no = ?", { cardNo });
    if (card.isNull())
        return RealNameRole::coded("3001", "暂不支持该银行卡，请更换银行卡");
    const std::string name = textOrNumber(fields, "cardHolderName");
    const std::string idNo = textOrNumber(fields, "certNo");
    auto identity = store.queryRow("SELECT * FROM realname_identities WHERE id_no = ?", { idNo });
    if (identity.isNull() || textOrNumber(identity, "name") != name
        || textOrNumber(fields, "certType") != "01")
        return RealNameRole::coded("3002", "持卡人信息与银行预留信息不一致");
    const std::string holder = textOrNumber(identity, "holder_alias");
    if (!holder.empty() && holder != alias)
        return RealNameRole::coded("3003", "该身份已实名认证其他账户");
    const std::string keys = textOrNumber(card, "template");
    const std::string mobile = rnDigits(textOrNumber(fields, "mobileNo"));
    if (keys.find("cellPhone") != std::string::npos && mobile != textOrNumber(card, "reserved_phone"))
        return RealNameRole::coded("3004", "手机号与银行预留手机号不一致");
    if (keys.find("expirationYear") != std::string::npos
        && textOrNumber(fields, "expMonth") + textOrNumber(fields, "expYear") != textOrNumber(card, "expiry"))
        return RealNameRole::coded("3005", "有效期错误");
    if (keys.find("CVV2") != std::string::npos && textOrNumber(fields, "cvv") != textOrNumber(card, "cvv2"))
        return RealNameRole::coded("3006", "CVV2错误");
    if (textOrNumber(fields, "currency") != "CNY")
        return RealNameRole::coded("0002", "请求参数有误");
    const std::string quickAuthId = "QA" + rnRandomHex(8);
    const std::string smsSession = rnRandomHex(8);
    const std::string phone = textOrNumber(card, "reserved_phone");
    // A signing whose code cannot be kept could never be finished: the family's busy refusal instead.
    const bool kept = store.transaction([&](SandboxStore& s) {
        return s.execute("INSERT INTO realname_signings(quick_auth_id, alias, card_no, sms_session_id, "
                         "mobile, name, id_no, created_at) VALUES(?,?,?,?,?,?,?,?)",
                   { quickAuthId, alias, cardNo, smsSession, phone, name, idNo,
                       platform::Clock::current().now() })
            && PaymentCashier::storeSmsCode(s, phone, RealNameRole::kSignScene, rnSixDigits());
    });
    if (!kept)
        return RealNameRole::coded("9999", "系统繁忙");
    return RealNameRole::coded("0000", "成功",
        Value::dictionary({ { "quickAuthId", quickAuthId }, { "smsSessionId", smsSession },
            { "bankTitle", textOrNumber(card, "bank_abbr") } }));
}

SandboxReply rnSignSubmit(SandboxStore& store, const std::string& alias, const Value& fields)
{
    if (textOrNumber(fields, "isRealAuth") != "False" || textOrNumber(fields, "platFormCode") != "00"
        || textOrNumber(fields, "terminal ") != "12")
        return RealNameRole::coded("0002", "请求参数有误");
    auto signing = store.queryRow("SELECT * FROM realname_signings WHERE quick_auth_id = ? AND alias = ?",
        { textOrNumber(fields, "quickAuthId"), alias });
    if (signing.isNull() || signing["used"].integerValue() != 0
        || textOrNumber(signing, "sms_session_id") != textOrNumber(fields, "smsSessionId"))
        return RealNameRole::coded("3007", "签约信息已失效，请重新获取校验码");
    const auto code = RealNameRole::latestCode(store, textOrNumber(signing, "mobile"));
    const double age = platform::Clock::current().now() - signing["created_at"].doubleValue();
    if (!code || *code != textOrNumber(fields, "phoneCode") || age > RealNameRole::kCodeLifetime)
        return RealNameRole::coded("3008", "校验码错误或已过期");
    auto card = store.queryRow(
        "SELECT * FROM realname_card_bins WHERE card_no = ?", { textOrNumber(signing, "card_no") });
    const std::string cardNo = textOrNumber(card, "card_no");
    // The signing is used, the card bound and the identity held together, or none of it.
    const bool signed_ = store.transaction([&](SandboxStore& s) {
        if (!s.execute("UPDATE realname_signings SET used = 1 WHERE quick_auth_id = ?",
                { textOrNumber(signing, "quick_auth_id") }))
            return false;
        if (s.hasTables("payment.cashier")
            && !s.execute("INSERT OR REPLACE INTO payment_cards(alias, quik_auth_id, bank_name, card_type, "
                          "type_name, tail, single_limit_fen, day_limit_fen, needs_sms) "
                          "VALUES(?,?,?,?,?,?,?,?,0)",
                { alias, textOrNumber(signing, "quick_auth_id"), textOrNumber(card, "bank_name"),
                    textOrNumber(card, "card_type") == "1" ? "01" : "02",
                    textOrNumber(card, "card_type") == "1" ? "储蓄卡" : "信用卡",
                    cardNo.size() >= 4 ? cardNo.substr(cardNo.size() - 4) : cardNo, Value(5000000LL),
                    Value(20000000LL) }))
            return false;
        return s.execute("UPDATE realname_identities SET holder_alias = ? WHERE id_no = ?",
                   { alias, textOrNumber(signing, "id_no") })
            && s.execute("UPDATE login_accounts SET name = ?, id_no = ? WHERE alias = ?",
                { textOrNumber(signing, "name"), textOrNumber(signing, "id_no"), alias })
            && (RealNameRole::level(s, alias) == "02" || RealNameRole::setLevel(s, alias, "01"));
    });
    if (!signed_)
        return RealNameRole::coded("9999", "系统繁忙");
    return RealNameRole::coded("0000", "成功");
}

SandboxReply rnQuickPay(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto alias = RealNameRole::callerAlias(store, envelope, request);
    auto opened = envelope.openData(request);
    if (!alias || !opened)
        return BackendEnvelope::sessionTimeout();
    const std::string service = request.field("service");
    if (service == "quickpayCheckCardBin")
        return rnCheckCardBin(store, *alias, *opened);
    if (service == "quickpaySignSendMsg")
        return rnSignSendMsg(store, *alias, *opened);
    if (service == "quickpaySignSubmit")
        return rnSignSubmit(store, *alias, *opened);
    return RealNameRole::coded("0002", "请求参数有误");
}

} // namespace

SandboxReply RealNameRole::userRealAuth(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto alias = callerAlias(store, envelope, request);
    auto fields = envelope.openData(request);
    if (!alias || !fields)
        return BackendEnvelope::sessionTimeout();
    const std::string service = request.field("service");
    if (service == "realAuthSendSmsMsg")
        return relateSendSms(store, *alias);
    if (service == "realAuthRelateRealAuth")
        return relateSubmit(store, *alias, *fields);
    if (service != "realAuthFindMainAccount")
        return coded("0002", "请求参数有误");
    // The main account of the identity this caller checked last.
    auto check = store.queryRow("SELECT id_no FROM realname_checks WHERE alias = ?", { *alias });
    const std::string mainAlias
        = textOrNumber(store.queryRow("SELECT holder_alias FROM realname_identities WHERE id_no = ?",
                           { textOrNumber(check, "id_no") }),
            "holder_alias");
    auto main = rnAccount(store, mainAlias);
    if (main.isNull())
        return coded("7001", "未找到主账户");
    return coded("0000", "成功",
        Value::dictionary(
            { { "mainUserAlias", mainAlias }, { "mainUserNo", textOrNumber(main, "account_no") },
                { "mainAuthDate", "2025-01-01" }, { "mainBindMobile", textOrNumber(main, "bind_mobile") } }));
}

SandboxReply RealNameRole::answerQuickPay(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    return rnQuickPay(store, envelope, request);
}

SandboxReply RealNameRole::answerRealAuth(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    return rnRealAuth(store, envelope, request);
}

void RealNameRole::install()
{
    auto& store = server_.store();
    if (!store.hasTables("payment.cashier"))
        PaymentCashier::defineTables(store);
    store.defineTables(kTables, kRealNameTables);
    installSenior();
    SandboxStore* s = &store;
    const BackendEnvelope* e = &envelope_;
    const auto B = HostRole::BackEnd;
    server_.handle(B, "GET", kStatusPath, [s, e](const SandboxRequest& r) { return rnStatus(*s, *e, r); });
    server_.handle(HostRole::StaticResources, "GET", kAgreementPath, rnAgreement);
    server_.handle(
        B, "GET", kRealAuthPath, [s, e](const SandboxRequest& r) { return rnRealAuth(*s, *e, r); });
    server_.handle(
        B, "GET", kUserRealAuthPath, [s, e](const SandboxRequest& r) { return userRealAuth(*s, *e, r); });
    server_.handle(
        B, "GET", kCompleteInfoPath, [s, e](const SandboxRequest& r) { return rnCompleteInfo(*s, *e, r); });
    server_.handle(
        B, "GET", kQuickPayPath, [s, e](const SandboxRequest& r) { return rnQuickPay(*s, *e, r); });
}

} // namespace sandbox
