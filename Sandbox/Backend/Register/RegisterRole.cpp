#include "Sandbox/Backend/Register/RegisterRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/ImageCodec.h"
#include "Platform/Net/URL.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/Backend/PayPassword/PayPasswordRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxCalendar.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <openssl/rand.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace sandbox {

using platform::stringOnly;
using platform::textOrWholeNumber;
using platform::Value;

namespace {

constexpr const char* kRegisterTables = R"SQL(
CREATE TABLE IF NOT EXISTS sms_codes(id INTEGER PRIMARY KEY AUTOINCREMENT, mobile TEXT NOT NULL,
  scene TEXT NOT NULL, code TEXT NOT NULL, created_at REAL);
CREATE TABLE IF NOT EXISTS register_sms_tries(mobile TEXT NOT NULL, scene TEXT NOT NULL,
  wrong_tries INTEGER NOT NULL DEFAULT 0, send_day INTEGER NOT NULL DEFAULT 0,
  day_sends INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(mobile, scene));
CREATE TABLE IF NOT EXISTS register_keys(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL,
  alias TEXT NOT NULL, mobile TEXT, issued_at REAL, used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS register_profiles(alias TEXT PRIMARY KEY NOT NULL, head_id TEXT,
  bazaro_alias TEXT, completed TEXT);
)SQL";

// A one-time key lives this long after a passed check or a registration.
constexpr double kRegisterKeyLifetime = 600;

std::string registerRandomDigits(int count)
{
    std::vector<unsigned char> bytes(static_cast<std::size_t>(count));
    RAND_bytes(bytes.data(), count);
    std::string out;
    for (unsigned char b : bytes)
        out.push_back(static_cast<char>('0' + b % 10));
    return out;
}

std::string registerRandomHex(int bytes)
{
    std::vector<unsigned char> raw(static_cast<std::size_t>(bytes));
    RAND_bytes(raw.data(), bytes);
    std::string out;
    char buffer[3];
    for (unsigned char b : raw) {
        std::snprintf(buffer, sizeof buffer, "%02x", b);
        out += buffer;
    }
    return out;
}

// "a=b&c=d" with percent-decoded values (the client escapes them; plain values pass unchanged).
Value registerQueryFields(const std::string& text)
{
    Value fields = Value::dictionary();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string pair = text.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos)
            fields.set(pair.substr(0, equals), platform::net::URL::percentDecode(pair.substr(equals + 1)));
        start = end + 1;
    }
    return fields;
}

long long registerDay()
{
    return civilDay(platform::Clock::current().now());
}

SandboxReply smsReply(bool ok, const std::string& code = {}, const std::string& message = {})
{
    Value reply
        = Value::dictionary({ { "is_success", ok ? "T" : "F" }, { "errorCode", ok ? "0000" : code } });
    if (!message.empty())
        reply.set("errorMsg", message);
    return SandboxReply::json(reply);
}

SandboxReply plainReply(const char* code, const std::string& message)
{
    return SandboxReply::json(Value::dictionary({ { "responseCode", code }, { "responseMsg", message } }));
}

SandboxReply withoutLoginReply(bool ok, const char* code, const std::string& message = {})
{
    Value reply = Value::dictionary({ { "success", Value(ok) }, { "responseCode", code } });
    if (!message.empty())
        reply.set("errorMessage", message);
    return SandboxReply::json(reply);
}

// A 60 × 60 avatar of one colour.
std::string registerHeadPng(int index)
{
    static const std::uint32_t colours[]
        = { 0xFF2E8FFD, 0xFFFF8A3D, 0xFF3DBE7A, 0xFFB05CE6, 0xFFE64C65, 0xFF2EC4C4, 0xFF909090 };
    const std::uint32_t colour = colours[index % 7];
    std::vector<std::uint32_t> pixels(60 * 60, colour);
    auto data = platform::gfx::ImageCodec::encodePNG(
        60, 60, 60 * 4, reinterpret_cast<const std::uint8_t*>(pixels.data()));
    return platform::stringFromData(data);
}

// The binding scene of a bound phone is not among them: its validation keeps the caller's proof that
// the pay-password role's bind spends, so a code of it checked here would be lost to the bind.
bool registerOwnsScene(const std::string& scene)
{
    return scene == RegisterRole::kRegisterScene || scene == RegisterRole::kResetScene;
}

// What the operations reach: the server (its store, keys and other handlers), the envelope and the
// login role whose accounts they change.
struct RegisterParts {
    SandboxServer& server;
    BackendEnvelope& envelope;
    LoginRole& login;
};

std::string rgHeadIdOf(SandboxStore& store, const std::string& loginName)
{
    return textOrWholeNumber(
        store.queryRow("SELECT head_id FROM register_profiles WHERE alias = ?", { loginName }), "head_id");
}

// The RSA `data` of a request without session, as key=value pairs.
std::optional<Value> rgRsaFields(const RegisterParts& parts, const SandboxRequest& request)
{
    auto plain
        = parts.server.walletKeys()->decryptBase64(platform::net::URL::percentDecode(request.field("data")));
    if (!plain)
        return std::nullopt;
    return registerQueryFields(*plain);
}

Value rgAccountOf(SandboxStore& store, const std::string& alias)
{
    return store.queryRow("SELECT * FROM login_accounts WHERE alias = ?", { alias });
}

// A new one-time key of `kind`; nothing when it could not be kept (it could never be spent).
std::optional<std::string> rgIssueKey(
    SandboxStore& store, const std::string& kind, const std::string& alias, const std::string& mobile)
{
    const std::string key = registerRandomHex(16);
    if (!store.execute("INSERT INTO register_keys(key, kind, alias, mobile, issued_at) VALUES(?,?,?,?,?)",
            { key, kind, alias, mobile, platform::Clock::current().now() }))
        return std::nullopt;
    return key;
}

// Spends a live one-time key of `kind` once (of requests that race with it, one spends it); its row, or
// null.
Value rgSpendKey(SandboxStore& store, const std::string& kind, const std::string& key)
{
    Value spent;
    const bool committed = store.transaction([&](SandboxStore& s) {
        Value row = s.queryRow("SELECT * FROM register_keys WHERE key = ? AND kind = ? AND used = 0 "
                               "AND issued_at >= ?",
            { key, kind, platform::Clock::current().now() - kRegisterKeyLifetime });
        if (row.isNull()
            || !s.execute("UPDATE register_keys SET used = 1 WHERE key = ? AND used = 0", { key })
            || s.changes() != 1)
            return false;
        spent = std::move(row);
        return true;
    });
    return committed ? spent : Value();
}

// Checks a code against the live one: "" when it matches (and spends it), else the error code ("9999"
// when the check could not be kept). The count, the check and the spending are one transaction: wrong
// codes sent at the same time each count, and a right one is good once.
std::string rgCheckCode(
    SandboxStore& store, const std::string& mobile, const std::string& scene, const std::string& code)
{
    std::string answer = "9999";
    // Every answer is kept with its count or spending; one whose commit failed is no answer.
    const bool committed = store.transaction([&](SandboxStore& s) {
        Value tries = s.queryRow(
            "SELECT wrong_tries FROM register_sms_tries WHERE mobile = ? AND scene = ?", { mobile, scene });
        if (!tries.isNull() && tries["wrong_tries"].integerValue() >= RegisterRole::kWrongChecks) {
            answer = "1103";
            return true;
        }
        auto live = PaymentCashier::latestSmsCode(s, mobile, scene);
        if (!live) {
            answer = "1001";
            return true;
        }
        if (*live != code) {
            if (!s.execute("UPDATE register_sms_tries SET wrong_tries = wrong_tries + 1 WHERE mobile = ? AND "
                           "scene = ?",
                    { mobile, scene }))
                return false;
            answer = "1002";
            return true;
        }
        if (!s.execute("DELETE FROM sms_codes WHERE mobile = ? AND scene = ?", { mobile, scene }))
            return false;
        answer = "";
        return true;
    });
    return committed ? answer : "9999";
}

std::string rgHeadUrl(const RegisterParts& parts, const std::string& id)
{
    return id.empty() ? std::string()
                      : parts.server.baseURL(HostRole::StaticResources, true) + "/headimg/" + id + ".png";
}

// ---- Codes: the register and reset scenes of the shared code paths ----

// The code services of these paths: the register and reset scenes are answered here, every other
// scene as the pay-password role answers it.
SandboxReply rgOwnScene(const RegisterParts& parts, const SandboxRequest& request,
    SandboxReply (*operation)(const RegisterParts&, const Value& fields, const std::string& scene))
{
    auto fields = rgRsaFields(parts, request);
    const std::string scene = fields ? stringOnly(*fields, "sceneid") : std::string();
    if (!registerOwnsScene(scene))
        return parts.login.payPasswordRole().answerSmsCode(request);
    if (!fields)
        return smsReply(false, "9999", "请求参数有误");
    return operation(parts, *fields, scene);
}

SandboxReply rgSendSmsCode(const RegisterParts& parts, const Value& fields, const std::string& scene)
{
    const std::string mobile = stringOnly(fields, "mobileNo");
    if (mobile.size() != 11)
        return smsReply(false, "01003", "手机号码格式不正确");
    auto& store = parts.server.store();
    if (scene == RegisterRole::kRegisterScene && !rgAccountOf(store, mobile).isNull())
        return smsReply(false, RegisterRole::kRegisterScene, "手机号已被注册！");
    const long long day = registerDay();
    // The day's count and the code go together, in one transaction: sends at the same time each count,
    // and a code that is not kept could never be checked, so the send is refused, not reported as sent.
    bool overLimit = false;
    const bool sent = store.transaction([&](SandboxStore& s) {
        if (!s.execute("INSERT OR IGNORE INTO register_sms_tries(mobile, scene, send_day) VALUES(?,?,?)",
                { mobile, scene, Value(day) }))
            return false;
        Value row
            = s.queryRow("SELECT send_day, day_sends FROM register_sms_tries WHERE mobile = ? AND scene = ?",
                { mobile, scene });
        const long long sends = row["send_day"].integerValue() == day ? row["day_sends"].integerValue() : 0;
        if (sends >= RegisterRole::kDailySends) {
            overLimit = true;
            return false;
        }
        return s.execute("UPDATE register_sms_tries SET send_day = ?, day_sends = ?, wrong_tries = 0 "
                         "WHERE mobile = ? AND scene = ?",
                   { Value(day), Value(sends + 1), mobile, scene })
            && s.execute("INSERT INTO sms_codes(mobile, scene, code, created_at) VALUES(?,?,?,?)",
                { mobile, scene, registerRandomDigits(6), platform::Clock::current().now() });
    });
    if (overLimit)
        return smsReply(false, "01001", "单日单账户获取验证码次数超过限制");
    if (!sent)
        return smsReply(false, "9999", "系统繁忙");
    return smsReply(true);
}

SandboxReply rgValidateSmsCode(const RegisterParts& parts, const Value& fields, const std::string& scene)
{
    auto& store = parts.server.store();
    const std::string mobile = stringOnly(fields, "mobileNo");
    const std::string failure = rgCheckCode(store, mobile, scene, stringOnly(fields, "smsCode"));
    if (failure == "1103")
        return smsReply(false, failure, "验证码输入错误次数过多");
    if (!failure.empty())
        return smsReply(false, failure, "短信或者邮件验证码校验失败");
    Value account = store.queryRow("SELECT alias FROM login_accounts WHERE bind_mobile = ?", { mobile });
    auto key = rgIssueKey(store, "random", textOrWholeNumber(account, "alias"), mobile);
    if (!key)
        return smsReply(false, "9999", "系统繁忙");
    Value reply = Value::dictionary({ { "is_success", "T" }, { "errorCode", "0000" } });
    reply.set("randomKey", *key);
    return SandboxReply::json(reply);
}

// ---- Registration and its automatic login ----

SandboxReply rgQuickRegister(const RegisterParts& parts, const SandboxRequest& request)
{
    auto fields = rgRsaFields(parts, request);
    if (!fields || request.field("service") != "quick_register")
        return plainReply("9999", "请求参数有误");
    auto& store = parts.server.store();
    const std::string alias = stringOnly(*fields, "alias");
    const std::string mobile = stringOnly(*fields, "mobileNo");
    const std::string password = stringOnly(*fields, "password");
    if (alias.empty() || alias != mobile || stringOnly(*fields, "sceneid") != RegisterRole::kRegisterScene)
        return plainReply("9999", "请求参数有误");
    if (!rgAccountOf(store, alias).isNull())
        return plainReply("1006", "手机号已被注册！");
    if (password.size() < 6 || password.size() > 20)
        return plainReply("1005", "密码格式不正确");
    const std::string failure
        = rgCheckCode(store, mobile, RegisterRole::kRegisterScene, stringOnly(*fields, "smsCode"));
    if (!failure.empty()) {
        Value reply = Value::dictionary({ { "responseCode", failure }, { "errorCode", failure },
            { "responseMsg",
                failure == "1002" ? "短信或者邮件验证码校验失败" : "验证码已失效，请重新获取" } });
        // A spent or blocked code cannot be tried again: the client must ask for a new one.
        if (failure != "1002")
            reply.set("needSendSms", "true");
        return SandboxReply::json(reply);
    }
    LoginRole::Account account;
    account.loginName = alias;
    account.password = password;
    account.accountNo = "88000" + registerRandomDigits(11);
    account.custNo = registerRandomDigits(9);
    account.bindMobile = mobile;
    account.authFlag = "1";
    account.isUserInfoFull = "0";
    // The account and its login key are kept together: an account made without its key could not sign
    // in now and could not register again either.
    std::optional<std::string> loginKey;
    const bool registered = store.transaction([&](SandboxStore& tx) {
        if (!parts.login.seedAccount(account))
            return false;
        loginKey = rgIssueKey(tx, "login", alias, mobile);
        return loginKey.has_value();
    });
    if (!registered)
        return plainReply("9999", "系统繁忙");
    return SandboxReply::json(Value::dictionary(
        { { "responseCode", "0000" }, { "responseMsg", "成功" }, { "loginKey", *loginKey } }));
}

SandboxReply rgAutoLogin(const RegisterParts& parts, const SandboxRequest& request)
{
    if (!request.secure)
        return plainReply("L0005", "请使用安全连接");
    auto plain
        = parts.server.walletKeys()->decryptBase64(platform::net::URL::percentDecode(request.field("data")));
    auto fields = plain ? Value::fromJSON(*plain) : std::nullopt;
    if (!fields || !fields->isDictionary())
        return plainReply("9999", "请求参数有误");
    Value row = rgSpendKey(parts.server.store(), "login", stringOnly(*fields, "loginKey"));
    if (row.isNull())
        return plainReply("L0004", "登录已失效，请重新登录");
    auto reply = parts.login.signInReply(
        request, textOrWholeNumber(row, "alias"), stringOnly(*fields, "randomPwd"), true);
    if (!reply)
        return plainReply("L0002", "请求参数有误");
    return *reply;
}

// ---- The login password's reset and change ----

SandboxReply rgCheckUserAlias(const RegisterParts& parts, const SandboxRequest& request)
{
    auto fields = rgRsaFields(parts, request);
    if (!fields || stringOnly(*fields, "partner") != "KVMT")
        return SandboxReply::json(Value::dictionary({ { "success", "false" }, { "errorCode", "E0001" } }));
    const bool exists = !rgAccountOf(parts.server.store(), stringOnly(*fields, "alias")).isNull();
    return SandboxReply::json(
        Value::dictionary({ { "success", "true" }, { "isExist", exists ? "1" : "0" }, { "errorCode", "" } }));
}

// The account a partner's request names by "userAlias", in `account`; else the refusal to answer.
std::optional<SandboxReply> rgPartnerAccount(
    const RegisterParts& parts, const SandboxRequest& request, Value& account)
{
    auto fields = rgRsaFields(parts, request);
    if (!fields || stringOnly(*fields, "partner") != "KVMT")
        return plainReply("9999", "请求参数有误");
    account = rgAccountOf(parts.server.store(), stringOnly(*fields, "userAlias"));
    if (account.isNull())
        return plainReply("7402", "账户不存在");
    return std::nullopt;
}

SandboxReply rgQueryBindMobile(const RegisterParts& parts, const SandboxRequest& request)
{
    Value account;
    if (auto refused = rgPartnerAccount(parts, request, account))
        return *refused;
    const std::string mobile = textOrWholeNumber(account, "bind_mobile");
    if (mobile.empty())
        return plainReply("7401", "未绑定手机");
    return SandboxReply::json(Value::dictionary(
        { { "responseCode", "0000" }, { "responseMsg", "成功" }, { "bindMobile", mobile } }));
}

SandboxReply rgIsAccountActive(const RegisterParts& parts, const SandboxRequest& request)
{
    Value account;
    if (auto refused = rgPartnerAccount(parts, request, account))
        return *refused;
    return SandboxReply::json(Value::dictionary({ { "responseCode", "0000" }, { "responseMsg", "成功" },
        { "isActive", textOrWholeNumber(account, "is_user_info_full") == "1" ? "true" : "false" } }));
}

SandboxReply rgValidateIdentity(const RegisterParts& parts, const SandboxRequest& request)
{
    auto fields = rgRsaFields(parts, request);
    if (!fields)
        return withoutLoginReply(false, "9999", "请求参数有误");
    Value account = rgAccountOf(parts.server.store(), stringOnly(*fields, "userAlias"));
    const std::string idNo = stringOnly(*fields, "idNo");
    if (account.isNull() || idNo.empty() || idNo != textOrWholeNumber(account, "id_no"))
        return withoutLoginReply(false, "7501", "身份证号码与账户不符");
    return withoutLoginReply(true, "0000");
}

SandboxReply rgResetPassword(const RegisterParts& parts, const SandboxRequest& request)
{
    auto fields = rgRsaFields(parts, request);
    if (!fields || request.field("service") != "reset_user_password")
        return withoutLoginReply(false, "9999", "请求参数有误");
    auto& store = parts.server.store();
    const std::string alias = stringOnly(*fields, "userAlias");
    Value account = rgAccountOf(store, alias);
    if (account.isNull())
        return withoutLoginReply(false, "7402", "账户不存在");
    Value key = rgSpendKey(store, "random", stringOnly(*fields, "randomKey"));
    if (key.isNull() || textOrWholeNumber(key, "mobile") != textOrWholeNumber(account, "bind_mobile"))
        return withoutLoginReply(false, "7601", "短信验证已失效，请重新获取验证码");
    if (textOrWholeNumber(account, "is_user_info_full") == "1"
        && stringOnly(*fields, "idNo") != textOrWholeNumber(account, "id_no"))
        return withoutLoginReply(false, "7501", "身份证号码与账户不符");
    const std::string password = stringOnly(*fields, "password");
    if (password.size() < 6 || password.size() > 20)
        return withoutLoginReply(false, "7602", "新密码格式不正确");
    if (!parts.login.setPassword(alias, password))
        return withoutLoginReply(false, "9999", "系统繁忙");
    return withoutLoginReply(true, "0000");
}

SandboxReply rgModifyPassword(const RegisterParts& parts, const SandboxRequest& request)
{
    auto alias = parts.login.sessionLoginName(request);
    if (!alias)
        return BackendEnvelope::sessionTimeout();
    auto fields = rgRsaFields(parts, request);
    if (!fields || request.field("service") != "modify_login_password")
        return plainReply("9999", "请求参数有误");
    if (!parts.login.checkPassword(*alias, stringOnly(*fields, "oldPwd")))
        return plainReply("7701", "原登录密码不正确");
    const std::string password = stringOnly(*fields, "newPwd");
    if (password.size() < 6 || password.size() > 20)
        return plainReply("7602", "新密码格式不正确");
    if (!parts.login.setPassword(*alias, password))
        return plainReply("9999", "系统繁忙");
    return plainReply("0000", "成功");
}

// ---- The signed-in user's information, shopping-site binding and avatar ----

SandboxReply rgUserInfo(const RegisterParts& parts, const SandboxRequest& request)
{
    auto alias = parts.login.sessionLoginName(request);
    auto fields = parts.envelope.openData(request);
    if (!alias || !fields)
        return BackendEnvelope::sessionTimeout();
    auto record = parts.login.userRecordOf(*alias);
    if (!record || stringOnly(*fields, "userNo") != stringOnly(*record, "accountNo"))
        return SandboxReply::json(Value::dictionary({ { "is_success", "F" }, { "errorMsg", "用户不存在" } }));
    record->set("is_success", "T");
    record->set("userIconURL", rgHeadUrl(parts, rgHeadIdOf(parts.server.store(), *alias)));
    return SandboxReply::json(*record);
}

SandboxReply rgReverseRegister(const RegisterParts& parts, const SandboxRequest& request)
{
    auto alias = parts.login.sessionLoginName(request);
    auto fields = rgRsaFields(parts, request);
    if (!alias || !fields)
        return SandboxReply::json(
            Value::dictionary({ { "errorCode", "9999" }, { "errorMessage", "请先登录" } }));
    const auto refused
        = SandboxReply::json(Value::dictionary({ { "errorCode", "8001" }, { "errorMessage", "绑定失败" } }));
    auto record = parts.login.userRecordOf(*alias);
    const std::string email = stringOnly(*fields, "userAlias");
    if (!record || stringOnly(*fields, "userNo") != stringOnly(*record, "accountNo")
        || stringOnly(*fields, "isValidate") != "ture" || email.find('@') == std::string::npos)
        return refused;
    const bool bound = parts.server.store().transaction([&](SandboxStore& tx) {
        return tx.execute("INSERT OR IGNORE INTO register_profiles(alias) VALUES(?)", { *alias })
            && tx.execute("UPDATE register_profiles SET bazaro_alias = ? WHERE alias = ?", { email, *alias });
    });
    if (!bound)
        return refused;
    return SandboxReply::json(Value::dictionary({ { "errorCode", "0000" }, { "errorMessage", "" } }));
}

SandboxReply rgSystemHeads(const RegisterParts& parts, const SandboxRequest&)
{
    Value list = Value::array();
    static const char* names[] = { "晴空", "橙子", "青草", "紫藤", "樱桃", "湖水", "石头" };
    for (int i = 0; i < RegisterRole::kHeadCount; ++i)
        list.append(Value::dictionary({ { "id", std::to_string(101 + i) }, { "name", names[i] },
            { "url", rgHeadUrl(parts, std::to_string(101 + i)) } }));
    return SandboxReply::json(Value::dictionary(
        { { "responseCode", "0000" }, { "responseData", Value::dictionary({ { "list", list } }) } }));
}

SandboxReply rgMyHead(const RegisterParts& parts, const SandboxRequest& request)
{
    auto alias = parts.login.sessionLoginName(request);
    if (!alias)
        return BackendEnvelope::sessionTimeout();
    return SandboxReply::json(Value::dictionary({ { "responseCode", "0000" },
        { "responseData",
            Value::dictionary(
                { { "url", rgHeadUrl(parts, rgHeadIdOf(parts.server.store(), *alias)) } }) } }));
}

SandboxReply rgSetHead(const RegisterParts& parts, const SandboxRequest& request)
{
    auto alias = parts.login.sessionLoginName(request);
    auto fields = parts.envelope.openData(request);
    if (!alias || !fields)
        return BackendEnvelope::sessionTimeout();
    const std::string id = stringOnly(*fields, "sysheadid");
    if (id.size() != 3 || id < "101" || id > std::to_string(100 + RegisterRole::kHeadCount))
        return SandboxReply::json(Value::dictionary(
            { { "responseCode", "8101" }, { "errorCode", "8101" }, { "errorMessage", "头像不存在" } }));
    auto& store = parts.server.store();
    if (!store.transaction([&](SandboxStore& s) {
            return s.execute("INSERT OR IGNORE INTO register_profiles(alias) VALUES(?)", { *alias })
                && s.execute("UPDATE register_profiles SET head_id = ? WHERE alias = ?", { id, *alias });
        }))
        return SandboxReply::json(Value::dictionary(
            { { "responseCode", "9999" }, { "errorCode", "9999" }, { "errorMessage", "系统繁忙" } }));
    return SandboxReply::json(Value::dictionary({ { "responseCode", "0000" } }));
}

// ---- Static documents ----

SandboxReply rgHeadImage(int index)
{
    return SandboxReply::text(registerHeadPng(index), "image/png");
}

SandboxReply rgDocument(const std::string& title, const std::string& clause)
{
    return SandboxReply::text("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title
            + "</title></head><body><h1>" + title + "</h1><p>" + clause + "</p></body></html>\n",
        "text/html; charset=utf-8");
}

} // namespace

RegisterRole::RegisterRole(SandboxServer& server, BackendEnvelope& envelope, LoginRole& login)
    : server_(server)
    , envelope_(envelope)
    , login_(login)
{
}

std::optional<std::string> RegisterRole::latestCode(const std::string& mobile, const std::string& scene) const
{
    return PaymentCashier::latestSmsCode(server_.store(), mobile, scene);
}

std::string RegisterRole::headIdOf(const std::string& loginName) const
{
    return rgHeadIdOf(server_.store(), loginName);
}

std::string RegisterRole::boundAliasOf(const std::string& loginName) const
{
    return textOrWholeNumber(
        server_.store().queryRow("SELECT bazaro_alias FROM register_profiles WHERE alias = ?", { loginName }),
        "bazaro_alias");
}

long RegisterRole::liveKeyCount(const std::string& kind) const
{
    return static_cast<long>(
        server_.store().query("SELECT key FROM register_keys WHERE kind = ? AND used = 0", { kind }).size());
}

void RegisterRole::install()
{
    server_.store().defineTables("register", kRegisterTables);
    const RegisterParts parts { server_, envelope_, login_ };
    auto answer = [parts](SandboxReply (*operation)(const RegisterParts&, const SandboxRequest&)) {
        return [parts, operation](const SandboxRequest& request) { return operation(parts, request); };
    };
    const auto B = HostRole::BackEnd;

    // These paths are the pay-password role's (its own handlers there): the register and reset scenes
    // of these services are answered here, every other scene there.
    server_.handleService(B, "GET", kSendSmsPath, "send_sms_code",
        [parts](const SandboxRequest& request) { return rgOwnScene(parts, request, rgSendSmsCode); });
    for (const char* method : { "GET", "POST" })
        server_.handleService(B, method, kValidateSmsPath, "validate_sms_code",
            [parts](const SandboxRequest& request) { return rgOwnScene(parts, request, rgValidateSmsCode); });
    server_.handle(B, "POST", kQuickRegisterPath, answer(rgQuickRegister));
    server_.handle(B, "POST", kAutoLoginPath, answer(rgAutoLogin));
    server_.handle(B, "GET", kCheckAliasPath, answer(rgCheckUserAlias));
    server_.handle(B, "GET", kBindMobilePath, answer(rgQueryBindMobile));
    server_.handle(B, "GET", kIsActivePath, answer(rgIsAccountActive));
    server_.handle(B, "GET", kValidateIdentityPath, answer(rgValidateIdentity));
    server_.handle(B, "GET", kResetPasswordPath, answer(rgResetPassword));
    server_.handle(B, "POST", kModifyPasswordPath, answer(rgModifyPassword));
    server_.handle(B, "POST", kUserInfoPath, answer(rgUserInfo));
    server_.handle(B, "GET", kReverseRegisterPath, answer(rgReverseRegister));
    server_.handle(B, "GET", kSystemHeadsPath, answer(rgSystemHeads));
    server_.handle(B, "GET", kMyHeadPath, answer(rgMyHead));
    server_.handle(B, "GET", kSetHeadPath, answer(rgSetHead));
    for (int i = 0; i < kHeadCount; ++i)
        server_.handle(HostRole::StaticResources, "GET", "/headimg/" + std::to_string(101 + i) + ".png",
            [i](const SandboxRequest&) { return rgHeadImage(i); });
    server_.handle(HostRole::StaticResources, "GET", kWalletAgreementPath, [](const SandboxRequest&) {
        return rgDocument(kWalletAgreementTitle, "第一条 用户注册普路摩钱包账户前应仔细阅读本协议。");
    });
    server_.handle(HostRole::StaticResources, "GET", kShopAgreementPath, [](const SandboxRequest&) {
        return rgDocument(kShopAgreementTitle, "第一条 会员账户与普路摩钱包账户绑定后共用登录名。");
    });
}

} // namespace sandbox
