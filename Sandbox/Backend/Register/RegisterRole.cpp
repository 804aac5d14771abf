#include "Sandbox/Backend/Register/RegisterRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Graphics/ImageCodec.h"
#include "Platform/Net/URL.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <openssl/rand.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace sandbox {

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

std::string registerRowText(const Value& row, std::string_view column)
{
    const Value& value = row[std::string(column)];
    if (value.isString())
        return value.string();
    if (value.isNumber())
        return std::to_string(value.integerValue());
    return {};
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

std::string registerField(const Value& fields, const char* name)
{
    const Value& value = fields[name];
    return value.isString() ? value.string() : std::string();
}

long long registerDay()
{
    return static_cast<long long>(std::floor(platform::Clock::current().now() / 86400));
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

bool registerOwnsScene(const std::string& scene)
{
    return scene == RegisterRole::kRegisterScene || scene == RegisterRole::kResetScene
        || scene == RegisterRole::kBoundPhoneScene;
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
    Value row = server_.store().queryRow(
        "SELECT code FROM sms_codes WHERE mobile = ? AND scene = ? ORDER BY id DESC LIMIT 1",
        { mobile, scene });
    if (row.isNull())
        return std::nullopt;
    return registerRowText(row, "code");
}

std::string RegisterRole::headIdOf(const std::string& loginName) const
{
    return registerRowText(
        server_.store().queryRow("SELECT head_id FROM register_profiles WHERE alias = ?", { loginName }),
        "head_id");
}

std::string RegisterRole::boundAliasOf(const std::string& loginName) const
{
    return registerRowText(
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
    auto& store = server_.store();
    store.defineTables("register", kRegisterTables);

    // The RSA `data` of a request without session, as key=value pairs.
    auto rsaFields = [this](const SandboxRequest& request) -> std::optional<Value> {
        auto plain
            = server_.walletKeys()->decryptBase64(platform::net::URL::percentDecode(request.field("data")));
        if (!plain)
            return std::nullopt;
        return registerQueryFields(*plain);
    };
    auto accountOf = [this](const std::string& alias) {
        return server_.store().queryRow("SELECT * FROM login_accounts WHERE alias = ?", { alias });
    };
    auto issueKey = [this](const std::string& kind, const std::string& alias, const std::string& mobile) {
        const std::string key = registerRandomHex(16);
        server_.store().execute(
            "INSERT INTO register_keys(key, kind, alias, mobile, issued_at) VALUES(?,?,?,?,?)",
            { key, kind, alias, mobile, platform::Clock::current().now() });
        return key;
    };
    // Spends a live one-time key of `kind`; its row, or null.
    auto spendKey = [this](const std::string& kind, const std::string& key) {
        auto& store = server_.store();
        Value row = store.queryRow("SELECT * FROM register_keys WHERE key = ? AND kind = ? AND used = 0 "
                                   "AND issued_at >= ?",
            { key, kind, platform::Clock::current().now() - kRegisterKeyLifetime });
        if (!row.isNull())
            store.execute("UPDATE register_keys SET used = 1 WHERE key = ?", { key });
        return row;
    };
    // Checks a code against the live one: "" when it matches (and spends it), else the error code.
    auto checkCode = [this](const std::string& mobile, const std::string& scene, const std::string& code) {
        auto& store = server_.store();
        Value tries = store.queryRow(
            "SELECT wrong_tries FROM register_sms_tries WHERE mobile = ? AND scene = ?", { mobile, scene });
        if (!tries.isNull() && tries["wrong_tries"].integerValue() >= kWrongChecks)
            return std::string("1103");
        auto live = latestCode(mobile, scene);
        if (!live)
            return std::string("1001");
        if (*live != code) {
            store.execute(
                "UPDATE register_sms_tries SET wrong_tries = wrong_tries + 1 WHERE mobile = ? AND scene = ?",
                { mobile, scene });
            return std::string("1002");
        }
        store.execute("DELETE FROM sms_codes WHERE mobile = ? AND scene = ?", { mobile, scene });
        return std::string();
    };

    // These paths are the pay-password role's (its own handlers there): the register, reset and bound
    // phone scenes of these services are answered here, every other scene there.
    server_.handleService(HostRole::BackEnd, "GET", kSendSmsPath, "send_sms_code",
        [this, rsaFields, accountOf](const SandboxRequest& request) {
            auto fields = rsaFields(request);
            const std::string scene = fields ? registerField(*fields, "sceneid") : std::string();
            if (!registerOwnsScene(scene))
                if (auto other = server_.answerByPath(request))
                    return *other;
            if (!fields)
                return smsReply(false, "9999", "请求参数有误");
            const std::string mobile = registerField(*fields, "mobileNo");
            if (mobile.size() != 11)
                return smsReply(false, "01003", "手机号码格式不正确");
            if (scene == kRegisterScene && !accountOf(mobile).isNull())
                return smsReply(false, kRegisterScene, "手机号已被注册！");
            auto& store = server_.store();
            const long long day = registerDay();
            store.execute("INSERT OR IGNORE INTO register_sms_tries(mobile, scene, send_day) VALUES(?,?,?)",
                { mobile, scene, Value(day) });
            Value row = store.queryRow(
                "SELECT send_day, day_sends FROM register_sms_tries WHERE mobile = ? AND scene = ?",
                { mobile, scene });
            long long sends = row["send_day"].integerValue() == day ? row["day_sends"].integerValue() : 0;
            if (sends >= kDailySends)
                return smsReply(false, "01001", "单日单账户获取验证码次数超过限制");
            store.execute("UPDATE register_sms_tries SET send_day = ?, day_sends = ?, wrong_tries = 0 "
                          "WHERE mobile = ? AND scene = ?",
                { Value(day), Value(sends + 1), mobile, scene });
            store.execute("INSERT INTO sms_codes(mobile, scene, code, created_at) VALUES(?,?,?,?)",
                { mobile, scene, registerRandomDigits(6), platform::Clock::current().now() });
            return smsReply(true);
        });

    auto validate = [this, rsaFields, checkCode, issueKey](const SandboxRequest& request) {
        auto fields = rsaFields(request);
        const std::string scene = fields ? registerField(*fields, "sceneid") : std::string();
        if (!registerOwnsScene(scene))
            if (auto other = server_.answerByPath(request))
                return *other;
        if (!fields)
            return smsReply(false, "9999", "请求参数有误");
        const std::string mobile = registerField(*fields, "mobileNo");
        const std::string failure = checkCode(mobile, scene, registerField(*fields, "smsCode"));
        if (failure == "1103")
            return smsReply(false, failure, "验证码输入错误次数过多");
        if (!failure.empty())
            return smsReply(false, failure, "短信或者邮件验证码校验失败");
        Value reply = Value::dictionary({ { "is_success", "T" }, { "errorCode", "0000" } });
        Value account
            = server_.store().queryRow("SELECT alias FROM login_accounts WHERE bind_mobile = ?", { mobile });
        reply.set("randomKey", issueKey("random", registerRowText(account, "alias"), mobile));
        return SandboxReply::json(reply);
    };
    for (const char* method : { "GET", "POST" })
        server_.handleService(HostRole::BackEnd, method, kValidateSmsPath, "validate_sms_code", validate);

    server_.handle(HostRole::BackEnd, "POST", kQuickRegisterPath,
        [this, rsaFields, accountOf, checkCode, issueKey](const SandboxRequest& request) {
            auto fields = rsaFields(request);
            if (!fields || request.field("service") != "quick_register")
                return plainReply("9999", "请求参数有误");
            const std::string alias = registerField(*fields, "alias");
            const std::string mobile = registerField(*fields, "mobileNo");
            const std::string password = registerField(*fields, "password");
            if (alias.empty() || alias != mobile || registerField(*fields, "sceneid") != kRegisterScene)
                return plainReply("9999", "请求参数有误");
            if (!accountOf(alias).isNull())
                return plainReply("1006", "手机号已被注册！");
            if (password.size() < 6 || password.size() > 20)
                return plainReply("1005", "密码格式不正确");
            const std::string failure = checkCode(mobile, kRegisterScene, registerField(*fields, "smsCode"));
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
            if (!login_.seedAccount(account))
                return plainReply("9999", "系统繁忙");
            return SandboxReply::json(Value::dictionary({ { "responseCode", "0000" },
                { "responseMsg", "成功" }, { "loginKey", issueKey("login", alias, mobile) } }));
        });

    server_.handle(
        HostRole::BackEnd, "POST", kAutoLoginPath, [this, spendKey](const SandboxRequest& request) {
            if (!request.secure)
                return plainReply("L0005", "请使用安全连接");
            auto plain = server_.walletKeys()->decryptBase64(
                platform::net::URL::percentDecode(request.field("data")));
            auto fields = plain ? Value::fromJSON(*plain) : std::nullopt;
            if (!fields || !fields->isDictionary())
                return plainReply("9999", "请求参数有误");
            Value row = spendKey("login", registerField(*fields, "loginKey"));
            if (row.isNull())
                return plainReply("L0004", "登录已失效，请重新登录");
            auto reply = login_.signInReply(
                request, registerRowText(row, "alias"), registerField(*fields, "randomPwd"), true);
            if (!reply)
                return plainReply("L0002", "请求参数有误");
            return *reply;
        });

    // The pay-password role's alias check is a stand-in that this one takes over.
    server_.overrideHandler(
        HostRole::BackEnd, "GET", kCheckAliasPath, [rsaFields, accountOf](const SandboxRequest& request) {
            auto fields = rsaFields(request);
            if (!fields || registerField(*fields, "partner") != "KVMT")
                return SandboxReply::json(
                    Value::dictionary({ { "success", "false" }, { "errorCode", "E0001" } }));
            const bool exists = !accountOf(registerField(*fields, "alias")).isNull();
            return SandboxReply::json(Value::dictionary(
                { { "success", "true" }, { "isExist", exists ? "1" : "0" }, { "errorCode", "" } }));
        });
    server_.handle(
        HostRole::BackEnd, "GET", kBindMobilePath, [rsaFields, accountOf](const SandboxRequest& request) {
            auto fields = rsaFields(request);
            if (!fields || registerField(*fields, "partner") != "KVMT")
                return plainReply("9999", "请求参数有误");
            Value account = accountOf(registerField(*fields, "userAlias"));
            if (account.isNull())
                return plainReply("7402", "账户不存在");
            const std::string mobile = registerRowText(account, "bind_mobile");
            if (mobile.empty())
                return plainReply("7401", "未绑定手机");
            return SandboxReply::json(Value::dictionary(
                { { "responseCode", "0000" }, { "responseMsg", "成功" }, { "bindMobile", mobile } }));
        });
    server_.handle(
        HostRole::BackEnd, "GET", kIsActivePath, [rsaFields, accountOf](const SandboxRequest& request) {
            auto fields = rsaFields(request);
            if (!fields || registerField(*fields, "partner") != "KVMT")
                return plainReply("9999", "请求参数有误");
            Value account = accountOf(registerField(*fields, "userAlias"));
            if (account.isNull())
                return plainReply("7402", "账户不存在");
            return SandboxReply::json(Value::dictionary({ { "responseCode", "0000" },
                { "responseMsg", "成功" },
                { "isActive", registerRowText(account, "is_user_info_full") == "1" ? "true" : "false" } }));
        });
    server_.handle(HostRole::BackEnd, "GET", kValidateIdentityPath,
        [rsaFields, accountOf](const SandboxRequest& request) {
            auto fields = rsaFields(request);
            if (!fields)
                return withoutLoginReply(false, "9999", "请求参数有误");
            Value account = accountOf(registerField(*fields, "userAlias"));
            const std::string idNo = registerField(*fields, "idNo");
            if (account.isNull() || idNo.empty() || idNo != registerRowText(account, "id_no"))
                return withoutLoginReply(false, "7501", "身份证号码与账户不符");
            return withoutLoginReply(true, "0000");
        });
    server_.handle(HostRole::BackEnd, "GET", kResetPasswordPath,
        [this, rsaFields, accountOf, spendKey](const SandboxRequest& request) {
            auto fields = rsaFields(request);
            if (!fields || request.field("service") != "reset_user_password")
                return withoutLoginReply(false, "9999", "请求参数有误");
            const std::string alias = registerField(*fields, "userAlias");
            Value account = accountOf(alias);
            if (account.isNull())
                return withoutLoginReply(false, "7402", "账户不存在");
            Value key = spendKey("random", registerField(*fields, "randomKey"));
            if (key.isNull() || registerRowText(key, "mobile") != registerRowText(account, "bind_mobile"))
                return withoutLoginReply(false, "7601", "短信验证已失效，请重新获取验证码");
            if (registerRowText(account, "is_user_info_full") == "1"
                && registerField(*fields, "idNo") != registerRowText(account, "id_no"))
                return withoutLoginReply(false, "7501", "身份证号码与账户不符");
            const std::string password = registerField(*fields, "password");
            if (password.size() < 6 || password.size() > 20)
                return withoutLoginReply(false, "7602", "新密码格式不正确");
            if (!login_.setPassword(alias, password))
                return withoutLoginReply(false, "9999", "系统繁忙");
            return withoutLoginReply(true, "0000");
        });
    server_.handle(
        HostRole::BackEnd, "POST", kModifyPasswordPath, [this, rsaFields](const SandboxRequest& request) {
            auto alias = login_.sessionLoginName(request);
            if (!alias)
                return BackendEnvelope::sessionTimeout();
            auto fields = rsaFields(request);
            if (!fields || request.field("service") != "modify_login_password")
                return plainReply("9999", "请求参数有误");
            if (!login_.checkPassword(*alias, registerField(*fields, "oldPwd")))
                return plainReply("7701", "原登录密码不正确");
            const std::string password = registerField(*fields, "newPwd");
            if (password.size() < 6 || password.size() > 20)
                return plainReply("7602", "新密码格式不正确");
            if (!login_.setPassword(*alias, password))
                return plainReply("9999", "系统繁忙");
            return plainReply("0000", "成功");
        });

    // The signed-in caller's account from its envelope's `data`, or the time-out reply.
    auto headUrl = [this](const std::string& id) {
        return id.empty() ? std::string()
                          : server_.baseURL(HostRole::StaticResources, true) + "/headimg/" + id + ".png";
    };
    server_.handle(HostRole::BackEnd, "POST", kUserInfoPath, [this, headUrl](const SandboxRequest& request) {
        auto alias = login_.sessionLoginName(request);
        auto fields = envelope_.openData(request);
        if (!alias || !fields)
            return BackendEnvelope::sessionTimeout();
        auto record = login_.userRecordOf(*alias);
        if (!record || registerField(*fields, "userNo") != registerField(*record, "accountNo"))
            return SandboxReply::json(
                Value::dictionary({ { "is_success", "F" }, { "errorMsg", "用户不存在" } }));
        record->set("is_success", "T");
        record->set("userIconURL", headUrl(headIdOf(*alias)));
        return SandboxReply::json(*record);
    });
    server_.handle(HostRole::BackEnd, "GET", kCompleteInfoPath, [this](const SandboxRequest& request) {
        auto alias = login_.sessionLoginName(request);
        auto fields = envelope_.openData(request);
        if (!alias || !fields)
            return BackendEnvelope::sessionTimeout();
        server_.store().execute("INSERT OR IGNORE INTO register_profiles(alias) VALUES(?)", { *alias });
        server_.store().execute(
            "UPDATE register_profiles SET completed = ? WHERE alias = ?", { fields->toJSON(), *alias });
        return plainReply("0000", "成功");
    });
    server_.handle(
        HostRole::BackEnd, "GET", kReverseRegisterPath, [this, rsaFields](const SandboxRequest& request) {
            auto alias = login_.sessionLoginName(request);
            auto fields = rsaFields(request);
            if (!alias || !fields)
                return SandboxReply::json(
                    Value::dictionary({ { "errorCode", "9999" }, { "errorMessage", "请先登录" } }));
            auto record = login_.userRecordOf(*alias);
            const std::string email = registerField(*fields, "userAlias");
            if (!record || registerField(*fields, "userNo") != registerField(*record, "accountNo")
                || registerField(*fields, "isValidate") != "ture" || email.find('@') == std::string::npos)
                return SandboxReply::json(
                    Value::dictionary({ { "errorCode", "8001" }, { "errorMessage", "绑定失败" } }));
            server_.store().execute("INSERT OR IGNORE INTO register_profiles(alias) VALUES(?)", { *alias });
            server_.store().execute(
                "UPDATE register_profiles SET bazaro_alias = ? WHERE alias = ?", { email, *alias });
            return SandboxReply::json(Value::dictionary({ { "errorCode", "0000" }, { "errorMessage", "" } }));
        });

    server_.handle(HostRole::BackEnd, "GET", kSystemHeadsPath, [headUrl](const SandboxRequest&) {
        Value list = Value::array();
        static const char* names[] = { "晴空", "橙子", "青草", "紫藤", "樱桃", "湖水", "石头" };
        for (int i = 0; i < kHeadCount; ++i)
            list.append(Value::dictionary({ { "id", std::to_string(101 + i) }, { "name", names[i] },
                { "url", headUrl(std::to_string(101 + i)) } }));
        return SandboxReply::json(Value::dictionary(
            { { "responseCode", "0000" }, { "responseData", Value::dictionary({ { "list", list } }) } }));
    });
    server_.handle(HostRole::BackEnd, "GET", kMyHeadPath, [this, headUrl](const SandboxRequest& request) {
        auto alias = login_.sessionLoginName(request);
        if (!alias)
            return BackendEnvelope::sessionTimeout();
        return SandboxReply::json(Value::dictionary({ { "responseCode", "0000" },
            { "responseData", Value::dictionary({ { "url", headUrl(headIdOf(*alias)) } }) } }));
    });
    server_.handle(HostRole::BackEnd, "GET", kSetHeadPath, [this](const SandboxRequest& request) {
        auto alias = login_.sessionLoginName(request);
        auto fields = envelope_.openData(request);
        if (!alias || !fields)
            return BackendEnvelope::sessionTimeout();
        const std::string id = registerField(*fields, "sysheadid");
        if (id.size() != 3 || id < "101" || id > std::to_string(100 + kHeadCount))
            return SandboxReply::json(Value::dictionary(
                { { "responseCode", "8101" }, { "errorCode", "8101" }, { "errorMessage", "头像不存在" } }));
        server_.store().execute("INSERT OR IGNORE INTO register_profiles(alias) VALUES(?)", { *alias });
        server_.store().execute("UPDATE register_profiles SET head_id = ? WHERE alias = ?", { id, *alias });
        return SandboxReply::json(Value::dictionary({ { "responseCode", "0000" } }));
    });
    for (int i = 0; i < kHeadCount; ++i)
        server_.handle(HostRole::StaticResources, "GET", "/headimg/" + std::to_string(101 + i) + ".png",
            [i](const SandboxRequest&) { return SandboxReply::text(registerHeadPng(i), "image/png"); });
    auto document = [](std::string title, std::string clause) {
        return [title = std::move(title), clause = std::move(clause)](const SandboxRequest&) {
            return SandboxReply::text("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title
                    + "</title></head><body><h1>" + title + "</h1><p>" + clause + "</p></body></html>\n",
                "text/html; charset=utf-8");
        };
    };
    server_.handle(HostRole::StaticResources, "GET", kWalletAgreementPath,
        document(kWalletAgreementTitle, "第一条 用户注册普路摩钱包账户前应仔细阅读本协议。"));
    server_.handle(HostRole::StaticResources, "GET", kShopAgreementPath,
        document(kShopAgreementTitle, "第一条 会员账户与普路摩钱包账户绑定后共用登录名。"));
}

} // namespace sandbox
