#include "Sandbox/Backend/Login/LoginRole.h"

#include "Sandbox/PaymentServer/PaymentPasswordReset.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Net/URL.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Csi/CsiRole.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/Backend/Login/LoginVerification.h"
#include "Sandbox/Backend/PayPassword/PayPasswordRole.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <openssl/rand.h>

#include <cstdio>

using platform::stringOnly;
using platform::Value;

namespace sandbox {

namespace {

constexpr const char* kLoginTables = R"SQL(
CREATE TABLE IF NOT EXISTS login_accounts(alias TEXT PRIMARY KEY NOT NULL, password_salt TEXT NOT NULL,
  password_hash TEXT NOT NULL, name TEXT, account_no TEXT, cust_no TEXT, bind_mobile TEXT, id_no TEXT,
  auth_flag TEXT, is_user_info_full TEXT, freeze_status TEXT, limit_login_status TEXT, email_status TEXT,
  balance_fen INTEGER NOT NULL DEFAULT 0, wrong_tries INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS login_cards(account_no TEXT NOT NULL, bank_name TEXT, card_tail TEXT);
CREATE TABLE IF NOT EXISTS login_sessions(session_id TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL,
  random_key TEXT NOT NULL, issued_at REAL NOT NULL, ended INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS login_tokens(token TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL,
  session_id TEXT, ended INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS login_tickets(ticket TEXT PRIMARY KEY NOT NULL, session_id TEXT NOT NULL);
)SQL";

std::string loginRandomHex(int bytes)
{
    platform::Data data(static_cast<std::size_t>(bytes));
    if (RAND_bytes(data.data(), bytes) != 1)
        return {};
    return platform::DataEncoding::hexString(data, platform::DataEncoding::HexCase::Lower);
}

std::string passwordHash(const std::string& salt, const std::string& password)
{
    return platform::DataEncoding::hexString(platform::Digest::sha256(salt + password));
}

std::string balanceText(long long fen)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%lld.%02lld", fen / 100, fen % 100);
    return buffer;
}

std::string cookieLine(const std::string& name, const std::string& value, bool secure, bool persistent)
{
    std::string line = name + "=" + value + "; Path=/; HttpOnly";
    if (persistent)
        line += "; Max-Age=2592000";
    if (secure)
        line += "; Secure";
    return line;
}

// The caller's `data` text: the form or query field, the JSON fields as an object.
std::optional<Value> jsonData(const SandboxRequest& request)
{
    auto parsed = Value::fromJSON(request.field("data"));
    if (!parsed || !parsed->isDictionary())
        return std::nullopt;
    return parsed;
}

Value userRecord(SandboxStore& store, const Value& account)
{
    Value record = Value::dictionary({ { "responseCode", "0000" }, { "responseMsg", "成功" },
        { "alias", stringOnly(account, "alias") }, { "name", stringOnly(account, "name") },
        { "accountNo", stringOnly(account, "account_no") }, { "custNo", stringOnly(account, "cust_no") },
        { "bindMobile", stringOnly(account, "bind_mobile") }, { "idNo", stringOnly(account, "id_no") },
        { "authFlag", stringOnly(account, "auth_flag") },
        { "isUserInfoFull", stringOnly(account, "is_user_info_full") },
        { "accountFreezeStatus", stringOnly(account, "freeze_status") },
        { "limitLoginStatus", stringOnly(account, "limit_login_status") },
        { "emailStatus", stringOnly(account, "email_status") },
        { "accountBalance", balanceText(account["balance_fen"].integerValue()) },
        // Submitted information: an activated account has it on file; one not activated has not.
        { "isCompleteInfo", stringOnly(account, "is_user_info_full") == "1" ? "true" : "false" } });
    // A frozen account's login carries what its appeal record says (risk types and appeal state).
    if (stringOnly(account, "freeze_status") == "1") {
        const Value details = CsiRole::freezeDetails(store, stringOnly(account, "account_no"));
        if (details.isDictionary())
            for (const auto& [key, value] : details.dictionaryItems())
                record.set(key, value);
    }
    return record;
}

} // namespace

LoginRole::LoginRole(SandboxServer& server, BackendEnvelope& envelope,
    std::shared_ptr<const WalletKeyPair> loginKeys, std::shared_ptr<const WalletKeyPair> walletKeys)
    : server_(server)
    , envelope_(envelope)
    , loginKeys_(std::move(loginKeys))
    , walletKeys_(std::move(walletKeys))
    , verification_(std::make_unique<LoginVerification>(server))
{
}

LoginRole::~LoginRole() = default;

PayPasswordRole& LoginRole::payPasswordRole()
{
    std::lock_guard lock(mutex_);
    if (!payPassword_)
        payPassword_ = std::make_unique<PayPasswordRole>(server_, envelope_, walletKeys_);
    return *payPassword_;
}

std::shared_ptr<const WalletKeyPair> LoginRole::loginKeysIn(const std::string& folder, std::string* error)
{
    if (folder.empty())
        return WalletKeyPair::generate(error);
    return WalletKeyPair::ensure(folder + "/login-key", error);
}

double LoginRole::sessionLifetime() const
{
    std::lock_guard lock(mutex_);
    return lifetime_;
}

void LoginRole::setSessionLifetime(double seconds)
{
    std::lock_guard lock(mutex_);
    lifetime_ = seconds;
}

LoginRole::Account LoginRole::demoAccount()
{
    Account account;
    account.loginName = "13800138000";
    account.password = "Wallet2026";
    account.name = "王小明";
    account.accountNo = "8800010000001234";
    account.custNo = "100200300";
    account.bindMobile = "13800138000";
    account.idNo = "110101199003072316";
    account.balanceFen = 1288850;
    account.cardBank = "中国银行";
    account.cardTail = "6688";
    account.cardNo = "6217856100012346688";
    account.memberId = "M100200300";
    account.simplePayPassword = "135790";
    account.payPassword = "Pay2026pwd";
    account.creditLimitFen = 2000000;
    return account;
}

bool LoginRole::seedAccount(const Account& account, std::string* error)
{
    auto& store = server_.store();
    const std::string salt = loginRandomHex(8);
    if (!store.execute(
            "INSERT OR REPLACE INTO login_accounts(alias, password_salt, password_hash, name, account_no, "
            "cust_no, bind_mobile, id_no, auth_flag, is_user_info_full, freeze_status, "
            "limit_login_status, email_status, balance_fen, wrong_tries) "
            "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,0)",
            { account.loginName, salt, passwordHash(salt, account.password), account.name, account.accountNo,
                account.custNo, account.bindMobile, account.idNo, account.authFlag, account.isUserInfoFull,
                account.accountFreezeStatus, account.limitLoginStatus, account.emailStatus,
                Value(account.balanceFen) },
            error))
        return false;
    if (store.hasTables("payment.cashier") && !PaymentCashier::seedAccount(store, paymentAccount(account))) {
        if (error)
            *error = "the payment account was not stored";
        return false;
    }
    // The payment server checks the same login password when it binds the account for login-free pay.
    if (store.hasTables("payment.profile")
        && !PaymentPasswordReset::setLoginPassword(store, account.loginName, account.password)) {
        if (error)
            *error = "the payment login check was not stored";
        return false;
    }
    if (account.cardBank.empty())
        return true;
    if (!account.cardNo.empty() && store.hasTables(PayPasswordRole::kTables)
        && !PayPasswordRole::setCardNumber(store, "QA" + account.cardTail, account.cardNo)) {
        if (error)
            *error = "the card number was not stored";
        return false;
    }
    return store.execute("INSERT INTO login_cards(account_no, bank_name, card_tail) VALUES(?,?,?)",
        { account.accountNo, account.cardBank, account.cardTail }, error);
}

PaymentCashier::Account LoginRole::paymentAccount(const Account& account)
{
    PaymentCashier::Account payment;
    payment.alias = account.loginName;
    payment.memberId = account.memberId.empty() ? account.custNo : account.memberId;
    payment.userName = account.loginName;
    payment.nickName = account.name;
    payment.accountNo = account.accountNo;
    payment.custNo = account.custNo;
    payment.mobile = account.bindMobile;
    payment.balanceFen = account.balanceFen;
    payment.simplePassword = account.simplePayPassword;
    payment.complexPassword = account.payPassword;
    payment.openPhonePwd = !account.simplePayPassword.empty();
    payment.creditLimitFen = account.creditLimitFen;
    // The payment server's real-name mark is the level the login reports ("2" advanced, "4" none,
    // verified otherwise), so the cashier, the limits and the pages agree on who the user is.
    payment.realName = account.authFlag == "2" ? "2" : account.authFlag == "4" ? "0" : "1";
    if (!account.cardBank.empty()) {
        PaymentCashier::Card card;
        card.quikAuthId = "QA" + account.cardTail;
        card.bankName = account.cardBank;
        card.tail = account.cardTail;
        payment.cards.push_back(card);
    }
    return payment;
}

bool LoginRole::expireSessions()
{
    auto& store = server_.store();
    bool flagged = true;
    for (const auto& row : store.query("SELECT session_id, alias FROM login_sessions WHERE ended = 0")) {
        envelope_.forgetSessionKey(stringOnly(row, "session_id"));
        // The payment server then asks the component to sign in again.
        if (store.hasTables("payment.cashier")
            && !PaymentCashier::setWalletSessionEnded(store, stringOnly(row, "alias"), true))
            flagged = false;
    }
    // The keys are gone either way: a session whose end is not kept no longer opens its data.
    return store.execute("UPDATE login_sessions SET ended = 1 WHERE ended = 0") && flagged;
}

bool LoginRole::endTokens(const std::string& loginName)
{
    return server_.store().execute("UPDATE login_tokens SET ended = 1 WHERE alias = ?", { loginName });
}

long LoginRole::liveSessionCount(const std::string& loginName) const
{
    auto row = server_.store().queryRow(
        "SELECT COUNT(*) AS n FROM login_sessions WHERE alias = ? AND ended = 0 AND issued_at > ?",
        { loginName, platform::Clock::current().now() - sessionLifetime() });
    return static_cast<long>(row["n"].integerValue());
}

long LoginRole::liveTokenCount(const std::string& loginName) const
{
    auto row = server_.store().queryRow(
        "SELECT COUNT(*) AS n FROM login_tokens WHERE alias = ? AND ended = 0", { loginName });
    return static_cast<long>(row["n"].integerValue());
}

long LoginRole::wrongTries(const std::string& loginName) const
{
    auto row
        = server_.store().queryRow("SELECT wrong_tries FROM login_accounts WHERE alias = ?", { loginName });
    return static_cast<long>(row["wrong_tries"].integerValue());
}

SandboxReply LoginRole::startSignedInSession(const SandboxRequest& request, const std::string& alias,
    const std::string& key, bool newToken, platform::Value reply)
{
    auto& store = server_.store();
    const std::string previous = request.cookie(kSessionCookie);
    const std::string session = loginRandomHex(16);
    const double now = platform::Clock::current().now();
    // The ticket names the session, so the trust login of web pages can check it.
    const std::string ticket = loginRandomHex(16);
    const std::string token = newToken ? loginRandomHex(20) : std::string();
    // The session, its ticket and its token are kept together or not at all: a sign-in whose session
    // is not kept is refused rather than answered with cookies that open nothing.
    const bool kept = store.transaction([&](SandboxStore& s) {
        return (previous.empty()
                   || s.execute("UPDATE login_sessions SET ended = 1 WHERE session_id = ?", { previous }))
            && s.execute(
                "INSERT INTO login_sessions(session_id, alias, random_key, issued_at) VALUES(?,?,?,?)",
                { session, alias, key, now })
            && (!s.hasTables("payment.cashier") || PaymentCashier::setWalletSessionEnded(s, alias, false))
            && s.execute("INSERT INTO login_tickets(ticket, session_id) VALUES(?,?)", { ticket, session })
            && (!newToken
                || s.execute("INSERT INTO login_tokens(token, alias, session_id) VALUES(?,?,?)",
                    { token, alias, session }));
    });
    if (!kept)
        return SandboxReply::json(Value::dictionary({ { "responseCode", "B0010" } }));
    if (!previous.empty())
        envelope_.forgetSessionKey(previous);
    envelope_.registerSessionKey(session, key, now + sessionLifetime());
    SandboxReply out = SandboxReply::json(reply);
    out.setCookies.push_back(cookieLine(kSessionCookie, session, request.secure, false));
    out.setCookies.push_back(cookieLine(kTicketCookie, ticket, request.secure, false));
    if (newToken)
        out.setCookies.push_back(cookieLine(kRememberMeCookie, token, request.secure, true));
    return out;
}

std::optional<SandboxReply> LoginRole::signInReply(
    const SandboxRequest& request, const std::string& loginName, const std::string& key, bool newToken)
{
    auto account = userRecordOf(loginName);
    if (!account || key.size() != 16)
        return std::nullopt;
    return startSignedInSession(request, loginName, key, newToken, *account);
}

std::optional<platform::Value> LoginRole::userRecordOf(const std::string& loginName) const
{
    auto account = server_.store().queryRow("SELECT * FROM login_accounts WHERE alias = ?", { loginName });
    if (account.isNull())
        return std::nullopt;
    return userRecord(server_.store(), account);
}

std::optional<std::string> LoginRole::sessionLoginName(const SandboxRequest& request) const
{
    const std::string session = request.cookie(kSessionCookie);
    if (session.empty() || !envelope_.sessionKey(request))
        return std::nullopt;
    auto row = server_.store().queryRow(
        "SELECT alias FROM login_sessions WHERE session_id = ? AND ended = 0", { session });
    if (row.isNull())
        return std::nullopt;
    return stringOnly(row, "alias");
}

bool LoginRole::checkPassword(const std::string& loginName, const std::string& password) const
{
    auto account = server_.store().queryRow("SELECT * FROM login_accounts WHERE alias = ?", { loginName });
    return !account.isNull()
        && passwordHash(stringOnly(account, "password_salt"), password)
        == stringOnly(account, "password_hash");
}

bool LoginRole::setPassword(const std::string& loginName, const std::string& password)
{
    const std::string salt = loginRandomHex(8);
    auto& store = server_.store();
    if (store.queryRow("SELECT alias FROM login_accounts WHERE alias = ?", { loginName }).isNull())
        return false;
    if (!store.execute(
            "UPDATE login_accounts SET password_salt = ?, password_hash = ?, wrong_tries = 0 WHERE alias = ?",
            { salt, passwordHash(salt, password), loginName }))
        return false;
    return !store.hasTables("payment.profile")
        || PaymentPasswordReset::setLoginPassword(store, loginName, password);
}

SandboxReply LoginRole::passwordLogin(const SandboxRequest& request)
{
    auto fields = jsonData(request);
    if (!fields)
        return SandboxReply::json(Value::dictionary({ { "responseCode", "B0010" } }));
    const std::string alias = stringOnly(*fields, "userName");
    const std::string key = stringOnly(*fields, "randomPwd");
    const std::string sealed = (*fields)["password"].isString()
        ? platform::net::URL::percentDecode((*fields)["password"].string())
        : "";
    auto& store = server_.store();
    auto account = store.queryRow("SELECT * FROM login_accounts WHERE alias = ?", { alias });
    if (account.isNull())
        return SandboxReply::json(Value::dictionary({ { "responseCode", "B0001" } }));
    long tries = static_cast<long>(account["wrong_tries"].integerValue());
    if (tries >= kMaxWrongTries)
        return SandboxReply::json(Value::dictionary({ { "responseCode", "B0009" } }));
    // The verification the account's policy demands comes before the password.
    if (const auto refusal = verification_->checkLogin(alias, *fields); !refusal.empty())
        return SandboxReply::json(Value::dictionary({ { "responseCode", refusal } }));
    auto password = loginKeys_->decryptBase64(sealed);
    if (!password
        || passwordHash(stringOnly(account, "password_salt"), *password)
            != stringOnly(account, "password_hash")) {
        // A wrong password that cannot be counted fails the login, so none goes uncounted towards the lock.
        // Counted in the store, below the limit only: wrong passwords sent at the same time each count,
        // and the count stops at the lock.
        bool counted = false;
        if (!store.transaction([&](SandboxStore& s) {
                if (!s.execute("UPDATE login_accounts SET wrong_tries = wrong_tries + 1 WHERE alias = ? AND "
                               "wrong_tries < ?",
                        { alias, Value(static_cast<long long>(kMaxWrongTries)) }))
                    return false;
                counted = s.changes() == 1;
                tries = static_cast<long>(s.queryRow("SELECT wrong_tries FROM login_accounts WHERE alias = ?",
                                               { alias })["wrong_tries"]
                                              .integerValue());
                return true;
            }))
            return SandboxReply::json(Value::dictionary({ { "responseCode", "B0010" } }));
        if (!counted || tries >= kMaxWrongTries)
            return SandboxReply::json(Value::dictionary({ { "responseCode", "B0009" } }));
        return SandboxReply::json(Value::dictionary(
            { { "responseCode", "B0004" }, { "remainTimes", Value(kMaxWrongTries - tries) } }));
    }
    if (key.size() != 16)
        return SandboxReply::json(Value::dictionary({ { "responseCode", "B0010" } }));
    // Right only below the lock: one that wrong passwords sent alongside reached first holds.
    bool open = false;
    if (!store.transaction([&](SandboxStore& s) {
            if (!s.execute("UPDATE login_accounts SET wrong_tries = 0 WHERE alias = ? AND wrong_tries < ?",
                    { alias, Value(static_cast<long long>(kMaxWrongTries)) }))
                return false;
            open = s.changes() == 1;
            return true;
        }))
        return SandboxReply::json(Value::dictionary({ { "responseCode", "B0010" } }));
    if (!open)
        return SandboxReply::json(Value::dictionary({ { "responseCode", "B0009" } }));
    return startSignedInSession(request, alias, key, true, userRecord(store, account));
}

SandboxReply LoginRole::rememberMeLogin(const SandboxRequest& request)
{
    auto& store = server_.store();
    const std::string token = request.cookie(kRememberMeCookie);
    auto row = token.empty()
        ? Value()
        : store.queryRow("SELECT alias FROM login_tokens WHERE token = ? AND ended = 0", { token });
    auto fields = jsonData(request);
    if (row.isNull() || !fields)
        return SandboxReply::json(
            Value::dictionary({ { "responseCode", "TOOKEN_UNUSABLE" }, { "errorCode", "TOOKEN_UNUSABLE" } }));
    const std::string alias = stringOnly(row, "alias");
    const std::string key = stringOnly(*fields, "randomPwd");
    if (key.size() != 16)
        return SandboxReply::json(
            Value::dictionary({ { "responseCode", "L0002" }, { "errorCode", "L0002" } }));
    auto account = store.queryRow("SELECT * FROM login_accounts WHERE alias = ?", { alias });
    if (account.isNull())
        return SandboxReply::json(Value::dictionary({ { "responseCode", "5000" }, { "errorCode", "5000" } }));
    return startSignedInSession(request, alias, key, false, userRecord(store, account));
}

SandboxReply LoginRole::newRandomKey(const SandboxRequest& request)
{
    auto& store = server_.store();
    const std::string session = request.cookie(kSessionCookie);
    auto row = session.empty() || !envelope_.sessionKey(request)
        ? Value()
        : store.queryRow("SELECT alias FROM login_sessions WHERE session_id = ? AND ended = 0", { session });
    if (row.isNull())
        return SandboxReply::json(
            Value::dictionary({ { "responseCode", "L0001" }, { "errMsg", "会话已失效，请重新登录" } }));
    auto plain = walletKeys_->decryptBase64(platform::net::URL::percentDecode(request.field("data")));
    std::string key;
    if (plain) {
        const auto start = plain->find("randomPwd=");
        if (start != std::string::npos)
            key = plain->substr(start + 10, plain->find('&', start) - start - 10);
    }
    if (key.size() != 16)
        return SandboxReply::json(
            Value::dictionary({ { "responseCode", "L0003" }, { "errMsg", "请求参数有误" } }));
    if (!store.execute("UPDATE login_sessions SET random_key = ?, issued_at = ? WHERE session_id = ?",
            { key, platform::Clock::current().now(), session }))
        return SandboxReply::json(
            Value::dictionary({ { "responseCode", "9999" }, { "errMsg", "系统繁忙" } }));
    envelope_.registerSessionKey(session, key, platform::Clock::current().now() + sessionLifetime());
    auto account
        = store.queryRow("SELECT * FROM login_accounts WHERE alias = ?", { stringOnly(row, "alias") });
    return SandboxReply::json(userRecord(store, account));
}

SandboxReply LoginRole::logout(const SandboxRequest& request)
{
    auto& store = server_.store();
    const std::string session = request.cookie(kSessionCookie);
    const std::string token = request.cookie(kRememberMeCookie);
    auto row = session.empty()
        ? Value()
        : store.queryRow("SELECT alias FROM login_sessions WHERE session_id = ?", { session });
    if (request.field("logout_type") == "other") {
        if (row.isNull())
            return SandboxReply::json(Value::dictionary({ { "is_success", "F" }, { "errorMsg", "未登录" } }));
        const std::string alias = stringOnly(row, "alias");
        for (const auto& other : store.query(
                 "SELECT session_id FROM login_sessions WHERE alias = ? AND session_id <> ? AND ended = 0",
                 { alias, session }))
            envelope_.forgetSessionKey(stringOnly(other, "session_id"));
        // The other sessions' keys are gone already; an end or a token that is not kept is told, so the
        // member does not take the other devices for signed out while a token could still sign one in.
        if (!store.transaction([&](SandboxStore& s) {
                return s.execute("UPDATE login_sessions SET ended = 1 WHERE alias = ? AND session_id <> ?",
                           { alias, session })
                    && s.execute(
                        "UPDATE login_tokens SET ended = 1 WHERE alias = ? AND token <> ?", { alias, token });
            }))
            return SandboxReply::json(
                Value::dictionary({ { "is_success", "F" }, { "errorMsg", "系统繁忙" } }));
        return SandboxReply::json(Value::dictionary({ { "is_success", "T" } }));
    }
    if (!session.empty())
        envelope_.forgetSessionKey(session);
    if (!store.transaction([&](SandboxStore& s) {
            return (session.empty()
                       || s.execute("UPDATE login_sessions SET ended = 1 WHERE session_id = ?", { session }))
                && (token.empty()
                    || s.execute("UPDATE login_tokens SET ended = 1 WHERE token = ?", { token }));
        }))
        return SandboxReply::json(Value::dictionary({ { "is_success", "F" }, { "errorMsg", "系统繁忙" } }));
    // No clearing cookies: the client empties its own store, and a reply that arrives after a newer
    // sign-in must not take that session's cookies with it.
    return SandboxReply::json(Value::dictionary({ { "is_success", "T" } }));
}

void LoginRole::install()
{
    auto& store = server_.store();
    store.defineTables("login", kLoginTables);
    payPasswordRole().install();
    server_.handle(HostRole::BackEnd, "POST", kPasswordLoginPath,
        [this](const SandboxRequest& request) { return passwordLogin(request); });
    server_.handle(HostRole::BackEnd, "GET", kRememberMePath,
        [this](const SandboxRequest& request) { return rememberMeLogin(request); });
    verification_->install();
    server_.handle(HostRole::BackEnd, "GET", kRandomKeyPath,
        [this](const SandboxRequest& request) { return newRandomKey(request); });
    server_.handle(HostRole::Passport, "POST", kLogoutPath,
        [this](const SandboxRequest& request) { return logout(request); });
}

} // namespace sandbox
