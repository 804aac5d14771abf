/*
 * Runs the payment code a user shows at a till and the codes a user scans, over tables in the
 * shared sandbox store. install() defines the tables and binds each path to an operation; those
 * for a signed-in user go through qrSignedIn, which finds the session's alias and, where asked,
 * opens the request data. qrOnlineCode stores short-lived codes, and takeCode later turns such a
 * code, or an offline one read by decodeOffline, into a cashier order. qrNoPayOrder then tells the
 * payer's client how that order stands. Scanned text is sorted by qrContent, and paid merchant
 * orders reach the merchant's balance through qrSettleReceivables.
 */
#include "Sandbox/Backend/QRCode/QRCodeRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/Backend/PayPassword/PayPasswordRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace sandbox {

namespace {

using platform::textOrDescription;
using platform::textOrNumber;
using platform::Value;

// The qr_codes table holds the online codes from the moment they are issued but offline codes only
// once they are taken, so a row of kind 'offline' means "already spent". Orders keep pay_order_id
// as the link to the cashier's payment_orders, where the paid or unpaid status lives. Rows of
// qr_order_codes and qr_merchant_orders are inserted by position, without column names, so the
// column order of those two tables must stay in step with addOrderCode and qrMerchantOrder.
constexpr const char* kQRCodeTables = R"SQL(
CREATE TABLE IF NOT EXISTS qr_code_state(alias TEXT PRIMARY KEY NOT NULL, state TEXT NOT NULL DEFAULT '0',
  offline_allowed INTEGER NOT NULL DEFAULT 0, auth_id TEXT, equipment_no TEXT);
CREATE TABLE IF NOT EXISTS qr_codes(code TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL, kind TEXT NOT NULL,
  created_at REAL, expires_at REAL, used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS qr_code_orders(merchant_order_id TEXT PRIMARY KEY NOT NULL, pay_order_id TEXT NOT NULL,
  alias TEXT NOT NULL, code TEXT, amount_fen INTEGER NOT NULL, discount_amount TEXT, coupon_type TEXT,
  reported INTEGER NOT NULL DEFAULT 0, created_at REAL);
CREATE TABLE IF NOT EXISTS qr_settings(key TEXT PRIMARY KEY NOT NULL, value TEXT);
CREATE TABLE IF NOT EXISTS qr_merchants(merchant_no TEXT PRIMARY KEY NOT NULL, code_text TEXT UNIQUE NOT NULL,
  shop_name TEXT, goods_name TEXT, goods_code TEXT, note TEXT, receivables_code TEXT,
  balance_fen INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS qr_merchant_orders(merchant_order_id TEXT PRIMARY KEY NOT NULL, pay_order_id TEXT NOT NULL,
  merchant_no TEXT NOT NULL, alias TEXT NOT NULL, amount_fen INTEGER NOT NULL, remark TEXT, created_at REAL);
CREATE TABLE IF NOT EXISTS qr_order_codes(code_text TEXT PRIMARY KEY NOT NULL, service TEXT NOT NULL,
  pay_order_id TEXT NOT NULL, expires_at REAL NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS qr_receiving_links(link TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL, created_at REAL);
)SQL";

// An offline code carries 54 bits, counted from 1 at the most significant end: 1-17 are fieldA,
// 18-24 the permuted step and 25-54 the authorisation number.
constexpr int kCodeBits = 54;
// Days of the months in a common year; fieldsOfMoment adds the leap day apart.
constexpr int kCommonMonthDays[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
// A run of neighbouring bit positions that one pattern entry inverts: the 1-based position of its
// first bit and its length.
struct QrGroup {
    int first;
    int width;
};
// The groups cover positions 6 to 54 without gap or overlap: 3 bits, then four groups of 4, then
// five of 6, which is 49 bits. Positions 1-5 are left out because they are the key. The index here
// is the "group" number of a pattern entry.
constexpr QrGroup kQrGroups[] = { { 6, 3 }, { 9, 4 }, { 13, 4 }, { 17, 4 }, { 21, 4 }, { 25, 6 }, { 31, 6 },
    { 37, 6 }, { 43, 6 }, { 49, 6 } };

double qrNow()
{
    return platform::Clock::current().now();
}

// Gives `count` random decimal digits. The first is 1 to 9, so the text keeps its full length even
// if it is read as a number; the others are 0 to 9.
std::string qrDigits(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text.push_back(static_cast<char>(
            '0' + (i == 0 ? 1 + platform::SecureRandom::uniform(9) : platform::SecureRandom::uniform(10))));
    return text;
}

// Builds the lower-case reply form, with `extra`'s entries beside the code and message at the top
// level. An extra entry named like one of those two would replace it, and an `extra` that is not a
// dictionary adds nothing. The scanning operations answer with qrUpper's form instead.
SandboxReply qrReply(const std::string& code, const std::string& message, Value extra = Value::dictionary())
{
    Value reply = Value::dictionary({ { "responseCode", code }, { "responseMsg", message } });
    if (extra.isDictionary())
        for (const auto& key : extra.dictionaryItems().keys())
            reply.set(key, extra[key]);
    return SandboxReply::json(reply);
}

// The signed-in caller's login name, or nothing.
std::optional<std::string> qrCaller(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    const std::string session = request.cookie("JSESSIONID");
    // The cookie alone is not enough: the envelope must also hold a key for the session, since the
    // request's data is opened with it. The row must not be ended either, so a session that was
    // signed out counts as no caller.
    if (session.empty() || !envelope.sessionKey(request))
        return std::nullopt;
    const Value row
        = store.queryRow("SELECT alias FROM login_sessions WHERE session_id = ? AND ended = 0", { session });
    if (row.isNull())
        return std::nullopt;
    return textOrDescription(row, "alias");
}

// Returns the alias's code row, first creating it with the defaults (state '0', offline use not
// allowed, no authorisation). Callers can therefore update the row without asking whether it
// exists. A null value means that the row could not be created or read, and the setters answer
// false for it.
Value qrState(SandboxStore& store, const std::string& alias)
{
    if (!store.execute("INSERT OR IGNORE INTO qr_code_state(alias) VALUES(?)", { alias }))
        return Value();
    return store.queryRow("SELECT * FROM qr_code_state WHERE alias = ?", { alias });
}

bool qrLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Turns a 1-based position from the top into a single-bit mask: position 1 is bit 53, position 5
// is bit 49 and position 54 is bit 0.
std::uint64_t qrMask(int position)
{
    return std::uint64_t(1) << (kCodeBits - position);
}

// The same inversion the client applies; applying it twice gives the bits back, and it never touches
// the key bits (positions 1-5), so the decoder reads the key first and inverts again.
std::uint64_t qrInvert(std::uint64_t code, const Value& tables)
{
    // Position 5 picks one of the two patterns, and within a pattern the bits at positions 1-4
    // pick where each group's inversion starts.
    const Value& pattern = tables["patterns"][(code & qrMask(5)) ? 1 : 0];
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const Value& entry = pattern[i];
        const long long group = entry["group"].integerValue();
        const long long keyBit = entry["keyBit"].integerValue();
        // An entry outside the ten groups or the four key bits is passed over, which also keeps
        // the index into kQrGroups in range.
        if (group < 0 || group > 9 || keyBit < 0 || keyBit > 4)
            continue;
        // A keyBit of 0 names no key position, so such an entry takes startIfZero whatever the
        // code holds.
        const bool key = keyBit != 0 && (code & qrMask(static_cast<int>(keyBit)));
        // Only the lowest bit of the start is used, so the inversion begins at the group's first
        // or second position and cannot leave the group.
        const int start
            = static_cast<int>((key ? entry["startIfOne"] : entry["startIfZero"]).integerValue()) & 1;
        const QrGroup& g = kQrGroups[group];
        // The three-bit group has a single bit inverted, position 6 or 7; position 8 stays as it
        // is.
        if (g.width == 3) {
            code ^= qrMask(g.first + start);
            continue;
        }
        // Wider groups have every second bit inverted. For the group at position 9 of width 4,
        // start 0 inverts 9 and 11, and start 1 inverts 10 and 12.
        for (int offset = start; offset < g.width; offset += 2)
            code ^= qrMask(g.first + offset);
    }
    return code;
}

// Reads the tables for offline codes from the settings as JSON. A missing setting or text that
// does not parse gives a null value, which decodeOffline refuses at its shape check, so without
// tables no offline code can be taken while online ones still work.
Value qrTables(SandboxStore& store)
{
    auto text = QRCodeRole::setting(store, QRCodeRole::kOfflineTablesSetting);
    if (!text)
        return {};
    return Value::fromJSON(*text).value_or(Value());
}

std::string qrMoment(double seconds)
{
    return platform::DateFormatter::string(
        platform::Date::fromTimeIntervalSince1970(seconds), "yyyyMMddHHmmss");
}

// Whether an offline code's fields name a moment within the window before now (and a little after,
// for a device clock slightly ahead).
bool qrFreshMoment(const QRCodeRole::Decoded& decoded)
{
    const double now = qrNow();
    // The fields cannot be compared as a time range, so each second of the window is turned into
    // fields and compared. A step lasts two seconds, so stepping by one cannot miss any. The cost
    // grows with kOfflineWindow, as every second formats a date.
    for (double t = now - QRCodeRole::kOfflineWindow; t <= now + 30; t += 1) {
        auto fields = QRCodeRole::fieldsOfMoment(qrMoment(t));
        if (fields && fields->counter == decoded.counter && fields->fieldA == decoded.fieldA
            && fields->step == decoded.step)
            return true;
    }
    return false;
}

// The host of an http(s) link, lower-cased; empty for anything else.
std::string qrHostOf(const std::string& link)
{
    std::string lower = link;
    for (auto& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The start is the length of the scheme, 8 or 7; a zero means that neither scheme opens the
    // text. Searching backwards from position 0 only tests the beginning, so a link in the middle
    // of other text does not count.
    std::size_t start = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
    if (start == 0)
        return {};
    // The host ends at a port, path, query or fragment, whichever comes first, or at the end of
    // the text. Callers take an empty result as "not a web link".
    const std::size_t end = lower.find_first_of(":/?#", start);
    return lower.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Builds the capitalised reply form of the scanning operations. The payload goes under
// "ResponseData", and the key is left out altogether when there is no payload, as in the refusals.
SandboxReply qrUpper(const std::string& code, const std::string& message, Value data = Value())
{
    Value reply = Value::dictionary({ { "ResponseCode", code }, { "ResponseMsg", message } });
    if (!data.isNull())
        reply.set("ResponseData", data);
    return SandboxReply::json(reply);
}

} // namespace

// Adds a merchant or replaces the one with the same number. Replacing writes a whole new row, and
// balance_fen is not among the columns given, so the balance starts again at 0. As code_text is
// unique too, a different merchant that holds the same code text is removed by the insert.
bool QRCodeRole::addMerchant(SandboxStore& store, const Merchant& merchant)
{
    defineTables(store);
    return store.execute(
        "INSERT OR REPLACE INTO qr_merchants(merchant_no, code_text, shop_name, goods_name, goods_code, "
        "note, receivables_code) VALUES(?,?,?,?,?,?,?)",
        { merchant.merchantNo, merchant.codeText, merchant.shopName, merchant.goodsName, merchant.goodsCode,
            merchant.note, merchant.receivablesCode });
}

// Ties a scannable text to an existing cashier order, replacing an earlier tie of the same text.
// An `expiresAt` of 0 means that the code does not expire, because qrOrderRefusal compares the
// time only when it is above zero.
bool QRCodeRole::addOrderCode(SandboxStore& store, const std::string& codeText, const std::string& service,
    const std::string& payOrderId, double expiresAt)
{
    defineTables(store);
    return store.execute("INSERT OR REPLACE INTO qr_order_codes VALUES(?,?,?,?)",
        { codeText, service, payOrderId, Value(expiresAt) });
}

// The balance is in fen, hundredths of a yuan, and grows when qrSettleReceivables runs for a paid
// order, not when the order is created.
long long QRCodeRole::merchantBalanceFen(SandboxStore& store, const std::string& merchantNo)
{
    return store
        .queryRow("SELECT balance_fen FROM qr_merchants WHERE merchant_no = ?", { merchantNo })["balance_fen"]
        .integerValue();
}

// Lists the merchant's orders from the oldest on. The rows are written when an order is created,
// so unpaid ones are among them; the status has to be read from payment_orders.
std::vector<Value> QRCodeRole::merchantOrders(SandboxStore& store, const std::string& merchantNo)
{
    return store.query(
        "SELECT * FROM qr_merchant_orders WHERE merchant_no = ? ORDER BY created_at", { merchantNo });
}

// An account keeps one receiving link: it is made at the first request and returned unchanged
// after that, so a code already printed or shared goes on working. The base is stored as part of
// the link, and a later call with another base still returns the old text. Returns an empty string
// when the new link could not be stored.
std::string QRCodeRole::receivingLink(SandboxStore& store, const std::string& alias, const std::string& base)
{
    defineTables(store);
    const Value row
        = store.queryRow("SELECT link FROM qr_receiving_links WHERE alias = ? LIMIT 1", { alias });
    if (!row.isNull())
        return textOrDescription(row, "link");
    const std::string link = base + "/ridozaze/qrCode/r/" + qrDigits(20);
    if (!store.execute("INSERT INTO qr_receiving_links(link, alias, created_at) VALUES(?,?,?)",
            { link, alias, Value(qrNow()) }))
        return {};
    return link;
}

void QRCodeRole::defineTables(SandboxStore& store)
{
    store.defineTables(kTables, kQRCodeTables);
}

// Passing no value deletes the setting, after which setting() gives nothing and its reader falls
// back to its own default. An empty string is kept as a value.
bool QRCodeRole::setSetting(
    SandboxStore& store, const std::string& key, const std::optional<std::string>& value)
{
    defineTables(store);
    if (!value)
        return store.execute("DELETE FROM qr_settings WHERE key = ?", { key });
    return store.execute("INSERT OR REPLACE INTO qr_settings(key, value) VALUES(?, ?)", { key, *value });
}

std::optional<std::string> QRCodeRole::setting(SandboxStore& store, const std::string& key)
{
    const Value row = store.queryRow("SELECT value FROM qr_settings WHERE key = ?", { key });
    if (row.isNull() || !row["value"].isString())
        return std::nullopt;
    return row["value"].string();
}

// How long an online code can be taken, in seconds. A missing setting, or one that gives zero or
// less, means kDefaultLifetime, so a bad value cannot make codes that expire at once.
double QRCodeRole::codeLifetime(SandboxStore& store)
{
    const auto text = setting(store, kLifetimeSetting);
    const double seconds = text ? Value(*text).doubleValue() : 0;
    return seconds > 0 ? seconds : kDefaultLifetime;
}

// Reads the state without creating a row, unlike qrState, so it can be asked about an account that
// never used the payment code.
std::string QRCodeRole::state(SandboxStore& store, const std::string& alias)
{
    return textOrDescription(
        store.queryRow("SELECT state FROM qr_code_state WHERE alias = ?", { alias }), "state");
}

bool QRCodeRole::setState(SandboxStore& store, const std::string& alias, const std::string& state)
{
    defineTables(store);
    // The row is created first because an UPDATE matches nothing for an account without one, and
    // the change would be lost without an error.
    if (qrState(store, alias).isNull())
        return false;
    return store.execute("UPDATE qr_code_state SET state = ? WHERE alias = ?", { state, alias });
}

bool QRCodeRole::setOfflineAllowed(SandboxStore& store, const std::string& alias, bool allowed)
{
    defineTables(store);
    if (qrState(store, alias).isNull())
        return false;
    return store.execute("UPDATE qr_code_state SET offline_allowed = ? WHERE alias = ?",
        { Value(allowed ? 1LL : 0LL), alias });
}

std::string QRCodeRole::authorisation(SandboxStore& store, const std::string& alias)
{
    return textOrDescription(
        store.queryRow("SELECT auth_id FROM qr_code_state WHERE alias = ?", { alias }), "auth_id");
}

// Clears the authorisation number and the permission together. With the number gone, takeCode
// finds no owner for the device's offline codes; with the permission gone, qrOnlineCode issues no
// new number until setOfflineAllowed grants it again.
bool QRCodeRole::withdrawAuthorisation(SandboxStore& store, const std::string& alias)
{
    return store.execute(
        "UPDATE qr_code_state SET auth_id = NULL, offline_allowed = 0 WHERE alias = ?", { alias });
}

// Stores the discount that qrNoPayOrder adds to its report of the paid order. It has to be set
// before that report, since an order is reported as paid once.
bool QRCodeRole::setOrderCoupon(SandboxStore& store, const std::string& merchantOrderId,
    const std::string& discountAmount, const std::string& couponType)
{
    return store.execute(
        "UPDATE qr_code_orders SET discount_amount = ?, coupon_type = ? WHERE merchant_order_id = ?",
        { discountAmount, couponType, merchantOrderId });
}

// Turns a "yyyyMMddHHmmss" text into the time fields of an offline code. For 20230705143720 the
// day number is 181 + 5 = 186, giving day index 2; the four-minute slot is 14 * 15 + 37 / 4 = 219;
// fieldA is 219 * 183 + 2 = 40079; step is (1 * 60 + 20) / 2 = 40; counter is 30 + 2 * 8 + 1 = 47.
// The authorisation is not set here.
std::optional<QRCodeRole::Decoded> QRCodeRole::fieldsOfMoment(const std::string& moment)
{
    // With exactly 14 digits checked first, none of the number conversions below can throw.
    if (moment.size() != 14 || moment.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int year = std::stoi(moment.substr(0, 4));
    const int month = std::stoi(moment.substr(4, 2));
    const int day = std::stoi(moment.substr(6, 2));
    const int hour = std::stoi(moment.substr(8, 2));
    const int minute = std::stoi(moment.substr(10, 2));
    const int second = std::stoi(moment.substr(12, 2));
    // The month is checked because it bounds the loop over kCommonMonthDays.
    if (month < 1 || month > 12)
        return std::nullopt;
    int dayNumber = day + (qrLeap(year) ? 1 : 0);
    for (int m = 1; m < month; ++m)
        dayNumber += kCommonMonthDays[m - 1];
    Decoded fields;
    // The day of the year is folded into an index from 0 to 182, and the day is cut into 360 slots
    // of four minutes. The largest value is 359 * 183 + 182 = 65879, which fits the 17 bits that
    // decodeOffline reads.
    fields.fieldA = static_cast<long long>(hour * 15 + minute / 4) * 183
        + (dayNumber <= 183 ? dayNumber - 1 : dayNumber - 184);
    // Counts the two-second steps inside the four-minute slot, from 0 to 119; this is why the step
    // permutation has 120 entries.
    fields.step = ((minute % 4) * 60 + second) / 2;
    // The counter goes up by one each half year, and years before 2015 share the value 20. It
    // reaches 100 in 2050, so from then on it takes three digits.
    fields.counter = year < 2015 ? 20 : 30 + 2 * (year - 2015) + (month >= 7 ? 1 : 0);
    return fields;
}

// Reads an offline code back into its fields in the reverse order of its making: split off the
// counter, undo the digit exchange, undo the bit inversion, cut the bits, then undo the step
// permutation. It proves only that the digits are well formed; whether the moment is recent and
// the authorisation belongs to someone is for takeCode to check.
std::optional<QRCodeRole::Decoded> QRCodeRole::decodeOffline(const std::string& digits, const Value& tables)
{
    // The last 16 digits carry the bits, and the 2 or 3 before them are the counter.
    if (digits.size() < 18 || digits.size() > 19
        || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // The shapes are checked before anything is indexed, so absent or incomplete tables give a
    // refusal here.
    const Value& steps = tables["stepPermutation"];
    const Value& pairs = tables["digitPairs"];
    if (!steps.isArray() || steps.size() != 120 || !pairs.isArray() || pairs.size() != 8
        || !tables["patterns"].isArray() || tables["patterns"].size() != 2)
        return std::nullopt;
    Decoded decoded;
    decoded.counter = std::stoi(digits.substr(0, digits.size() - 16));
    std::string number = digits.substr(digits.size() - 16);
    // The exchange of the eight pairs is its own inverse.
    for (std::size_t i = 0; i < 8; ++i) {
        const long long a = pairs[i][0].integerValue();
        const long long b = pairs[i][1].integerValue();
        if (a < 0 || a > 15 || b < 0 || b > 15)
            return std::nullopt;
        // The indices are positions in the 16-digit text, from 0 at the left, and the check above
        // keeps them inside it.
        std::swap(number[a], number[b]);
    }
    const std::uint64_t scrambled = std::stoull(number);
    if (scrambled >> kCodeBits)
        return std::nullopt;
    const std::uint64_t code = qrInvert(scrambled, tables);
    // The 54 bits are cut as 17 for fieldA, 7 for the permuted step and 30 for the authorisation:
    // shifting by 37 drops the lower two, and shifting by 30 with a seven-bit mask leaves the
    // middle one.
    decoded.fieldA = static_cast<long long>(code >> 37);
    const long long fieldB = static_cast<long long>((code >> 30) & 0x7F);
    decoded.authorisation = static_cast<long long>(code & ((std::uint64_t(1) << 30) - 1));
    decoded.step = -1;
    // The table maps a step to its code value, so the inverse is found by search. Seven bits can
    // hold 128 values but the table has 120 entries, so a value that is not in it leaves -1 and
    // the code is refused.
    for (std::size_t step = 0; step < 120; ++step)
        if (steps[step].integerValue() == fieldB)
            decoded.step = static_cast<int>(step);
    if (decoded.step < 0)
        return std::nullopt;
    return decoded;
}

// Turns a scanned code and an amount in fen into an unpaid cashier order of the code's owner.
// Every outcome is told through the returned code and message; the alias and the order numbers are
// filled only for "0000". Nothing is charged here: the order waits for the payer.
QRCodeRole::Taken QRCodeRole::takeCode(SandboxStore& store, const std::string& code, long long fen)
{
    defineTables(store);
    Taken taken;
    if (fen <= 0) {
        taken.code = "0003";
        taken.message = "金额不正确";
        return taken;
    }
    // A payment code is the digit 8 followed by the digits that were issued. The 8 is dropped
    // below because qr_codes keeps the digits without it.
    if (code.size() < 2 || code[0] != '8' || code.find_first_not_of("0123456789") != std::string::npos) {
        taken.code = "E015";
        taken.message = "付款码无效";
        return taken;
    }
    const std::string digits = code.substr(1);
    const double now = qrNow();
    // Nothing of a take is kept unless all of it is: a code whose "used" mark is lost could pay twice.
    auto busy = [&taken] {
        taken.code = "9999";
        taken.message = "系统繁忙";
        return false;
    };
    // The callback fills `taken` with the reason before it returns false, so a refusal undoes the
    // writes but still reaches the caller with its code.
    const bool committed = store.transaction([&](SandboxStore& s) {
        // Online codes are looked up first because the digits alone do not tell the two kinds
        // apart: both can have 18 of them. The kind in the condition sends an offline code that
        // was already taken to the branch below, where its row makes it refused.
        const Value online
            = s.queryRow("SELECT * FROM qr_codes WHERE code = ? AND kind = 'online'", { digits });
        std::string alias;
        if (!online.isNull()) {
            // A used code and an expired one get the same answer. The code can still be taken at
            // the very moment of its expiry.
            if (online["used"].integerValue() != 0 || online["expires_at"].doubleValue() < now) {
                taken.code = "E015";
                taken.message = "付款码已失效，请刷新";
                return false;
            }
            alias = textOrDescription(online, "alias");
            if (!s.execute("UPDATE qr_codes SET used = 1 WHERE code = ?", { digits }))
                return busy();
        } else {
            // The authorisation number decoded from the digits names the account, provided that
            // its payment code is on. It is compared as text without leading zeros, the form in
            // which qrOnlineCode stores it.
            const auto decoded = decodeOffline(digits, qrTables(s));
            const Value owner = decoded
                ? s.queryRow("SELECT alias FROM qr_code_state WHERE auth_id = ? AND state = '1'",
                    { std::to_string(decoded->authorisation) })
                : Value();
            // The order of the tests matters: the owner is null whenever decoding failed, so
            // `*decoded` is read only when it holds a value. The last test refuses digits that
            // already have a row.
            if (owner.isNull() || !qrFreshMoment(*decoded)
                || !s.queryRow("SELECT code FROM qr_codes WHERE code = ?", { digits }).isNull()) {
                taken.code = "E015";
                taken.message = "付款码已失效，请刷新";
                return false;
            }
            alias = textOrDescription(owner, "alias");
            // An offline code is taken once, like an online one.
            if (!s.execute("INSERT INTO qr_codes(code, alias, kind, created_at, expires_at, used) "
                           "VALUES(?,?,?,?,?,1)",
                    { digits, alias, "offline", Value(now), Value(now) }))
                return busy();
        }
        // Catches an online code that was issued before its owner paused the payment code. The
        // "used" mark set above is undone with the transaction, so the code can still be taken if
        // the owner turns the state back on before it expires.
        if (state(s, alias) != "1") {
            taken.code = "E016";
            taken.message = "付款码已暂停使用";
            return false;
        }
        // One serial serves both order numbers, with "PQ" for the cashier's and "QM" for the
        // merchant's, so the pair can be matched by eye.
        const std::string serial = qrDigits(12);
        PaymentCashier::Order order;
        order.payOrderId = "PQ" + serial;
        order.merchantOrderId = "QM" + serial;
        order.alias = alias;
        order.title = "商户消费";
        order.totalFen = fen;
        if (!PaymentCashier::createOrder(s, order)
            || !s.execute(
                "INSERT INTO qr_code_orders(merchant_order_id, pay_order_id, alias, code, amount_fen, "
                "created_at) "
                "VALUES(?,?,?,?,?,?)",
                { order.merchantOrderId, order.payOrderId, alias, digits, Value(fen), Value(now) }))
            return busy();
        taken.code = "0000";
        taken.message = "成功";
        taken.alias = alias;
        taken.merchantOrderId = order.merchantOrderId;
        taken.payOrderId = order.payOrderId;
        return true;
    });
    // A take whose commit failed took nothing.
    if (!committed && taken.code == "0000") {
        // Turns the success already written by the callback into the busy answer, and the order
        // numbers are cleared because no such order was kept.
        busy();
        taken.alias.clear();
        taken.merchantOrderId.clear();
        taken.payOrderId.clear();
    }
    return taken;
}

namespace {

// An operation for the signed-in caller: the store, the request, the caller and its opened data
// (empty for the operations that send none).
template <class Operation>
SandboxServer::Handler qrSignedIn(SandboxServer* s, BackendEnvelope* e, Operation operation, bool withData)
{
    // The handler keeps the two raw pointers and its own copy of the operation, so the server and
    // the envelope must live as long as the handler is registered.
    return [s, e, operation, withData](const SandboxRequest& request) {
        auto alias = qrCaller(s->store(), *e, request);
        if (!alias)
            return BackendEnvelope::sessionTimeout();
        Value fields = Value::dictionary();
        if (withData) {
            // Data that does not open, or opens to something other than a dictionary, is answered
            // like a lost session, so the operations can rely on `fields` being a dictionary.
            auto opened = e->openData(request);
            if (!opened || !opened->isDictionary())
                return BackendEnvelope::sessionTimeout();
            fields = *opened;
        }
        return operation(s->store(), request, *alias, fields);
    };
}

// ---- The payment code ----

SandboxReply qrQuerySetting(
    SandboxStore& store, const SandboxRequest&, const std::string& alias, const Value&)
{
    // When the row cannot be read, the state is reported as "0", off, rather than as an error.
    const std::string state = textOrDescription(qrState(store, alias), "state");
    return qrReply("0000", "成功", Value::dictionary({ { "state", state.empty() ? "0" : state } }));
}

SandboxReply qrUserSetting(PayPasswordRole* passwords, SandboxStore& store, const SandboxRequest& request,
    const std::string& alias, const Value& fields)
{
    if (request.field("service") != "userSettingPayment")
        return qrReply("0001", "服务不存在");
    // Turning the code off needs no password, while turning it on does; any other value is refused
    // before the password is looked at, so it cannot cost the user a wrong entry.
    const std::string wanted = textOrNumber(fields, "state");
    if (wanted == "0") {
        // A paused code takes the device's authorisation with it: no offline code of it pays.
        const bool paused = store.transaction([&alias](SandboxStore& s) {
            // Both changes stand or fall together; a failure of the second leaves the code on with
            // its authorisation, and the caller is told so.
            return QRCodeRole::setState(s, alias, "0") && QRCodeRole::withdrawAuthorisation(s, alias);
        });
        return paused ? qrReply("0000", "成功") : qrReply("9999", "系统繁忙");
    }
    if (wanted != "1")
        return qrReply("0002", "请求参数有误");
    // Chooses which password the client is expected to have sent: kind 1, the six digits, when the
    // account has such a password and has it switched on, otherwise kind 2, the complex one.
    const Value account = store.queryRow("SELECT * FROM payment_accounts WHERE alias = ?", { alias });
    const bool simple
        = !textOrDescription(account, "simple_hash").empty() && account["open_phone_pwd"].integerValue() != 0;
    // The check shares its wrong-entry count and lock with the other pay-password operations, so
    // mistakes made here count there as well. Its error code and message are passed on as they
    // are.
    if (auto refused = passwords->checkPayPassword(alias, simple ? 1 : 2, textOrNumber(fields, "pwd")))
        return qrReply(textOrDescription(*refused, "errorCode"), textOrDescription(*refused, "errorMessage"));
    if (!QRCodeRole::setState(store, alias, "1"))
        return qrReply("9999", "系统繁忙");
    return qrReply("0000", "成功");
}

SandboxReply qrOnlineCode(
    SandboxStore& store, const SandboxRequest& request, const std::string& alias, const Value& fields)
{
    if (request.field("service") != "create_online_payqrcode")
        return qrReply("0001", "服务不存在");
    Value row = qrState(store, alias);
    // A row that could not be read has no state "1" either, so it ends here too.
    if (textOrDescription(row, "state") != "1")
        return qrReply("0004", "付款码未开启，请先开启付款码");
    const double now = qrNow();
    std::string serial;
    // Draws again until the digits are new to the whole table. Offline codes that were taken are
    // included in the test, because both kinds share the primary key.
    do
        serial = qrDigits(18);
    while (!store.queryRow("SELECT code FROM qr_codes WHERE code = ?", { serial }).isNull());
    // A code that is not kept could never be taken: it is refused, not shown.
    if (!store.execute("INSERT INTO qr_codes(code, alias, kind, created_at, expires_at) VALUES(?,?,?,?,?)",
            { serial, alias, "online", Value(now), Value(now + QRCodeRole::codeLifetime(store)) }))
        return qrReply("9999", "系统繁忙");
    Value extra = Value::dictionary({ { "paySerailNo", serial }, { "isAuthed", "false" } });
    // The offline part is sent only when the account is allowed offline use; otherwise the reply
    // says "false" and names no authorisation.
    if (row["offline_allowed"].integerValue() != 0) {
        std::string auth = textOrDescription(row, "auth_id");
        // An authorisation number is made once and then repeated with every online code, so the
        // number a device already holds stays valid. The equipment number is recorded only when
        // the authorisation is first made.
        if (auth.empty()) {
            // The number is at least 1 and below 2^30, because an offline code has 30 bits for it.
            // It must be stored before it is sent, since takeCode finds the owner through this
            // column.
            auth = std::to_string(1 + platform::SecureRandom::uniform((1u << 30) - 2));
            if (!store.execute("UPDATE qr_code_state SET auth_id = ?, equipment_no = ? WHERE alias = ?",
                    { auth, textOrNumber(fields, "equipmentNo"), alias }))
                return qrReply("9999", "系统繁忙");
        }
        extra.set("isAuthed", "true");
        extra.set("payAuthID", auth);
    }
    return qrReply("0000", "成功", extra);
}

SandboxReply qrAuthInfo(SandboxStore& store, const SandboxRequest&, const std::string& alias, const Value&)
{
    // Tells whether an authorisation exists without making one; only qrOnlineCode does that.
    const std::string auth = textOrDescription(qrState(store, alias), "auth_id");
    Value extra = Value::dictionary({ { "isAuthed", auth.empty() ? "false" : "true" } });
    if (!auth.empty())
        extra.set("payAuthID", auth);
    return qrReply("0000", "成功", extra);
}

// The client asks this repeatedly while it shows a code. Unpaid orders come first: as long as
// there is one, the answer is "W" with all of them, newest first. Only without any does it report
// a paid order, "S", one per query. An empty list without a status means there is nothing to tell.
SandboxReply qrNoPayOrder(
    SandboxStore& store, const SandboxRequest& request, const std::string& alias, const Value&)
{
    if (request.field("service") != "queryNoPayOrder")
        return qrReply("0001", "服务不存在");
    const std::string payAuthed = textOrDescription(qrState(store, alias), "auth_id").empty() ? "0" : "1";
    const auto unpaid
        = store.query("SELECT q.merchant_order_id FROM qr_code_orders q JOIN payment_orders p ON "
                      "p.pay_order_id = "
                      "q.pay_order_id WHERE q.alias = ? AND p.status = 'unpaid' ORDER BY q.created_at DESC",
            { alias });
    if (!unpaid.empty()) {
        Value list = Value::array();
        for (const auto& row : unpaid)
            list.append(textOrDescription(row, "merchant_order_id"));
        return qrReply("0000", "成功",
            Value::dictionary({ { "merchantList", list }, { "status", "W" }, { "payAuthed", payAuthed } }));
    }
    // Takes the newest paid order not yet reported. Older ones stay unmarked and come up in later
    // queries, one at a time.
    const Value paid = store.queryRow("SELECT q.* FROM qr_code_orders q JOIN payment_orders p ON "
                                      "p.pay_order_id = q.pay_order_id "
                                      "WHERE q.alias = ? AND p.status = 'paid' AND q.reported = "
                                      "0 ORDER BY q.created_at DESC LIMIT 1",
        { alias });
    if (paid.isNull())
        return qrReply("0000", "成功",
            Value::dictionary({ { "merchantList", Value::array() }, { "payAuthed", payAuthed } }));
    // Reported once: a mark that is not kept is answered as busy, and the next query reports it again.
    if (!store.execute("UPDATE qr_code_orders SET reported = 1 WHERE merchant_order_id = ?",
            { textOrDescription(paid, "merchant_order_id") }))
        return qrReply("9999", "系统繁忙");
    Value extra = Value::dictionary(
        { { "merchantList", Value::array({ Value(textOrDescription(paid, "merchant_order_id")) }) },
            { "status", "S" }, { "payAuthed", payAuthed } });
    // The coupon type is sent only along with a discount amount, so a type stored without an
    // amount is not reported.
    if (!textOrDescription(paid, "discount_amount").empty()) {
        extra.set("discountAmount", textOrDescription(paid, "discount_amount"));
        extra.set("couponType", textOrDescription(paid, "coupon_type"));
    }
    return qrReply("0000", "成功", extra);
}

SandboxReply qrPaySuccess(
    SandboxStore& store, const SandboxRequest& request, const std::string&, const Value& fields)
{
    if (request.field("service") != "queryPaySuccess" || textOrNumber(fields, "merchantOrderId").empty())
        return SandboxReply::json(
            Value::dictionary({ { "state", "0" }, { "url", "" }, { "responseMsg", "参数错误" } }));
    // The page to show after a payment is one setting for all orders; the order number in the
    // request has to be present but does not change the answer. State "1" comes only with a link
    // that is not empty.
    const auto link = QRCodeRole::setting(store, QRCodeRole::kResultLinkSetting);
    if (!link || link->empty())
        return SandboxReply::json(
            Value::dictionary({ { "state", "0" }, { "url", "" }, { "responseMsg", "" } }));
    return SandboxReply::json(
        Value::dictionary({ { "state", "1" }, { "url", *link }, { "responseMsg", "" } }));
}

// ---- Scanned codes ----

SandboxReply qrCreateContent(const std::string& base, SandboxStore& store, const SandboxRequest& request,
    const std::string& alias, const Value&)
{
    if (request.field("service") != "createTransferQRCode")
        return qrUpper("0001", "服务不存在");
    const std::string link = QRCodeRole::receivingLink(store, alias, base);
    if (link.empty())
        return qrUpper("9999", "系统繁忙");
    // The link sits at the top level of this reply, so it is built here and not with qrUpper,
    // which would put it under "ResponseData".
    return SandboxReply::json(
        Value::dictionary({ { "ResponseCode", "0000" }, { "ResponseMsg", "成功" }, { "url", link } }));
}

// What a scanned order code answers unless its cashier order is there to pay ("E015" expired, "0006"
// no such order, "E017" paid); the order in `order`.
std::optional<SandboxReply> qrOrderRefusal(SandboxStore& store, const Value& orderCode, Value& order)
{
    // Expiry is tested before the order is looked up, so an expired code answers "E015" even if
    // its order is paid or gone. A stored time of 0 or less means no expiry.
    const double expires = orderCode["expires_at"].doubleValue();
    if (expires > 0 && qrNow() > expires)
        return qrUpper("E015", "二维码已过期");
    order = store.queryRow("SELECT * FROM payment_orders WHERE pay_order_id = ?",
        { textOrDescription(orderCode, "pay_order_id") });
    if (order.isNull())
        return qrUpper("0006", "订单不存在");
    if (textOrDescription(order, "status") == "paid")
        return qrUpper("E017", "该订单已支付");
    return std::nullopt;
}

// Tells the client what a scanned text is. The lookups go from the texts this role knows, compared
// exactly, to the general kinds: a receiving link, an order code, a merchant code, any other web
// link, then plain text. The order matters because a receiving link or an order code may itself be
// a web link and would otherwise be answered as an ordinary one.
SandboxReply qrContent(
    SandboxStore& store, const SandboxRequest& request, const std::string& alias, const Value&)
{
    const std::string scanned = request.field("url");
    if (scanned.empty())
        return qrUpper("0002", "二维码内容为空");
    const Value link = store.queryRow("SELECT alias FROM qr_receiving_links WHERE link = ?", { scanned });
    if (!link.isNull()) {
        // The payee the back end vouches for: the account behind the link, as the accounts keep
        // it.
        const Value owner = store.queryRow(
            "SELECT * FROM login_accounts WHERE alias = ?", { textOrDescription(link, "alias") });
        if (owner.isNull())
            return qrUpper("0003", "收款账户不存在");
        const std::string freeze = textOrDescription(owner, "freeze_status");
        return qrUpper("0000", "成功",
            Value::dictionary({ { "service", "createTransferQRCode" },
                { "content",
                    Value::dictionary({ { "accountNo", textOrDescription(owner, "account_no") },
                        { "alias", textOrDescription(owner, "alias") },
                        { "name", textOrDescription(owner, "name") },
                        { "authFlag", textOrDescription(owner, "auth_flag") },
                        { "accountFreezeStatus", freeze.empty() ? "0" : freeze } }) } }));
    }
    const Value orderCode = store.queryRow("SELECT * FROM qr_order_codes WHERE code_text = ?", { scanned });
    if (!orderCode.isNull()) {
        Value order;
        if (auto refused = qrOrderRefusal(store, orderCode, order))
            return *refused;
        const std::string service = textOrDescription(orderCode, "service");
        // Only the order's own payer may pay it by its code, and a store's till sells goods only: a
        // top-up or a fund purchase is no store order.
        const std::string payer = textOrDescription(order, "alias");
        // An order without an alias has no fixed payer yet and passes for any signed-in user.
        if (!payer.empty() && payer != alias)
            return qrUpper("E016", "订单付款人与当前用户不一致");
        const std::string kind = textOrDescription(order, "kind");
        if ((service == "qrpay" || service == "qrpospay") && (kind == "recharge" || kind == "fund"))
            return qrUpper("E018", "虚拟商品订单不支持扫码支付");
        Value content = Value::dictionary({ { "payOrderId", textOrDescription(order, "pay_order_id") },
            { "merchantOrderId", textOrDescription(order, "merchant_order_id") } });
        // A scanned store order also names the merchant's own order number.
        if (service == "qrpay" || service == "qrpospay")
            content.set("outOrderNo", textOrDescription(order, "merchant_order_id"));
        return qrUpper("0000", "成功", Value::dictionary({ { "service", service }, { "content", content } }));
    }
    const Value merchant = store.queryRow("SELECT * FROM qr_merchants WHERE code_text = ?", { scanned });
    if (!merchant.isNull()) {
        Value content = Value::dictionary({ { "merchantNo", textOrDescription(merchant, "merchant_no") } });
        const std::pair<const char*, const char*> optional[] = { { "merchantShopName", "shop_name" },
            { "goodsName", "goods_name" }, { "goodsCode", "goods_code" }, { "note", "note" },
            { "receivablesCode", "receivables_code" } };
        // A column that is empty is left out of the content rather than sent as an empty text.
        for (const auto& [key, column] : optional)
            if (!textOrDescription(merchant, column).empty())
                content.set(key, textOrDescription(merchant, column));
        return qrUpper(
            "0000", "成功", Value::dictionary({ { "service", "mcCode" }, { "content", content } }));
    }
    // The scanned text goes back as it was received; the lower-casing in qrHostOf serves only the
    // test.
    if (!qrHostOf(scanned).empty())
        return qrUpper(
            "0000", "成功", Value::dictionary({ { "service", "otherQRCodeUrl" }, { "content", scanned } }));
    return qrUpper(
        "0000", "成功", Value::dictionary({ { "service", "otherQRCodeText" }, { "content", scanned } }));
}

SandboxReply qrSubmit(SandboxStore& store, const SandboxRequest& request, const std::string&, const Value&)
{
    // Only the two store services can be submitted this way, so a code of another service is
    // answered as if it did not exist.
    const Value orderCode = store.queryRow(
        "SELECT * FROM qr_order_codes WHERE code_text = ? AND service IN ('qrpay', 'qrpospay')",
        { request.field("codeUrl") });
    if (orderCode.isNull())
        return qrUpper("0006", "订单不存在");
    Value order;
    if (auto refused = qrOrderRefusal(store, orderCode, order))
        return *refused;
    return qrUpper(
        "0000", "成功", Value::dictionary({ { "payOrderId", textOrDescription(order, "pay_order_id") } }));
}

SandboxReply qrWhiteLink(SandboxStore& store, const SandboxRequest& request)
{
    const std::string host = qrHostOf(request.field("url"));
    // The list is wrapped in commas so that a host matches a whole entry: with "myshop,bank" the
    // host "shop" is not found, because ",shop," does not occur. Entries have to be in lower case
    // and without spaces around the commas to match.
    const std::string allowed
        = "," + QRCodeRole::setting(store, QRCodeRole::kAllowListSetting).value_or("") + ",";
    // The test for an empty host is needed because an empty list becomes ",,", which is exactly
    // what an empty host would search for.
    const bool safe = !host.empty() && allowed.find("," + host + ",") != std::string::npos;
    return SandboxReply::json(Value::dictionary(
        { { "responseCode", "0000" }, { "responseMsg", "成功" }, { "status", safe ? "true" : "false" } }));
}

// ---- Merchant codes ----

SandboxReply qrMerchantOrder(
    SandboxStore& store, const SandboxRequest& request, const std::string& alias, const Value& fields)
{
    if (request.field("service") != "mcCode")
        return qrReply("0001", "服务不存在");
    const Value payer = store.queryRow("SELECT * FROM login_accounts WHERE alias = ?", { alias });
    // The payer number in the request must be the signed-in user's own account number, so an order
    // cannot be opened in another account's name.
    if (textOrNumber(fields, "payerUserNo") != textOrDescription(payer, "account_no"))
        return qrReply("0003", "付款账户信息有误");
    const Value merchant = store.queryRow(
        "SELECT * FROM qr_merchants WHERE merchant_no = ?", { textOrNumber(fields, "salerMerchantNo") });
    if (merchant.isNull())
        return qrReply("0004", "商户不存在");
    const std::string amount = textOrNumber(fields, "orderAmount");
    // The tests run from left to right, so the conversion sees only 1 to 12 digits and cannot
    // throw or overflow. The amount is in whole fen; a sign or a decimal point is refused.
    if (amount.empty() || amount.size() > 12 || amount.find_first_not_of("0123456789") != std::string::npos
        || std::stoll(amount) <= 0)
        return qrReply("0005", "金额不正确");
    const long long fen = std::stoll(amount);
    const std::string serial = qrDigits(12);
    PaymentCashier::Order order;
    order.payOrderId = "PM" + serial;
    order.merchantOrderId = "OM" + serial;
    // The kind connects this order to qrSettleReceivables, which install() registers for it; under
    // another kind the merchant would not be credited.
    order.kind = QRCodeRole::kReceivablesKind;
    order.alias = alias;
    order.title = textOrDescription(merchant, "shop_name").empty() ? "商户收款"
                                                                   : textOrDescription(merchant, "shop_name");
    order.totalFen = fen;
    // The order and its merchant row go together: an order without its row would pay no merchant.
    const bool created = store.transaction([&](SandboxStore& tx) {
        return PaymentCashier::createOrder(tx, order)
            && tx.execute("INSERT INTO qr_merchant_orders VALUES(?,?,?,?,?,?,?)",
                { order.merchantOrderId, order.payOrderId, textOrDescription(merchant, "merchant_no"), alias,
                    Value(fen), textOrNumber(fields, "remark"), Value(qrNow()) });
    });
    if (!created)
        return qrReply("9999", "系统繁忙");
    return qrReply("0000", "成功",
        Value::dictionary({ { "responseData",
            Value::dictionary(
                { { "pasOrderNo", order.payOrderId }, { "omOrderNo", order.merchantOrderId } }) } }));
}

// A paid merchant order credits the merchant; the cashier has charged the payer's method.
bool qrSettleReceivables(SandboxStore& store, const Value& paid)
{
    const Value order = store.queryRow("SELECT * FROM qr_merchant_orders WHERE pay_order_id = ?",
        { textOrDescription(paid, "pay_order_id") });
    // A paid order without a merchant row has nothing to credit and counts as settled, so it does
    // not fail the payment.
    if (order.isNull())
        return true;
    // The amount comes from the merchant row written with the order. The sum is added at each call
    // and no mark is left, so the settler must run once for each paid order.
    return store.execute("UPDATE qr_merchants SET balance_fen = balance_fen + ? WHERE merchant_no = ?",
        { Value(order["amount_fen"].integerValue()), textOrDescription(order, "merchant_no") });
}

// The till's side of the payment code, without a user session: the code itself says who pays. An
// amount that is not 1 to 12 digits becomes -1, which takeCode refuses with "0003", so all
// refusals take the same way back.
SandboxReply qrTakeCode(SandboxStore& store, const SandboxRequest& request)
{
    const std::string amount = request.field("amount");
    const long long fen
        = amount.empty() || amount.find_first_not_of("0123456789") != std::string::npos || amount.size() > 12
        ? -1
        : std::stoll(amount);
    const QRCodeRole::Taken taken = QRCodeRole::takeCode(store, request.field("code"), fen);
    return qrReply(taken.code, taken.message,
        Value::dictionary(
            { { "merchantOrderId", taken.merchantOrderId }, { "payOrderId", taken.payOrderId } }));
}

} // namespace

void QRCodeRole::install(SandboxServer& server, BackendEnvelope& envelope, LoginRole& login)
{
    // The cashier's tables are defined as well because takeCode creates orders in them and
    // qrNoPayOrder joins them.
    PaymentCashier::defineTables(server.store());
    defineTables(server.store());
    SandboxServer* s = &server;
    BackendEnvelope* e = &envelope;
    // The handler for the setting keeps this pointer, so the login role must outlive the
    // registered handlers.
    PayPasswordRole* passwords = &login.payPasswordRole();
    const auto B = HostRole::BackEnd;
    // Every operation acts for the caller's session; its data opens with the caller's key.
    server.handle(B, "GET", kQuerySettingPath, qrSignedIn(s, e, qrQuerySetting, false));
    server.handle(B, "GET", kSettingPath, qrSignedIn(s, e, std::bind_front(qrUserSetting, passwords), true));
    server.handle(B, "GET", kOnlineCodePath, qrSignedIn(s, e, qrOnlineCode, true));
    server.handle(B, "GET", kAuthInfoPath, qrSignedIn(s, e, qrAuthInfo, true));
    server.handle(B, "GET", kNoPayOrderPath, qrSignedIn(s, e, qrNoPayOrder, true));
    server.handle(B, "GET", kPaySuccessPath, qrSignedIn(s, e, qrPaySuccess, true));
    // The base is read once and copied into the handler, so the server's address must be settled
    // before install() is called.
    const std::string base = server.baseURL(B, true);
    server.handle(
        B, "GET", kCreateContentPath, qrSignedIn(s, e, std::bind_front(qrCreateContent, base), true));
    server.handle(B, "GET", kContentPath, qrSignedIn(s, e, qrContent, false));
    server.handle(B, "GET", kSubmitPath, qrSignedIn(s, e, qrSubmit, false));
    // This handler and the one for taking a code are registered without qrSignedIn, as neither
    // acts for a signed-in user.
    server.handle(B, "GET", kWhiteLinkPath,
        [s](const SandboxRequest& request) { return qrWhiteLink(s->store(), request); });
    server.handle(B, "GET", kMerchantOrderPath, qrSignedIn(s, e, qrMerchantOrder, true));
    // Has to be in place before a receivables order is paid, since this is how the merchant's
    // balance learns of the payment.
    PaymentCashier::setSettler(kReceivablesKind, qrSettleReceivables);
    server.handle(B, "POST", kTakeCodePath,
        [s](const SandboxRequest& request) { return qrTakeCode(s->store(), request); });
}

} // namespace sandbox
