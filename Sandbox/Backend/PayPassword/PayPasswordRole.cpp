/*
 * Answers the wallet's pay-password requests and the account settings around them: security
 * question, SMS codes, bound phone, face-to-face and small payments, order of pay methods. Most
 * requests pass through withFields or signedIn, which find the caller's login name and open the
 * parameters before one Impl operation runs. An SMS check hands out a one-time key, and a later
 * reset or phone change spends that key in the transaction that makes the change. State lives in
 * the store's tables, so install must define them before these operations run. A write that fails
 * is mostly answered with code 9999.
 */
#include "Sandbox/Backend/PayPassword/PayPasswordRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Net/URL.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxCalendar.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <cmath>
#include <cstdlib>
#include <set>

using platform::textOrNumber;
using platform::Value;

namespace sandbox {

namespace {

// Tables that belong to a login name call that column "alias", and moveAlias finds them by exactly
// that name; a new table that names it otherwise would be left behind when a phone login name
// changes. pay_sms_checks is keyed by the id of a row in sms_codes, so the tries and the spending
// of a code are kept apart from the code itself.
constexpr const char* kPayPasswordTables = R"SQL(
CREATE TABLE IF NOT EXISTS pay_security(alias TEXT PRIMARY KEY NOT NULL, security_type INTEGER NOT NULL,
  assets_status TEXT, question_no TEXT, question TEXT, answer_salt TEXT, answer_hash TEXT,
  wrong_answers INTEGER NOT NULL DEFAULT 0, wrong_answer_day INTEGER NOT NULL DEFAULT 0, lock_until REAL);
CREATE TABLE IF NOT EXISTS pay_card_numbers(quik_auth_id TEXT PRIMARY KEY NOT NULL, card_no TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS pay_sms_checks(sms_id INTEGER PRIMARY KEY NOT NULL, wrong_tries INTEGER NOT NULL DEFAULT 0,
  used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS pay_random_keys(key_hash TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL, scene TEXT,
  issued_at REAL NOT NULL, used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS pay_types(alias TEXT PRIMARY KEY NOT NULL, is_available TEXT, pay_types TEXT);
CREATE TABLE IF NOT EXISTS pay_bind_proofs(id INTEGER PRIMARY KEY AUTOINCREMENT, alias TEXT NOT NULL,
  mobile TEXT NOT NULL, validated_at REAL NOT NULL, used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS pay_check_grants(alias TEXT PRIMARY KEY NOT NULL, granted_at REAL NOT NULL);
)SQL";

constexpr const char* kLockedMessage = "支付密码输入错误次数过多，已被锁定，请找回密码或明日重试";

// The salt goes in front of the text before hashing. Stored hashes are compared as hex text, so
// changing the order or the letter case here would make the stored passwords, answers and keys
// stop matching. The comparisons with the login password also use this form on the login row's
// salt.
std::string ppHash(const std::string& salt, const std::string& text)
{
    return platform::DataEncoding::hexString(platform::Digest::sha256(salt + text));
}

// The text is twice as long as the byte count: 8 bytes give a 16-character salt, 16 bytes a
// 32-character key.
std::string ppRandomHex(std::size_t bytes)
{
    return platform::DataEncoding::hexString(
        platform::SecureRandom::bytes(bytes), platform::DataEncoding::HexCase::Lower);
}

// "a=b&c=d" split at "&", then at the first "=".
Value ppPairs(const std::string& text)
{
    // "a=1&b&c=x=y" gives a = "1" and c = "x=y"; the piece "b" has no "=" and is dropped. Values
    // stay percent-encoded here.
    Value fields = Value::dictionary();
    std::size_t start = 0;
    // The bound includes text.size() because a trailing "&" leaves start exactly there; substr
    // then gives an empty piece, which adds no field, and the loop ends.
    while (start <= text.size()) {
        const auto end = text.find('&', start);
        const std::string piece
            = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const auto equals = piece.find('=');
        if (equals != std::string::npos)
            fields.set(piece.substr(0, equals), piece.substr(equals + 1));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return fields;
}

// Decoding happens per field and after the split, so a password that carries %26 or %3D gets its
// "&" or "=" back without being cut at it.
std::string ppDecoded(const Value& fields, std::string_view key)
{
    return platform::net::URL::percentDecode(textOrNumber(fields, key));
}

SandboxReply ppJson(Value value)
{
    return SandboxReply::json(value);
}

// success is the text "true" or "false", not a JSON boolean, and follows from the code alone: only
// "0000" is a success.
Value ppEnvelope(const std::string& code, const std::string& message)
{
    return Value::dictionary({ { "success", code == "0000" ? "true" : "false" }, { "errorCode", code },
        { "errorMessage", message } });
}

} // namespace

// Holds two references and no state of its own, so the role and the store must outlive it and the
// handlers that share it. It is built by listing the two members in order, so a reordering has to
// be repeated where it is created. Its const methods still write to the store, since constness
// does not reach through a reference.
struct PayPasswordRole::Impl {
    PayPasswordRole& role;
    SandboxStore& store;

    double now() const { return platform::Clock::current().now(); }

    // The signed-in caller's login name, or nothing.
    std::optional<std::string> callerAlias(const SandboxRequest& request) const
    {
        const std::string session = request.cookie("JSESSIONID");
        // Two things must agree: the envelope knows a key for the session, and login_sessions has
        // a row for it that has not ended. Either one missing counts as not signed in.
        if (session.empty() || !role.envelope_.sessionKey(request))
            return std::nullopt;
        auto row = store.queryRow(
            "SELECT alias FROM login_sessions WHERE session_id = ? AND ended = 0", { session });
        if (row.isNull())
            return std::nullopt;
        return textOrNumber(row, "alias");
    }
    Value loginAccount(const std::string& alias) const
    {
        return store.queryRow("SELECT * FROM login_accounts WHERE alias = ?", { alias });
    }
    Value payAccount(const std::string& alias) const
    {
        return store.queryRow("SELECT * FROM payment_accounts WHERE alias = ?", { alias });
    }
    std::vector<Value> cards(const std::string& alias) const
    {
        // Ordering by rowid gives the cards a fixed order, which cardList and defaultPayTypes pass
        // on to the client.
        return store.query("SELECT * FROM payment_cards WHERE alias = ? ORDER BY rowid", { alias });
    }
    // The account's recovery means, made from its cards the first time; null when they could not be
    // kept.
    Value security(const std::string& alias) const
    {
        auto row = store.queryRow("SELECT * FROM pay_security WHERE alias = ?", { alias });
        if (!row.isNull())
            return row;
        // The type is fixed when the row is first made: 2 with at least one card, 0 with none.
        // Cards added or removed later do not change a row that exists.
        const long type = cards(alias).empty() ? 0 : 2;
        // Two first reads at the same time may both get here. OR IGNORE lets the second insert do
        // nothing, and both then read the same row.
        if (!store.execute(
                "INSERT OR IGNORE INTO pay_security(alias, security_type, assets_status) VALUES(?,?,?)",
                { alias, Value(static_cast<long long>(type)), "true" }))
            return Value();
        return store.queryRow("SELECT * FROM pay_security WHERE alias = ?", { alias });
    }
    std::optional<Value> rsaFields(const SandboxRequest& request) const
    {
        std::string sealed = request.field("data");
        // Base64 has no "%", so one in the text means the value is still URL-encoded. Plain Base64
        // is left as it came.
        if (sealed.find('%') != std::string::npos)
            sealed = platform::net::URL::percentDecode(sealed);
        auto plain = role.walletKeys_->decryptBase64(sealed);
        if (!plain)
            return std::nullopt;
        return ppPairs(*plain);
    }

    // Whether the account's pay passwords are locked now; a lock whose midnight has passed goes. Nothing
    // when the lock's state could not be kept.
    std::optional<bool> lockedNow(const std::string& alias) const
    {
        // An account with no payment row counts as not locked; checkPassword then fails on it when
        // its count changes no row.
        auto account = payAccount(alias);
        if (account.isNull() || account["locked"].integerValue() == 0)
            return false;
        auto row = security(alias);
        if (row.isNull())
            return std::nullopt;
        const double until = row["lock_until"].isNull() ? 0 : row["lock_until"].doubleValue();
        // A lock without an end time, set by something other than checkPassword, gets one now:
        // found at 15:00, it runs until the coming midnight. The time is stored so that later
        // calls measure against the same end instead of moving it on each day.
        if (until == 0) {
            if (!store.execute(
                    "UPDATE pay_security SET lock_until = ? WHERE alias = ?", { nextMidnight(now()), alias }))
                return std::nullopt;
            return true;
        }
        // The end itself is no longer locked: at exactly lock_until the lock is cleared, together
        // with the wrong tries.
        if (now() < until)
            return true;
        if (!clearLock(alias))
            return std::nullopt;
        return false;
    }
    [[nodiscard]] bool clearLock(const std::string& alias) const
    {
        // Both rows change together. An old lock_until left behind would make lockedNow lift a
        // later lock at once if that lock came without its own end time. checkPassword and
        // resetPaymentPwd reach this inside their own transactions, so it relies on the store
        // accepting a nested one.
        return store.transaction([&](SandboxStore& tx) {
            return tx.execute(
                       "UPDATE payment_accounts SET wrong_tries = 0, locked = 0 WHERE alias = ?", { alias })
                && tx.execute("UPDATE pay_security SET lock_until = NULL WHERE alias = ?", { alias });
        });
    }
    // Checks a wire form against the kind's hash (1 six-digit, 2 complex), counting wrong entries.
    // Empty on success, else the reply. The lock, the comparison and the count are one transaction:
    // wrong entries sent at the same time are each counted, and the lock falls at exactly its limit.
    std::optional<Value> checkPassword(const std::string& alias, int kind, const std::string& wire) const
    {
        std::optional<Value> answer;
        // Read once per attempt, so the lock and the "tries left" message use the same limit even
        // if setMaxPayTries runs meanwhile.
        const long long limit = role.maxPayTries();
        const bool checked = store.transaction([&](SandboxStore& s) -> bool {
            // Makes sure the pay_security row exists. Without it the update of lock_until further
            // down would match no row and still count as executed, and the lock would have no end
            // time.
            if (security(alias).isNull())
                return false;
            const auto locked = lockedNow(alias);
            if (!locked)
                return false;
            // A locked account refuses the right password too, and the attempt is not counted.
            // Returning true still commits, since lockedNow may just have stored an end time.
            if (*locked) {
                answer = ppEnvelope("4002", kLockedMessage);
                return true;
            }
            auto account = payAccount(alias);
            const std::string salt = textOrNumber(account, kind == 1 ? "simple_salt" : "complex_salt");
            const std::string hash = textOrNumber(account, kind == 1 ? "simple_hash" : "complex_hash");
            // A password that was never set has an empty hash; it matches nothing and the attempt
            // is counted as wrong.
            if (!hash.empty() && ppHash(salt, wire) == hash) {
                answer.reset();
                // Both kinds share one counter, so a right six-digit entry also clears earlier
                // wrong entries of the complex password, and wrong entries of either kind add up
                // to one lock.
                return s.execute("UPDATE payment_accounts SET wrong_tries = 0 WHERE alias = ?", { alias });
            }
            // SQL reads the old wrong_tries on the right-hand side, so both places add 1. With a
            // limit of 3 and 2 wrong tries stored, 2 + 1 >= 3 sets locked in the same statement
            // that stores 3. An account with no payment row changes nothing, and that ends as a
            // failure, not as a wrong password.
            if (!s.execute("UPDATE payment_accounts SET wrong_tries = wrong_tries + 1, locked = CASE WHEN "
                           "wrong_tries + 1 >= ? THEN 1 ELSE locked END WHERE alias = ?",
                    { Value(limit), alias })
                || s.changes() != 1)
                return false;
            // Read back inside the transaction, so the number is the one this attempt produced.
            // With a limit of 3, the first wrong entry reads 1 and tells the user that 2 tries are
            // left.
            const long long tries = payAccount(alias)["wrong_tries"].integerValue();
            if (tries >= limit) {
                if (!s.execute("UPDATE pay_security SET lock_until = ? WHERE alias = ?",
                        { nextMidnight(now()), alias }))
                    return false;
                answer = ppEnvelope("4002", kLockedMessage);
                return true;
            }
            answer = ppEnvelope("0001", "支付密码错误，您还可以输入" + std::to_string(limit - tries) + "次");
            // A wrong password still returns true: returning false would roll back the count that
            // was just made.
            return true;
        });
        // An empty answer means "accepted", so a transaction that failed must be turned into a
        // refusal here; otherwise a right password whose update was not kept would pass.
        if (!checked)
            return ppEnvelope("9999", "系统繁忙");
        return answer;
    }
    [[nodiscard]] bool setPassword(const std::string& alias, int kind, const std::string& wire) const
    {
        // Each change gets a new salt. Kind 1 also switches the six-digit password on, while kind
        // 2 leaves that switch alone. Neither touches the wrong tries or the lock, so a caller
        // that means to lift a lock calls clearLock as well.
        const std::string salt = ppRandomHex(8);
        if (kind == 1)
            return store.execute(
                "UPDATE payment_accounts SET simple_salt = ?, simple_hash = ?, open_phone_pwd = 1 "
                "WHERE alias = ?",
                { salt, ppHash(salt, wire), alias });
        return store.execute("UPDATE payment_accounts SET complex_salt = ?, complex_hash = ? WHERE alias = ?",
            { salt, ppHash(salt, wire), alias });
    }
    // A new one-time key; nothing when it could not be kept (it would never be live).
    std::optional<std::string> issueKey(const std::string& alias, const std::string& scene) const
    {
        // The table receives the key's hash only; the key itself exists in the reply. keyIsLive
        // and spendKey hash what the client sends in the same way to find the row.
        const std::string key = ppRandomHex(16);
        if (!store.execute("INSERT INTO pay_random_keys(key_hash, alias, scene, issued_at) VALUES(?,?,?,?)",
                { ppHash("", key), alias, scene, now() }))
            return std::nullopt;
        return key;
    }
    // The key is this account's, of the scene, fresh and unused; it is spent by `spend`.
    bool keyIsLive(const std::string& key, const std::string& alias, const std::string& scene) const
    {
        // Only reads, so it can be asked early, before other checks that may refuse. It reserves
        // nothing: the key still has to go through spendKey together with the change it allows. A
        // key of one scene does not open another, and an age of exactly kKeyLifetime still counts
        // as fresh.
        auto row = store.queryRow("SELECT * FROM pay_random_keys WHERE key_hash = ?", { ppHash("", key) });
        return !row.isNull() && textOrNumber(row, "alias") == alias && textOrNumber(row, "scene") == scene
            && row["used"].integerValue() == 0 && now() - row["issued_at"].doubleValue() <= kKeyLifetime;
    }
    // Spends a key once: of requests that race with the same key, only one spends it.
    [[nodiscard]] bool spendKey(const std::string& key) const
    {
        // The condition used = 0 is what decides a race: the second update matches no row,
        // changes() is 0, and the caller's transaction is given up. changes() speaks of the latest
        // statement, so nothing may be executed between the two.
        return store.execute(
                   "UPDATE pay_random_keys SET used = 1 WHERE key_hash = ? AND used = 0", { ppHash("", key) })
            && store.changes() == 1;
    }

    // Checks a typed code against the mobile's latest code of the scene: "" when right, else the code
    // ("9999" when the check could not be kept). The count, the check and the spending are one
    // transaction: guesses sent at the same time are each counted, and a right code is good once.
    std::string checkCode(const std::string& mobile, const std::string& scene, const std::string& code) const
    {
        std::string answer = "9999";
        // Every answer is kept with its count or spending; one whose commit failed is no answer.
        const bool committed = store.transaction([&](SandboxStore& s) -> bool {
            // Only the newest code of this mobile and scene counts. Sending another one makes the
            // earlier code useless even within its lifetime, and the new code starts with no wrong
            // tries.
            auto sent = s.queryRow("SELECT id, code, created_at FROM sms_codes WHERE mobile = ? AND scene = "
                                   "? ORDER BY id DESC LIMIT 1",
                { mobile, scene });
            if (sent.isNull()) {
                answer = "1101";
                return true;
            }
            const Value id = sent["id"];
            // The first check of a code makes its counting row and later checks keep it, so the
            // updates below have a row to hit.
            if (!s.execute("INSERT OR IGNORE INTO pay_sms_checks(sms_id) VALUES(?)", { id }))
                return false;
            auto check = s.queryRow("SELECT * FROM pay_sms_checks WHERE sms_id = ?", { id });
            // The limit is tested before the code is compared. With a limit of 3, the third wrong
            // guess still answers 1101, and the next attempt gets 1103 even with the right code.
            if (check["wrong_tries"].integerValue() >= kMaxWrongCodeTries) {
                answer = "1103";
                return true;
            }
            // A spent or expired code gives the same answer as a wrong one but adds no wrong try.
            if (check["used"].integerValue() != 0
                || now() - sent["created_at"].doubleValue() > kCodeLifetime) {
                answer = "1101";
                return true;
            }
            if (textOrNumber(sent, "code") != code) {
                if (!s.execute(
                        "UPDATE pay_sms_checks SET wrong_tries = wrong_tries + 1 WHERE sms_id = ?", { id }))
                    return false;
                const auto tries = s.queryRow("SELECT wrong_tries FROM pay_sms_checks WHERE sms_id = ?",
                                        { id })["wrong_tries"]
                                       .integerValue();
                answer = tries > kMaxWrongCodeTries ? "1103" : "1101";
                // Committed although the code was wrong, because the increased count has to stay.
                return true;
            }
            if (!s.execute("UPDATE pay_sms_checks SET used = 1 WHERE sms_id = ? AND used = 0", { id }))
                return false;
            // changes() tells whether this call was the one that spent the code; a code already
            // spent by then is refused as 1101.
            answer = s.changes() == 1 ? "" : "1101";
            return true;
        });
        return committed ? answer : "9999";
    }
    // Sends a code; "" when sent, else the refusal code.
    std::string sendCode(const std::string& mobile, const std::string& scene) const
    {
        // The count covers the calendar day, not the last 24 hours, so it starts again at
        // midnight. It is taken per mobile over all scenes, whichever account asked.
        const double dayStart = civilDayStart(dayOf(now()));
        auto count = store.queryRow(
            "SELECT COUNT(*) AS n FROM sms_codes WHERE mobile = ? AND created_at >= ?", { mobile, dayStart });
        if (count["n"].integerValue() >= kDailyCodeLimit)
            return "01001";
        // Starting at 100000 keeps the code at six digits, with no leading zero to lose when the
        // number becomes text.
        const std::string code = std::to_string(platform::SecureRandom::integerInRange(100000, 999999));
        // A code that is not kept could never be checked: the send is refused, not reported as sent.
        if (!PaymentCashier::storeSmsCode(store, mobile, scene, code))
            return "9999";
        return "";
    }

    // The change of the complex pay password knowing the old one, after this account's fresh SMS check
    // of the bound mobile: the old password counts wrong entries as every pay-password check does.
    Value changePayPassword(const std::string& alias, const Value& fields) const
    {
        // The code goes out twice, as errorCode and as responseCode, next to the success text from
        // ppEnvelope.
        auto answer = [](const std::string& code, const std::string& message) {
            Value reply = ppEnvelope(code, message);
            reply.set("responseCode", code);
            return reply;
        };
        const std::string key = textOrNumber(fields, "uuid");
        // Tested before the old password, so a request without a fresh SMS check cannot use up
        // password tries or lock the account.
        if (!keyIsLive(key, alias, kRecoveryScene))
            return answer("3001", "验证信息已失效，请重新获取验证码");
        // A refusal here leaves the key unspent, so the user can try the old password again with
        // the same key while it lives.
        if (auto refused = checkPassword(alias, 2, ppDecoded(fields, "paymentPwdOld")))
            return answer(textOrNumber(*refused, "errorCode"), textOrNumber(*refused, "errorMessage"));
        auto login = loginAccount(alias);
        const std::string password = ppDecoded(fields, "paymentPwd");
        // The login password is known only as a salted hash, so the new password is hashed with
        // the login row's salt to see whether the two are equal.
        if (ppHash(textOrNumber(login, "password_salt"), password) == textOrNumber(login, "password_hash"))
            return answer("3003", "支付密码与登录密码相同");
        // size() counts bytes after decoding; 6 and 20 are both allowed.
        if (password.size() < 6 || password.size() > 20)
            return answer("3004", "支付密码格式有误");
        // The key is spent with the change it allowed, or neither happens.
        if (!store.transaction(
                [&](SandboxStore&) { return spendKey(key) && setPassword(alias, 2, password); }))
            return answer("9999", "系统繁忙");
        return answer("0000", "");
    }
    // Whether the caller proved this mobile with a fresh "FTIS-M-002" code not yet used for a bind.
    std::optional<long long> bindProof(const std::string& alias, const std::string& mobile) const
    {
        // Takes the newest unused proof for this exact mobile. A proof made for another number, or
        // by another login name, is not found.
        auto row
            = store.queryRow("SELECT id, validated_at FROM pay_bind_proofs WHERE alias = ? AND mobile = ? "
                             "AND used = 0 ORDER BY id DESC LIMIT 1",
                { alias, mobile });
        // Proofs last as long as one-time keys: both are measured against kKeyLifetime.
        if (row.isNull() || now() - row["validated_at"].doubleValue() > kKeyLifetime)
            return std::nullopt;
        return row["id"].integerValue();
    }
    // Moves a login name to another in every table that keys rows by it, in one transaction.
    bool moveAlias(const std::string& from, const std::string& to) const
    {
        return store.transaction([&](SandboxStore& tx) {
            // The table list comes from the database itself, so the tables of other roles in the
            // same store move too, without being named here.
            for (const auto& table : tx.query("SELECT name FROM sqlite_master WHERE type = 'table'")) {
                const std::string name = textOrNumber(table, "name");
                bool keyed = false;
                // table_info returns one row per column; a table takes part only if one of them is
                // named exactly "alias".
                for (const auto& column : tx.query("PRAGMA table_info(\"" + name + "\")"))
                    keyed = keyed || textOrNumber(column, "name") == "alias";
                // A table name cannot be a bound parameter, so it is put into the text in quotes.
                // Where alias is a primary key and the new name already has a row, the update
                // fails and the whole move is rolled back.
                if (keyed
                    && !tx.execute("UPDATE \"" + name + "\" SET alias = ? WHERE alias = ?", { to, from }))
                    return false;
            }
            return true;
        });
    }

    Value cardList(const std::string& alias) const
    {
        // The holder's name, ID number and phone come from the login row, so they are the same for
        // each card. With no cards the list is an empty array.
        auto login = loginAccount(alias);
        Value list = Value::array();
        for (const auto& card : cards(alias)) {
            const std::string id = textOrNumber(card, "quik_auth_id");
            // The client gets "1" for the stored card type "01" and "2" for anything else. The
            // card's id goes out under both "id" and "cardId".
            list.append(Value::dictionary({ { "cardNo", cardNumber(store, id, textOrNumber(card, "tail")) },
                { "mobileNo", textOrNumber(login, "bind_mobile") },
                { "bankName", textOrNumber(card, "bank_name") },
                { "cardType", textOrNumber(card, "card_type") == "01" ? "1" : "2" }, { "iconUrl", "" },
                { "eBankNameAbbr", "" }, { "cardHolderName", textOrNumber(login, "name") },
                { "certNo", textOrNumber(login, "id_no") }, { "id", id }, { "cardId", id } }));
        }
        return list;
    }
    Value defaultPayTypes(const std::string& alias) const
    {
        // The balance comes first, so the list is never empty, even for an account without cards.
        // Its entry has no quikAuthId, which inStoredOrder relies on handling as an empty part of
        // the key.
        Value list = Value::array({ Value::dictionary({ { "rcrCode", PaymentCashier::kBalanceTypeCode },
            { "bankName", "余额" }, { "cardNoLater", "" } }) });
        // The codes the order page names a card by: a savings or a credit card's quick pay.
        for (const auto& card : cards(alias))
            list.append(
                Value::dictionary({ { "rcrCode",
                                        textOrNumber(card, "card_type") == "02" ? "CREDIT_QUICKPAYMENT"
                                                                                : "DEBIT_QUICKPAYMENT" },
                    { "bankName", textOrNumber(card, "bank_name") },
                    { "cardNoLater", textOrNumber(card, "tail") },
                    { "quikAuthId", textOrNumber(card, "quik_auth_id") } }));
        return list;
    }
    // The account's pay methods now, in the order the member saved: the saved entries (as the member sent
    // them) of methods the account still has, then the methods added since. A card removed since is gone.
    static Value inStoredOrder(const Value& current, const Value& stored)
    {
        // The type code alone is not enough: two savings cards both have DEBIT_QUICKPAYMENT and
        // differ only in quikAuthId.
        auto key = [](const Value& entry) {
            return textOrNumber(entry, "rcrCode") + "|" + textOrNumber(entry, "quikAuthId");
        };
        std::set<std::string> now;
        for (std::size_t i = 0; i < current.size(); ++i)
            now.insert(key(current[i]));
        Value ordered = Value::array();
        std::set<std::string> placed;
        // With current methods balance, A, B and the saved order B, X, balance, this pass gives B,
        // balance: X is no longer an account's method and is dropped. The set placed also drops an
        // entry that was saved twice.
        for (std::size_t i = 0; i < stored.size(); ++i)
            if (now.count(key(stored[i])) != 0 && placed.insert(key(stored[i])).second)
                ordered.append(stored[i]);
        // Adds what the saved order does not mention, in its current order; in the same example A
        // goes to the end, giving B, balance, A.
        for (std::size_t i = 0; i < current.size(); ++i)
            if (placed.insert(key(current[i])).second)
                ordered.append(current[i]);
        return ordered;
    }
    // Whether the fields answer the account's security question.
    static bool answersQuestion(const Value& security, const Value& fields)
    {
        // An account without a question has an empty hash and cannot be answered at all. The
        // question number must match too, so a right answer sent for another question fails.
        return !textOrNumber(security, "answer_hash").empty()
            && textOrNumber(fields, "securityQuestionNo") == textOrNumber(security, "question_no")
            && ppHash(textOrNumber(security, "answer_salt"), ppDecoded(fields, "securityAnswer"))
            == textOrNumber(security, "answer_hash");
    }

    // ---- Operations: one per path, each for a caller already signed in ----

    SandboxReply querySimplepwdStatus(const SandboxRequest&, const std::string& alias, const Value&) const
    {
        // A six-digit hash with open_phone_pwd at 0 gives "0": closing keeps the password and only
        // turns it off. The switch without a hash still gives "-1".
        auto account = payAccount(alias);
        const bool set = !textOrNumber(account, "simple_hash").empty();
        const bool on = set && account["open_phone_pwd"].integerValue() != 0;
        // "-1": never opened; "0" set and off; "1" on. Both envelopes are answered: the hub reads
        // "success", the sheets read "responseCode".
        const auto locked = lockedNow(alias);
        // Reading the status can write, because lockedNow clears an expired lock or stores a
        // missing end time; that is why a query can answer 9999.
        if (!locked)
            return ppJson(Value::dictionary(
                { { "success", "false" }, { "responseCode", "9999" }, { "responseMsg", "系统繁忙" } }));
        return ppJson(
            Value::dictionary({ { "success", "true" }, { "responseCode", "0000" }, { "responseMsg", "成功" },
                { "respMsg",
                    Value::dictionary({ { "status",
                                            !set     ? "-1"
                                                : on ? "1"
                                                     : "0" },
                        { "isLock", *locked ? "true" : "false" } }) } }));
    }
    SandboxReply getSimplepwdReg(const SandboxRequest&) const
    {
        return ppJson(Value::dictionary({ { "responseCode", "0000" }, { "responseMsg", "成功" },
            { "simplepwdReg", role.simplePasswordRule() } }));
    }
    SandboxReply validateSimplepwd(const SandboxRequest&, const std::string& alias, const Value& fields) const
    {
        // Checked before the password, so a request with another account's number does not use up
        // a try.
        if (textOrNumber(fields, "accountNo") != textOrNumber(loginAccount(alias), "account_no"))
            return ppJson(ppEnvelope("0003", "账户信息有误"));
        if (auto refused = checkPassword(alias, 1, textOrNumber(fields, "paymentSimplepwd")))
            return ppJson(*refused);
        // The right password is what a card's removal asks for just before it.
        if (!PayPasswordRole::grantCheck(store, alias))
            return ppJson(ppEnvelope("9999", "系统繁忙"));
        return ppJson(ppEnvelope("0000", ""));
    }
    SandboxReply registOrResetSimplepwd(
        const SandboxRequest&, const std::string& alias, const Value& fields) const
    {
        const std::string digest = textOrNumber(fields, "paymentSimplepwd");
        // Only "regist" is accepted. The six-digit password arrives as a 32-character digest, and
        // it is this digest that is salted and hashed, so later checks must send the same digest.
        if (textOrNumber(fields, "operate") != "regist" || digest.size() != 32)
            return ppJson(ppEnvelope("0002", "请求参数有误"));
        // The complex password authorises setting the six-digit one. Wrong entries here count
        // towards the same lock.
        if (auto refused = checkPassword(alias, 2, ppDecoded(fields, "paymentPwd")))
            return ppJson(*refused);
        if (!setPassword(alias, 1, digest))
            return ppJson(ppEnvelope("9999", "系统繁忙"));
        return ppJson(ppEnvelope("0000", ""));
    }
    SandboxReply openOrCloseSimplepwd(
        const SandboxRequest&, const std::string& alias, const Value& fields) const
    {
        const std::string operate = textOrNumber(fields, "operate");
        // Closing asks for no password. It leaves the stored hash in place, so opening again is
        // checked against the same six digits.
        if (operate == "close") {
            if (!store.execute("UPDATE payment_accounts SET open_phone_pwd = 0 WHERE alias = ?", { alias }))
                return ppJson(ppEnvelope("9999", "系统繁忙"));
            return ppJson(ppEnvelope("0000", ""));
        }
        if (operate != "open")
            return ppJson(ppEnvelope("0002", "请求参数有误"));
        if (auto refused = checkPassword(alias, 1, textOrNumber(fields, "paymentSimplepwd")))
            return ppJson(*refused);
        if (!store.execute("UPDATE payment_accounts SET open_phone_pwd = 1 WHERE alias = ?", { alias }))
            return ppJson(ppEnvelope("9999", "系统繁忙"));
        return ppJson(ppEnvelope("0000", ""));
    }

    SandboxReply querySecurityType(const SandboxRequest&, const std::string& alias, const Value&) const
    {
        // For an account asked about for the first time, this call creates the pay_security row.
        auto row = security(alias);
        if (row.isNull())
            return ppJson(ppEnvelope("9999", "系统繁忙"));
        Value details = Value::dictionary({ { "securityType", textOrNumber(row, "security_type") },
            { "assetsStatus", textOrNumber(row, "assets_status") } });
        // Both question fields are left out when no question is set, so the client tells the cases
        // apart by their presence.
        if (!textOrNumber(row, "question_no").empty()) {
            details.set("securityQuestionNo", textOrNumber(row, "question_no"));
            details.set("securityQuestion", textOrNumber(row, "question"));
        }
        return ppJson(Value::dictionary({ { "success", "true" }, { "respMsg", details } }));
    }
    SandboxReply validateSecurityQuestion(
        const SandboxRequest&, const std::string& alias, const Value& fields) const
    {
        // The day's count, the answer and its counting are one transaction: wrong answers sent at the
        // same time are each counted.
        const long long today = dayOf(now());
        std::optional<Value> answer;
        if (!store.transaction([&](SandboxStore& s) -> bool {
                auto row = security(alias);
                if (row.isNull())
                    return false;
                // No job resets the counter: a count from another day simply reads as 0. With 3
                // wrong answers stored for day 100, day 101 starts from 0.
                const long long wrong = row["wrong_answer_day"].integerValue() == today
                    ? row["wrong_answers"].integerValue()
                    : 0;
                if (wrong >= kDailyWrongAnswers) {
                    answer = ppEnvelope("3104", "当前问题已经答错五次");
                    return true;
                }
                // A right answer neither clears the day's count nor hands out a key;
                // resetPaymentPwd receives the question and answer again and checks them itself.
                if (answersQuestion(row, fields)) {
                    answer = Value::dictionary({ { "success", "true" } });
                    return true;
                }
                // The CASE applies the same day rule while writing: on the stored day it adds 1,
                // on a new day it starts at 1 and stores that day. So 3 on day 100 becomes 1 on
                // day 101.
                if (!s.execute("UPDATE pay_security SET wrong_answers = CASE WHEN wrong_answer_day = ? THEN "
                               "wrong_answers + 1 ELSE 1 END, wrong_answer_day = ? WHERE alias = ?",
                        { Value(today), Value(today), alias }))
                    return false;
                const long long counted = s.queryRow("SELECT wrong_answers FROM pay_security WHERE alias = ?",
                                               { alias })["wrong_answers"]
                                              .integerValue();
                // With a limit of 5, the first wrong answer leaves remainCount 4, and the fifth
                // already gets 3104 instead of a remainder of 0.
                if (counted >= kDailyWrongAnswers) {
                    answer = ppEnvelope("3104", "当前问题已经答错五次");
                    return true;
                }
                Value reply = ppEnvelope("3103", "回答错误");
                reply.set("respMsg",
                    Value::dictionary({ { "remainCount", std::to_string(kDailyWrongAnswers - counted) } }));
                answer = reply;
                return true;
            }))
            answer.reset(); // not kept: neither the answer nor its count
        return ppJson(answer.value_or(ppEnvelope("9999", "系统繁忙")));
    }
    SandboxReply resetPaymentPwd(const SandboxRequest&, const std::string& alias, const Value& fields) const
    {
        // The mere presence of the old password turns the request into a change. The road below is
        // for a forgotten password and needs a proof of identity instead.
        if (fields.contains("paymentPwdOld"))
            return ppJson(changePayPassword(alias, fields));
        const std::string key = textOrNumber(fields, "uuid");
        if (!keyIsLive(key, alias, kRecoveryScene))
            return ppJson(ppEnvelope("3001", "验证信息已失效，请重新获取验证码"));
        auto login = loginAccount(alias);
        // The empty test matters when the login row has no ID number: two empty texts would
        // otherwise count as equal.
        if (textOrNumber(fields, "idNo").empty()
            || textOrNumber(fields, "idNo") != textOrNumber(login, "id_no"))
            return ppJson(ppEnvelope("3002", "身份信息有误"));
        auto row = security(alias);
        if (row.isNull())
            return ppJson(ppEnvelope("9999", "系统繁忙"));
        const auto bound = cards(alias);
        // One kind of proof is chosen by the fields that are present, card number first. A wrong
        // card number is not made good by a security answer in the same request.
        bool proven = false;
        if (fields.contains("bankCardNo")) {
            // Any of the account's cards will do. The full number is compared, as cardNumber gives
            // it, so it is the same number that cardList shows.
            for (const auto& card : bound)
                proven = proven
                    || cardNumber(store, textOrNumber(card, "quik_auth_id"), textOrNumber(card, "tail"))
                        == textOrNumber(fields, "bankCardNo");
        } else if (fields.contains("securityQuestionNo")) {
            proven = answersQuestion(row, fields);
        } else {
            // With neither field the request passes only for an account that has no cards and
            // whose assets_status is "true".
            proven = bound.empty() && textOrNumber(row, "assets_status") == "true";
        }
        if (!proven)
            return ppJson(ppEnvelope("3005", "身份验证未通过"));
        const std::string password = ppDecoded(fields, "paymentPwd");
        const bool simple = textOrNumber(fields, "typeCode") == "simplepwd";
        if (simple && password.size() != 32)
            return ppJson(ppEnvelope("0002", "请求参数有误"));
        // These rules need the password itself. The six-digit kind arrives as a digest, so only
        // its length can be tested, just above.
        if (!simple) {
            if (ppHash(textOrNumber(login, "password_salt"), password)
                == textOrNumber(login, "password_hash"))
                return ppJson(ppEnvelope("3003", "支付密码与登录密码相同"));
            if (password.size() < 6 || password.size() > 20)
                return ppJson(ppEnvelope("3004", "支付密码格式有误"));
        }
        // A reset also ends a lock and clears the wrong tries. If the key was spent by another
        // request meanwhile, spendKey returns false and neither the password nor the lock changes.
        if (!store.transaction([&](SandboxStore&) {
                return spendKey(key) && setPassword(alias, simple ? 1 : 2, password) && clearLock(alias);
            }))
            return ppJson(ppEnvelope("9999", "系统繁忙"));
        return ppJson(ppEnvelope("0000", ""));
    }

    SandboxReply sendSmsCode(const SandboxRequest&, const std::string& alias, const Value& fields) const
    {
        const std::string mobile = textOrNumber(fields, "mobileNo");
        const std::string scene = textOrNumber(fields, "sceneid");
        // Codes go only to the caller's bound mobile, except the binding scene's, which proves a
        // new number.
        const bool newNumber = scene == kBindScene && mobile.size() == 11 && mobile[0] == '1'
            && mobile.find_first_not_of("0123456789") == std::string::npos;
        // The empty test is needed because an account without a bound phone has an empty
        // bind_mobile, which an empty mobileNo would match.
        if (!newNumber && (mobile.empty() || mobile != textOrNumber(loginAccount(alias), "bind_mobile")))
            return ppJson(
                Value::dictionary({ { "is_success", "F" }, { "errorCode", "MemberConstants.QAVMBR_ERR003" },
                    { "errorMsg", "手机号码与绑定手机不一致" } }));
        const std::string refused = sendCode(mobile, scene);
        if (!refused.empty())
            return ppJson(Value::dictionary({ { "is_success", "F" }, { "errorCode", refused } }));
        return ppJson(Value::dictionary({ { "is_success", "T" } }));
    }
    SandboxReply validateSmsCode(const SandboxRequest&, const std::string& alias, const Value& fields) const
    {
        const std::string mobile = textOrNumber(fields, "mobileNo");
        const std::string scene = textOrNumber(fields, "sceneid");
        // A code sent to a new number cannot be checked here, since only the bound mobile is
        // accepted. New numbers are checked by validateSmsCodeForCashier, or by updateBoundPhone
        // itself.
        if (mobile != textOrNumber(loginAccount(alias), "bind_mobile"))
            return ppJson(Value::dictionary({ { "is_success", "F" }, { "errorCode", "1101" } }));
        const std::string refused = checkCode(mobile, scene, textOrNumber(fields, "smsCode"));
        if (!refused.empty())
            return ppJson(Value::dictionary({ { "is_success", "F" }, { "errorCode", refused } }));
        // The code is already spent at this point, so if the key cannot be stored the user has to
        // ask for a new code.
        auto key = issueKey(alias, scene);
        if (!key)
            return ppJson(Value::dictionary({ { "is_success", "F" }, { "errorCode", "9999" } }));
        return ppJson(Value::dictionary({ { "is_success", "T" }, { "randomKey", *key } }));
    }
    // The cashier's form of the check: any mobile, and a binding code is kept as the caller's proof.
    SandboxReply validateSmsCodeForCashier(
        const SandboxRequest& request, const std::string& alias, const Value& fields) const
    {
        // storeId is read from the request's form, outside the sealed fields.
        if (request.field("storeId") != "10052")
            return ppJson(Value::dictionary({ { "errorCode", "0002" }, { "errorMsg", "请求参数有误" } }));
        const std::string scene = textOrNumber(fields, "sceneid");
        const std::string refused
            = checkCode(textOrNumber(fields, "mobileNo"), scene, textOrNumber(fields, "smsCode"));
        if (!refused.empty())
            return ppJson(Value::dictionary({ { "errorCode", refused }, { "errorMsg", "验证码错误" } }));
        // Built once for the two writes below that can fail with the same answer.
        const auto busy = ppJson(Value::dictionary({ { "errorCode", "9999" }, { "errorMsg", "系统繁忙" } }));
        // Only the binding scene leaves a proof. bindPhoneOfQAVWithEmail looks for this row and
        // takes no key, while the randomKey is issued for any scene.
        if (scene == kBindScene
            && !store.execute("INSERT INTO pay_bind_proofs(alias, mobile, validated_at) VALUES(?,?,?)",
                { alias, textOrNumber(fields, "mobileNo"), now() }))
            return busy;
        auto key = issueKey(alias, scene);
        if (!key)
            return busy;
        return ppJson(Value::dictionary({ { "errorCode", "0000" }, { "randomKey", *key } }));
    }
    SandboxReply queryAuthInfoByUserNo(const std::string& alias) const
    {
        return ppJson(Value::dictionary(
            { { "responseCode", "0000" }, { "responseMsg", "成功" }, { "authList", cardList(alias) } }));
    }

    SandboxReply isQavAccountExceedLimit(const SandboxRequest&, const std::string&, const Value& fields) const
    {
        // The limit is reached with the third account on one phone: 2 gives false, 3 gives true.
        // The value is a JSON boolean here, not text.
        auto count = store.queryRow("SELECT COUNT(*) AS n FROM login_accounts WHERE bind_mobile = ?",
            { textOrNumber(fields, "bindMobile") });
        return ppJson(Value::dictionary({ { "responseCode", "0000" }, { "responseMsg", "成功" },
            { "isExceedLimit", Value(count["n"].integerValue() >= 3) } }));
    }
    // The bound-phone change, reached by the mobile and the e-mail road alike.
    SandboxReply updateBoundPhone(const SandboxRequest&, const std::string& alias, const Value& fields) const
    {
        auto login = loginAccount(alias);
        const std::string key = textOrNumber(fields, "randomKey");
        // The key proves control of the old phone and must come from its own scene. It is tested
        // before checkCode, because checkCode spends the code sent to the new number.
        if (textOrNumber(fields, "oldMobile") != textOrNumber(login, "bind_mobile")
            || !keyIsLive(key, alias, kBoundPhoneScene))
            return ppJson(Value::dictionary(
                { { "responseCode", "QAVMBR_TIME_OUT" }, { "responseMsg", "验证信息已失效" } }));
        const std::string newMobile = textOrNumber(fields, "newMobile");
        // The second proof: a code of the binding scene that was sent to the new number itself.
        const std::string code = checkCode(newMobile, kBindScene, textOrNumber(fields, "smsCode"));
        if (!code.empty())
            return ppJson(Value::dictionary({ { "responseCode", code }, { "responseMsg", "验证码错误" } }));
        // A phone login name follows the bound phone; the new number must be nobody's login name.
        const bool phoneName = alias == textOrNumber(login, "bind_mobile");
        // An account named 13900005555 and bound to that phone is renamed with it, so the new
        // number must be free. An account named by an e-mail address keeps its name and skips this
        // test.
        if (phoneName && !loginAccount(newMobile).isNull())
            return ppJson(Value::dictionary(
                { { "responseCode", "QAVMBR_ERR014" }, { "responseMsg", "此手机号已占用" } }));
        // The key is spent with the change it allowed, and the login name moves with the phone, or nothing
        // changes.
        const bool moved = store.transaction([&](SandboxStore& tx) {
            // moveAlias has to come last: the two updates before it still look for the rows under
            // the old login name. It runs as a transaction within this one, and a failure in it
            // undoes the phone change as well.
            return spendKey(key)
                && tx.execute(
                    "UPDATE login_accounts SET bind_mobile = ? WHERE alias = ?", { newMobile, alias })
                && tx.execute("UPDATE payment_accounts SET mobile = ? WHERE alias = ?", { newMobile, alias })
                && (!phoneName || moveAlias(alias, newMobile));
        });
        if (!moved)
            return ppJson(Value::dictionary({ { "responseCode", "9999" }, { "responseMsg", "系统繁忙" } }));
        return ppJson(Value::dictionary({ { "responseCode", "0000" }, { "responseMsg", "成功" } }));
    }
    SandboxReply bindPhoneOfQAVWithEmail(
        const SandboxRequest&, const std::string& alias, const Value& fields) const
    {
        auto login = loginAccount(alias);
        const std::string mobile = textOrNumber(fields, "mobile");
        if (textOrNumber(fields, "userNo") != textOrNumber(login, "account_no"))
            return ppJson(Value::dictionary({ { "is_success", "F" }, { "errorMsg", "账户信息有误" } }));
        // This operation only gives a first phone; an account that has one goes through
        // updateBoundPhone.
        if (!textOrNumber(login, "bind_mobile").empty())
            return ppJson(Value::dictionary({ { "is_success", "F" }, { "errorMsg", "该账户已绑定手机" } }));
        // Only a number this caller proved with its own validated binding code.
        auto proof = bindProof(alias, mobile);
        if (!proof)
            return ppJson(Value::dictionary({ { "is_success", "F" }, { "errorMsg", "请先验证手机号" } }));
        // The number is kept twice, in login_accounts and in payment_accounts, so both change
        // together with the use of the proof. The login name stays as it is.
        const bool bound = store.transaction([&](SandboxStore& tx) {
            return tx.execute("UPDATE pay_bind_proofs SET used = 1 WHERE id = ?", { Value(*proof) })
                && tx.execute("UPDATE login_accounts SET bind_mobile = ? WHERE alias = ?", { mobile, alias })
                && tx.execute("UPDATE payment_accounts SET mobile = ? WHERE alias = ?", { mobile, alias });
        });
        if (!bound)
            return ppJson(Value::dictionary({ { "is_success", "F" }, { "errorMsg", "系统繁忙" } }));
        return ppJson(Value::dictionary({ { "is_success", "T" } }));
    }
    SandboxReply findMemberNoAndValidatePaypassword(
        const SandboxRequest&, const std::string& alias, const Value& fields) const
    {
        // userNo must be the signed-in login name itself, so a caller can test only their own
        // password.
        if (textOrNumber(fields, "flag") != "bzo" || textOrNumber(fields, "userNo") != alias)
            return ppJson(Value::dictionary(
                { { "success", "false" }, { "errorCode", "0002" }, { "message", "请求参数有误" } }));
        if (auto refused = checkPassword(alias, 2, ppDecoded(fields, "password"))) {
            // Only the lock has a code of its own in this reply; the message from checkPassword is
            // passed on unchanged, including the number of tries left.
            const bool locked = textOrNumber(*refused, "errorCode") == "4002";
            return ppJson(Value::dictionary({ { "success", "false" },
                { "errorCode",
                    locked ? "error.user.payment.passwordvalidetimes" : "error.user.payment.passworderror" },
                { "message", textOrNumber(*refused, "errorMessage") } }));
        }
        return ppJson(Value::dictionary({ { "success", "true" } }));
    }
    SandboxReply isMember(const std::string& alias) const
    {
        // Members of the recommendation programme: the accounts with a quick-pay card.
        const bool member = !cards(alias).empty();
        return ppJson(Value::dictionary(
            { { "responseCode", "0000" }, { "responseMsg", "成功" }, { "memberType", member ? "1" : "0" } }));
    }

    SandboxReply faceAccountQuery(const std::string& alias) const
    {
        auto account = payAccount(alias);
        // The same test as "1" in querySimplepwdStatus: a six-digit password is set and switched
        // on.
        const bool simple
            = !textOrNumber(account, "simple_hash").empty() && account["open_phone_pwd"].integerValue() != 0;
        return ppJson(Value::dictionary({ { "success", "1" },
            { "configureFileValue", account["face_free"].integerValue() != 0 ? "10" : "20" },
            { "status", simple ? "1" : "0" } }));
    }
    SandboxReply faceAccountSetting(
        const SandboxRequest&, const std::string& alias, const Value& fields) const
    {
        const std::string wanted = textOrNumber(fields, "faceToFacePay");
        if (textOrNumber(fields, "flag") != "bzo" || (wanted != "10" && wanted != "20"))
            return ppJson(Value::dictionary(
                { { "success", "0" }, { "errorCode", "0002" }, { "desc", "请求参数有误" } }));
        // Chooses the password to check: "10" means the six-digit one, anything else the complex
        // one.
        const int kind = textOrNumber(fields, "simplePwdFlag") == "10" ? 1 : 2;
        // Turning the setting off needs no password.
        if (auto refused
            = wanted == "20" ? std::nullopt : checkPassword(alias, kind, ppDecoded(fields, "password")))
            return ppJson(
                Value::dictionary({ { "success", "0" }, { "errorCode", textOrNumber(*refused, "errorCode") },
                    { "desc", textOrNumber(*refused, "errorMessage") } }));
        if (!store.execute("UPDATE payment_accounts SET face_free = ? WHERE alias = ?",
                { Value(wanted == "10" ? 1 : 0), alias }))
            return ppJson(
                Value::dictionary({ { "success", "0" }, { "errorCode", "9999" }, { "desc", "系统繁忙" } }));
        return ppJson(Value::dictionary({ { "success", "1" } }));
    }
    SandboxReply queryUserPayTypes(const std::string& alias) const
    {
        auto row = store.queryRow("SELECT * FROM pay_types WHERE alias = ?", { alias });
        // Starts from what the account has now, so an account that never saved a choice gets its
        // balance and cards, marked available with "01".
        Value list = defaultPayTypes(alias);
        std::string available = "01";
        if (!row.isNull()) {
            available = textOrNumber(row, "is_available");
            // Saved text that is not a JSON array is ignored, and the default order stands.
            if (auto stored = Value::fromJSON(textOrNumber(row, "pay_types")); stored && stored->isArray())
                list = inStoredOrder(list, *stored);
        }
        return ppJson(Value::dictionary({ { "responseCode", "0000" }, { "responseMsg", "成功" },
            { "responseData",
                Value::dictionary({ { "sortpayTypes", list }, { "isAvailable", available } }) } }));
    }
    SandboxReply defineUserPayTypes(
        const SandboxRequest&, const std::string& alias, const Value& fields) const
    {
        const std::string available = textOrNumber(fields, "isAvailable");
        if (available != "00" && available != "01")
            return ppJson(Value::dictionary(
                { { "success", "0" }, { "responseCode", "0002" }, { "responseMsg", "请求参数有误" } }));
        auto old = store.queryRow("SELECT pay_types FROM pay_types WHERE alias = ?", { alias });
        // OR REPLACE writes the whole row, so a request that only changes isAvailable has to carry
        // the old list along; otherwise the saved order would be lost.
        const std::string list = fields["payTypeInfo"].isArray() ? fields["payTypeInfo"].toJSON()
                                                                 : textOrNumber(old, "pay_types");
        if (!store.execute("INSERT OR REPLACE INTO pay_types(alias, is_available, pay_types) VALUES(?,?,?)",
                { alias, available, list }))
            return ppJson(Value::dictionary(
                { { "success", "0" }, { "responseCode", "9999" }, { "responseMsg", "系统繁忙" } }));
        return ppJson(Value::dictionary({ { "success", "1" }, { "responseCode", "0000" } }));
    }
    SandboxReply queryJotPay(const SandboxRequest&, const std::string& alias, const Value&) const
    {
        auto account = payAccount(alias);
        // The amount leaves as decimal text, in the unit in which setJotPay stored it.
        return ppJson(Value::dictionary({ { "responseCode", "0000" }, { "responseMsg", "成功" },
            { "status", account["open_jot_pay"].integerValue() != 0 ? "1" : "0" },
            { "amount", std::to_string(account["jot_amount_fen"].integerValue()) },
            { "graduates", Value::array({ Value(20000), Value(50000), Value(80000), Value(100000) }) } }));
    }
    SandboxReply setJotPay(const SandboxRequest&, const std::string& alias, const Value& fields) const
    {
        const bool open = textOrNumber(fields, "status") == "1";
        // Any status other than "1" means closing, and closing asks for no password.
        if (open) {
            // "00" selects the six-digit password and anything else the complex one; both count
            // towards the common lock.
            const int kind = textOrNumber(fields, "passwordType") == "00" ? 1 : 2;
            if (auto refused = checkPassword(alias, kind, textOrNumber(fields, "password")))
                return ppJson(Value::dictionary({ { "responseCode", textOrNumber(*refused, "errorCode") },
                    { "responseMsg", textOrNumber(*refused, "errorMessage") } }));
        }
        // strtoll reads the leading digits only: "200.5" is stored as 200, and text that does not
        // start with a number as 0.
        if (!store.execute("UPDATE payment_accounts SET open_jot_pay = ?, jot_amount_fen = ? WHERE alias = ?",
                { Value(open ? 1 : 0),
                    Value(std::strtoll(textOrNumber(fields, "amount").c_str(), nullptr, 10)), alias }))
            return ppJson(Value::dictionary({ { "responseCode", "9999" }, { "responseMsg", "系统繁忙" } }));
        return ppJson(Value::dictionary({ { "responseCode", "0000" }, { "responseMsg", "成功" } }));
    }

    // ---- How the operations are reached ----

    using FieldsOperation
        = SandboxReply (Impl::*)(const SandboxRequest&, const std::string& alias, const Value& fields) const;
    using CallerOperation = SandboxReply (Impl::*)(const std::string& alias) const;

    // Runs `operation` for a signed-in caller whose `data` opens: PBE under the session's key (5015
    // otherwise), or sealed with the wallet's RSA key (a parameter error otherwise).
    static SandboxServer::Handler withFields(
        std::shared_ptr<const Impl> impl, FieldsOperation operation, bool sealed)
    {
        // The handler holds its own share of impl, so Impl lives as long as a route uses it. The
        // role and the store behind it are plain references and are not kept alive by this.
        return [impl, operation, sealed](const SandboxRequest& request) {
            // The caller is looked up before the data is opened, so without a session both forms
            // answer with the timeout.
            auto alias = impl->callerAlias(request);
            if (!alias)
                return BackendEnvelope::sessionTimeout();
            auto fields = sealed ? impl->rsaFields(request) : impl->role.envelope_.openData(request);
            // Data that does not open with the session's key is treated as a lost session, so the
            // client signs in again. The RSA form does not depend on the session's key, so there a
            // failure is a wrong parameter.
            if (!fields && !sealed)
                return BackendEnvelope::sessionTimeout();
            if (!fields)
                return ppJson(Value::dictionary(
                    { { "is_success", "F" }, { "errorCode", "0002" }, { "errorMsg", "请求参数有误" } }));
            // shared_ptr has no ->* operator, so the member pointer is applied to the raw pointer.
            return (impl.get()->*operation)(request, *alias, *fields);
        };
    }
    static SandboxServer::Handler withData(std::shared_ptr<const Impl> impl, FieldsOperation operation)
    {
        return withFields(std::move(impl), operation, false);
    }
    static SandboxServer::Handler withRsa(std::shared_ptr<const Impl> impl, FieldsOperation operation)
    {
        return withFields(std::move(impl), operation, true);
    }
    static SandboxServer::Handler signedIn(std::shared_ptr<const Impl> impl, CallerOperation operation)
    {
        // For operations that need only the caller's name: request data is not read, so it cannot
        // cause a refusal.
        return [impl, operation](const SandboxRequest& request) {
            auto alias = impl->callerAlias(request);
            if (!alias)
                return BackendEnvelope::sessionTimeout();
            return (impl.get()->*operation)(*alias);
        };
    }
};

// Only keeps its parts; no route or table exists until install runs. The server and the envelope
// are held by reference and must outlive the role. The limit of tries starts at the cashier's own.
PayPasswordRole::PayPasswordRole(
    SandboxServer& server, BackendEnvelope& envelope, std::shared_ptr<const WalletKeyPair> walletKeys)
    : server_(server)
    , envelope_(envelope)
    , walletKeys_(std::move(walletKeys))
    , maxPayTries_(PaymentCashier::kMaxPayTries)
{
}

int PayPasswordRole::maxPayTries() const
{
    // The mutex guards the two settings, which may be changed while handlers are reading them.
    std::lock_guard lock(mutex_);
    return maxPayTries_;
}

// A new limit works from the next attempt and does not lock by itself. With 3 wrong tries stored
// and the limit lowered to 2, a right password still passes, while one more wrong entry locks the
// account.
void PayPasswordRole::setMaxPayTries(int tries)
{
    std::lock_guard lock(mutex_);
    maxPayTries_ = tries;
}

std::string PayPasswordRole::simplePasswordRule() const
{
    // Returns a copy made under the lock, so a later change does not reach a reply that is being
    // built.
    std::lock_guard lock(mutex_);
    return rule_;
}

void PayPasswordRole::setSimplePasswordRule(std::string rule)
{
    std::lock_guard lock(mutex_);
    rule_ = std::move(rule);
}

long long PayPasswordRole::dayOf(double seconds)
{
    // Gives a day number to compare and count with, not a time of day.
    return civilDay(seconds);
}

double PayPasswordRole::nextMidnight(double seconds)
{
    // Lies strictly after the given time: any moment of day 100, its first second included, gives
    // the start of day 101.
    return civilDayStart(dayOf(seconds) + 1);
}

bool PayPasswordRole::setSecurity(SandboxStore& store, const std::string& alias, long securityType,
    const std::string& assetsStatus, const std::string& questionNo, const std::string& question,
    const std::string& answer)
{
    // Without an answer both salt and hash stay empty, which answersQuestion reads as "no question
    // set". The answer is hashed as given, so it must be the decoded text.
    const std::string salt = answer.empty() ? std::string() : ppRandomHex(8);
    // REPLACE drops the old row, and the columns not listed return to their defaults: no wrong
    // answers, no lock_until. An account that is locked at that moment gets a new end time from
    // lockedNow.
    return store.execute(
        "INSERT OR REPLACE INTO pay_security(alias, security_type, assets_status, question_no, "
        "question, answer_salt, answer_hash) VALUES(?,?,?,?,?,?,?)",
        { alias, Value(static_cast<long long>(securityType)), assetsStatus, questionNo, question, salt,
            answer.empty() ? std::string() : ppHash(salt, answer) });
}

bool PayPasswordRole::setCardNumber(
    SandboxStore& store, const std::string& quikAuthId, const std::string& cardNo)
{
    return store.execute(
        "INSERT OR REPLACE INTO pay_card_numbers(quik_auth_id, card_no) VALUES(?,?)", { quikAuthId, cardNo });
}

std::string PayPasswordRole::cardNumber(
    SandboxStore& store, const std::string& quikAuthId, const std::string& tail)
{
    // Callers may pass a store on which install never ran; without the tables the made-up number
    // below is used.
    if (store.hasTables(kTables)) {
        auto row
            = store.queryRow("SELECT card_no FROM pay_card_numbers WHERE quik_auth_id = ?", { quikAuthId });
        if (!row.isNull())
            return textOrNumber(row, "card_no");
    }
    // The fallback is twelve fixed digits and the card's tail: "1234" gives 6217000000001234. It
    // depends only on the tail, so cardList and resetPaymentPwd agree on it.
    return "621700000000" + tail;
}

bool PayPasswordRole::grantCheck(SandboxStore& store, const std::string& alias)
{
    // One row per login name: another right password replaces the grant and starts its lifetime
    // anew, so grants do not pile up.
    return store.execute("INSERT OR REPLACE INTO pay_check_grants(alias, granted_at) VALUES(?,?)",
        { alias, platform::Clock::current().now() });
}

bool PayPasswordRole::spendCheckGrant(SandboxStore& store, const std::string& alias)
{
    // Testing the age and using up the grant are one DELETE, so of two requests only one sees a
    // changed row. An expired grant is not matched; its row stays until the next grantCheck
    // replaces it.
    return store.execute("DELETE FROM pay_check_grants WHERE alias = ? AND granted_at >= ?",
               { alias, platform::Clock::current().now() - kCheckGrantLifetime })
        && store.changes() == 1;
}

std::optional<Value> PayPasswordRole::checkPayPassword(
    const std::string& alias, int kind, const std::string& wireForm)
{
    // A short-lived Impl is enough, because the counters and the lock are in the store. Tries made
    // through this call therefore add up with those of the routes. An empty result means the
    // password was accepted.
    Impl impl { *this, server_.store() };
    return impl.checkPassword(alias, kind, wireForm);
}

SandboxReply PayPasswordRole::answerSmsCode(const SandboxRequest& request)
{
    using I = Impl;
    // Offers the SMS operations to a caller outside the routes of install, with the same session
    // check and RSA opening, since it runs the same wrapped handlers.
    const std::shared_ptr<const Impl> impl = std::make_shared<Impl>(Impl { *this, server_.store() });
    if (request.path == "/ridozaze/smsCode/sendSmsCode.do")
        return I::withRsa(impl, &I::sendSmsCode)(request);
    // The method separates the two checks, as in install: POST is the cashier's form. Any path
    // other than the sending one ends in a check.
    if (request.method == "POST")
        return I::withRsa(impl, &I::validateSmsCodeForCashier)(request);
    return I::withRsa(impl, &I::validateSmsCode)(request);
}

void PayPasswordRole::install()
{
    auto& store = server_.store();
    // The tables come before the routes, so no handler can run against a store that lacks them.
    store.defineTables(kTables, kPayPasswordTables);
    // One Impl is shared by the routes below. It refers to this role, which must therefore live as
    // long as the server may call them.
    const std::shared_ptr<const Impl> impl = std::make_shared<Impl>(Impl { *this, store });
    const auto B = HostRole::BackEnd;
    using I = Impl;

    server_.handle(B, "GET", "/ridozaze/paymentSimplepwd/querySimplepwdStatus.do",
        I::withData(impl, &I::querySimplepwdStatus));
    // The only route here that asks for no session: the rule is the same for everybody and names
    // no account.
    server_.handle(B, "GET", "/ridozaze/paymentSimplepwd/getSimplepwdReg.do",
        [impl](const SandboxRequest& request) { return impl->getSimplepwdReg(request); });
    server_.handle(B, "GET", "/ridozaze/paymentSimplepwd/validateSimplepwd.do",
        I::withData(impl, &I::validateSimplepwd));
    server_.handle(B, "GET", "/ridozaze/paymentSimplepwd/registOrResetSimplepwd.do",
        I::withData(impl, &I::registOrResetSimplepwd));
    server_.handle(B, "GET", "/ridozaze/paymentSimplepwd/openOrCloseSimplepwd.do",
        I::withData(impl, &I::openOrCloseSimplepwd));

    server_.handle(
        B, "GET", "/ridozaze/paymentPwd/querySecurityType.do", I::withData(impl, &I::querySecurityType));
    server_.handle(B, "GET", "/ridozaze/paymentPwd/validateSecurityQuestion.do",
        I::withData(impl, &I::validateSecurityQuestion));
    server_.handle(
        B, "GET", "/ridozaze/paymentPwd/resetPaymentPwd.do", I::withData(impl, &I::resetPaymentPwd));

    server_.handle(B, "GET", "/ridozaze/smsCode/sendSmsCode.do", I::withRsa(impl, &I::sendSmsCode));
    // The same path answers both methods, with different rules: GET takes the bound mobile only,
    // POST takes any mobile and can leave a binding proof.
    server_.handle(B, "GET", "/ridozaze/smsCode/validateSmsCode.do", I::withRsa(impl, &I::validateSmsCode));
    server_.handle(
        B, "POST", "/ridozaze/smsCode/validateSmsCode.do", I::withRsa(impl, &I::validateSmsCodeForCashier));
    server_.handle(B, "GET", "/ridozaze/quickpayService/queryAuthInfoByUserNo.do",
        I::signedIn(impl, &I::queryAuthInfoByUserNo));

    server_.handle(B, "GET", "/ridozaze/queryUserInfo/isQavAccountExceedLimit.do",
        I::withData(impl, &I::isQavAccountExceedLimit));
    server_.handle(B, "POST", "/ridozaze/userWithoutLogin/updateMobileOfQAVWithMobile.do",
        I::withRsa(impl, &I::updateBoundPhone));
    server_.handle(B, "POST", "/ridozaze/userWithoutLogin/updatePhoneOfQAVWithEmail.do",
        I::withRsa(impl, &I::updateBoundPhone));

    server_.handle(B, "GET", "/ridozaze/user/bindPhoneOfQAVWithEmail.do",
        I::withData(impl, &I::bindPhoneOfQAVWithEmail));
    server_.handle(B, "GET", "/ridozaze/validate/findMemberNoAndValidatePaypassword.do",
        I::withRsa(impl, &I::findMemberNoAndValidatePaypassword));
    server_.handle(B, "GET", "/ridozaze/recommend/isMember.do", I::signedIn(impl, &I::isMember));

    server_.handle(B, "POST", "/ridozaze/user/faceAccountQuery.do", I::signedIn(impl, &I::faceAccountQuery));
    server_.handle(
        B, "POST", "/ridozaze/user/faceAccountSetting.do", I::withRsa(impl, &I::faceAccountSetting));
    server_.handle(
        B, "POST", "/ridozaze/paytype/queryUserPayTypes.do", I::signedIn(impl, &I::queryUserPayTypes));
    server_.handle(
        B, "POST", "/ridozaze/paytype/defineUserPayTypes.do", I::withData(impl, &I::defineUserPayTypes));
    server_.handle(B, "GET", "/ridozaze/paytype/queryJotPay.do", I::withData(impl, &I::queryJotPay));
    server_.handle(B, "POST", "/ridozaze/paytype/setJotPay.do", I::withData(impl, &I::setJotPay));
}

} // namespace sandbox
