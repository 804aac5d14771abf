/*
 * Answers the wallet's credit card repayment calls: banks, saved cards, fees, limits and orders. A
 * GET passes through repayDispatch, which checks the query, opens the encrypted fields, ties them
 * to a signed-in account and then runs one operation from the route table. An order starts as "00"
 * in repay_orders beside a cashier order with the same serial; when the cashier settles it,
 * repaySettle makes it "01" and stores the time its credit is due. Success is not written back:
 * repayStatusOf derives it from the clock on reading. Operations share state only through the
 * store, so install must define the tables before requests arrive.
 */
#include "Sandbox/Backend/CreditCardRepayment/CreditRepaymentRole.h"

#include "Sandbox/Backend/Static/BankIconRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Static/BankIconRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxCalendar.h"
#include "Sandbox/SandboxNumbers.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <algorithm>
#include <functional>
#include <map>

namespace sandbox {

namespace {

using platform::stringOnly;
using platform::textOrDescription;
using platform::Value;

// The CHECK on repay_fee_rule allows one row, id 1, so a new rule has to replace the old one.
// seedDemo and setMonthLimit insert into several of these tables by position, so a column added or
// moved here must be matched there. IF NOT EXISTS leaves an existing table as it is, so an edit
// here does not reach a store that already has it.
constexpr const char* kRepayTables = R"SQL(
CREATE TABLE IF NOT EXISTS repay_banks(bank_code TEXT PRIMARY KEY NOT NULL, bank_name TEXT, product_id TEXT,
  hot TEXT, head_char TEXT, icon_url TEXT, sort INTEGER);
CREATE TABLE IF NOT EXISTS repay_card_bins(bin TEXT PRIMARY KEY NOT NULL, bank_code TEXT, card_type TEXT);
CREATE TABLE IF NOT EXISTS repay_cards(remind_id TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL,
  bank_code TEXT, card_no TEXT, holder TEXT, remind_day TEXT, bank_colour TEXT, created_at REAL);
CREATE TABLE IF NOT EXISTS repay_products(product_id TEXT PRIMARY KEY NOT NULL, cost_time TEXT,
  single_amount_notice TEXT, notice_msg TEXT);
CREATE TABLE IF NOT EXISTS repay_sms_templates(bank_code TEXT PRIMARY KEY NOT NULL, is_need_card_no TEXT,
  bank_tel_no TEXT, template_content TEXT);
CREATE TABLE IF NOT EXISTS repay_fee_rule(id INTEGER PRIMARY KEY CHECK (id = 1), per_mille INTEGER,
  min_fen INTEGER);
CREATE TABLE IF NOT EXISTS repay_limits(auth_level TEXT PRIMARY KEY NOT NULL, month_limit_fen INTEGER,
  over_limit_code TEXT);
CREATE TABLE IF NOT EXISTS repay_orders(order_no TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL,
  pay_order_id TEXT, order_text TEXT, remind_id TEXT, product_id TEXT, card_no TEXT, holder TEXT,
  bank_name TEXT, bank_code TEXT, amount_fen INTEGER NOT NULL, fee_fen INTEGER NOT NULL, status TEXT NOT NULL,
  created_at REAL, paid_at REAL, credit_at REAL);
CREATE TABLE IF NOT EXISTS repay_settings(key TEXT PRIMARY KEY NOT NULL, value TEXT);
)SQL";

// The refusal sent when a write to the store or the creation of the cashier order fails, as
// opposed to a refusal caused by what the caller sent.
constexpr const char* kRepayFallback = "抱歉，服务器忙，请稍后重试。";
// One repayment's ceiling, whatever the real-name level: the configuration reply names it, and an
// order above it is refused with the product's own notice of it.
constexpr long long kSingleAmountLimitFen = 5000000;

// The one place that turns clock seconds into text for this role. repayMonthFen compares the first
// seven characters of the result as year and month, so a change of format here also changes how
// the monthly limit is counted.
std::string repayTimeText(double seconds)
{
    return civilTimeText(seconds);
}

// Upper-case hex digits from the secure random source.
std::string repayHex(int count)
{
    static const char* const kDigits = "0123456789ABCDEF";
    std::string text;
    for (int i = 0; i < count; ++i)
        text.push_back(kDigits[platform::SecureRandom::uniform(16)]);
    return text;
}

// Wraps an operation's result in the success form and encrypts it for this request. The operation
// passes only what belongs under "response"; repayTemplate and repayRisk answer in forms of their
// own and bypass this.
SandboxReply repayOk(const BackendEnvelope& envelope, const SandboxRequest& request, Value response)
{
    return envelope.encryptedReply(
        request, Value::dictionary({ { "is_success", "T" }, { "response", std::move(response) } }));
}

// The failure counterpart of repayOk: "desc" holds the text of the refusal. "overLimitCode" is
// left out altogether when empty, so its presence alone tells the client that a higher real-name
// level would help.
SandboxReply repayRefuse(const BackendEnvelope& envelope, const SandboxRequest& request,
    const std::string& desc, const std::string& overLimitCode = {})
{
    Value reply = Value::dictionary({ { "is_success", "F" }, { "desc", desc } });
    if (!overLimitCode.empty())
        reply.set("overLimitCode", overLimitCode);
    return envelope.encryptedReply(request, reply);
}

// One signed-in caller and the opened fields of its request.
struct RepayCall {
    // Alias, account number and name come from the login tables through the session, never from
    // the request, so operations can compare what the caller sent against them.
    std::string alias;
    std::string accountNo;
    std::string userName;
    // The decrypted request fields. They are the caller's own claims, so an operation checks
    // account numbers and card ownership before acting on them.
    Value fields;
    // The static host's folder of bank marks, for banks whose row names no picture of its own.
    std::string bankIconBase;
};

// A bank's stored picture, else its mark on the static host (which answers 404 for a bank it has
// none of, and the page keeps its default picture).
std::string repayBankIcon(const Value& row, const RepayCall& call)
{
    // Reads "icon_url" and "bank_code" from the row, so a query whose rows end up here must select
    // both. With no stored picture, bank code ICBC gives the base followed by "ICBC.png"; with no
    // code or no base the result stays empty.
    const std::string stored = textOrDescription(row, "icon_url");
    const std::string code = textOrDescription(row, "bank_code");
    if (!stored.empty() || code.empty() || call.bankIconBase.empty())
        return stored;
    return call.bankIconBase + code + ".png";
}

// Turns a request into a RepayCall, or nothing when the data does not open to a dictionary, the
// session cookie or session key is absent, or the session has ended or has no account.
// repayDispatch answers each of these as a session timeout, so the caller cannot tell them apart.
std::optional<RepayCall> repayOpen(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto fields = envelope.openData(request);
    if (!fields || !fields->isDictionary())
        return std::nullopt;
    const std::string session = request.cookie("JSESSIONID");
    if (session.empty() || !envelope.sessionKey(request))
        return std::nullopt;
    // The inner join means a session whose account row is gone is refused like an ended one.
    auto row = store.queryRow(
        "SELECT s.alias AS alias, a.account_no AS account_no, a.name AS name FROM login_sessions s "
        "JOIN login_accounts a ON a.alias = s.alias WHERE s.session_id = ? AND s.ended = 0",
        { session });
    if (row.isNull())
        return std::nullopt;
    // The icon base stays empty here because this function does not see the server; repayDispatch
    // fills it in before the operation runs.
    return RepayCall { textOrDescription(row, "alias"), textOrDescription(row, "account_no"),
        textOrDescription(row, "name"), std::move(*fields), {} };
}

// Seconds between payment and credit. A missing setting, or a text stod cannot read, falls back to
// the default. The value is used once, when an order is settled, so changing it later does not
// move the credit time of orders already paid.
double repayCostSeconds(SandboxStore& store)
{
    auto row = store.queryRow("SELECT value FROM repay_settings WHERE key = 'costSeconds'");
    if (row.isNull())
        return CreditRepaymentRole::kDefaultCostSeconds;
    try {
        return std::stod(textOrDescription(row, "value"));
    } catch (...) {
        return CreditRepaymentRole::kDefaultCostSeconds;
    }
}

// The status as of now. Paid orders stay "01" in the table, and this reports "02" once the credit
// time is reached: with paid_at 1000 and credit_at 1060 the answer is "01" at 1059 and "02" at
// 1060. Use it wherever a status is shown, since the stored column never says that the credit has
// arrived.
std::string repayStatusOf(const Value& order, double now)
{
    const std::string status = textOrDescription(order, "status");
    if (status == "01" && !order["credit_at"].isNull() && now >= order["credit_at"].doubleValue())
        return "02";
    return status;
}

// Expects the status from repayStatusOf, not the stored one, or a credited order would be named as
// still in progress. A code outside "00" to "03" is named as closed.
const char* repayStatusName(const std::string& status)
{
    if (status == "00")
        return "待支付";
    if (status == "01")
        return "处理中";
    if (status == "02")
        return "还款成功";
    if (status == "03")
        return "还款失败";
    return "订单关闭";
}

// The form of a saved card, shared by the card list and the card number match. The row must be a
// card joined with its bank, because the bank's name, product and picture are not columns of
// repay_cards. The card type is fixed at "2", the same value the BIN table uses for a credit card.
Value repayCardRecord(const Value& row, const RepayCall& call)
{
    return Value::dictionary({ { "bankName", textOrDescription(row, "bank_name") },
        { "bankCode", textOrDescription(row, "bank_code") }, { "cardNo", textOrDescription(row, "card_no") },
        { "cardHolderName", textOrDescription(row, "holder") },
        { "remindDay", textOrDescription(row, "remind_day") },
        { "remindId", textOrDescription(row, "remind_id") },
        { "productId", textOrDescription(row, "product_id") }, { "cardType", "2" },
        { "iconUrl", repayBankIcon(row, call) }, { "bankColour", textOrDescription(row, "bank_colour") } });
}

// Builds the record shared by the single and paged order queries. Amounts are stored in fen and
// leave as yuan text. The status is worked out once from the given time, so its code, its name and
// the success time below agree with each other.
Value repayOrderRecord(const Value& row, double now)
{
    const std::string status = repayStatusOf(row, now);
    Value order = Value::dictionary({ { "orderNo", textOrDescription(row, "order_no") },
        { "orderUserStatus", status }, { "orderUserStatusCN", repayStatusName(status) },
        { "repayAmount", yuanText(row["amount_fen"].integerValue()) },
        { "repayFee", yuanText(row["fee_fen"].integerValue()) },
        { "cardHolderName", textOrDescription(row, "holder") },
        { "cardNo", textOrDescription(row, "card_no") }, { "bankName", textOrDescription(row, "bank_name") },
        { "bankCode", textOrDescription(row, "bank_code") },
        { "createdTime", repayTimeText(row["created_at"].doubleValue()) }, { "payVersion", "2" } });
    // repaySettle writes paid_at and credit_at in the same update, so a row with the first also
    // has the second to read.
    if (!row["paid_at"].isNull()) {
        // "costTime" is the moment the credit is due, not a duration, and is present from payment
        // on, before the credit arrives.
        order.set("paySuccessTime", repayTimeText(row["paid_at"].doubleValue()));
        order.set("costTime", repayTimeText(row["credit_at"].doubleValue()));
        order.set("payType", "余额");
        order.set("payTypeSignCode", "amountPayType");
    }
    // The success time is the stored credit time rather than the time of this query, so repeated
    // queries give the same answer.
    if (status == "02")
        order.set("repaySuccessTime", repayTimeText(row["credit_at"].doubleValue()));
    return order;
}

// The card's own account and the caller's account must be one.
bool repayAccountMatches(const RepayCall& call, const char* key)
{
    // The field name is a parameter because requests differ: most send "accountNo", the second
    // payment sends "userNo". The trusted side is the account number found through the session.
    return stringOnly(call.fields, key) == call.accountNo;
}

// Lists the caller's saved cards, oldest first, with remind_id settling equal times so that the
// order is stable. The left join keeps a card whose bank is not in repay_banks; only its bank
// details are then lacking.
SandboxReply repayMyCreditQuery(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const RepayCall& call)
{
    if (!repayAccountMatches(call, "accountNo"))
        return repayRefuse(envelope, request, "账户信息不符");
    auto rows
        = store.query("SELECT c.*, b.bank_name AS bank_name, b.product_id AS product_id, b.icon_url AS "
                      "icon_url FROM repay_cards c LEFT JOIN repay_banks b ON b.bank_code = c.bank_code "
                      "WHERE c.alias = ? ORDER BY c.created_at, c.remind_id",
            { call.alias });
    // An account without cards gets a refusal with a text of its own, not a success with an empty
    // list.
    if (rows.empty())
        return repayRefuse(envelope, request, CreditRepaymentRole::kNoCardsText);
    Value credits = Value::array();
    for (const auto& row : rows)
        credits.append(repayCardRecord(row, call));
    return repayOk(envelope, request, Value::dictionary({ { "hasCredit", "T" }, { "credits", credits } }));
}

// One call with three uses: an empty "remindId" adds a card, a filled one with "isDelete" "T"
// deletes it, and any other "isDelete" changes the reminder day. A change touches nothing but that
// day; the number, holder and bank sent along are ignored.
SandboxReply repayAddOrModify(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const RepayCall& call)
{
    // Each key must be present as a string, though it may be empty, whichever of the three uses is
    // meant. The refusal names the first one lacking. The spelling of "productdId" is part of the
    // request's form, so renaming it here would refuse requests that send it so.
    static const char* const kKeys[] = { "partner", "accountNo", "remindId", "cardNo", "cardHolderName",
        "remindDay", "bankName", "bankCode", "productdId", "isDelete" };
    for (const char* key : kKeys)
        if (!call.fields[key].isString())
            return repayRefuse(envelope, request, std::string("缺少参数") + key);
    if (!repayAccountMatches(call, "accountNo"))
        return repayRefuse(envelope, request, "账户信息不符");
    const std::string remindId = stringOnly(call.fields, "remindId");
    const std::string isDelete = stringOnly(call.fields, "isDelete");
    if (remindId.empty()) {
        const std::string cardNo = stringOnly(call.fields, "cardNo");
        if (!isDigits(cardNo, 1, 12) && cardNo.size() < 12)
            return repayRefuse(envelope, request, "卡号不正确");
        // Duplicates are judged per account: two accounts may each save the same number, but one
        // account may not save it twice.
        auto existing = store.queryRow(
            "SELECT remind_id FROM repay_cards WHERE alias = ? AND card_no = ?", { call.alias, cardNo });
        if (!existing.isNull())
            return repayRefuse(envelope, request, "此卡已存在");
        const std::string id = "R" + repayHex(6);
        if (!store.execute(
                "INSERT INTO repay_cards(remind_id, alias, bank_code, card_no, holder, remind_day, "
                "bank_colour, created_at) VALUES(?,?,?,?,?,?,?,?)",
                { id, call.alias, stringOnly(call.fields, "bankCode"), cardNo,
                    stringOnly(call.fields, "cardHolderName"), stringOnly(call.fields, "remindDay"), "1",
                    platform::Clock::current().now() }))
            return repayRefuse(envelope, request, kRepayFallback);
        return repayOk(envelope, request, Value::dictionary());
    }
    bool written = false;
    // Both statements carry the alias in their condition, so a remindId belonging to another
    // account matches no row and changes nothing.
    if (isDelete == "T")
        written = store.execute(
            "DELETE FROM repay_cards WHERE remind_id = ? AND alias = ?", { remindId, call.alias });
    else
        written = store.execute("UPDATE repay_cards SET remind_day = ? WHERE remind_id = ? AND alias = ?",
            { stringOnly(call.fields, "remindDay"), remindId, call.alias });
    if (!written)
        return repayRefuse(envelope, request, kRepayFallback);
    // A statement that matches no row still counts as executed, so the number of changed rows is
    // what reveals an unknown card. It must be read before another statement runs on the store.
    if (store.changes() == 0)
        return repayRefuse(envelope, request, "卡信息不存在");
    return repayOk(envelope, request, Value::dictionary());
}

// Combines a product's stored texts with the shared ceiling. "noticeAmount" and
// "singleAmountLimit" both go out in fen ("5000000", which is 50,000 yuan), unlike the fee
// replies, which are in yuan. The texts come from the table, so changing the constant means
// changing the stored notices as well.
SandboxReply repayProductConfig(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const RepayCall& call)
{
    auto row = store.queryRow(
        "SELECT * FROM repay_products WHERE product_id = ?", { stringOnly(call.fields, "productId") });
    if (row.isNull())
        return repayRefuse(envelope, request, "产品不存在");
    return repayOk(envelope, request,
        Value::dictionary({ { "noticeMsg", textOrDescription(row, "notice_msg") },
            { "productId", textOrDescription(row, "product_id") },
            { "costTime", textOrDescription(row, "cost_time") },
            { "noticeAmount", std::to_string(kSingleAmountLimitFen) },
            { "singleAmountLimit", std::to_string(kSingleAmountLimitFen) },
            { "singleAmountNotice", textOrDescription(row, "single_amount_notice") } }));
}

// The fee in fen: a share per thousand, rounded down by integer division, but at least the
// minimum. With 6 per mille and a minimum of 200, an amount of 12345 gives 74070 / 1000 = 74,
// raised to 200; an amount of 50000 gives 300. Without a rule, or for an amount of zero, the fee
// is 0.
long long repayFeeFen(SandboxStore& store, long long amountFen)
{
    auto rule = store.queryRow("SELECT per_mille, min_fen FROM repay_fee_rule WHERE id = 1");
    if (rule.isNull())
        return 0;
    const long long fee = amountFen * rule["per_mille"].integerValue() / 1000;
    return amountFen > 0 ? std::max(fee, rule["min_fen"].integerValue()) : 0;
}

// Takes the amount in fen and answers in yuan. It uses the same repayFeeFen as repayCreateOrder,
// so the quoted fee equals the charged one as long as the rule is not changed in between.
SandboxReply repayCalculateFee(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const RepayCall& call)
{
    const std::string amount = stringOnly(call.fields, "repayAmount");
    if (!isDigits(amount, 1, 12))
        return repayRefuse(envelope, request, "金额不正确");
    return repayOk(envelope, request,
        Value::dictionary({ { "repayFee", yuanText(repayFeeFen(store, std::stoll(amount))) } }));
}

// Maps the payment account's "real_name" to the key of repay_limits: "2" to "02", "1" to "01", and
// anything else to "00", the lowest level.
std::string repayAuthLevel(SandboxStore& store, const std::string& alias)
{
    auto row = store.queryRow("SELECT real_name FROM payment_accounts WHERE alias = ?", { alias });
    const std::string level = textOrDescription(row, "real_name");
    return level == "2" ? "02" : level == "1" ? "01" : "00";
}

// The amount the account repaid in the clock's current month (paid orders).
long long repayMonthFen(SandboxStore& store, const std::string& alias, double now)
{
    // The month is compared as text, so the sum starts again with the calendar month of the
    // sandbox clock instead of covering a sliding number of days. Orders count by when they were
    // paid, not by when they were created.
    const std::string month = repayTimeText(now).substr(0, 7);
    long long total = 0;
    for (const auto& row :
        store.query("SELECT amount_fen, paid_at FROM repay_orders WHERE alias = ? AND paid_at IS NOT NULL",
            { alias }))
        if (repayTimeText(row["paid_at"].doubleValue()).substr(0, 7) == month)
            total += row["amount_fen"].integerValue();
    // The sum is of repaid amounts without fees, and includes paid orders whose credit is still on
    // its way.
    return total;
}

// Runs the checks from the cheapest to those that need the store, then creates the cashier order
// and the repayment order. A refused check leaves both tables untouched. The reply carries the
// text to pay with and the order number.
SandboxReply repayCreateOrder(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const RepayCall& call)
{
    if (!repayAccountMatches(call, "accountNo") || stringOnly(call.fields, "name") != call.userName)
        return repayRefuse(envelope, request, "账户信息不符");
    if (stringOnly(call.fields, "channel") != "11" || stringOnly(call.fields, "payVersion") != "2")
        return repayRefuse(envelope, request, "渠道不正确");
    const std::string amount = stringOnly(call.fields, "repayAmount");
    // The digits test stands first so that stoll is reached only for text it accepted; the order
    // of the two conditions matters.
    if (!isDigits(amount, 1, 12) || std::stoll(amount) <= 0)
        return repayRefuse(envelope, request, "金额不正确");
    const long long amountFen = std::stoll(amount);
    const std::string remindId = stringOnly(call.fields, "remindId");
    // The card must be one the caller has saved, and the number sent must equal the stored one.
    // The bank and card number written to the order are taken from this row; the holder's name
    // comes from the request.
    auto card
        = store.queryRow("SELECT c.*, b.bank_name AS bank_name FROM repay_cards c LEFT JOIN repay_banks b "
                         "ON b.bank_code = c.bank_code WHERE c.remind_id = ? AND c.alias = ?",
            { remindId, call.alias });
    if (card.isNull() || textOrDescription(card, "card_no") != stringOnly(call.fields, "cardNo"))
        return repayRefuse(envelope, request, "卡信息不存在");
    // The ceiling itself is allowed: 5000000 fen passes and 5000001 is refused. The product's
    // notice is added to the refusal when there is one.
    if (amountFen > kSingleAmountLimitFen) {
        auto product = store.queryRow("SELECT single_amount_notice FROM repay_products WHERE product_id = ?",
            { stringOnly(call.fields, "productId") });
        const std::string notice = textOrDescription(product, "single_amount_notice");
        return repayRefuse(
            envelope, request, "超出单笔还款限额" + (notice.empty() ? std::string() : "，" + notice));
    }
    const double now = platform::Clock::current().now();
    // The clock is read once, so the month checked here and the creation time stored below belong
    // to the same moment.
    auto limit = store.queryRow(
        "SELECT * FROM repay_limits WHERE auth_level = ?", { repayAuthLevel(store, call.alias) });
    // A level without a row in repay_limits has no monthly limit. Otherwise the new amount may
    // fill the limit exactly: with 1000000 allowed and 900000 repaid, 100000 passes and 100001 is
    // refused. A limit of 0 refuses each order, as the amount is positive by now.
    if (!limit.isNull()
        && repayMonthFen(store, call.alias, now) + amountFen > limit["month_limit_fen"].integerValue()) {
        // Only a level with a higher one above it (its limit code says so) is told to raise it.
        const std::string code = textOrDescription(limit, "over_limit_code");
        return repayRefuse(envelope, request,
            code.empty() ? "超出本月还款限额" : "超出本月还款限额，请提升实名认证等级", code);
    }

    // The fee is fixed at this point and stored with the order, so a later change of the rule does
    // not alter what the order costs.
    const long long feeFen = repayFeeFen(store, amountFen);
    // One serial serves both numbers: "1A2B3C4D" gives order "PCR1A2B3C4D" and payment order
    // "P1A2B3C4D". The order text has random digits of its own, so it cannot be worked out from
    // either number.
    const std::string serial = repayHex(8);
    const std::string orderNo = "PCR" + serial;
    const std::string payOrderId = "P" + serial;
    const std::string orderText = "repay-order:" + repayHex(16);
    PaymentCashier::Order order;
    order.payOrderId = payOrderId;
    order.merchantOrderId = orderNo;
    order.orderText = orderText;
    // The kind must be the one install registers the settler for; with another, repaySettle would
    // not be found for the order and it would stay unpaid here.
    order.kind = CreditRepaymentRole::kOrderKind;
    order.alias = call.alias;
    order.title = "信用卡还款";
    // The payer is charged the amount and the fee together: 50000 with a fee of 300 makes 50300.
    // repay_orders keeps the two apart, because limits and records need the amount alone.
    order.totalFen = amountFen + feeFen;
    if (!PaymentCashier::createOrder(store, order))
        return repayRefuse(envelope, request, kRepayFallback);
    // Status "00" is the only one repaySettle and repayTwiceOrder accept, so an order has to begin
    // there. pay_order_id is what repaySettle later finds this row by.
    if (!store.execute(
            "INSERT INTO repay_orders(order_no, alias, pay_order_id, order_text, remind_id, product_id, "
            "card_no, holder, bank_name, bank_code, amount_fen, fee_fen, status, created_at) "
            "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,'00',?)",
            { orderNo, call.alias, payOrderId, orderText, remindId, stringOnly(call.fields, "productId"),
                textOrDescription(card, "card_no"), stringOnly(call.fields, "cardHolderName"),
                textOrDescription(card, "bank_name"), textOrDescription(card, "bank_code"), Value(amountFen),
                Value(feeFen), now }))
        return repayRefuse(envelope, request, kRepayFallback);
    return repayOk(
        envelope, request, Value::dictionary({ { "orderInfo", orderText }, { "outOrderNo", orderNo } }));
}

SandboxReply repayQuerySingle(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const RepayCall& call)
{
    if (!repayAccountMatches(call, "accountNo"))
        return repayRefuse(envelope, request, "账户信息不符");
    std::string orderNo = stringOnly(call.fields, "orderNo");
    // The pages know the number without its "PCR".
    auto row = store.queryRow("SELECT * FROM repay_orders WHERE (order_no = ? OR order_no = ?) AND alias = ?",
        { orderNo, "PCR" + orderNo, call.alias });
    // An order of another account is answered as not existing, since the alias is part of the
    // condition.
    if (row.isNull())
        return repayRefuse(envelope, request, "订单不存在");
    return repayOk(envelope, request,
        Value::dictionary({ { "order", repayOrderRecord(row, platform::Clock::current().now()) } }));
}

// Pages the caller's orders of the last 90 days by creation time, newest first, for one card or,
// with an empty "cardNo", for all of them.
SandboxReply repayQueryByPage(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const RepayCall& call)
{
    if (!repayAccountMatches(call, "accountNo"))
        return repayRefuse(envelope, request, "账户信息不符");
    long long size = 10;
    long long page = 1;
    // Missing or unreadable numbers fall back instead of being refused. A bad "pageSize" leaves
    // both defaults, because the exception skips the next line; a bad "pageNumber" keeps the size
    // already read. Zero and negative values are raised to 1, so the start index below cannot be
    // negative.
    try {
        size = std::max(1LL, std::stoll(stringOnly(call.fields, "pageSize")));
        page = std::max(1LL, std::stoll(stringOnly(call.fields, "pageNumber")));
    } catch (...) {
    }
    const double now = platform::Clock::current().now();
    auto rows = store.query("SELECT * FROM repay_orders WHERE alias = ? AND (? = '' OR card_no = ?) AND "
                            "created_at >= ? ORDER BY created_at DESC",
        { call.alias, stringOnly(call.fields, "cardNo"), stringOnly(call.fields, "cardNo"),
            now - 90 * 86400.0 });
    Value orders = Value::array();
    // Page 2 of size 10 starts at index 10 and stops after index 19 or at the last row. A page
    // past the end gives an empty list.
    for (std::size_t i = static_cast<std::size_t>((page - 1) * size);
         i < rows.size() && orders.size() < static_cast<std::size_t>(size); ++i) {
        Value record = repayOrderRecord(rows[i], now);
        // The paged form repeats two values under other names: the amount, without the fee, as
        // "payAmount" and the derived status as "orderStatus".
        record.set("payAmount", yuanText(rows[i]["amount_fen"].integerValue()));
        record.set("orderStatus", record["orderUserStatus"]);
        orders.append(record);
    }
    // "totalCount" covers the whole filtered result, not this page, so the client can tell whether
    // more pages follow.
    return repayOk(envelope, request,
        Value::dictionary({ { "totalCount", std::to_string(rows.size()) }, { "orders", orders } }));
}

// Pays an order that is still waiting. It hands back the order text stored at creation and makes
// no new order, so the amount and fee stay as they were. An unknown order and one past "00" get
// the same refusal.
SandboxReply repayTwiceOrder(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const RepayCall& call)
{
    if (!repayAccountMatches(call, "userNo"))
        return repayRefuse(envelope, request, "账户信息不符");
    const std::string orderNo = stringOnly(call.fields, "orderNo");
    auto row = store.queryRow("SELECT * FROM repay_orders WHERE (order_no = ? OR order_no = ?) AND alias = ?",
        { orderNo, "PCR" + orderNo, call.alias });
    if (row.isNull() || textOrDescription(row, "status") != "00")
        return repayRefuse(envelope, request, "订单状态不允许再次支付");
    return repayOk(envelope, request,
        Value::dictionary({ { "orderInfo", textOrDescription(row, "order_text") },
            { "outOrderNo", textOrDescription(row, "order_no") } }));
}

// Gives a bank's text message template. Its replies use "responseCode" and "responseMsg" in place
// of "is_success", so the shared reply helpers do not fit here.
SandboxReply repayTemplate(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const RepayCall& call)
{
    auto row = store.queryRow(
        "SELECT * FROM repay_sms_templates WHERE bank_code = ?", { stringOnly(call.fields, "bankCode") });
    if (row.isNull())
        return envelope.encryptedReply(request,
            Value::dictionary({ { "responseCode", "0001" }, { "responseMsg", "该银行暂无短信模板" } }));
    return envelope.encryptedReply(request,
        Value::dictionary({ { "responseCode", "0000" }, { "responseMsg", "成功" },
            { "isNeedCardNo", textOrDescription(row, "is_need_card_no") },
            { "bankTelNo", textOrDescription(row, "bank_tel_no") },
            { "templateContent", textOrDescription(row, "template_content") } }));
}

// The check before payment, answered as "result" and "message": "00" to go on, "01" over the
// monthly limit, "99" for an account that is not the caller's. It applies the same sum and
// comparison as repayCreateOrder, so the two must be changed together.
SandboxReply repayRisk(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    const RepayCall& call)
{
    if (stringOnly(call.fields, "payerAccountNo") != call.accountNo)
        return envelope.encryptedReply(
            request, Value::dictionary({ { "result", "99" }, { "message", "账户信息不符" } }));
    const std::string amount = stringOnly(call.fields, "payAmount");
    auto limit = store.queryRow(
        "SELECT * FROM repay_limits WHERE auth_level = ?", { repayAuthLevel(store, call.alias) });
    // The digits test precedes stoll in the chain, and the short circuit keeps stoll from other
    // text.
    if (isDigits(amount, 1, 12) && !limit.isNull()
        && repayMonthFen(store, call.alias, platform::Clock::current().now()) + std::stoll(amount)
            > limit["month_limit_fen"].integerValue()) {
        Value refusal = Value::dictionary({ { "result", "01" }, { "message", "超出本月还款限额" } });
        // The real-name road only for a level that has one above it.
        if (!textOrDescription(limit, "over_limit_code").empty())
            refusal.set("overLimitCode", "P0501");
        return envelope.encryptedReply(request, refusal);
    }
    return envelope.encryptedReply(request, Value::dictionary({ { "result", "00" } }));
}

// Lists the banks by their sort number, with the bank code deciding between equal ones. The answer
// is an array holding a single dictionary with "products", a nesting the other operations do not
// use.
SandboxReply repayAllProducts(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const RepayCall& call)
{
    Value banks = Value::array();
    for (const auto& row : store.query("SELECT * FROM repay_banks ORDER BY sort, bank_code"))
        banks.append(Value::dictionary({ { "bankCode", textOrDescription(row, "bank_code") },
            { "bankName", textOrDescription(row, "bank_name") },
            { "productId", textOrDescription(row, "product_id") }, { "isHot", textOrDescription(row, "hot") },
            { "bankHeadChar", textOrDescription(row, "head_char") },
            { "iconUrl", repayBankIcon(row, call) } }));
    return repayOk(envelope, request, Value::array({ Value::dictionary({ { "products", banks } }) }));
}

// A number the user saved already comes back as that card; any other credit card as what its BIN
// (the longest known prefix) tells.
SandboxReply repayMatchCardBin(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const RepayCall& call)
{
    if (!repayAccountMatches(call, "accountNo"))
        return repayRefuse(envelope, request, "账户信息不符");
    const std::string cardNo = stringOnly(call.fields, "cardNo");
    if (!isDigits(cardNo, 1, 12) && cardNo.size() < 12)
        return repayRefuse(envelope, request, "卡号不正确");
    auto saved = store.query(
        "SELECT c.*, b.bank_name AS bank_name, b.product_id AS product_id, b.icon_url AS icon_url FROM "
        "repay_cards c LEFT JOIN repay_banks b ON b.bank_code = c.bank_code WHERE c.alias = ? AND "
        "c.card_no = ?",
        { call.alias, cardNo });
    // Saved cards are looked up before the BIN table, so a number already saved is recognised even
    // when its prefix is not listed there. "isMatch" "T" comes with card records, "F" with bank
    // details only.
    if (!saved.empty()) {
        Value products = Value::array();
        for (const auto& row : saved)
            products.append(repayCardRecord(row, call));
        return repayOk(
            envelope, request, Value::dictionary({ { "isMatch", "T" }, { "matchProducts", products } }));
    }
    // Tries prefixes from ten digits down to four, so the longest known one wins. With the demo
    // rows, 6225751111111111 misses at 10, 9, 8 and 7 digits and finds 622575 at 6. Stopping at
    // four also keeps the unsigned length from running below zero.
    for (std::size_t length = std::min<std::size_t>(cardNo.size(), 10); length >= 4; --length) {
        auto bin
            = store.queryRow("SELECT b.*, c.card_type AS card_type FROM repay_card_bins c JOIN repay_banks b "
                             "ON b.bank_code = c.bank_code WHERE c.bin = ?",
                { cardNo.substr(0, length) });
        if (bin.isNull())
            continue;
        // The longest prefix decides alone: if it marks another kind of card, the number is
        // refused and shorter prefixes are not tried. In the demo rows 621226 is such a case.
        if (textOrDescription(bin, "card_type") != "2")
            return repayRefuse(envelope, request, "请输入信用卡卡号");
        return repayOk(envelope, request,
            Value::dictionary({ { "isMatch", "F" },
                { "cardBinInfo",
                    Value::dictionary({ { "bankCode", textOrDescription(bin, "bank_code") },
                        { "bankName", textOrDescription(bin, "bank_name") }, { "cardType", "2" },
                        { "productId", textOrDescription(bin, "product_id") },
                        { "iconUrl", repayBankIcon(bin, call) } }) } }));
    }
    // Also reached when a prefix is listed but its bank is not, since the inner join then yields
    // no row.
    return repayRefuse(envelope, request, "暂不支持该银行的信用卡");
}

// Tells how much was paid for an order. It needs the full number with its "PCR", unlike the order
// queries. Before payment the amount is "0.00"; afterwards it is amount plus fee, the same total
// the cashier charged.
SandboxReply repayTradeOrder(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const RepayCall& call)
{
    auto row = store.queryRow("SELECT * FROM repay_orders WHERE order_no = ? AND alias = ?",
        { stringOnly(call.fields, "out_order_no"), call.alias });
    if (row.isNull())
        return repayRefuse(envelope, request, "订单不存在");
    const bool paid = !row["paid_at"].isNull();
    const long long total = row["amount_fen"].integerValue() + row["fee_fen"].integerValue();
    return repayOk(envelope, request,
        Value::dictionary(
            { { "pay_amount", paid ? yuanText(total) : "0.00" }, { "pay_channel_amount", "0.00" } }));
}

using RepayOperation
    = SandboxReply (*)(SandboxStore&, const BackendEnvelope&, const SandboxRequest&, const RepayCall&);

// One row per call under the base path, so adding a call takes an operation and a row. The
// operation may rely on repayDispatch having checked the session, the service and the partner
// already.
struct RepayRoute {
    const char* path;
    // Must equal the plain "service" parameter of the query, which ties a path to a single service
    // name.
    const char* service;
    const char* partner; // "" : none may be sent
    RepayOperation operation;
};

constexpr RepayRoute kRepayRoutes[] = {
    { "queryAllProduct.do", "repay_query_all_product", "KV_IPHONE", repayAllProducts },
    { "myCreditMatchAndCardBin.do", "myCreditMatchAndCardBin", "KV_IPHONE", repayMatchCardBin },
    { "mycreditQuery.do", "repay_mycredit_query", "KV_IPHONE", repayMyCreditQuery },
    { "mycreditAddOrModify.do", "repay_mycredit_add_or_modify", "KV_IPHONE", repayAddOrModify },
    { "queryProductConfig.do", "repay_query_product_config", "KV_IPHONE", repayProductConfig },
    { "getRepayTransactionTemplate.do", "getRepayTransactionTemplate", "", repayTemplate },
    { "queryCalculateFee.do", "repay_calculate_fee", "KV_IPHONE", repayCalculateFee },
    { "repayRiskControll.do", "CSI_FRAUD_DETECT_CREDIT_REPAY", "", repayRisk },
    { "createOrder.do", "repay_create_order", "KV_IPHONE", repayCreateOrder },
    { "queryOrderByPage.do", "repay_query_order_by_page", "KV_IPHONE", repayQueryByPage },
    { "queryOrderBySingle.do", "repay_query_order_by_single", "KV_IPHONE", repayQuerySingle },
    { "twiceOrder.do", "repay_twice_order", "KV_IPHONE", repayTwiceOrder },
};

// The common gate in front of the operations. The query's form is checked before anything is
// opened, and that first refusal goes out as plain JSON; refusals from the partner check on are
// encrypted like other replies.
SandboxReply repayDispatch(SandboxServer& server, const BackendEnvelope& envelope,
    const SandboxRequest& request, const char* service, const char* partner, RepayOperation operation)
{
    // Exactly the two parameters, `partner` never outside.
    if (request.method != "GET" || request.queryFields.size() != 2 || request.field("service") != service)
        return SandboxReply::json(Value::dictionary({ { "is_success", "F" }, { "desc", "参数错误" } }));
    auto call = repayOpen(server.store(), envelope, request);
    if (!call)
        return BackendEnvelope::sessionTimeout();
    call->bankIconBase = server.baseURL(HostRole::StaticResources, true) + BankIconRole::kPrefix + "80px/";
    const Value& sent = call->fields["partner"];
    // With an expected partner, the field must be a string equal to it; with "" it must be absent,
    // so even an empty string sent as partner is refused.
    if (std::string(partner).empty() ? !sent.isNull() : !(sent.isString() && sent.string() == partner))
        return repayRefuse(envelope, request, "合作方不正确");
    return operation(server.store(), envelope, request, *call);
}

// The settler for repayment orders: it marks the order paid and fixes when its credit is due. The
// status condition makes it take effect once; a second call for the same payment finds no "00" row
// and leaves the first times standing.
bool repaySettle(SandboxStore& store, const Value& order)
{
    const double now = platform::Clock::current().now();
    return store.execute(
        "UPDATE repay_orders SET status = '01', paid_at = ?, credit_at = ? WHERE pay_order_id = ? AND "
        "status = '00'",
        { now, now + repayCostSeconds(store), textOrDescription(order, "pay_order_id") });
}

} // namespace

void CreditRepaymentRole::defineTables(SandboxStore& store)
{
    store.defineTables("credit.repayment", kRepayTables);
}

// Answers the trade query, which has its own path, service name and partner, through the same gate
// as the routes in the table.
SandboxReply CreditRepaymentRole::answerTradeOrder(
    SandboxServer& server, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    return repayDispatch(server, envelope, request, "query_trade_order", "QAV", repayTradeOrder);
}

// Prepares the tables, registers the paths and hands the cashier the settler. The handlers keep
// plain pointers to the server and the envelope, so both must outlive the handling of requests.
void CreditRepaymentRole::install(SandboxServer& server, BackendEnvelope& envelope)
{
    // The cashier's tables are needed too, because repayCreateOrder places an order there before
    // writing its own.
    PaymentCashier::defineTables(server.store());
    defineTables(server.store());
    SandboxServer* serverPointer = &server;
    BackendEnvelope* envelopePointer = &envelope;
    for (const auto& route : kRepayRoutes) {
        // The route is captured by value, so each handler keeps its own copy after the loop
        // variable has moved on.
        server.handle(HostRole::BackEnd, "GET", std::string(kBasePath) + route.path,
            [serverPointer, envelopePointer, route](const SandboxRequest& request) {
                return repayDispatch(
                    *serverPointer, *envelopePointer, request, route.service, route.partner, route.operation);
            });
    }
    server.handle(HostRole::BackEnd, "GET", kTransferPath,
        [serverPointer, envelopePointer](const SandboxRequest& request) {
            return answerTradeOrder(*serverPointer, *envelopePointer, request);
        });
    // Ties the kind set in repayCreateOrder to repaySettle; this link is what carries a payment
    // back into repay_orders.
    PaymentCashier::setSettler(kOrderKind, repaySettle);
}

// Writes banks, products, BINs, limits and two cards in one transaction. Rows with the same keys
// are replaced, so seeding again resets the fee rule and the three limits but leaves orders alone.
// The card ids are fixed, so seeding for a second alias moves both cards to it.
bool CreditRepaymentRole::seedDemo(SandboxStore& store, const std::string& alias)
{
    defineTables(store);
    return store.transaction([&](SandboxStore& s) {
        struct Bank {
            const char* code;
            const char* name;
            const char* product;
            const char* hot;
            const char* head;
            int sort;
        };
        for (const Bank& b : { Bank { "ICBC", "工商银行", "P_ICBC", "T", "G", 1 },
                 Bank { "CCB", "建设银行", "P_CCB", "F", "J", 2 },
                 Bank { "ABC", "农业银行", "P_ABC", "F", "N", 3 },
                 Bank { "CMB", "招商银行", "P_CMB", "T", "Z", 4 },
                 Bank { "BOC", "中国银行", "P_BOC", "F", "Z", 5 } }) {
            // The picture is stored empty on purpose of the lookup: repayBankIcon then points to
            // the bank's mark on the static host.
            if (!s.execute("INSERT OR REPLACE INTO repay_banks VALUES(?,?,?,?,?,?,?)",
                    { b.code, b.name, b.product, b.hot, b.head, "", b.sort }))
                return false;
            if (!s.execute("INSERT OR REPLACE INTO repay_products VALUES(?,?,?,?)",
                    { b.product, "预计2小时内到账", "单笔最高5万元", "" }))
                return false;
        }
        const double now = platform::Clock::current().now();
        // The rows cover the different outcomes: no fee, level "00" unable to repay at all, "01"
        // up to 10,000 yuan a month, and "02" up to 200,000 with an empty code because no level
        // lies above it. The second card is one second younger, which fixes the order of the list.
        return s.execute(
                   "INSERT OR REPLACE INTO repay_card_bins VALUES('622575','CMB','2'),('625330','ICBC','2'),"
                   "('436742','CCB','2'),('621226','ICBC','1')")
            && s.execute("INSERT OR REPLACE INTO repay_sms_templates VALUES('CMB','y','95555','CC#XXXX')")
            && s.execute("INSERT OR REPLACE INTO repay_fee_rule VALUES(1, 0, 0)")
            && s.execute("INSERT OR REPLACE INTO repay_limits VALUES('00', 0, 'NONE_SINGLE'),"
                         "('01', 1000000, '0P_1M_2WRZ'),('02', 20000000, '')")
            && s.execute(
                "INSERT OR REPLACE INTO repay_cards VALUES('R0001', ?, 'CMB', '6225750012345678', ?, "
                "'8', '1', ?)",
                { alias, "王小明", now })
            && s.execute(
                "INSERT OR REPLACE INTO repay_cards VALUES('R0002', ?, 'ICBC', '6253300087654321', ?, "
                "'', '2', ?)",
                { alias, "王小明", now + 1 });
    });
}

// Takes effect for orders settled from now on. The number is stored as text with six decimals,
// which repayCostSeconds reads back; 0 makes an order count as credited the moment it is paid.
bool CreditRepaymentRole::setCostSeconds(SandboxStore& store, double seconds)
{
    return store.execute("INSERT OR REPLACE INTO repay_settings(key, value) VALUES('costSeconds', ?)",
        { std::to_string(seconds) });
}

// Replaces the single rule row. A share of 0 with a minimum above 0 gives a flat fee, and 0 for
// both makes repayments free.
bool CreditRepaymentRole::setFeeRule(SandboxStore& store, long long perMille, long long minFen)
{
    return store.execute("INSERT OR REPLACE INTO repay_fee_rule(id, per_mille, min_fen) VALUES(1, ?, ?)",
        { Value(perMille), Value(minFen) });
}

// Sets the limit of one level, keyed "00", "01" or "02" as repayAuthLevel returns them. An empty
// code marks a level with none above it, and its refusals then do not suggest raising the level.
bool CreditRepaymentRole::setMonthLimit(
    SandboxStore& store, const std::string& authLevel, long long fen, const std::string& overLimitCode)
{
    return store.execute(
        "INSERT OR REPLACE INTO repay_limits VALUES(?,?,?)", { authLevel, Value(fen), overLimitCode });
}

// Gives the stored row, or null for an unknown number. Its status column still reads "01" after
// the credit time; orderStatus gives the derived one.
Value CreditRepaymentRole::order(SandboxStore& store, const std::string& orderNo)
{
    return store.queryRow("SELECT * FROM repay_orders WHERE order_no = ?", { orderNo });
}

std::vector<Value> CreditRepaymentRole::orders(SandboxStore& store, const std::string& alias)
{
    return store.query("SELECT * FROM repay_orders WHERE alias = ? ORDER BY created_at", { alias });
}

std::vector<Value> CreditRepaymentRole::cards(SandboxStore& store, const std::string& alias)
{
    return store.query("SELECT * FROM repay_cards WHERE alias = ? ORDER BY created_at", { alias });
}

// The status a client would see at this moment, or an empty text for an unknown order. Moving the
// sandbox clock past the credit time is enough to turn "01" into "02".
std::string CreditRepaymentRole::orderStatus(SandboxStore& store, const std::string& orderNo)
{
    auto row = order(store, orderNo);
    return row.isNull() ? std::string() : repayStatusOf(row, platform::Clock::current().now());
}

} // namespace sandbox
