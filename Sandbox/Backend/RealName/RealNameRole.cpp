#include "Sandbox/Backend/RealName/RealNameRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <algorithm>
#include <cctype>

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

std::string rnText(const Value& row, std::string_view column)
{
    const auto& value = row[column];
    if (value.isString())
        return value.string();
    if (value.isNumber())
        return value.description();
    return {};
}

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

SandboxReply rnReply(const std::string& code, const std::string& message, Value extra = Value::dictionary())
{
    Value reply = Value::dictionary({ { "responseCode", code }, { "responseMsg", message } });
    if (extra.isDictionary())
        for (const auto& [key, value] : extra.dictionaryItems())
            reply.set(key, value);
    return SandboxReply::json(reply);
}

// "a=b&c=d" as the client writes it: values are not escaped, so a value holding "&" or "=" cannot be
// told apart and is refused by the caller.
std::optional<Value> rnPairs(const Value& fields)
{
    if (fields.isDictionary())
        return fields;
    return std::nullopt;
}

std::string rnMasked(const std::string& cardNo)
{
    if (cardNo.size() < 8)
        return cardNo;
    return cardNo.substr(0, 4) + " **** **** " + cardNo.substr(cardNo.size() - 4);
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
    return rnText(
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

void RealNameRole::install()
{
    auto& store = server_.store();
    if (!store.hasTables("payment.cashier"))
        PaymentCashier::defineTables(store);
    store.defineTables(kTables, kRealNameTables);
    auto& envelope = envelope_;
    SandboxStore* storePointer = &store;

    auto callerAlias
        = [storePointer, &envelope](const SandboxRequest& request) -> std::optional<std::string> {
        const std::string session = request.cookie("JSESSIONID");
        if (session.empty() || !envelope.sessionKey(request))
            return std::nullopt;
        auto row = storePointer->queryRow(
            "SELECT alias FROM login_sessions WHERE session_id = ? AND ended = 0", { session });
        if (row.isNull())
            return std::nullopt;
        return rnText(row, "alias");
    };
    auto account = [storePointer](const std::string& alias) {
        return storePointer->queryRow("SELECT * FROM login_accounts WHERE alias = ?", { alias });
    };
    const auto B = HostRole::BackEnd;
    installSenior();

    server_.handle(B, "GET", kStatusPath, [storePointer, callerAlias](const SandboxRequest& request) {
        auto alias = callerAlias(request);
        if (!alias)
            return BackendEnvelope::sessionTimeout();
        auto row = storePointer->queryRow("SELECT * FROM realname_accounts WHERE alias = ?", { *alias });
        auto login = storePointer->queryRow("SELECT id_no FROM login_accounts WHERE alias = ?", { *alias });
        const std::string level = row.isNull() ? "00" : rnText(row, "auth_level");
        return rnReply("0000", "成功",
            Value::dictionary({ { "authLevel", level }, { "idNo", rnText(login, "id_no") },
                { "isCertValidityEnd", rnText(row, "is_cert_validity_end") },
                { "isExistsAdvanced", rnText(row, "is_exists_advanced") },
                { "isExistsUncheckRemainApply", rnText(row, "is_exists_uncheck_remain_apply") },
                { "isExistsApply", rnText(row, "is_exists_apply") } }));
    });

    server_.handle(B, "GET", kRealAuthPath,
        [storePointer, callerAlias, account, &envelope](const SandboxRequest& request) {
            auto alias = callerAlias(request);
            auto opened = envelope.openData(request);
            if (!alias || !opened)
                return BackendEnvelope::sessionTimeout();
            auto fields = rnPairs(*opened);
            if (request.field("service") != "realAuth" || !fields)
                return rnReply("0002", "请求参数有误");
            const std::string idNo = rnText(*fields, "idNo");
            const std::string name = rnText(*fields, "name");
            if (rnText(*fields, "accountNo") != rnText(account(*alias), "account_no")
                || rnText(*fields, "idType") != "131000000010")
                return SandboxReply::json(
                    Value::dictionary({ { "errorCode", "0002" }, { "errorInfo", "请求参数有误" } }));
            auto identity
                = storePointer->queryRow("SELECT * FROM realname_identities WHERE id_no = ?", { idNo });
            storePointer->execute(
                "INSERT OR REPLACE INTO realname_checks(alias, id_no) VALUES(?,?)", { *alias, idNo });
            const std::string holder = rnText(identity, "holder_alias");
            if (identity.isNull()
                || (holder.empty() && rnText(identity, "quick_bank").empty()
                    && rnText(identity, "name") != name))
                return SandboxReply::json(Value::dictionary(
                    { { "realStatus", "0" }, { "desc", "身份信息校验不通过，请核对姓名和身份证号" } }));
            if (!holder.empty() && holder != *alias) {
                auto main = account(holder);
                const auto related = storePointer->queryRow(
                    "SELECT COUNT(*) AS n FROM realname_relations WHERE main_alias = ?", { holder });
                const bool able = related["n"].integerValue() + 1 < kAccountsPerIdentity;
                return SandboxReply::json(
                    Value::dictionary({ { "realStatus", "1" }, { "idNoAuthStatus", "1" },
                        { "nameIsIdentical", rnText(identity, "name") == name ? "1" : "0" },
                        { "mainAuthAccountNo", rnText(main, "account_no") },
                        { "mainAuthName", rnText(identity, "name") }, { "mainAuthIdType", "131000000010" },
                        { "mainAuthIdNo", idNo }, { "mainAuthUserAlias", holder },
                        { "relatedRealAuthAble", able ? "1" : "0" }, { "isStockAuth", "0" } }));
            }
            if (!rnText(identity, "quick_bank").empty())
                return SandboxReply::json(
                    Value::dictionary({ { "realStatus", "2" }, { "idNoAuthStatus", "0" },
                        { "isStockAuth", "1" }, { "bankName", rnText(identity, "quick_bank") },
                        { "bankAbbr", rnText(identity, "quick_abbr") },
                        { "bankcardType", rnText(identity, "quick_type") },
                        { "bankcardNo", rnText(identity, "quick_masked") } }));
            return SandboxReply::json(Value::dictionary(
                { { "realStatus", "3" }, { "idNoAuthStatus", "0" }, { "isStockAuth", "0" } }));
        });

    server_.handle(B, "GET", kUserRealAuthPath,
        [storePointer, callerAlias, account, &envelope](const SandboxRequest& request) {
            auto alias = callerAlias(request);
            auto fields = envelope.openData(request);
            if (!alias || !fields)
                return BackendEnvelope::sessionTimeout();
            const std::string service = request.field("service");
            if (service == "realAuthSendSmsMsg")
                return relateSendSms(*storePointer, *alias);
            if (service == "realAuthRelateRealAuth")
                return relateSubmit(*storePointer, *alias, *fields);
            if (service != "realAuthFindMainAccount")
                return rnReply("0002", "请求参数有误");
            // The main account of the identity this caller checked last.
            auto check
                = storePointer->queryRow("SELECT id_no FROM realname_checks WHERE alias = ?", { *alias });
            const std::string mainAlias = rnText(
                storePointer->queryRow("SELECT holder_alias FROM realname_identities WHERE id_no = ?",
                    { rnText(check, "id_no") }),
                "holder_alias");
            auto main = account(mainAlias);
            if (main.isNull())
                return rnReply("7001", "未找到主账户");
            return rnReply("0000", "成功",
                Value::dictionary({ { "mainUserAlias", mainAlias },
                    { "mainUserNo", rnText(main, "account_no") }, { "mainAuthDate", "2025-01-01" },
                    { "mainBindMobile", rnText(main, "bind_mobile") } }));
        });

    // The registration's completion of the user information is a stand-in that this one takes over.
    server_.overrideHandler(B, "GET", kCompleteInfoPath,
        [storePointer, callerAlias, account, &envelope](const SandboxRequest& request) {
            auto alias = callerAlias(request);
            auto opened = envelope.openData(request);
            if (!alias || !opened)
                return BackendEnvelope::sessionTimeout();
            auto fields = Value::fromJSON(rnText(*opened, "json")).value_or(*opened);
            if (request.field("service") != "completeUserInfoByFull" || request.field("storeId") != "10052")
                return rnReply("0002", "请求参数有误");
            auto row = account(*alias);
            if (rnText(row, "is_user_info_full") == "1")
                return rnReply("7521", "账户已激活");
            const std::string idNo = rnText(fields, "idNo");
            auto identity = storePointer->queryRow(
                "SELECT unverifiable FROM realname_identities WHERE id_no = ?", { idNo });
            if (!identity.isNull() && identity["unverifiable"].integerValue() != 0)
                return rnReply("7603", "您的身份信息暂无法核实，请上传证件照片");
            const std::string password = rnText(fields, "paymentPassword");
            if (password.size() < 6)
                return rnReply("0002", "请求参数有误");
            // The pay password is kept as the payment server keeps it: a salted hash, never the text.
            const std::string salt = rnRandomHex(8);
            const std::string hash
                = platform::DataEncoding::hexString(platform::Digest::sha256(salt + password));
            storePointer->execute(
                "UPDATE login_accounts SET is_user_info_full = '1', name = ?, id_no = ? WHERE alias = ?",
                { rnText(fields, "userName"), idNo, *alias });
            if (storePointer->hasTables("payment.cashier"))
                storePointer->execute(
                    "UPDATE payment_accounts SET complex_salt = ?, complex_hash = ?, is_activate = 1, "
                    "user_name = ? WHERE alias = ?",
                    { salt, hash, rnText(fields, "userName"), *alias });
            return rnReply("0000", "成功");
        });

    server_.handle(B, "GET", kQuickPayPath,
        [storePointer, callerAlias, account, &envelope](const SandboxRequest& request) {
            auto alias = callerAlias(request);
            auto opened = envelope.openData(request);
            if (!alias || !opened)
                return BackendEnvelope::sessionTimeout();
            const std::string service = request.field("service");
            const Value& fields = *opened;
            auto& store = *storePointer;
            if (service == "quickpayCheckCardBin") {
                if (rnText(fields, "accountNo") != rnText(account(*alias), "account_no"))
                    return rnReply("0002", "请求参数有误");
                auto card = store.queryRow(
                    "SELECT * FROM realname_card_bins WHERE card_no = ?", { rnText(fields, "cardNo") });
                if (card.isNull())
                    return rnReply("3001", "暂不支持该银行卡，请更换银行卡");
                Value viewInfo = Value::dictionary();
                std::string keys = rnText(card, "template");
                std::size_t start = 0;
                while (start < keys.size()) {
                    auto end = keys.find(',', start);
                    viewInfo.set(
                        keys.substr(start, end == std::string::npos ? std::string::npos : end - start), "1");
                    if (end == std::string::npos)
                        break;
                    start = end + 1;
                }
                return rnReply("0000", "成功",
                    Value::dictionary({ { "bankName", rnText(card, "bank_name") },
                        { "bankNameAbbr", rnText(card, "bank_abbr") },
                        { "cardType", rnText(card, "card_type") }, { "bankCardNo", rnText(card, "card_no") },
                        { "payChannelCode", "QP01" }, { "rcsCode", "RCS01" },
                        { "payTypeCode", "QAV_QUICKPAY" }, { "providerCode", rnText(card, "bank_abbr") },
                        { "viewInfo", viewInfo } }));
            }
            if (service == "quickpaySignSendMsg") {
                const std::string cardNo = rnText(fields, "cardNo");
                auto card = store.queryRow("SELECT * FROM realname_card_bins WHERE card_no = ?", { cardNo });
                if (card.isNull())
                    return rnReply("3001", "暂不支持该银行卡，请更换银行卡");
                const std::string name = rnText(fields, "cardHolderName");
                const std::string idNo = rnText(fields, "certNo");
                auto identity = store.queryRow("SELECT * FROM realname_identities WHERE id_no = ?", { idNo });
                if (identity.isNull() || rnText(identity, "name") != name
                    || rnText(fields, "certType") != "01")
                    return rnReply("3002", "持卡人信息与银行预留信息不一致");
                const std::string holder = rnText(identity, "holder_alias");
                if (!holder.empty() && holder != *alias)
                    return rnReply("3003", "该身份已实名认证其他账户");
                const std::string keys = rnText(card, "template");
                const std::string mobile = rnDigits(rnText(fields, "mobileNo"));
                if (keys.find("cellPhone") != std::string::npos && mobile != rnText(card, "reserved_phone"))
                    return rnReply("3004", "手机号与银行预留手机号不一致");
                if (keys.find("expirationYear") != std::string::npos
                    && rnText(fields, "expMonth") + rnText(fields, "expYear") != rnText(card, "expiry"))
                    return rnReply("3005", "有效期错误");
                if (keys.find("CVV2") != std::string::npos && rnText(fields, "cvv") != rnText(card, "cvv2"))
                    return rnReply("3006", "CVV2错误");
                if (rnText(fields, "currency") != "CNY")
                    return rnReply("0002", "请求参数有误");
                const std::string quickAuthId = "QA" + rnRandomHex(8);
                const std::string smsSession = rnRandomHex(8);
                const std::string phone = rnText(card, "reserved_phone");
                store.execute("INSERT INTO realname_signings(quick_auth_id, alias, card_no, sms_session_id, "
                              "mobile, name, "
                              "id_no, created_at) VALUES(?,?,?,?,?,?,?,?)",
                    { quickAuthId, *alias, cardNo, smsSession, phone, name, idNo,
                        platform::Clock::current().now() });
                PaymentCashier::storeSmsCode(store, phone, kSignScene, rnSixDigits());
                return rnReply("0000", "成功",
                    Value::dictionary({ { "quickAuthId", quickAuthId }, { "smsSessionId", smsSession },
                        { "bankTitle", rnText(card, "bank_abbr") } }));
            }
            if (service == "quickpaySignSubmit") {
                if (rnText(fields, "isRealAuth") != "False" || rnText(fields, "platFormCode") != "00"
                    || rnText(fields, "terminal ") != "12")
                    return rnReply("0002", "请求参数有误");
                auto signing
                    = store.queryRow("SELECT * FROM realname_signings WHERE quick_auth_id = ? AND alias = ?",
                        { rnText(fields, "quickAuthId"), *alias });
                if (signing.isNull() || signing["used"].integerValue() != 0
                    || rnText(signing, "sms_session_id") != rnText(fields, "smsSessionId"))
                    return rnReply("3007", "签约信息已失效，请重新获取校验码");
                const auto code = latestCode(store, rnText(signing, "mobile"));
                const double age = platform::Clock::current().now() - signing["created_at"].doubleValue();
                if (!code || *code != rnText(fields, "phoneCode") || age > kCodeLifetime)
                    return rnReply("3008", "校验码错误或已过期");
                store.execute("UPDATE realname_signings SET used = 1 WHERE quick_auth_id = ?",
                    { rnText(signing, "quick_auth_id") });
                auto card = store.queryRow(
                    "SELECT * FROM realname_card_bins WHERE card_no = ?", { rnText(signing, "card_no") });
                const std::string cardNo = rnText(card, "card_no");
                if (store.hasTables("payment.cashier"))
                    store.execute(
                        "INSERT OR REPLACE INTO payment_cards(alias, quik_auth_id, bank_name, card_type, "
                        "type_name, tail, single_limit_fen, day_limit_fen, needs_sms) "
                        "VALUES(?,?,?,?,?,?,?,?,0)",
                        { *alias, rnText(signing, "quick_auth_id"), rnText(card, "bank_name"),
                            rnText(card, "card_type") == "1" ? "01" : "02",
                            rnText(card, "card_type") == "1" ? "储蓄卡" : "信用卡",
                            cardNo.size() >= 4 ? cardNo.substr(cardNo.size() - 4) : cardNo, Value(5000000LL),
                            Value(20000000LL) });
                store.execute("UPDATE realname_identities SET holder_alias = ? WHERE id_no = ?",
                    { *alias, rnText(signing, "id_no") });
                store.execute("UPDATE login_accounts SET name = ?, id_no = ? WHERE alias = ?",
                    { rnText(signing, "name"), rnText(signing, "id_no"), *alias });
                if (RealNameRole::level(store, *alias) != "02"
                    && !RealNameRole::setLevel(store, *alias, "01"))
                    return rnReply("9999", "系统繁忙");
                (void)rnMasked;
                return rnReply("0000", "成功");
            }
            return rnReply("0002", "请求参数有误");
        });
}

} // namespace sandbox
