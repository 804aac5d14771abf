/*
 * Answers a wallet's recharge, transfer and withdrawal requests from the sandbox store. Recharges
 * and transfers only create a cashier order at first; the money reaches a balance later, when the
 * cashier calls the settler registered for that kind of order. Withdrawals lower the balance at
 * once, inside a transaction that also writes their records. Most services pass through one
 * dispatcher that finds the operation, the signed-in caller and the opened data before the
 * operation runs. Amounts are whole fen, limits depend on the real-name level, and the recharge
 * sign key is shared by the whole process behind a mutex.
 */
#include "Sandbox/Backend/Transfer/BalanceTransferRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/Backend/Balance/BalanceHomeRole.h"
#include "Sandbox/Backend/BackendCaller.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/Backend/PayPassword/PayPasswordRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxCalendar.h"
#include "Sandbox/SandboxMarkup.h"
#include "Sandbox/SandboxNumbers.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"
#include "Sandbox/Store/SettleOnce.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace sandbox {

namespace {

using platform::textOrDescription;
using platform::textOrNumber;
using platform::Value;

// The inserts into transfer_orders, transfer_limits and withdraw_cards name no columns, so their
// values follow the column order here: adding or moving a column means changing those statements
// too. A transfer order starts as 'unpaid' with paid_at NULL, and only settlement fills that in.
constexpr const char* kBalanceTransferTables = R"SQL(
CREATE TABLE IF NOT EXISTS wallet_account_marks(alias TEXT PRIMARY KEY NOT NULL,
  enterprise INTEGER NOT NULL DEFAULT 0, senior_apply INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS transfer_limits(level TEXT PRIMARY KEY NOT NULL, single_fen INTEGER NOT NULL,
  day_fen INTEGER NOT NULL, month_fen INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS transfer_orders(order_no TEXT PRIMARY KEY NOT NULL, pay_order_id TEXT NOT NULL,
  payer TEXT NOT NULL, payee TEXT NOT NULL, amount_fen INTEGER NOT NULL, payee_phone TEXT, message TEXT,
  status TEXT NOT NULL, created_at REAL, paid_at REAL);
CREATE TABLE IF NOT EXISTS withdraw_cards(card_id TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL,
  card_no TEXT NOT NULL, bank_code TEXT, bank_name TEXT, card_type TEXT, quick_auth_id TEXT,
  support_quick_card TEXT, available TEXT, withdraw_desc TEXT, icon_url TEXT, holder_name TEXT, sort INTEGER);
CREATE TABLE IF NOT EXISTS withdraw_limits(level TEXT PRIMARY KEY NOT NULL, limit_fen INTEGER NOT NULL,
  day_count INTEGER NOT NULL DEFAULT 5);
CREATE TABLE IF NOT EXISTS withdrawals(id INTEGER PRIMARY KEY AUTOINCREMENT, alias TEXT NOT NULL,
  card_id TEXT, amount_fen INTEGER NOT NULL, poundage_fen INTEGER NOT NULL DEFAULT 0, created_at REAL);
CREATE TABLE IF NOT EXISTS balance_movements(id INTEGER PRIMARY KEY AUTOINCREMENT, alias TEXT NOT NULL,
  kind TEXT NOT NULL, amount_fen INTEGER NOT NULL, order_no TEXT, created_at REAL);
)SQL";

// Defaults by real-name level when a store holds none: single, day and month transfer limits (fen).
constexpr long long kDefaultTransferSingleFen = 5000000;
// Equal to the single limit, so one transfer of 50000.00 yuan uses up the whole day.
constexpr long long kDefaultTransferDayFen = 5000000;
// 200000.00 yuan, which is four full days at the default day limit.
constexpr long long kDefaultTransferMonthFen = 20000000;
// Applies to one withdrawal, not to a sum over a day, and is used when the caller's level has no
// row in withdraw_limits.
constexpr long long kDefaultWithdrawLimitFen = 5000000;

// Guards the value behind btSignKey. A function-local static is built on first use, so the lock
// exists however early the key is asked for.
std::mutex& btKeyMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Hands out a reference to the shared key itself, so a caller must hold btKeyMutex for as long as
// it uses the reference, and copy the text if it needs it longer.
std::string& btSignKey()
{
    static std::string key = BalanceTransferRole::kDefaultRechargeSignKey;
    return key;
}

// Gives `count` random upper-case hexadecimal digits, and an empty text for a count of zero or
// less. Each draw must lie between 0 and 15, because it indexes the sixteen digits directly.
std::string btHex(int count)
{
    static const char* const kDigits = "0123456789ABCDEF";
    std::string text;
    for (int i = 0; i < count; ++i)
        text.push_back(kDigits[platform::SecureRandom::uniform(16)]);
    return text;
}

// Writes fen as yuan with two decimals for the limit messages: 1205 gives whole 12 and cents 5,
// and the padding zero makes it "12.05" where it would otherwise read "12.5". The amount is
// expected not to be negative.
std::string btYuan(long long fen)
{
    const long long whole = fen / 100;
    const long long cents = fen % 100;
    return std::to_string(whole) + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
}

// Stored times and the "today" they are later compared with both come from here, so the limit sums
// and the records follow the same clock.
double btNow()
{
    return platform::Clock::current().now();
}

// Day boundaries are taken from the pay-password role, so both roles agree on when a day begins.
long long btDay(double seconds)
{
    return PayPasswordRole::dayOf(seconds);
}

// The month of a moment on the back end's calendar, as yyyyMM.
long long btMonth(double seconds)
{
    const CivilTime time = civilTime(seconds);
    // The year is part of the number, so March 2026 is 202603 and does not match March of another
    // year.
    return time.year * 100 + time.month;
}

// The payment row is a snapshot taken when the request is opened. It serves for early refusals,
// but a balance read from it may be out of date by the time money moves. It is null when the alias
// has no payment account.
struct BtCaller : BackendCaller {
    Value payment; // the payment account row
};

// The signed-in caller, or nothing (the operation then answers the session time-out).
std::optional<BtCaller> btCaller(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    // Without a session there is no alias to look up, so the payment query is not reached.
    auto caller = BackendCaller::signedIn(store, envelope, request);
    if (!caller)
        return std::nullopt;
    // The alias comes from the session and not from the request's fields, so the row belongs to
    // whoever is signed in.
    Value payment = store.queryRow("SELECT * FROM payment_accounts WHERE alias = ?", { caller->alias });
    return BtCaller { std::move(*caller), std::move(payment) };
}

// A missing or empty real_name counts as level "0", the unverified level, so the limit lookups
// have a level to ask for even without a payment account.
std::string btLevel(const Value& payment)
{
    const std::string level = textOrDescription(payment, "real_name");
    return level.empty() ? "0" : level;
}

// The movement records of a balance change made already; false when the store did not keep them.
[[nodiscard]] bool btRecordMove(SandboxStore& store, const std::string& alias, long long deltaFen,
    const std::string& kind, const std::string& orderNo)
{
    // Stores the size without its sign, so in this table only `kind` tells the direction: a delta
    // of -250 is written as 250 with "withdraw". The balance home's record gets the signed delta.
    // A failed first insert skips the second, and undoing a half-written pair is left to the
    // caller's transaction.
    return store.execute("INSERT INTO balance_movements(alias, kind, amount_fen, order_no, created_at) "
                         "VALUES(?,?,?,?,?)",
               { alias, kind, Value(deltaFen < 0 ? -deltaFen : deltaFen), orderNo, btNow() })
        && BalanceHomeRole::recordMovement(store, alias, deltaFen, kind, orderNo);
}

// Moves the balance of both account tables of an alias by `deltaFen` and records the movement; false
// when the store did not keep all of it.
[[nodiscard]] bool btMove(SandboxStore& store, const std::string& alias, long long deltaFen,
    const std::string& kind, const std::string& orderNo)
{
    // The balance lives in two tables: the checks here read payment_accounts, while balanceFen
    // reads login_accounts. Both must move by the same delta or the two would drift apart. The sum
    // is done inside the statement, so no earlier read of the balance can overwrite a newer one.
    return store.execute("UPDATE payment_accounts SET balance_fen = balance_fen + ? WHERE alias = ?",
               { Value(deltaFen), alias })
        && store.execute("UPDATE login_accounts SET balance_fen = balance_fen + ? WHERE alias = ?",
            { Value(deltaFen), alias })
        && btRecordMove(store, alias, deltaFen, kind, orderNo);
}

// ---- Recharge ----

// "k=v" pairs in their order; nothing when a pair lacks "=".
std::optional<std::vector<std::pair<std::string, std::string>>> btPairs(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    std::size_t start = 0;
    // The comparison includes the end of the text, so an empty last piece is still examined:
    // "a=1&" yields the pair a=1 and then an empty piece without "=", which rejects the text. An
    // empty text is rejected in the same way.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('&', start), text.size());
        const std::string pair = text.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        if (eq == std::string::npos)
            return std::nullopt;
        // The split is at the first "=", so "a=b=c" gives the name a and the value b=c. Values are
        // kept as they arrive, with no decoding.
        pairs.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
        start = end + 1;
    }
    return pairs;
}

// Has three outcomes. Nothing means the text does not have the shape of a recharge, an empty
// string means it has the shape but was refused, and any other string is the id of the cashier
// order just created.
std::optional<std::string> btResolveRecharge(SandboxStore& store, const std::string& text)
{
    const auto pairs = btPairs(text);
    if (!pairs || pairs->size() != 5)
        return std::nullopt;
    // Names are compared by position, so the same five pairs in another order are not accepted.
    // The signed part below relies on this order.
    const char* const kNames[] = { "account_no", "title", "total_fee", "sign", "sign_type" };
    for (std::size_t i = 0; i < 5; ++i)
        if ((*pairs)[i].first != kNames[i])
            return std::nullopt;
    // Everything before "&sign=" is signed, which the check above makes the account, title and
    // amount pairs. sign_type comes after the sign and is therefore compared on its own.
    const std::string signedPart = text.substr(0, text.find("&sign="));
    std::string key;
    {
        // The key is copied under the lock and the digest is computed after its release, so
        // setRechargeSignKey is not held up by the hashing.
        std::lock_guard lock(btKeyMutex());
        key = btSignKey();
    }
    const long long fen = wholeFen((*pairs)[2].second);
    // A wrong sign, another title or a bad amount makes no order: the cashier then finds none.
    if ((*pairs)[4].second != "md5" || (*pairs)[1].second != BalanceTransferRole::kRechargeTitle || fen <= 0
        || (*pairs)[3].second != PaymentCashier::simpleWireForm(signedPart + key))
        return std::string();
    // The account to credit is the one named in the signed text, not a session's account. It is
    // looked up only once the sign, title and amount have passed.
    const Value account
        = store.queryRow("SELECT alias FROM payment_accounts WHERE account_no = ?", { (*pairs)[0].second });
    if (account.isNull())
        return std::string();
    // The two ids are drawn separately and differ in more than their prefix, unlike a transfer's
    // ids, which share their digits. The order keeps the full text it was resolved from.
    PaymentCashier::Order order;
    order.payOrderId = "PR" + btHex(10);
    order.merchantOrderId = "RC" + btHex(10);
    order.orderText = text;
    order.kind = PaymentCashier::kRechargeKind;
    order.alias = textOrDescription(account, "alias");
    order.title = BalanceTransferRole::kRechargeTitle;
    order.totalFen = fen;
    if (!PaymentCashier::createOrder(store, order))
        return std::string();
    return order.payOrderId;
}

// Credits both balance tables and records the movement under the cashier's order id. It looks for
// no earlier settlement, so it must run once for each paid order.
bool btSettleRecharge(SandboxStore& store, const Value& order)
{
    return btMove(store, textOrDescription(order, "alias"), order["total_fen"].integerValue(), "recharge",
        textOrDescription(order, "pay_order_id"));
}

// ---- Transfers ----

Value btTransferLimits(SandboxStore& store, const std::string& level)
{
    // The defaults take the shape of a stored row, so callers read the same three fields either
    // way. They are not written back, and a row stored later takes effect at the next check.
    Value row = store.queryRow("SELECT * FROM transfer_limits WHERE level = ?", { level });
    if (row.isNull())
        row = Value::dictionary({ { "single_fen", kDefaultTransferSingleFen },
            { "day_fen", kDefaultTransferDayFen }, { "month_fen", kDefaultTransferMonthFen } });
    return row;
}

// Adds up the payer's paid transfers whose payment falls in the current calendar month, or in the
// current day when `month` is false. These are calendar periods and not rolling ones: a transfer
// paid late on 31 March counts for neither the day nor the month on 1 April.
long long btUsedFen(SandboxStore& store, const std::string& alias, bool month)
{
    long long used = 0;
    // Read once before the loop, so all rows are measured against the same moment even if midnight
    // passes meanwhile.
    const double now = btNow();
    for (const auto& row :
        store.query("SELECT amount_fen, paid_at FROM transfer_orders WHERE payer = ? AND status = 'paid'",
            { alias })) {
        // The time of payment decides the period, not the time of creation, so an order created
        // yesterday and paid today uses today's limit.
        const double at = row["paid_at"].doubleValue();
        if (month ? btMonth(at) == btMonth(now) : btDay(at) == btDay(now))
            used += row["amount_fen"].integerValue();
    }
    return used;
}

// The result of the first limit exceeded. usedFen stays 0 when the single limit is the one broken,
// since no earlier transfers play a part there, and `monthly` is set only for the month limit.
struct BtLimitCheck {
    std::string code; // empty: within the limits
    std::string message;
    long long limitFen = 0;
    long long usedFen = 0;
    bool monthly = false;
};

// The payer's limits against an amount; the codes by the payer's real-name level.
BtLimitCheck btCheckLimits(SandboxStore& store, const BtCaller& caller, long long fen)
{
    BtLimitCheck check;
    const std::string level = btLevel(caller.payment);
    const Value limits = btTransferLimits(store, level);
    const long long day = btUsedFen(store, caller.alias, false);
    const long long month = btUsedFen(store, caller.alias, true);
    const bool none = level == "0";
    // The order single, day, month decides which limit is reported when several are exceeded.
    // Reaching a limit exactly is allowed: with the default day limit of 5000000 and 3000000
    // already used, 2000000 passes and 2000001 is refused.
    if (fen > limits["single_fen"].integerValue()) {
        // Level "0" has its own codes, level "1" has others, and a level of any other value is
        // treated as senior.
        check.code = none ? "NONE_SINGLE" : level == "1" ? "PRIMARY_SINGLE" : "SENIOR_SINGLE";
        check.message = "单笔转账金额超过限额" + btYuan(limits["single_fen"].integerValue()) + "元";
        check.limitFen = limits["single_fen"].integerValue();
    } else if (day + fen > limits["day_fen"].integerValue()) {
        check.code = none ? "0P_1D_2WRZ" : level == "1" ? "0P_1D_2CJRZ" : "SENIOR_DAY";
        check.message = "今日转账金额超过限额" + btYuan(limits["day_fen"].integerValue()) + "元";
        check.limitFen = limits["day_fen"].integerValue();
        check.usedFen = day;
    } else if (month + fen > limits["month_fen"].integerValue()) {
        check.code = none ? "0P_1M_2WRZ" : level == "1" ? "0P_1M_2CJRZ" : "SENIOR_MONTH";
        check.message = "本月转账金额超过限额" + btYuan(limits["month_fen"].integerValue()) + "元";
        check.limitFen = limits["month_fen"].integerValue();
        check.usedFen = month;
        check.monthly = true;
    }
    return check;
}

// An empty freeze status is reported as "0", in line with btCreateOrder, which takes both empty
// and "0" as not frozen. The record carries no balance, since it is shown to another user.
Value btPayeeRecord(const Value& login)
{
    return Value::dictionary({ { "userAlias", textOrDescription(login, "alias") },
        { "userNo", textOrDescription(login, "account_no") },
        { "userName", textOrDescription(login, "name") },
        { "authFlag", textOrDescription(login, "auth_flag") },
        { "freezeStatus",
            textOrDescription(login, "freeze_status").empty()
                ? "0"
                : textOrDescription(login, "freeze_status") } });
}

SandboxReply btLookup(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    const BtCaller&, const Value& fields)
{
    const std::string name = textOrNumber(fields, "emailOrBindMobile");
    if (name.empty())
        return BackendCaller::coded(envelope, request, "0001", "请输入普路摩账户或手机号码");
    Value list = Value::array();
    // Several accounts can share one bound mobile, so the answer is a list. In SQLite the
    // comparison alias = ? yields 1 or 0, and sorting it downwards puts the account whose alias is
    // the typed text first, with the rest by alias.
    for (const auto& row : store.query(
             "SELECT * FROM login_accounts WHERE alias = ? OR bind_mobile = ? ORDER BY alias = ? DESC, alias",
             { name, name, name }))
        list.append(btPayeeRecord(row));
    if (list.size() == 0)
        return BackendCaller::coded(envelope, request, "7401", "该用户不存在");
    return BackendCaller::coded(
        envelope, request, "0000", "成功", Value::dictionary({ { "userInfoList", list } }));
}

// "0000" here means the account is an unverified enterprise, and "7709" covers every other
// existing account, including an enterprise whose auth_flag is not "4". The left join keeps
// accounts that have no marks row, so they are not mistaken for unknown ones.
SandboxReply btCompany(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    const BtCaller&, const Value& fields)
{
    const Value row = store.queryRow(
        "SELECT a.alias AS alias, a.auth_flag AS auth_flag, m.enterprise AS enterprise FROM login_accounts a "
        "LEFT JOIN wallet_account_marks m ON m.alias = a.alias WHERE a.account_no = ?",
        { textOrNumber(fields, "qavCustNo") });
    if (row.isNull())
        return BackendCaller::coded(envelope, request, "7401", "账户不存在");
    if (row["enterprise"].integerValue() != 0 && textOrDescription(row, "auth_flag") == "4")
        return BackendCaller::coded(envelope, request, "0000", "未实名企业账户");
    return BackendCaller::coded(envelope, request, "7709", "个人账户");
}

// Runs the same limit check as btCreateOrder but reserves nothing. The order repeats the check,
// because other transfers may have been paid in between.
SandboxReply btAccountRisk(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const BtCaller& caller, const Value& fields)
{
    if (textOrNumber(fields, "accountNo") != textOrDescription(caller.login, "account_no"))
        return BackendCaller::coded(envelope, request, "0002", "付款账户与登录账户不符");
    const long long fen = wholeFen(textOrNumber(fields, "payAmount"));
    if (fen <= 0)
        return BackendCaller::coded(envelope, request, "0003", "转账金额不正确");
    const BtLimitCheck check = btCheckLimits(store, caller, fen);
    if (!check.code.empty())
        return BackendCaller::coded(
            envelope, request, "3600", check.message, Value::dictionary({ { "overLimitCode", check.code } }));
    return BackendCaller::coded(envelope, request, "0000", "通过");
}

// Answers with result codes instead of the usual code and message: "99" for a request that does
// not fit, "00" for an amount within the limits and "05" for one above them.
SandboxReply btFraud(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    const BtCaller& caller, const Value& fields)
{
    if (textOrNumber(fields, "systemName") != "QAV" || textOrNumber(fields, "eventCode") != "E0301"
        || textOrNumber(fields, "businessType") != "1033"
        || textOrNumber(fields, "payerAccountNo") != textOrDescription(caller.login, "account_no"))
        return envelope.encryptedReply(request, Value::dictionary({ { "result", "99" } }));
    const long long fen = wholeFen(textOrNumber(fields, "payAmount"));
    if (fen <= 0)
        return envelope.encryptedReply(request, Value::dictionary({ { "result", "99" } }));
    // Example with the default limits: 19990000 used this month, none of it today, and an amount
    // of 20000 give 20010000, above 20000000. The reply then carries "P0602", the limit "20000000"
    // and the used amount "19990000".
    const BtLimitCheck check = btCheckLimits(store, caller, fen);
    if (check.code.empty())
        return envelope.encryptedReply(request, Value::dictionary({ { "result", "00" } }));
    // The fraud check names the payer's day and month limits ("P0601", "P0602").
    return envelope.encryptedReply(request,
        Value::dictionary({ { "result", "05" }, { "overLimitCode", check.monthly ? "P0602" : "P0601" },
            { "payerLimitAmount", std::to_string(check.limitFen) },
            { "payerUsedAmount", std::to_string(check.usedFen) } }));
}

// Checks only that the request is complete, belongs to the session's account and has a positive
// amount. Neither the limits nor the store are consulted.
SandboxReply btCardRisk(SandboxStore&, const BackendEnvelope& envelope, const SandboxRequest& request,
    const BtCaller& caller, const Value& fields)
{
    if (textOrNumber(fields, "partner") != "KV_IPHONE"
        || textOrNumber(fields, "accountNo") != textOrDescription(caller.login, "account_no")
        || wholeFen(textOrNumber(fields, "transferAmount")) <= 0 || textOrNumber(fields, "cardNo").empty())
        return envelope.encryptedReply(request,
            Value::dictionary({ { "is_success", "F" }, { "error", "0008" }, { "desc", "转账信息不完整" } }));
    return envelope.encryptedReply(request, Value::dictionary({ { "is_success", "T" } }));
}

// The order operation's replies all go through here, so refusals and success use the same
// capitalised code keys, unlike the other services.
SandboxReply btOrderReply(const BackendEnvelope& envelope, const SandboxRequest& request,
    const std::string& code, const std::string& message, Value extra = Value::dictionary())
{
    return BackendCaller::coded(
        envelope, request, code, message, extra, BackendCaller::CodeKeys::Capitalised);
}

// Checks the request first, then the payee, the limits and the balance, and writes nothing until
// all have passed. No money moves here: the payee is credited by btSettleTransfer once the cashier
// settles the order.
SandboxReply btCreateOrder(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const BtCaller& caller, const Value& fields)
{
    // The payer is the session's account, whatever the data says.
    if (textOrNumber(fields, "payerUserNo") != textOrDescription(caller.login, "account_no"))
        return btOrderReply(envelope, request, "0002", "付款账户与登录账户不符");
    if (textOrNumber(fields, "channel") != "11" || textOrNumber(fields, "transferType") != "02"
        || textOrNumber(fields, "orderFlag") != "2")
        return btOrderReply(envelope, request, "0001", "参数错误");
    const long long fen = wholeFen(textOrNumber(fields, "transferAmount"));
    if (fen <= 0)
        return btOrderReply(envelope, request, "0003", "转账金额不正确");
    // The left join brings the enterprise mark along when there is one and still finds payees that
    // were never marked.
    const Value payee = store.queryRow(
        "SELECT a.*, m.enterprise AS enterprise FROM login_accounts a LEFT JOIN wallet_account_marks m ON "
        "m.alias = a.alias WHERE a.account_no = ?",
        { textOrNumber(fields, "payeeUserNo") });
    if (payee.isNull())
        return btOrderReply(envelope, request, "7401", "收款账户不存在");
    // Aliases are compared after the lookup, so the test is on the accounts found and not on the
    // numbers as typed.
    if (textOrDescription(payee, "alias") == caller.alias)
        return btOrderReply(envelope, request, "0004", "收款人账户与付款人账户不能相同");
    if (!textOrDescription(payee, "freeze_status").empty()
        && textOrDescription(payee, "freeze_status") != "0")
        return btOrderReply(envelope, request, "0005", "对方账户已冻结，不能对其转账");
    // An auth_flag of "4" marks an unverified payee. An enterprise in that state is refused
    // outright, while a person can be paid if a mobile number is given.
    const bool unverified = textOrDescription(payee, "auth_flag") == "4";
    if (unverified && payee["enterprise"].integerValue() != 0)
        return btOrderReply(
            envelope, request, "0006", "您输入的账号是未实名认证的企业账号，暂不支持转账到该账户");
    const std::string mobile = textOrNumber(fields, "mobileNo");
    // The length test comes first, so the first character is read only from a text of eleven.
    // wholeFen serves here as a digit test, where a negative result rejects the text:
    // "13700001111" passes, and an empty number fails on its length.
    if (unverified && (mobile.size() != 11 || mobile[0] != '1' || wholeFen(mobile) < 0))
        return btOrderReply(envelope, request, "0007", "请输入正确的收款人手机号码");
    const BtLimitCheck check = btCheckLimits(store, caller, fen);
    if (!check.code.empty())
        return btOrderReply(
            envelope, request, "3600", check.message, Value::dictionary({ { "overLimitCode", check.code } }));
    // Without a payment account the balance reads as an empty text, and the payer is refused just
    // as for a balance that is too low.
    if (textOrDescription(caller.payment, "balance_fen").empty()
        || caller.payment["balance_fen"].integerValue() < fen)
        return btOrderReply(envelope, request, "0008", "账户余额不足");
    // Both ids share one serial, so the cashier order PT0A1B2C3D4E belongs to the transfer
    // TO0A1B2C3D4E and the two can be matched by eye.
    const std::string serial = btHex(10);
    PaymentCashier::Order order;
    order.payOrderId = "PT" + serial;
    order.merchantOrderId = "TO" + serial;
    // This random text is what the client receives as "responseData" and stands for the order from
    // then on.
    order.orderText = "memtrans:" + btHex(16);
    order.kind = BalanceTransferRole::kTransferKind;
    order.alias = caller.alias;
    order.title = "转账";
    order.totalFen = fen;
    order.payee = textOrDescription(payee, "alias");
    // The order and its transfer row go together: a paid order without its row would credit nobody.
    const bool created = store.transaction([&](SandboxStore& tx) {
        // The values follow the table's column order, with status 'unpaid' and paid_at NULL. The
        // mobile number is stored only for an unverified payee; for others it is left empty even
        // if the request sent one.
        return PaymentCashier::createOrder(tx, order)
            && tx.execute("INSERT INTO transfer_orders VALUES(?,?,?,?,?,?,?,'unpaid',?,NULL)",
                { order.merchantOrderId, order.payOrderId, caller.alias, order.payee, Value(fen),
                    unverified ? mobile : std::string(), textOrNumber(fields, "paymentMessage"), btNow() });
    });
    if (!created)
        return btOrderReply(envelope, request, "9999", "系统繁忙");
    return btOrderReply(envelope, request, "0000", "成功",
        Value::dictionary({ { "responseData", order.orderText }, { "outItemNo", order.merchantOrderId } }));
}

// Turns a paid cashier order into the payee's credit. Marking the row paid, crediting the payee
// and writing the payer's record run in that order, and a failed step skips the rest and returns
// false.
bool btSettleTransfer(SandboxStore& store, const Value& paid)
{
    // Asking for 'unpaid' is what keeps a second call for the same order from crediting the payee
    // again, since the first call has set the status to 'paid'.
    const Value order
        = store.queryRow("SELECT * FROM transfer_orders WHERE pay_order_id = ? AND status = 'unpaid'",
            { textOrDescription(paid, "pay_order_id") });
    // Finding no row means there is nothing left to do and counts as success. The same answer is
    // given for a pay order id that has no transfer row.
    if (order.isNull())
        return true;
    // The cashier charged the payer's chosen method; the payee's balance takes the amount.
    const long long fen = order["amount_fen"].integerValue();
    // A balance payment already lowered the payer's wallet balance on the login side as well.
    return store.execute("UPDATE transfer_orders SET status = 'paid', paid_at = ? WHERE order_no = ?",
               { btNow(), textOrDescription(order, "order_no") })
        && btMove(store, textOrDescription(order, "payee"), fen, "transfer_in",
            textOrDescription(order, "order_no"))
        && store.execute(
            "INSERT INTO balance_movements(alias, kind, amount_fen, order_no, created_at) VALUES(?,?,?,?,?)",
            { textOrDescription(order, "payer"), "transfer_out", Value(fen),
                textOrDescription(order, "order_no"), btNow() });
}

// ---- Withdrawals ----

long long btWithdrawLimit(SandboxStore& store, const std::string& level)
{
    // Only the limit is read here. btLimitQuery reads the day count from the same row and has its
    // own default for it.
    const Value row = store.queryRow("SELECT limit_fen FROM withdraw_limits WHERE level = ?", { level });
    return row.isNull() ? kDefaultWithdrawLimitFen : row["limit_fen"].integerValue();
}

// cardHideNo keeps the last four digits: "1234567" becomes "**** 4567", and a number of four
// digits or fewer appears whole after the stars. "quickCard" is derived from whether a
// quick_auth_id is stored, the same condition the withdrawals test.
Value btCardRecord(const Value& row)
{
    // The card's number goes in full to its owner only; no password or secret is ever in a card record.
    return Value::dictionary({ { "cardNo", textOrDescription(row, "card_no") },
        { "cardHideNo",
            "**** "
                + textOrDescription(row, "card_no")
                      .substr(textOrDescription(row, "card_no").size() > 4
                              ? textOrDescription(row, "card_no").size() - 4
                              : 0) },
        { "bankCode", textOrDescription(row, "bank_code") },
        { "bankName", textOrDescription(row, "bank_name") },
        { "quickAuthId", textOrDescription(row, "quick_auth_id") },
        { "cardType", textOrDescription(row, "card_type") }, { "bankType", "1" },
        { "cardId", textOrDescription(row, "card_id") },
        { "cardHolderName", textOrDescription(row, "holder_name") },
        { "iconUrl", textOrDescription(row, "icon_url") },
        { "available", textOrDescription(row, "available") },
        { "unavailableMsg", textOrDescription(row, "available") == "1" ? "" : "该卡暂不可用" },
        { "supportQuickCard", textOrDescription(row, "support_quick_card") },
        { "quickCard", textOrDescription(row, "quick_auth_id").empty() ? "0" : "1" }, { "signTime", "" },
        { "withdrawDesc", textOrDescription(row, "withdraw_desc") } });
}

SandboxReply btCardList(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    const BtCaller& caller, const Value&)
{
    // The service is registered for GET as well, so a wrong method gets this coded refusal from
    // the operation itself.
    if (request.method != "POST")
        return BackendCaller::coded(envelope, request, "0001", "请求方式不正确");
    Value list = Value::array();
    // `sort` is assigned by addWithdrawCard in order of adding, and card_id settles ties so that
    // the list keeps a stable order.
    for (const auto& row :
        store.query("SELECT * FROM withdraw_cards WHERE alias = ? ORDER BY sort, card_id", { caller.alias }))
        list.append(btCardRecord(row));
    return BackendCaller::coded(
        envelope, request, "0000", "成功", Value::dictionary({ { "bankCardInfoList", list } }));
}

SandboxReply btLimitQuery(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    const BtCaller& caller, const Value&)
{
    const std::string level = btLevel(caller.payment);
    const Value row = store.queryRow("SELECT * FROM withdraw_limits WHERE level = ?", { level });
    // The fallback of 5 equals the column's default, so a level without a row and a row stored
    // without a count behave alike.
    const long long count = row.isNull() ? 5 : row["day_count"].integerValue();
    const long long done = static_cast<long long>(
        store.query("SELECT created_at FROM withdrawals WHERE alias = ?", { caller.alias }).size());
    // The remaining count stops at zero: with 5 allowed and 7 done the client reads "0" and not
    // "-2". transactionLimit and oneTimeLimit carry the same figure.
    return BackendCaller::coded(envelope, request, "0000", "成功",
        Value::dictionary({ { "transactionLimit", std::to_string(btWithdrawLimit(store, level)) },
            { "withdrawCount", std::to_string(done) },
            { "canWithdrawCount", std::to_string(count > done ? count - done : 0) },
            { "oneTimeLimit", std::to_string(btWithdrawLimit(store, level)) }, { "monthLimit", "" },
            { "dayLimit", "" } }));
}

// The alias is part of the condition, so a number bound to somebody else gives the same null row
// as a number that does not exist.
Value btOwnCard(SandboxStore& store, const BtCaller& caller, const std::string& cardNo)
{
    return store.queryRow(
        "SELECT * FROM withdraw_cards WHERE alias = ? AND card_no = ?", { caller.alias, cardNo });
}

// The fee of a withdrawal: none (the page says "免手续费").
SandboxReply btPreCheck(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    const BtCaller& caller, const Value& fields)
{
    // This step only reads. btSubmit repeats its checks, because the card or the balance can
    // change before the withdrawal is sent.
    if (request.method != "POST")
        return BackendCaller::coded(envelope, request, "0001", "请求方式不正确");
    const Value card = btOwnCard(store, caller, textOrNumber(fields, "cardNo"));
    if (card.isNull() || textOrNumber(fields, "bankCode") != textOrDescription(card, "bank_code"))
        return BackendCaller::coded(envelope, request, "0010", "提现卡不存在");
    // A card needs a stored quick_auth_id to receive a withdrawal, so a card that is listed may
    // still be refused here.
    if (textOrDescription(card, "quick_auth_id").empty())
        return BackendCaller::coded(envelope, request, "0011", "此卡暂没开通快捷支付，不支持提现");
    const long long fen = wholeFen(textOrNumber(fields, "withdrawAmount"));
    if (fen <= 0)
        return BackendCaller::coded(envelope, request, "0003", "提现金额不正确");
    if (fen > caller.payment["balance_fen"].integerValue())
        return BackendCaller::coded(envelope, request, "0012", "提现金额大于账户余额");
    // The figures are meant to come back in the submission: for 10000 fen the reply holds a fee of
    // "0" and a payAmount of "10000", which satisfies the sum that btSubmit tests.
    return BackendCaller::coded(envelope, request, "0000", "成功",
        Value::dictionary({ { "poundageAmount", "0" }, { "payAmount", std::to_string(fen) } }));
}

// Card and password type are tested before the password, so a request refused for either does not
// reach the password check. The amounts follow, and only then does the transaction take the money.
SandboxReply btSubmit(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    const BtCaller& caller, const Value& fields, PayPasswordRole& passwords)
{
    const Value marks
        = store.queryRow("SELECT * FROM wallet_account_marks WHERE alias = ?", { caller.alias });
    // An account without a marks row reads as having no senior application. The flag travels with
    // the refusals made here as well as with the success.
    const std::string flag = marks["senior_apply"].integerValue() != 0 ? "1" : "0";
    auto refuse = [&](const std::string& code, const std::string& message) {
        return BackendCaller::coded(
            envelope, request, code, message, Value::dictionary({ { "isExistsAdvanced", flag } }));
    };
    const Value card = btOwnCard(store, caller, textOrNumber(fields, "cardNo"));
    if (card.isNull() || textOrNumber(fields, "bankCode") != textOrDescription(card, "bank_code"))
        return refuse("0010", "提现卡不存在");
    if (textOrDescription(card, "quick_auth_id").empty())
        return refuse("0011", "此卡暂没开通快捷支付，不支持提现");
    const std::string type = textOrNumber(fields, "passwordType");
    if (type != "00" && type != "01")
        return refuse("0013", "密码类型不正确");
    // The role returns nothing for a correct password and a record with code and message for a
    // wrong one, which is passed on unchanged. Type "00" checks password kind 1 and type "01"
    // checks kind 2.
    if (auto wrong
        = passwords.checkPayPassword(caller.alias, type == "00" ? 1 : 2, textOrNumber(fields, "password")))
        return refuse(textOrDescription(*wrong, "errorCode"), textOrDescription(*wrong, "errorMessage"));
    const long long fen = wholeFen(textOrNumber(fields, "withdrawAmount"));
    const long long poundage = wholeFen(textOrNumber(fields, "poundageAmount"));
    // The client's total must equal amount plus fee: 10000 with a fee of 0 needs a payAmount of
    // 10000, and 10001 is refused. A fee of zero is fine, but a negative one is not.
    if (fen <= 0 || poundage < 0 || wholeFen(textOrNumber(fields, "payAmount")) != fen + poundage)
        return refuse("0003", "提现金额不正确");
    // The limit applies to the amount without its fee. While a senior application is waiting the
    // message is left empty, and the "1" in isExistsAdvanced tells the client why.
    if (fen > btWithdrawLimit(store, btLevel(caller.payment)))
        return refuse("3608", flag == "1" ? "" : "提现金额超过当前实名等级的限额，请完成高级实名认证");
    // Compares with the snapshot read at the start of the request, which settles the common case
    // without opening a transaction.
    if (fen + poundage > caller.payment["balance_fen"].integerValue())
        return refuse("0012", "提现金额大于账户余额");
    // The balance is checked again where it is lowered: withdrawals sent at the same time never take
    // more than the balance holds.
    const bool withdrawn = store.transaction([&](SandboxStore& s) -> bool {
        // debitWallet has already lowered the balance, so only the records are added here; calling
        // btMove instead would take the amount a second time. Returning false makes the
        // transaction fail as a whole, so no debit stays without its record.
        if (!SettleOnce::debitWallet(s, caller.alias, fen + poundage)
            || !btRecordMove(
                s, caller.alias, -(fen + poundage), "withdraw", textOrDescription(card, "card_id")))
            return false;
        // Amount and fee are kept in separate columns, while the movement above holds their sum.
        return s.execute(
            "INSERT INTO withdrawals(alias, card_id, amount_fen, poundage_fen, created_at) VALUES(?,?,?,?,?)",
            { caller.alias, textOrDescription(card, "card_id"), Value(fen), Value(poundage), btNow() });
    });
    if (!withdrawn)
        return refuse("0012", "提现金额大于账户余额");
    return BackendCaller::coded(
        envelope, request, "0000", "成功", Value::dictionary({ { "isExistsAdvanced", flag } }));
}

// The purse endpoints: plain parameters, {"isSuccess", "desc"} in plain JSON.
SandboxReply btPurse(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto caller = btCaller(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    // Builds the purse refusals, which carry only a flag and a text, without the codes of the
    // other services.
    auto no = [](const std::string& desc) {
        return SandboxReply::json(Value::dictionary({ { "isSuccess", "F" }, { "desc", desc } }));
    };
    // These values are read from the plain request and not from opened data. The account number
    // must match the session's, even though the limit below comes from the session's own row.
    if (request.field("partner") != "QAV_FTIS"
        || request.field("accountNo") != textOrDescription(caller->login, "account_no"))
        return no("账户信息不符");
    const std::string level = btLevel(caller->payment);
    if (request.field("service") == "mobile_limit")
        return SandboxReply::json(Value::dictionary(
            { { "isSuccess", "T" }, { "transactionLimit", std::to_string(btWithdrawLimit(store, level)) },
                { "canWithdrawCount", "5" } }));
    // The amount is held against the level's limit for one withdrawal. An amount equal to the
    // limit is accepted.
    if (request.field("service") == "qav_withdraw_limit") {
        const long long fen = wholeFen(request.field("withdrawAmount"));
        if (fen <= 0)
            return no("提现金额不正确");
        if (fen > btWithdrawLimit(store, level))
            return no("提现金额超过单笔限额");
        return SandboxReply::json(Value::dictionary({ { "isSuccess", "T" } }));
    }
    // Reached only after the session and account tests, so an unknown service name is reported to
    // a matching caller alone.
    return no("服务不存在");
}

// A second way to withdraw, with the service name in the plain request and the remaining values in
// the opened data. It names the card by card_id where btSubmit uses the card number, and it has no
// fee.
SandboxReply btBuyout(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    PayPasswordRole& passwords)
{
    auto caller = btCaller(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    auto fields = envelope.openData(request);
    if (!fields)
        return BackendEnvelope::sessionTimeout();
    auto no = [](const std::string& desc) {
        return SandboxReply::json(Value::dictionary({ { "isSuccess", "F" }, { "desc", desc } }));
    };
    if (request.field("service") != "mobile_withdraw" || textOrNumber(*fields, "partner") != "QAV_FTIS"
        || textOrNumber(*fields, "accountNo") != textOrDescription(caller->login, "account_no"))
        return no("参数错误");
    // The alias in the condition limits the search to the caller's own cards, so another user's
    // card_id is answered as not found.
    const Value card = store.queryRow("SELECT * FROM withdraw_cards WHERE alias = ? AND card_id = ?",
        { caller->alias, textOrNumber(*fields, "cardId") });
    if (card.isNull())
        return no("提现卡不存在");
    // There is no password type in this request, so password kind 1 is the one tested, as btSubmit
    // does for type "00".
    if (auto wrong = passwords.checkPayPassword(caller->alias, 1, textOrNumber(*fields, "password")))
        return no(textOrDescription(*wrong, "errorMessage"));
    const long long fen = wholeFen(textOrNumber(*fields, "withdrawAmount"));
    if (fen <= 0 || fen > caller->payment["balance_fen"].integerValue())
        return no("提现金额不正确");
    // The same sequence as in btSubmit: debit, movement records, withdrawal row. A false at any
    // step fails the transaction. The fee column is a literal 0.
    const bool withdrawn = store.transaction([&](SandboxStore& s) -> bool {
        if (!SettleOnce::debitWallet(s, caller->alias, fen)
            || !btRecordMove(s, caller->alias, -fen, "withdraw", textOrDescription(card, "card_id")))
            return false;
        return s.execute(
            "INSERT INTO withdrawals(alias, card_id, amount_fen, poundage_fen, created_at) VALUES(?,?,?,0,?)",
            { caller->alias, textOrDescription(card, "card_id"), Value(fen), btNow() });
    });
    if (!withdrawn)
        return no("提现金额不正确");
    return SandboxReply::json(Value::dictionary({ { "isSuccess", "T" } }));
}

using BtOperation = SandboxReply (*)(
    SandboxStore&, const BackendEnvelope&, const SandboxRequest&, const BtCaller&, const Value&);

// `service` and `data` of a signed-in caller; 5015 when the data does not open.
SandboxReply btDispatch(SandboxServer& server, BackendEnvelope& envelope, const SandboxRequest& request,
    const std::vector<std::pair<std::string, BtOperation>>& services)
{
    // The service is resolved before the session, so an unknown name is answered with "0001" even
    // for a caller who is not signed in.
    BtOperation operation = nullptr;
    for (const auto& [service, candidate] : services)
        if (request.field("service") == service)
            operation = candidate;
    if (!operation)
        return BackendCaller::coded(envelope, request, "0001", "服务不存在");
    auto caller = btCaller(server.store(), envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    // Operations read named fields from the data, so data that opens to something other than a
    // dictionary is turned away like data that does not open.
    auto fields = envelope.openData(request);
    if (!fields || !fields->isDictionary())
        return BackendEnvelope::sessionTimeout();
    return operation(server.store(), envelope, request, *caller, *fields);
}

// A path's handler that answers the listed services.
SandboxServer::Handler btServices(
    SandboxServer* s, BackendEnvelope* e, std::vector<std::pair<std::string, BtOperation>> services)
{
    // The list is captured by value because the one built in install is gone by the time a request
    // arrives. The server and envelope are captured as pointers and must outlive the handler.
    return [s, e, services](const SandboxRequest& request) { return btDispatch(*s, *e, request, services); };
}

// The withdrawal itself: its data must open even before its service is looked at.
SandboxReply btWithdrawSubmit(
    SandboxStore& store, BackendEnvelope& envelope, const SandboxRequest& request, PayPasswordRole& passwords)
{
    // This handler stands outside btDispatch because the withdrawal also needs the pay-password
    // role, for which the BtOperation signature has no place.
    auto caller = btCaller(store, envelope, request);
    auto fields = envelope.openData(request);
    if (!caller || !fields || !fields->isDictionary())
        return BackendEnvelope::sessionTimeout();
    return btSubmit(store, envelope, request, *caller, *fields, passwords);
}

// The page is the same for everyone and reads neither session nor store.
SandboxReply btTransferAgreement(const SandboxRequest&)
{
    return SandboxReply::text(agreementDocument(BalanceTransferRole::kAgreementTitle,
                                  "第一条 付款人确认收款人信息无误后方可提交转账。"),
        "text/html; charset=utf-8");
}

} // namespace

// Returns a copy made under the lock, so the caller's text does not change when the key is
// replaced.
std::string BalanceTransferRole::rechargeSignKey()
{
    std::lock_guard lock(btKeyMutex());
    return btSignKey();
}

// The key belongs to the process and not to a server or store, so a new one applies to recharges
// resolved afterwards on every server in it. The sign is tested only when an order is created, so
// orders already made are not affected.
void BalanceTransferRole::setRechargeSignKey(std::string key)
{
    std::lock_guard lock(btKeyMutex());
    btSignKey() = std::move(key);
}

// Can be called on its own and more than once, as seedDemo does, because the statements create
// only tables that do not exist yet.
void BalanceTransferRole::defineTables(SandboxStore& store)
{
    store.defineTables(kTables, kBalanceTransferTables);
}

// Defines the tables, then registers the handlers, then connects the cashier. The server, the
// envelope and the login role's pay-password role are kept as pointers in the handlers, so all of
// them must live as long as the server answers requests.
void BalanceTransferRole::install(SandboxServer& server, BackendEnvelope& envelope, LoginRole& login)
{
    PaymentCashier::defineTables(server.store());
    defineTables(server.store());
    SandboxServer* s = &server;
    BackendEnvelope* e = &envelope;
    PayPasswordRole* passwords = &login.payPasswordRole();
    server.handle(HostRole::StaticResources, "GET", kAgreementPath, btTransferAgreement);
    const auto B = HostRole::BackEnd;
    server.handle(
        B, "GET", kLookupPath, btServices(s, e, { { "queryUserInfoByEmailOrBindMobile", btLookup } }));
    server.handle(
        B, "GET", kCompanyPath, btServices(s, e, { { "queryRealAuthInfoByQavCustNo", btCompany } }));
    server.handle(
        B, "GET", kAccountRiskPath, btServices(s, e, { { "transferToAccountCsi", btAccountRisk } }));
    server.handle(B, "GET", kFraudPath, btServices(s, e, { { "CSI_FRAUD_DETECT_TRANSFER", btFraud } }));
    // The transfer path is shared: the card transfer's risk check is this service there.
    server.handleService(B, "GET", kTransferPath, "transfer_risk_control",
        btServices(s, e, { { "transfer_risk_control", btCardRisk } }));
    server.handle(B, "GET", kCreateOrderPath, btServices(s, e, { { "createMemtransOrder", btCreateOrder } }));
    // The withdrawal services that fit the common operation signature. The submission is
    // registered separately because it needs the password role.
    const std::vector<std::pair<std::string, BtOperation>> quickPay { { "quickpayWidthdrawBankCardListQuery",
                                                                          btCardList },
        { "queryWithdrawLimitAmount", btLimitQuery }, { "quickpayCheckBeforeWithdraw", btPreCheck } };
    // The quick-pay path is shared (the real-name role's card signing is its own handler): these are
    // the withdrawal's services there.
    for (const char* method : { "GET", "POST" }) {
        // Each service name is registered by itself so that other roles can keep theirs on this
        // path. Each handler receives the whole list, and btDispatch picks the entry from the same
        // "service" field.
        for (const auto& operation : quickPay)
            server.handleService(B, method, kQuickPayPath, operation.first, btServices(s, e, quickPay));
        server.handleService(B, method, kQuickPayPath, "quickpayWithdrawSubmit",
            [s, e, passwords](const SandboxRequest& request) {
                return btWithdrawSubmit(s->store(), *e, request, *passwords);
            });
    }
    server.handle(B, "GET", kPursePath,
        [s, e](const SandboxRequest& request) { return btPurse(s->store(), *e, request); });
    server.handle(B, "GET", kBuyoutPath, [s, e, passwords](const SandboxRequest& request) {
        return btBuyout(s->store(), *e, request, *passwords);
    });
    // These connections are made on the cashier class and not on this server. The resolver turns a
    // recharge text into an order, and the settlers carry out the payment by order kind; without
    // them a paid order would not reach the balance code here.
    PaymentCashier::setOrderTextResolver(btResolveRecharge);
    PaymentCashier::setSettler(PaymentCashier::kRechargeKind, btSettleRecharge);
    PaymentCashier::setSettler(kTransferKind, btSettleTransfer);
}

// An ordinary verified payee with a balance of 500.00 yuan, for transfers that should go through.
BalanceTransferRole::DemoPayee BalanceTransferRole::secondDemoAccount()
{
    return { "13900001111", "李小红", "8800010000002001" };
}

// Its mobile number is bound to the next account as well, so a lookup by that number finds two
// users, with this one first because the number is its alias.
BalanceTransferRole::DemoPayee BalanceTransferRole::sharedMobileAccount()
{
    return { "13812345678", "张三", "8800010000002002" };
}

// Signs in by mail address but is seeded with the mobile number of the account above, which makes
// the shared lookup possible.
BalanceTransferRole::DemoPayee BalanceTransferRole::sharedMobileEmailAccount()
{
    return { "zhangsan@plumora.example", "张三", "8800010000002003" };
}

// Seeded with auth_flag "4" and no enterprise mark, so a transfer to it needs the payee's mobile
// number.
BalanceTransferRole::DemoPayee BalanceTransferRole::unverifiedAccount()
{
    return { "13700001111", "赵五", "8800010000002004" };
}

// Unverified and marked as an enterprise, so btCompany answers "0000" for it and an order that
// pays it is refused with "0006".
BalanceTransferRole::DemoPayee BalanceTransferRole::enterpriseAccount()
{
    return { "13700002222", "普路摩测试商贸有限公司", "8800010000002005" };
}

// Seeded with freeze status "1", so it can be found by lookup but an order that pays it is refused
// with "0005".
BalanceTransferRole::DemoPayee BalanceTransferRole::frozenAccount()
{
    return { "13700003333", "钱六", "8800010000002006" };
}

// Adds the demo payees and the demo user's withdrawal cards. It can run again on a filled store:
// payees that exist are skipped one by one, and the cards are skipped together if the user has
// any. Returns false at the first payee that could not be stored completely.
bool BalanceTransferRole::seedDemo(SandboxStore& store, LoginRole& login, const std::string& demoAlias)
{
    defineTables(store);
    // Holds what differs between the payees; the passwords are the same for all. realName is the
    // level that chooses the limits, and authFlag is the separate mark for verified or not.
    struct Seed {
        DemoPayee payee;
        std::string bindMobile;
        std::string authFlag;
        std::string freeze;
        std::string realName;
        bool enterprise;
        long long balanceFen;
    };
    const Seed seeds[] = {
        { secondDemoAccount(), secondDemoAccount().alias, "2", "0", "1", false, 50000 },
        { sharedMobileAccount(), sharedMobileAccount().alias, "2", "0", "1", false, 10000 },
        { sharedMobileEmailAccount(), sharedMobileAccount().alias, "2", "0", "1", false, 0 },
        { unverifiedAccount(), unverifiedAccount().alias, "4", "0", "0", false, 0 },
        { enterpriseAccount(), enterpriseAccount().alias, "4", "0", "0", true, 0 },
        { frozenAccount(), frozenAccount().alias, "2", "1", "1", false, 0 },
    };
    int index = 0;
    for (const Seed& seed : seeds) {
        // Counted before the skip, so a payee's customer number depends on its place in the list
        // and not on which ones are new: the second is always given 200200312.
        ++index;
        // An existing account is left as it is, including its balance and marks, so transfers made
        // in an earlier run keep their effect.
        if (!store.queryRow("SELECT alias FROM login_accounts WHERE alias = ?", { seed.payee.alias })
                 .isNull())
            continue;
        LoginRole::Account account;
        account.loginName = seed.payee.alias;
        account.password = "Wallet2026";
        account.name = seed.payee.name;
        account.accountNo = seed.payee.accountNo;
        account.custNo = "2002003" + std::to_string(10 + index);
        account.bindMobile = seed.bindMobile;
        account.authFlag = seed.authFlag;
        account.accountFreezeStatus = seed.freeze;
        account.balanceFen = seed.balanceFen;
        account.simplePayPassword = "246810";
        account.payPassword = "Pay2026pwd";
        // The account is seeded first because the level is set by an update, which needs the
        // payment row to be there. The marks row is written for each new payee, with 0 for those
        // that are not enterprises.
        if (!login.seedAccount(account)
            || !store.execute("UPDATE payment_accounts SET real_name = ? WHERE alias = ?",
                { seed.realName, seed.payee.alias })
            || !store.execute(
                "INSERT OR REPLACE INTO wallet_account_marks(alias, enterprise, senior_apply) VALUES(?,?,0)",
                { seed.payee.alias, Value(seed.enterprise ? 1LL : 0LL) }))
            return false;
    }
    // One stored card is enough to leave the list alone, so cards a test has added or changed are
    // not overwritten.
    if (!store.query("SELECT card_id FROM withdraw_cards WHERE alias = ?", { demoAlias }).empty())
        return true;
    // The demo user's bound card with quick pay open, one that could open it and one the bank refuses.
    const Value bound
        = store.queryRow("SELECT * FROM payment_cards WHERE alias = ? ORDER BY rowid LIMIT 1", { demoAlias });
    const Value owner = store.queryRow("SELECT name FROM login_accounts WHERE alias = ?", { demoAlias });
    // Starts as true because a demo user without a bound payment card is not an error; the other
    // two cards are added all the same.
    bool ok = true;
    if (!bound.isNull()) {
        WithdrawCard card;
        card.cardId = "WC0001";
        // The full number comes from the pay-password role, given the card's authorisation id and
        // its last digits, so the withdrawal list shows the same card as the payment side.
        card.cardNo = PayPasswordRole::cardNumber(
            store, textOrDescription(bound, "quik_auth_id"), textOrDescription(bound, "tail"));
        card.bankCode = "BOC";
        card.bankName = textOrDescription(bound, "bank_name");
        card.quickAuthId = textOrDescription(bound, "quik_auth_id");
        card.holderName = textOrDescription(owner, "name");
        ok = addWithdrawCard(store, demoAlias, card);
    }
    WithdrawCard open;
    open.cardId = "WC0002";
    open.cardNo = "6222020200112233445";
    open.bankCode = "ICBC";
    open.bankName = "中国工商银行";
    open.holderName = textOrDescription(owner, "name");
    // Starts as a copy to keep the holder's name and the defaults, then overrides what makes it
    // another card. With `available` at "0" the list shows it with the message that it cannot be
    // used.
    WithdrawCard refused = open;
    refused.cardId = "WC0003";
    refused.cardNo = "6228480010099887766";
    refused.bankCode = "ABC";
    refused.bankName = "中国农业银行";
    refused.available = "0";
    refused.supportQuickCard = "0";
    // Cards are added in list order, which also sets their sort numbers, and a failure stops the
    // ones after it.
    return ok && addWithdrawCard(store, demoAlias, open) && addWithdrawCard(store, demoAlias, refused);
}

// Replaces all three limits of a level at once, so a caller who wants to change one must pass the
// others again. A limit of 0 refuses every transfer at that level, since amounts are positive.
bool BalanceTransferRole::setTransferLimits(
    SandboxStore& store, const std::string& level, long long singleFen, long long dayFen, long long monthFen)
{
    return store.execute("INSERT OR REPLACE INTO transfer_limits VALUES(?,?,?,?)",
        { level, Value(singleFen), Value(dayFen), Value(monthFen) });
}

// Replacing the row without naming day_count sets that column back to its default of 5.
bool BalanceTransferRole::setWithdrawLimit(SandboxStore& store, const std::string& level, long long limitFen)
{
    return store.execute(
        "INSERT OR REPLACE INTO withdraw_limits(level, limit_fen) VALUES(?,?)", { level, Value(limitFen) });
}

// The row is created if missing and then updated. A plain replace would reset the enterprise mark
// stored in the same row.
bool BalanceTransferRole::setSeniorApplication(SandboxStore& store, const std::string& alias, bool waiting)
{
    return store.execute("INSERT OR IGNORE INTO wallet_account_marks(alias) VALUES(?)", { alias })
        && store.execute("UPDATE wallet_account_marks SET senior_apply = ? WHERE alias = ?",
            { Value(waiting ? 1LL : 0LL), alias });
}

// Works in the same two steps, so the senior application of the account is kept.
bool BalanceTransferRole::setEnterprise(SandboxStore& store, const std::string& alias, bool enterprise)
{
    return store.execute("INSERT OR IGNORE INTO wallet_account_marks(alias) VALUES(?)", { alias })
        && store.execute("UPDATE wallet_account_marks SET enterprise = ? WHERE alias = ?",
            { Value(enterprise ? 1LL : 0LL), alias });
}

bool BalanceTransferRole::addWithdrawCard(
    SandboxStore& store, const std::string& alias, const WithdrawCard& card)
{
    // The count of cards already stored becomes the new card's place, giving 0, 1, 2. Adding a
    // card_id again counts its own old row too, so the first of three cards gets 3 and moves to
    // the end.
    const long long sort = static_cast<long long>(
        store.query("SELECT card_id FROM withdraw_cards WHERE alias = ?", { alias }).size());
    // card_id is unique across all users, so reusing one replaces the earlier card even if it
    // belonged to another alias. The icon address is always stored empty.
    return store.execute("INSERT OR REPLACE INTO withdraw_cards VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
        { card.cardId, alias, card.cardNo, card.bankCode, card.bankName, card.cardType, card.quickAuthId,
            card.supportQuickCard, card.available, card.withdrawDesc, std::string(), card.holderName,
            Value(sort) });
}

// Reads the login side of the balance. The checks before a payment read payment_accounts, and
// btMove keeps the two equal by changing both.
long long BalanceTransferRole::balanceFen(SandboxStore& store, const std::string& alias)
{
    return store.queryRow("SELECT balance_fen FROM login_accounts WHERE alias = ?", { alias })["balance_fen"]
        .integerValue();
}

// The same sum the day limit is tested against, so unpaid orders are not in it.
long long BalanceTransferRole::transferredTodayFen(SandboxStore& store, const std::string& alias)
{
    return btUsedFen(store, alias, false);
}

// Includes unpaid orders too. order_no breaks ties between orders created at the same moment, so
// the sequence is repeatable.
std::vector<Value> BalanceTransferRole::transferOrders(SandboxStore& store, const std::string& payer)
{
    return store.query(
        "SELECT * FROM transfer_orders WHERE payer = ? ORDER BY created_at, order_no", { payer });
}

// Ids grow with each insert, so this is the order in which the withdrawals were made, whatever the
// clock said.
std::vector<Value> BalanceTransferRole::withdrawals(SandboxStore& store, const std::string& alias)
{
    return store.query("SELECT * FROM withdrawals WHERE alias = ? ORDER BY id", { alias });
}

// Amounts come back without a sign, so a reader must use `kind` to tell money coming in from money
// going out.
std::vector<Value> BalanceTransferRole::movements(SandboxStore& store, const std::string& alias)
{
    return store.query("SELECT * FROM balance_movements WHERE alias = ? ORDER BY id", { alias });
}

} // namespace sandbox
