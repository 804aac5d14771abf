#include "Sandbox/PaymentServer/PaymentServer.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/PaymentServer/PaymentCards.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/PaymentServer/PaymentStaticPages.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <algorithm>
#include <mutex>

namespace sandbox {

using platform::Value;

namespace {

constexpr const char* kPaymentTables = R"(
CREATE TABLE IF NOT EXISTS payment_sessions(session_id TEXT PRIMARY KEY, client_key TEXT NOT NULL,
    created_at REAL);
CREATE TABLE IF NOT EXISTS payment_requests(id INTEGER PRIMARY KEY AUTOINCREMENT, path TEXT NOT NULL,
    kind TEXT NOT NULL, plain TEXT NOT NULL, session_id TEXT);
CREATE TABLE IF NOT EXISTS payment_replies(path TEXT PRIMARY KEY, reply TEXT, raw_body TEXT);
CREATE TABLE IF NOT EXISTS payment_settings(key TEXT PRIMARY KEY, value TEXT);
)";

bool paymentIsHexText(const std::string& text)
{
    return !text.empty() && text.size() % 2 == 0 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c));
    });
}

bool paymentIsLegacyPath(const std::string& path)
{
    const auto& paths = PaymentServer::legacyPaths();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

std::optional<std::string> paymentSetting(SandboxStore& store, const std::string& key)
{
    Value row = store.queryRow("SELECT value FROM payment_settings WHERE key = ?", { key });
    if (row.isNull() || !row["value"].isString())
        return std::nullopt;
    return row["value"].string();
}

// The 2.0 or legacy reply of a code and message without a record.
Value paymentStatusReply(bool legacy, const std::string& code, const std::string& message)
{
    if (legacy)
        return Value::dictionary(
            { { "success", code == "0000" }, { "errorCode", code }, { "message", message } });
    return Value::dictionary({ { "responseCode", code }, { "responseMsg", message } });
}

bool paymentIsLegacyInitPath(const std::string& path)
{
    return path.rfind("showCashier/", 0) == 0 && paymentIsLegacyPath(path);
}

// A 2.0 reply in the legacy form: the same code, message and record.
Value paymentLegacyOf(const Value& modern)
{
    const std::string code = modern["responseCode"].isString() ? modern["responseCode"].string() : "";
    Value legacy
        = Value::dictionary({ { "success", code == "0000" }, { "errorCode", code == "0000" ? "" : code },
            { "message", modern["responseMsg"].isString() ? modern["responseMsg"] : Value("") } });
    if (modern.contains("responseData"))
        legacy.set("data", modern["responseData"]);
    return legacy;
}

// The end of the passport's trust login for the legacy client: the ticket must be one the passport
// issued for this very address.
SandboxReply paymentTrustLoginInit(SandboxStore& store, const SandboxRequest& request)
{
    const std::string ticket = request.field("ticket");
    Value row;
    if (!ticket.empty() && store.hasTables("webpages"))
        row = store.queryRow("SELECT alias, service FROM web_service_tickets WHERE st = ?", { ticket });
    const std::string suffix
        = std::string(PaymentServer::kBasePath) + "/" + PaymentServer::kTrustLoginInitPath;
    const bool valid = row["alias"].isString() && row["service"].isString()
        && row["service"].string().size() >= suffix.size()
        && row["service"].string().compare(
               row["service"].string().size() - suffix.size(), suffix.size(), suffix)
            == 0;
    if (!store.execute(
            "INSERT INTO payment_requests(path, kind, plain, session_id) VALUES(?, 'ticket', ?, '')",
            { PaymentServer::kTrustLoginInitPath, valid ? row["alias"].string() : std::string() }))
        return SandboxReply::json(paymentStatusReply(true, "9999", "系统繁忙"));
    if (!valid)
        return SandboxReply::json(
            paymentStatusReply(true, PaymentServer::kNoWalletLoginCode, "请登录钱包账户"));
    return SandboxReply::json(
        Value::dictionary({ { "success", true }, { "errorCode", "" }, { "message", "" } }));
}

// A secret of a request record as the kept text shows it.
void paymentMask(Value& record, const char* key)
{
    if (record[key].isString() && !record[key].string().empty())
        record.set(key, "******");
}

// The text kept of a request: a pay password and a card's CVV2 never go into the store, not even in
// their wire forms.
std::string paymentRecordedText(const std::string& plain)
{
    if (plain.find("\"payPwd\"") == std::string::npos && plain.find("\"payPWD\"") == std::string::npos
        && plain.find("\"cvv") == std::string::npos)
        return plain;
    auto parsed = Value::fromJSON(plain);
    if (!parsed || !parsed->isDictionary())
        return plain;
    paymentMask(*parsed, "payPwd");
    if ((*parsed)["authInfo"].isDictionary()) {
        Value auth = (*parsed)["authInfo"];
        paymentMask(auth, "payPWD");
        parsed->set("authInfo", auth);
    }
    for (const char* card : { "bankSigningInfo", "bankCardInfo" }) {
        if (!(*parsed)[card].isDictionary())
            continue;
        Value record = (*parsed)[card];
        paymentMask(record, "cvv2");
        paymentMask(record, "cvv");
        parsed->set(card, record);
    }
    return parsed->toJSON();
}

// The wallet member signed in on the request: the live wallet session its "JSESSIONID" cookie names
// (the client's cookie storage sends it to every host of the wallet), empty when none.
std::string paymentSessionMember(SandboxStore& store, const SandboxRequest& request)
{
    const std::string session = request.cookie("JSESSIONID");
    if (session.empty())
        return PaymentCashier::sessionMember(store, request.cookie(PaymentServer::kSessionCookie));
    // A store without the wallet's sessions (the payment server alone) answers no row.
    const Value row
        = store.queryRow("SELECT alias FROM login_sessions WHERE session_id = ? AND ended = 0", { session });
    if (row["alias"].isString())
        return row["alias"].string();
    // No live wallet session: the account the component's own login signed this session in as, if any.
    return PaymentCashier::sessionMember(store, request.cookie(PaymentServer::kSessionCookie));
}

SandboxReply paymentFinish(SandboxStore& store, Value reply, const std::string& key)
{
    // A record given as an object or array is encrypted with the session's key on the way out.
    for (const char* field : { "responseData", "data" }) {
        const Value& record = reply[field];
        if (record.isDictionary() || record.isArray()) {
            auto cipher = BackendEnvelope::encrypt(record.toJSON(), key, PaymentServer::kSalt);
            reply.set(field, cipher ? Value(*cipher) : Value());
        }
    }
    SandboxReply out = SandboxReply::json(reply);
    for (const char* header : { PaymentServer::kLoginFlagSetting, PaymentServer::kSessionTimeoutSetting }) {
        if (auto value = paymentSetting(store, header))
            out.headers.set(header, *value);
    }
    return out;
}

} // namespace

const std::vector<std::string>& PaymentServer::legacyPaths()
{
    static const std::vector<std::string> paths = {
        "showCashier/rePayShowCashier.do",
        "showCashier/rePayShowCashierNew.do",
        "showCashier/showCashierAPS.do",
        "showCashier/showCashierAPSNew.do",
        "showCashier/showCashier.do",
        "user/cancelContract.do",
        PaymentCashier::kLegacySubmitPath,
        PaymentCashier::kLegacyValidateSmsPath,
        PaymentCashier::kLegacySendSmsPath,
        PaymentCashier::kLegacySignPath,
        PaymentCashier::kSendBindCodePath,
        PaymentCashier::kValidateBindCodePath,
        PaymentCashier::kLegacyInstalmentPath,
        PaymentCards::kLegacyCardCheckPath,
        PaymentCards::kLegacyBankListPath,
        PaymentCashier::kCompleteUserInfoPath,
    };
    return paths;
}

const std::vector<std::string>& PaymentServer::cashierInitPaths()
{
    static const std::vector<std::string> paths = {
        "showNewCashier/sdkShowNewCashierAndCoupons.do",
        "showNewCashier/sdkQavShowNewCashierAndCoupons.do",
        "showNewCashier/sdkShowNewCashierAndCouponsByMerIds.do",
        "showNewCashier/sdkDeposit2ShowNewCashier.do",
        "showNewCashier/sdkShowNewCashierAndCouponsByPayOrderId.do",
        "showNewCashier/sdkQavShowNewCashierAndCouponsOffline.do",
    };
    return paths;
}

namespace {

struct PaymentKeys {
    std::mutex mutex;
    std::shared_ptr<const WalletKeyPair> pair;
};

PaymentKeys& paymentKeys()
{
    static PaymentKeys keys;
    return keys;
}

} // namespace

std::shared_ptr<const WalletKeyPair> PaymentServer::keys()
{
    auto& keys = paymentKeys();
    std::lock_guard lock(keys.mutex);
    if (!keys.pair)
        keys.pair = WalletKeyPair::generate();
    return keys.pair;
}

void PaymentServer::setKeys(std::shared_ptr<const WalletKeyPair> pair)
{
    auto& keys = paymentKeys();
    std::lock_guard lock(keys.mutex);
    keys.pair = std::move(pair);
}

std::string PaymentServer::publicKeyBase64()
{
    auto pair = keys();
    return pair ? pair->publicKeyBase64() : std::string();
}

void PaymentServer::defineTables(SandboxStore& store)
{
    store.defineTables("payment", kPaymentTables);
    PaymentCashier::defineTables(store);
}

void PaymentServer::install(SandboxServer& server)
{
    defineTables(server.store());
    PaymentStaticPages::install(server);
    SandboxServer* owner = &server;
    server.handle(HostRole::PaymentServer, "POST", std::string(kBasePath) + "/*",
        [owner](const SandboxRequest& request) { return handle(owner->store(), request); });
    // The trust login's end is the one GET: the passport's redirect lands there.
    server.handle(HostRole::PaymentServer, "GET", std::string(kBasePath) + "/" + kTrustLoginInitPath,
        [owner](const SandboxRequest& request) { return handle(owner->store(), request); });
}

bool PaymentServer::setReply(SandboxStore& store, const std::string& path, const Value& reply)
{
    return store.execute("INSERT OR REPLACE INTO payment_replies(path, reply, raw_body) VALUES(?, ?, NULL)",
        { path, reply.toJSON() });
}

bool PaymentServer::setRawReply(SandboxStore& store, const std::string& path, const std::string& body)
{
    return store.execute(
        "INSERT OR REPLACE INTO payment_replies(path, reply, raw_body) VALUES(?, NULL, ?)", { path, body });
}

bool PaymentServer::setSetting(
    SandboxStore& store, const std::string& key, const std::optional<std::string>& value)
{
    if (!value)
        return store.execute("DELETE FROM payment_settings WHERE key = ?", { key });
    return store.execute("INSERT OR REPLACE INTO payment_settings(key, value) VALUES(?, ?)", { key, *value });
}

std::vector<std::string> PaymentServer::receivedTexts(SandboxStore& store, const std::string& path)
{
    std::vector<std::string> texts;
    for (const auto& row :
        store.query("SELECT plain FROM payment_requests WHERE path = ? ORDER BY id", { path }))
        texts.push_back(row["plain"].string());
    return texts;
}

std::optional<std::string> PaymentServer::sessionKey(SandboxStore& store, const std::string& sessionId)
{
    Value row = store.queryRow("SELECT client_key FROM payment_sessions WHERE session_id = ?", { sessionId });
    if (row.isNull())
        return std::nullopt;
    return row["client_key"].string();
}

SandboxReply PaymentServer::handle(SandboxStore& store, const SandboxRequest& request)
{
    const std::string prefix = std::string(kBasePath) + "/";
    if (request.path.rfind(prefix, 0) != 0)
        return SandboxReply::notFound();
    const std::string path = request.path.substr(prefix.size());
    if (path == kTrustLoginInitPath && request.method == "GET")
        return paymentTrustLoginInit(store, request);

    Value stored = store.queryRow("SELECT reply, raw_body FROM payment_replies WHERE path = ?", { path });
    std::optional<Value> configured;
    if (!stored.isNull() && stored["reply"].isString())
        configured = Value::fromJSON(stored["reply"].string());
    const bool legacy = configured ? configured->contains("success") : paymentIsLegacyPath(path);

    const std::string data = request.field("data");
    std::string sessionId = request.cookie(kSessionCookie);
    std::string key;
    std::string plain;
    std::vector<std::string> cookies;
    if (paymentIsHexText(data)) {
        auto sessionKeyText = sessionId.empty() ? std::nullopt : sessionKey(store, sessionId);
        auto opened = sessionKeyText ? BackendEnvelope::decrypt(data, *sessionKeyText, kSalt) : std::nullopt;
        if (!opened)
            return paymentFinish(store, paymentStatusReply(legacy, "0013", "会话已失效，请重新发起支付"), "");
        key = *sessionKeyText;
        plain = *opened;
        if (!store.execute(
                "INSERT INTO payment_requests(path, kind, plain, session_id) VALUES(?, 'pbe', ?, ?)",
                { path, paymentRecordedText(plain), sessionId }))
            return paymentFinish(store, paymentStatusReply(legacy, "9999", "系统繁忙"), "");
    } else {
        auto pair = keys();
        auto opened = pair ? pair->decryptBase64(data) : std::nullopt;
        if (!opened)
            return paymentFinish(store, paymentStatusReply(legacy, "9999", "报文解密失败"), "");
        plain = *opened;
        auto description = Value::fromJSON(plain);
        const Value clientKey = description ? (*description)["clientKey"] : Value();
        if (clientKey.isString() && !clientKey.string().empty()) {
            key = clientKey.string();
            sessionId = platform::DataEncoding::hexString(platform::SecureRandom::bytes(16));
            // A session that is not kept would open none of the operations after this one.
            if (!store.execute(
                    "INSERT INTO payment_sessions(session_id, client_key, created_at) VALUES(?, ?, ?)",
                    { sessionId, key, platform::Clock::current().now() }))
                return paymentFinish(store, paymentStatusReply(legacy, "9999", "系统繁忙"), "");
            std::string cookie
                = std::string(kSessionCookie) + "=" + sessionId + "; Path=" + kBasePath + "; HttpOnly";
            if (request.secure)
                cookie += "; Secure";
            cookies.push_back(cookie);
        }
        if (!store.execute(
                "INSERT INTO payment_requests(path, kind, plain, session_id) VALUES(?, 'rsa', ?, ?)",
                { path, plain, sessionId }))
            return paymentFinish(store, paymentStatusReply(legacy, "9999", "系统繁忙"), "");
    }

    SandboxReply reply;
    if (!stored.isNull() && stored["raw_body"].isString()) {
        reply = SandboxReply::text(stored["raw_body"].string(), "application/json;charset=UTF-8");
        for (const char* header : { kLoginFlagSetting, kSessionTimeoutSetting }) {
            if (auto value = paymentSetting(store, header))
                reply.headers.set(header, *value);
        }
    } else if (configured) {
        reply = paymentFinish(store, *configured, key);
    } else if (paymentIsLegacyInitPath(path)) {
        reply = paymentFinish(store,
            paymentLegacyOf(PaymentCashier::answer(
                store, cashierInitPaths().front(), plain, sessionId, paymentSessionMember(store, request))),
            key);
    } else if (PaymentCashier::answers(path)) {
        Value answered
            = PaymentCashier::answer(store, path, plain, sessionId, paymentSessionMember(store, request));
        reply = paymentFinish(store, paymentIsLegacyPath(path) ? paymentLegacyOf(answered) : answered, key);
    } else if (path == kEchoPath) {
        Value echoed = Value::fromJSON(plain).value_or(Value(plain));
        Value body = paymentStatusReply(false, "0000", "成功");
        body.set("responseData", Value::dictionary({ { "echo", echoed } }));
        reply = paymentFinish(store, body, key);
    } else {
        reply = paymentFinish(store, paymentStatusReply(legacy, "0000", legacy ? "" : "成功"), key);
    }
    // The wallet session of the order's account has ended: the client asks the user to sign in again.
    if (PaymentCashier::walletSessionEnded(store, sessionId))
        reply.headers.set(kLoginFlagSetting, "true");
    reply.setCookies.insert(reply.setCookies.end(), cookies.begin(), cookies.end());
    return reply;
}

} // namespace sandbox
