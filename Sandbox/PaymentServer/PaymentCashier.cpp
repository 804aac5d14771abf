/*
 * Serves the cashier requests of the payment server: answer() takes a path with its opened JSON
 * text and gives back a reply dictionary. Opening a cashier ties an order to the session and lists
 * the pay modes with amounts computed here. A submission computes those modes again, compares the
 * client's parts with them, checks the password and then either settles or waits in
 * payment_pending for an SMS code. Settling is one transaction that moves the order from unpaid to
 * paid. State lives in the store's tables, beside three process-wide hooks behind one mutex, and
 * defineTables must run before the other calls.
 */
#include "Sandbox/PaymentServer/PaymentCashier.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/Backend/Balance/BalanceHomeRole.h"
#include "Sandbox/PaymentServer/PaymentCards.h"
#include "Sandbox/PaymentServer/PaymentPasswordReset.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Sandbox/Store/SandboxStore.h"
#include "Sandbox/Store/SettleOnce.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <sstream>

namespace sandbox {

using platform::textOrWholeNumber;
using platform::Value;

namespace {

// CREATE TABLE IF NOT EXISTS leaves a table that is already there as it is, so a column added here
// does not reach a store made earlier; a side table keyed by pay_order_id does. Columns ending in
// _fen hold whole fen and flags hold 0 or 1. payment_pending has the order id as its key, so an
// order has at most one wait. cashierSettle depends on new orders starting with the status
// 'unpaid'.
constexpr const char* kCashierTables = R"SQL(
CREATE TABLE IF NOT EXISTS payment_accounts(alias TEXT PRIMARY KEY NOT NULL, member_id TEXT, user_name TEXT,
  nick_name TEXT, account_no TEXT, cust_no TEXT, mobile TEXT, is_activate INTEGER, alias_type TEXT,
  real_name TEXT, balance_fen INTEGER NOT NULL DEFAULT 0, simple_salt TEXT, simple_hash TEXT,
  complex_salt TEXT, complex_hash TEXT, wrong_tries INTEGER NOT NULL DEFAULT 0,
  locked INTEGER NOT NULL DEFAULT 0, open_phone_pwd INTEGER, open_jot_pay INTEGER, jot_amount_fen INTEGER,
  face_free INTEGER, first_simple_pwd INTEGER, bind_phone INTEGER, can_bind_qav_user INTEGER,
  credit_limit_fen INTEGER NOT NULL DEFAULT 0, credit_used_fen INTEGER NOT NULL DEFAULT 0,
  session_ended INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS payment_cards(alias TEXT NOT NULL, quik_auth_id TEXT PRIMARY KEY NOT NULL,
  bank_name TEXT, card_type TEXT, type_name TEXT, tail TEXT, single_limit_fen INTEGER,
  day_limit_fen INTEGER, needs_sms INTEGER);
CREATE TABLE IF NOT EXISTS payment_orders(pay_order_id TEXT PRIMARY KEY NOT NULL, merchant_order_id TEXT,
  order_text TEXT, kind TEXT, alias TEXT, title TEXT, total_fen INTEGER NOT NULL, overseas INTEGER,
  advanced_real_name INTEGER, activity_identify TEXT, status TEXT NOT NULL DEFAULT 'unpaid', pay_uuid TEXT,
  pay_type_code TEXT, paid_fen INTEGER, paid_at REAL);
CREATE TABLE IF NOT EXISTS payment_transfer_payees(pay_order_id TEXT PRIMARY KEY NOT NULL, payee TEXT);
CREATE TABLE IF NOT EXISTS payment_order_offers(pay_order_id TEXT PRIMARY KEY NOT NULL, debit_only INTEGER,
  notice TEXT, card_promotions TEXT, category_limit_fen INTEGER);
CREATE TABLE IF NOT EXISTS payment_promotions(id INTEGER PRIMARY KEY AUTOINCREMENT, pay_order_id TEXT NOT NULL,
  mode TEXT, kind TEXT, code TEXT, name TEXT, amount_fen INTEGER, periods TEXT);
CREATE TABLE IF NOT EXISTS payment_offline_coupons(pay_order_id TEXT PRIMARY KEY NOT NULL,
  discount_amount INTEGER, coupon_type TEXT);
CREATE TABLE IF NOT EXISTS payment_session_orders(session_id TEXT PRIMARY KEY NOT NULL, pay_order_id TEXT);
CREATE TABLE IF NOT EXISTS payment_session_members(session_id TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS payment_pending(pay_order_id TEXT PRIMARY KEY NOT NULL, request TEXT,
  sms_session_id TEXT, pay_serial_num TEXT);
CREATE TABLE IF NOT EXISTS sms_codes(id INTEGER PRIMARY KEY AUTOINCREMENT, mobile TEXT NOT NULL,
  scene TEXT NOT NULL, code TEXT NOT NULL, created_at REAL);
CREATE TABLE IF NOT EXISTS payment_legacy_passwords(alias TEXT PRIMARY KEY NOT NULL, salt TEXT, md5_hash TEXT);
CREATE TABLE IF NOT EXISTS payment_instalment_offers(pay_order_id TEXT PRIMARY KEY NOT NULL, periods TEXT);
CREATE TABLE IF NOT EXISTS payment_credit_plans(pay_order_id TEXT PRIMARY KEY NOT NULL, alias TEXT,
  instalments INTEGER, principal_fen INTEGER, fee_fen INTEGER, fee_discount_fen INTEGER, coupon_code TEXT);
CREATE TABLE IF NOT EXISTS bills(id INTEGER PRIMARY KEY AUTOINCREMENT, alias TEXT NOT NULL, pay_order_id TEXT,
  title TEXT, amount_fen INTEGER, pay_type_code TEXT, kind TEXT, created_at REAL);
)SQL";

// One mutex guards the settlers, the order text resolver and the coupon spender. Users copy the
// function out under the lock and call the copy after releasing it, so a hook may itself register
// hooks without waiting for its own lock. As a function-local static it is made on first use,
// whatever order other static objects start in.
std::mutex& cashierSettlerMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Empty until setOrderTextResolver fills it; cashierInit then looks for an order whose stored
// order_text equals the text sent. Hold cashierSettlerMutex while touching the returned reference.
PaymentCashier::OrderTextResolver& cashierOrderTextResolver()
{
    static PaymentCashier::OrderTextResolver resolver;
    return resolver;
}

// May be empty: a payment with coupons then settles without a spending step. Hold
// cashierSettlerMutex while touching the returned reference.
PaymentCashier::CouponSpender& cashierCouponSpender()
{
    static PaymentCashier::CouponSpender spender;
    return spender;
}

// Keyed by the order's kind. The mere presence of a key matters as well: cashierCreditPayee leaves
// the payee's credit to the settler when the kind has one.
std::map<std::string, PaymentCashier::Settler>& cashierSettlers()
{
    static std::map<std::string, PaymentCashier::Settler> settlers;
    return settlers;
}

// Reads a whole number from a column that may come back as text or as a number. Callers also pass
// the null row of a failed lookup, as cashierModes does for an order without offers, and count on
// reading 0 there.
long long cashierFen(const Value& row, std::string_view column)
{
    const Value& v = row[column];
    return v.isString() ? Value(v.string()).integerValue() : v.integerValue();
}

bool cashierFlag(const Value& row, std::string_view column)
{
    return row[column].integerValue() != 0;
}

// The length is given in bytes and each byte becomes two hex characters, so 8 gives a text of 16
// characters.
std::string cashierRandomHex(std::size_t bytes)
{
    return platform::DataEncoding::hexString(
        platform::SecureRandom::bytes(bytes), platform::DataEncoding::HexCase::Lower);
}

// The padding keeps leading zeros: 42 becomes "000042". Codes are compared as text, so the zeros
// are part of the code. The buffer has room for the six digits and the terminator.
std::string cashierSixDigits()
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%06lld", platform::SecureRandom::integerInRange(0, 999999));
    return buffer;
}

// A null record leaves "responseData" out altogether, so a refusal carries a code and a message
// and nothing else.
Value cashierReply(const std::string& code, const std::string& message, Value record = Value())
{
    Value body = Value::dictionary({ { "responseCode", code }, { "responseMsg", message } });
    if (!record.isNull())
        body.set("responseData", std::move(record));
    return body;
}

// cashierLegacySubmit tells a success from a refusal by this "0000", so the code must stay the
// same in both places.
Value cashierOk(Value record)
{
    return cashierReply("0000", "成功", std::move(record));
}

// What any cashier operation answers when the store did not keep what it wrote.
Value cashierBusy()
{
    return cashierReply("9999", "系统繁忙");
}

// Empty pieces are dropped, so "3,,6" gives "3" and "6" and an empty text gives no pieces. Blanks
// are not trimmed: "3, 6" gives " 6", which does not equal "6" in the period comparisons further
// down.
std::vector<std::string> cashierSplit(const std::string& text)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, ','))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

// The lines of a text, empty ones left out (an order's card promotions are kept one a line).
std::vector<std::string> cashierLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream stream(text);
    std::string line;
    while (std::getline(stream, line, '\n'))
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// The order's notes for the cashier, when it has any: kept beside the order, so a store made before
// them keeps working.
bool cashierStoreOffers(SandboxStore& store, const PaymentCashier::Order& order)
{
    // An order without notes writes no row, and readers then get a null row that they take as "no
    // notes". A category limit of 0 or less means no limit.
    if (!order.debitCardsOnly && order.notice.empty() && order.cardPromotions.empty()
        && order.categoryBalanceLimitFen <= 0)
        return true;
    // Each promotion ends with a line break and cashierLines splits at it again, so one promotion
    // must stay on one line to come back as one.
    std::string promotions;
    for (const auto& line : order.cardPromotions)
        promotions += line + "\n";
    return store.execute("INSERT OR REPLACE INTO payment_order_offers(pay_order_id, debit_only, notice, "
                         "card_promotions, category_limit_fen) VALUES(?,?,?,?,?)",
        { order.payOrderId, Value(order.debitCardsOnly ? 1 : 0), order.notice, promotions,
            Value(order.categoryBalanceLimitFen) });
}

// One pay mode of an account for an order, with what the server computes for it.
struct CashierMode {
    std::string key; // "BALANCE", "CREDIT" or the card's quikAuthId
    std::string typeCode;
    std::string channelCode;
    std::string name;
    Value card; // the card row, for a card
    // What this mode has to pay after its reduction and its coupons, held at 0 or more. A
    // reduction bound to period counts is not taken off here; cashierInstalmentRow does that for
    // the counts it covers.
    long long finalFen = 0;
    // Whether the balance, the free credit or the card's single limit covers finalFen.
    bool usable = false;
    std::string tips; // why it is unusable, when the order says so
    std::string highlightTips; // the part of the tip that links to the account category page
    Value sale; // the promotion row of its one instant reduction, or null
    // The coupons open to this mode; finalFen reckons with all of them being used.
    std::vector<Value> coupons;
    // Filled for the credit mode alone. They lower a plan's fees, so finalFen leaves them out.
    std::vector<Value> instalmentCoupons;
};

// An order without an owner has an empty alias and so gets a null account, which the callers
// answer with the wallet login.
Value cashierAccount(SandboxStore& store, const std::string& alias)
{
    if (alias.empty())
        return Value();
    return store.queryRow("SELECT * FROM payment_accounts WHERE alias = ?", { alias });
}

Value cashierOrder(SandboxStore& store, const std::string& payOrderId)
{
    return store.queryRow("SELECT * FROM payment_orders WHERE pay_order_id = ?", { payOrderId });
}

// The order's own notes for the cashier (null when it has none).
Value cashierOrderOffers(SandboxStore& store, const std::string& payOrderId)
{
    return store.queryRow("SELECT * FROM payment_order_offers WHERE pay_order_id = ?", { payOrderId });
}

// Works out how the account can pay this order: the balance, then its cards, then the credit. That
// order matters, because cashierInitRecord preselects the first usable mode. The cashier page and
// cashierCheckSubmission both build their modes here, so what is shown and what is accepted follow
// the same rules.
std::vector<CashierMode> cashierModes(SandboxStore& store, const Value& account, const Value& order)
{
    const std::string alias = textOrWholeNumber(account, "alias");
    const std::string payOrderId = textOrWholeNumber(order, "pay_order_id");
    const long long total = cashierFen(order, "total_fen");
    std::vector<CashierMode> modes;
    CashierMode balance;
    balance.key = "BALANCE";
    balance.typeCode = PaymentCashier::kBalanceTypeCode;
    balance.channelCode = "QAV_BALANCE";
    balance.name = "账户余额";
    // An order of kRechargeKind gets no balance mode, so a submission that names the balance for
    // it finds no mode and is refused as not usable.
    if (textOrWholeNumber(order, "kind") != PaymentCashier::kRechargeKind)
        modes.push_back(balance);
    // Sorting by rowid keeps the cards in a steady order, normally the one they were added in, so
    // the preselected card does not change from one request to the next.
    for (const auto& card :
        store.query("SELECT * FROM payment_cards WHERE alias = ? ORDER BY rowid", { alias })) {
        CashierMode mode;
        mode.key = textOrWholeNumber(card, "quik_auth_id");
        mode.typeCode = PaymentCashier::kQuickPayTypeCode;
        mode.channelCode = "QAV_QUICKPAY";
        mode.name = textOrWholeNumber(card, "bank_name");
        mode.card = card;
        modes.push_back(mode);
    }
    // The account has credit when its limit is above 0. Credit that is used up still gets its
    // mode, marked unusable further down.
    if (cashierFen(account, "credit_limit_fen") > 0) {
        CashierMode credit;
        credit.key = "CREDIT";
        credit.typeCode = PaymentCashier::kCreditTypeCode;
        credit.channelCode = "QAV_CREDITPAY";
        credit.name = "青禾";
        modes.push_back(credit);
    }

    // Sorted by id because the first fitting reduction wins below; without a fixed order the
    // amount due could differ between showing and checking.
    const auto promotions
        = store.query("SELECT * FROM payment_promotions WHERE pay_order_id = ? ORDER BY id", { payOrderId });
    for (auto& mode : modes) {
        Value orderSale;
        Value channelSale;
        for (const auto& promotion : promotions) {
            const std::string forMode = textOrWholeNumber(promotion, "mode");
            // A promotion with an empty mode is open to all modes; otherwise its mode must equal
            // the key, which for a card is its quikAuthId.
            if (!forMode.empty() && forMode != mode.key)
                continue;
            const std::string kind = textOrWholeNumber(promotion, "kind");
            // Of several reductions of one kind the earliest counts, whereas coupons add up. A
            // promotion of a kind not named here has no effect on the mode.
            if (kind == "sale" && orderSale.isNull())
                orderSale = promotion;
            else if (kind == "channelSale" && channelSale.isNull())
                channelSale = promotion;
            else if (kind == "coupon")
                mode.coupons.push_back(promotion);
            else if (kind == "instalmentCoupon" && mode.key == "CREDIT")
                mode.instalmentCoupons.push_back(promotion);
        }
        // The cashier sends only the first reduction, so a mode carries one: the order's own first.
        mode.sale = orderSale.isNull() ? channelSale : orderSale;
        // With a total of 10000, an order sale of 500 and a coupon of 300, the mode is due 9200. A
        // channel sale of 800 for the periods "3,6" leaves the due amount at 10000, because it
        // depends on a period count not chosen yet.
        long long due = total;
        if (!mode.sale.isNull()) {
            const bool channel = textOrWholeNumber(mode.sale, "kind") == "channelSale";
            if (!channel || textOrWholeNumber(mode.sale, "periods").empty())
                due -= cashierFen(mode.sale, "amount_fen");
        }
        for (const auto& coupon : mode.coupons)
            due -= cashierFen(coupon, "amount_fen");
        // Reductions larger than the order bring the amount to 0, not below, so no mode ever owes
        // a negative amount.
        mode.finalFen = std::max(due, 0LL);
        if (mode.key == "BALANCE") {
            mode.usable = cashierFen(account, "balance_fen") >= mode.finalFen;
            // The payer's account category lets the balance pay this much only.
            const long long categoryLimit
                = cashierFen(cashierOrderOffers(store, payOrderId), "category_limit_fen");
            // A second condition beside the balance itself: with a limit of 5000, an amount of
            // 5000 still passes and 5001 does not, however much the account holds. This mode then
            // carries its own tip in place of the general one.
            if (categoryLimit > 0 && mode.finalFen > categoryLimit) {
                mode.usable = false;
                mode.tips = PaymentCashier::kCategoryLimitTips;
                mode.highlightTips = PaymentCashier::kCategoryLimitLink;
            }
        } else if (mode.key == "CREDIT")
            mode.usable = cashierFen(account, "credit_limit_fen") - cashierFen(account, "credit_used_fen")
                >= mode.finalFen;
        else
            mode.usable = cashierFen(mode.card, "single_limit_fen") >= mode.finalFen;
    }
    return modes;
}

// The counts stay texts: "3,6" becomes a list of "3" and "6", and an empty text becomes an empty
// list.
Value cashierPeriodsList(const std::string& periods)
{
    Value list = Value::array();
    for (const auto& period : cashierSplit(periods))
        list.append(period);
    return list;
}

// Turns a mode's promotions into the form the client shows and sends back. The codes given here
// are the ones cashierCheckSubmission looks up again, and the amounts must come back unchanged.
Value cashierPromotion(const CashierMode& mode)
{
    Value sales = Value::array();
    long long salesTotal = 0;
    if (!mode.sale.isNull()) {
        const bool channel = textOrWholeNumber(mode.sale, "kind") == "channelSale";
        // The activity code is made from the row id, so row 7 gives "ACT7". "salesId" carries the
        // promotion's own code and is what a discount part of the submission names.
        sales.append(Value::dictionary({ { "activityCode", "ACT" + textOrWholeNumber(mode.sale, "id") },
            { "activityName", textOrWholeNumber(mode.sale, "name") },
            { "desc", textOrWholeNumber(mode.sale, "name") },
            { "instalmentPeriods", cashierPeriodsList(textOrWholeNumber(mode.sale, "periods")) },
            { "isChannelSale", channel }, { "orderSaleAmount", textOrWholeNumber(mode.sale, "amount_fen") },
            { "payChannelCode", channel ? mode.channelCode : std::string("QAV_SALE") },
            { "payTypeCode", "QAV_SALES" }, { "providerCode", "QAV" }, { "rcsCode", "SALE" },
            { "salesId", textOrWholeNumber(mode.sale, "code") } }));
        // A sale bound to period counts is listed and totalled here with its full amount, even
        // where the mode's finalFen does not include it.
        salesTotal = cashierFen(mode.sale, "amount_fen");
    }
    Value coupons = Value::array();
    long long couponTotal = 0;
    for (const auto& coupon : mode.coupons) {
        // The client returns "couponNum" as "couponNumber" in its discount part, where it is
        // matched against the code column.
        coupons.append(Value::dictionary(
            { { "IsChannelCoupon", false }, { "amount", textOrWholeNumber(coupon, "amount_fen") },
                { "balance", textOrWholeNumber(coupon, "amount_fen") },
                { "couponName", textOrWholeNumber(coupon, "name") },
                { "couponNum", textOrWholeNumber(coupon, "code") }, { "payChannelCode", "QAV_COUPON" },
                { "payTypeCode", "QAV_COUPON" }, { "providerCode", "QAV" }, { "rcsCode", "COUPON" },
                { "showAmount", textOrWholeNumber(coupon, "amount_fen") } }));
        couponTotal += cashierFen(coupon, "amount_fen");
    }
    Value instalmentCoupons = Value::array();
    // The code, the period count and the amount of an instalment coupon are compared again at
    // submission, all three as text.
    for (const auto& coupon : mode.instalmentCoupons)
        instalmentCoupons.append(Value::dictionary({ { "activityName", textOrWholeNumber(coupon, "name") },
            { "couponCode", textOrWholeNumber(coupon, "code") },
            { "couponName", textOrWholeNumber(coupon, "name") },
            { "discountAmount", textOrWholeNumber(coupon, "amount_fen") },
            { "installmentPeriods", textOrWholeNumber(coupon, "periods") },
            { "couponTypeName", "分期券" } }));
    Value promotion = Value::dictionary(
        { { "qavSalesInfo",
              Value::dictionary({ { "salesInfo", sales }, { "totalAmount", std::to_string(salesTotal) } }) },
            { "channelRandomSales", Value::dictionary({ { "isChannelRandomSales", false } }) },
            { "qavCouponsInfo",
                Value::dictionary(
                    { { "couponsInfo", coupons }, { "totalAmount", std::to_string(couponTotal) } }) } });
    // Present for the credit mode even when the list is empty; the other modes do not get the key
    // at all.
    if (mode.key == "CREDIT")
        promotion.set("couponInfos", instalmentCoupons);
    return promotion;
}

std::string cashierMaskedTail(const std::string& tail)
{
    return "****" + tail;
}

// Builds the cashier page's data from an account and an order that are both there.
// cashierInitOfOrder has turned away paid orders and missing or unverified accounts before it
// calls this.
Value cashierInitRecord(SandboxStore& store, const Value& account, const Value& order)
{
    const long long total = cashierFen(order, "total_fen");
    auto modes = cashierModes(store, account, order);
    bool checked = false;
    Value payModes = Value::array();
    for (const auto& mode : modes) {
        // The first usable mode is preselected and no later one. With too little balance and a
        // first card that covers the amount, the card is checked; when nothing is usable, nothing
        // is.
        const bool isChecked = mode.usable && !checked;
        checked = checked || isChecked;
        Value item
            = Value::dictionary({ { "payChannelCode", mode.channelCode }, { "payTypeCode", mode.typeCode },
                { "providerCode",
                    mode.key == "BALANCE"      ? "QAV"
                        : mode.key == "CREDIT" ? "QAVCREDIT"
                                               : "BANK" },
                { "rcsCode",
                    mode.key == "BALANCE"      ? "BALANCE"
                        : mode.key == "CREDIT" ? "CREDIT"
                                               : "QUICK" },
                { "isChecked", isChecked }, { "isUsable", mode.usable },
                { "finalPayAmount", std::to_string(mode.finalFen) }, { "name", mode.name },
                { "payMode",
                    mode.key == "BALANCE"      ? "BalancePay"
                        : mode.key == "CREDIT" ? "CreditPay"
                                               : "QuickPay" },
                { "protocolUrl", Value() }, { "promotion", cashierPromotion(mode) } });
        if (mode.key == "BALANCE") {
            item.set("balance", textOrWholeNumber(account, "balance_fen"));
        } else if (mode.key == "CREDIT") {
            // These values are the same for each account with credit; the plans themselves come
            // from cashierCreditInfo.
            item.set("canInstallment", true);
            item.set("supportInstallments", true);
            item.set("installments", "1");
            item.set("activeStatus", "00");
            item.set("autoRepayStatus", "00");
            item.set("protocolUrl", "https://wallet.example/protocol/credit.html");
        } else {
            item.set("singleLimit", textOrWholeNumber(mode.card, "single_limit_fen"));
            item.set("dayLimit", textOrWholeNumber(mode.card, "day_limit_fen"));
            // The card's key goes out under two names, "quikAuthId" and "authPK". The legacy
            // submission sends it back as "authPK", a 2.0 one as "quickAuthId".
            item.set("qpayStamp",
                Value::dictionary({ { "bankName", textOrWholeNumber(mode.card, "bank_name") },
                    { "endNum", cashierMaskedTail(textOrWholeNumber(mode.card, "tail")) },
                    { "type", textOrWholeNumber(mode.card, "card_type") },
                    { "typecn", textOrWholeNumber(mode.card, "type_name") }, { "quikAuthId", mode.key },
                    { "isReqSmsCheck", cashierFlag(mode.card, "needs_sms") }, { "isSameQavAndBank", true },
                    { "bankRescId", 0 }, { "authPK", mode.key } }));
        }
        // A mode with a reason of its own, such as the category limit, keeps it; the others get
        // the general text about too little available.
        if (!mode.usable)
            item.set("tips", mode.tips.empty() ? std::string("可用额度不足") : mode.tips);
        if (!mode.highlightTips.empty())
            item.set("highlightTips", mode.highlightTips);
        payModes.append(item);
    }
    const bool jot = cashierFlag(account, "open_jot_pay");
    const long long jotAmount = cashierFen(account, "jot_amount_fen");
    // The six-digit password is offered only when its hash exists, even if the account has the
    // option switched on.
    const bool hasSimple = !textOrWholeNumber(account, "simple_hash").empty();
    // The password is waived when small payments without one are on and the order's total is
    // within the limit: with a limit of 20000, a total of 20000 needs none and 20001 does.
    // cashierCheckPassword decides on the amount left for the mode, which discounts can make
    // smaller than this total.
    Value security
        = Value::dictionary({ { "isOpenPhonePwd", hasSimple && cashierFlag(account, "open_phone_pwd") },
            { "isReqPaymentPwd", !(jot && total <= jotAmount) }, { "isOpenJotPay", jot },
            { "jotAmount", std::to_string(jotAmount) },
            { "isFirstSimplePwd", cashierFlag(account, "first_simple_pwd") },
            { "isFaceFreePwd", cashierFlag(account, "face_free") } });
    Value orderInfo = Value::dictionary({ { "mainTitle", textOrWholeNumber(order, "title") },
        { "subDesc", textOrWholeNumber(order, "merchant_order_id") }, { "orderType", "00" },
        { "payOrderId", textOrWholeNumber(order, "pay_order_id") }, { "totalFee", std::to_string(total) },
        { "tradeOrderId", textOrWholeNumber(order, "merchant_order_id") },
        { "merchantOrderIds", Value::array({ textOrWholeNumber(order, "merchant_order_id") }) },
        { "supportPayChannel", "01" } });
    // Null for an order without notes. The flag then reads as unset, the card list stays empty and
    // "supportPayChannel" keeps its "01".
    const Value offers = cashierOrderOffers(store, textOrWholeNumber(order, "pay_order_id"));
    if (cashierFlag(offers, "debit_only"))
        orderInfo.set("supportPayChannel", "00");
    Value cardStamps = Value::array();
    for (const auto& line : cashierLines(textOrWholeNumber(offers, "card_promotions")))
        cardStamps.append(Value::dictionary({ { "desc", line } }));
    const std::string payee
        = textOrWholeNumber(store.queryRow("SELECT payee FROM payment_transfer_payees WHERE pay_order_id = ?",
                                { textOrWholeNumber(order, "pay_order_id") }),
            "payee");
    // The key is left out for an order without a payee, so its presence marks a payment to another
    // account.
    if (!payee.empty())
        orderInfo.set("payee", payee);
    if (cashierFlag(order, "overseas"))
        orderInfo.set("overseasProtocol", "https://wallet.example/protocol/overseas.html");
    Value user = Value::dictionary({ { "accountNo", textOrWholeNumber(account, "account_no") },
        { "authFlag", "2" }, { "custNo", textOrWholeNumber(account, "cust_no") },
        { "isActivate", cashierFlag(account, "is_activate") }, { "isFirstLogin", false }, { "isFrozen", "0" },
        { "memberId", textOrWholeNumber(account, "member_id") },
        { "nickName", textOrWholeNumber(account, "nick_name") },
        { "userName", textOrWholeNumber(account, "user_name") },
        { "aliasType", textOrWholeNumber(account, "alias_type") },
        { "isBindPhone", cashierFlag(account, "bind_phone") } });
    return Value::dictionary({ { "payModeStamp", payModes },
        { "qavAccountUserInfoList", Value::array({ user }) }, { "orderInfo", orderInfo },
        { "security", security }, { "channelSalesModeOutCardStamp", cardStamps }, { "isExistCoupon", false },
        { "notice", "" }, { "noticeList", textOrWholeNumber(offers, "notice") } });
}

// Yuan with two decimals, as the credit rows show their amounts.
std::string cashierYuan(long long fen)
{
    // Whole yuan and the rest are split at 100, the rest with two digits: 12345 becomes "123.45"
    // and 5 becomes "0.05". Meant for amounts of 0 or more.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld.%02lld", fen / 100, fen % 100);
    return buffer;
}

// The period counts the order offers for the consumer-credit method.
std::vector<long> cashierOfferedPeriods(SandboxStore& store, const std::string& payOrderId)
{
    // No row means the default counts, while a row with an empty text means that no counts are
    // offered. Counts of 0 or less are dropped, which keeps the divisions by the count in
    // cashierInstalmentRecord valid.
    Value row = store.queryRow(
        "SELECT periods FROM payment_instalment_offers WHERE pay_order_id = ?", { payOrderId });
    std::vector<long> periods;
    for (const auto& text : cashierSplit(
             row.isNull() ? PaymentCashier::kDefaultInstalmentPeriods : textOrWholeNumber(row, "periods")))
        if (long n = static_cast<long>(Value(text).integerValue()); n > 0)
            periods.push_back(n);
    return periods;
}

// One offered period count of the credit mode: what it costs and which promotions ride on it.
struct CashierInstalmentRow {
    long instalments = 1;
    long long principalFen = 0; // what the credit part pays
    long long feeFen = 0; // each period, before the coupon
    long long feeDiscountFen = 0; // the coupon's, over the whole plan
    Value coupon; // the instalment coupon row, or null
    CashierMode mode; // the credit mode with this row's promotions
};

// Narrows the credit mode to one period count: which coupon and which channel sale hold for n
// periods, and what principal and fees follow. cashierCreditInfo shows these rows and
// cashierCheckSubmission works out the chosen one again to compare.
CashierInstalmentRow cashierInstalmentRow(
    SandboxStore& store, const CashierMode& credit, const Value& order, long n)
{
    CashierInstalmentRow row;
    row.instalments = n;
    row.mode = credit;
    // The copied mode carries the coupons of all counts; the list is emptied so that this row
    // shows the one that fits n.
    row.mode.instalmentCoupons.clear();
    // A coupon belongs to a single count, since its whole periods text must equal n: "6" fits 6
    // periods. The first match is taken, so at most one coupon applies.
    for (const auto& coupon : credit.instalmentCoupons)
        if (textOrWholeNumber(coupon, "periods") == std::to_string(n)) {
            row.coupon = coupon;
            row.mode.instalmentCoupons.push_back(coupon);
            break;
        }
    // finalFen already has the order sale, a channel sale without periods and the coupons taken
    // off.
    long long principal = credit.finalFen;
    // A channel sale bound to period counts applies to its counts only, unless an order sale goes first.
    const bool orderSale = !credit.sale.isNull() && textOrWholeNumber(credit.sale, "kind") == "sale";
    if (!orderSale) {
        // Reached when the order has no sale of its own for this mode. The promotions are read
        // again because the mode keeps one reduction, and that need not be the one for n periods.
        for (const auto& promotion : store.query("SELECT * FROM payment_promotions WHERE pay_order_id = ? "
                                                 "AND kind = 'channelSale' ORDER BY id",
                 { textOrWholeNumber(order, "pay_order_id") })) {
            const std::string forMode = textOrWholeNumber(promotion, "mode");
            const auto periods = cashierSplit(textOrWholeNumber(promotion, "periods"));
            // A channel sale without periods is passed over: cashierModes handles that sort in
            // finalFen, and it would otherwise be taken off twice.
            if ((!forMode.empty() && forMode != "CREDIT") || periods.empty())
                continue;
            // With 10000 due and a channel sale of 800 for "3,6", the principal is 9200 for 3
            // periods and stays 10000 for 12. The first sale that lists n is used and also
            // replaces the one shown in the row.
            if (std::find(periods.begin(), periods.end(), std::to_string(n)) != periods.end()) {
                row.mode.sale = promotion;
                principal -= cashierFen(promotion, "amount_fen");
                break;
            }
        }
    }
    row.principalFen = std::max(principal, 0LL);
    // One period costs no fee. Otherwise the fee of each period is a per-mille share of the
    // principal, and the added 500 rounds it to the nearest fen: at 6 per mille, 9200 gives (55200
    // + 500) / 1000 = 55.
    row.feeFen = n > 1 ? (row.principalFen * PaymentCashier::kCreditFeePerMille + 500) / 1000 : 0;
    // The discount stops at the fees of the whole plan: with 55 a period over 3 periods, a coupon
    // of 200 takes off 165. The fee after the discount therefore does not go below 0.
    if (!row.coupon.isNull())
        row.feeDiscountFen = std::min(cashierFen(row.coupon, "amount_fen"), row.feeFen * n);
    return row;
}

// Formats one plan for the client. The display amounts are yuan texts, while "finalPayAmount" is
// in fen and is the figure the credit part of the submission has to repeat.
Value cashierInstalmentRecord(const CashierInstalmentRow& row)
{
    const long n = row.instalments;
    // The division drops the odd fen and the first instalment takes them: 10000 over 3 gives 3333
    // each and 10000 - 6666 = 3334 first, so the parts add up to the principal.
    const long long each = row.principalFen / n;
    const long long first = row.principalFen - each * (n - 1);
    // The coupon is spread over the periods and rounded down: fees of 165 less 100 over 3 periods
    // show 21 each.
    const long long finalFee = n > 0 ? (row.feeFen * n - row.feeDiscountFen) / n : 0;
    Value promotion = cashierPromotion(row.mode);
    // The fee is added to each instalment but not to "finalAmount", which is the principal alone.
    // The rate text is fixed here, not worked out from kCreditFeePerMille, so the two have to be
    // kept in step.
    return Value::dictionary({ { "eachWareAmount", cashierYuan(each + row.feeFen) },
        { "finalAmount", cashierYuan(row.principalFen) },
        { "firstWareAmount", cashierYuan(first + row.feeFen) }, { "instalments", static_cast<long long>(n) },
        { "totalFee", cashierYuan(row.feeFen * n) }, { "eachWareFee", cashierYuan(row.feeFen) },
        { "repayDate", "每月10日" }, { "authCode", "AUTH" + std::to_string(n) },
        { "rate", n > 1 ? "0.60%" : "0.00%" }, { "finalEachWareFee", cashierYuan(finalFee) },
        { "finalPayAmount", std::to_string(row.principalFen) }, { "promotion", promotion } });
}

// "creditPay/queryCreditInfo.do": the credit offer of the order's account.
Value cashierCreditInfo(SandboxStore& store, const std::string& plain, const std::string& sessionId)
{
    // A text that cannot be read counts as an empty request, which then falls back to the order
    // the session's cashier opened.
    auto request = Value::fromJSON(plain).value_or(Value::dictionary());
    std::string payOrderId = textOrWholeNumber(request, "payOrderId");
    if (payOrderId.empty())
        payOrderId = textOrWholeNumber(
            store.queryRow(
                "SELECT pay_order_id FROM payment_session_orders WHERE session_id = ?", { sessionId }),
            "pay_order_id");
    Value order = cashierOrder(store, payOrderId);
    if (order.isNull())
        return cashierReply(PaymentCashier::kUnknownOrderCode, "订单不存在");
    Value account = cashierAccount(store, textOrWholeNumber(order, "alias"));
    if (account.isNull())
        return cashierReply("0405", "请登录钱包账户");
    const auto modes = cashierModes(store, account, order);
    auto credit
        = std::find_if(modes.begin(), modes.end(), [](const CashierMode& m) { return m.key == "CREDIT"; });
    // An account without credit is a normal answer here, not a refusal: the reply succeeds and
    // says "able" false.
    if (credit == modes.end())
        return cashierOk(Value::dictionary({ { "able", false }, { "canInstalment", false } }));
    const long long free = cashierFen(account, "credit_limit_fen") - cashierFen(account, "credit_used_fen");
    Value rows = Value::array();
    bool covered = true;
    // Instalments are open only if the free credit covers the principal of each offered count and
    // the credit mode's own amount. One count that is too dear switches them off for all, though
    // its row is still listed.
    for (long n : cashierOfferedPeriods(store, payOrderId)) {
        auto row = cashierInstalmentRow(store, *credit, order, n);
        covered = covered && free >= row.principalFen;
        rows.append(cashierInstalmentRecord(row));
    }
    return cashierOk(
        Value::dictionary({ { "able", true }, { "canInstalment", covered && free >= credit->finalFen },
            { "instalmentInfos", rows }, { "warning", Value() } }));
}

// An order of another member is answered as no order at all, and one asked for without a signed-in
// member with the wallet login, so nothing of the owner (balance, cards, account number) leaves; null
// when `member` may see and pay it. An order without an owner stays open to the handlers' own checks.
Value cashierForeignRefusal(const Value& order, const std::string& member)
{
    const std::string owner = textOrWholeNumber(order, "alias");
    // A missing order passes as well, so the operation that follows can give its own answer for
    // it.
    if (order.isNull() || owner.empty() || owner == member)
        return Value();
    if (member.empty())
        return cashierReply("0405", "请登录钱包账户");
    return cashierReply(PaymentCashier::kUnknownOrderCode, "订单不存在");
}

Value cashierInitOfOrder(SandboxStore& store, const Value& order);

// An order by its pay order id or its merchant's order id.
Value cashierOrderById(SandboxStore& store, const std::string& id)
{
    return store.queryRow(
        "SELECT * FROM payment_orders WHERE pay_order_id = ? OR merchant_order_id = ? LIMIT 1", { id, id });
}

// Finds the order by the first kind of reference present: merchant order ids, then a pay order id,
// then an order text. A reference that is present but leads nowhere ends in "unknown order"; the
// later kinds are not tried. Of several merchant order ids the first one counts.
Value cashierInit(
    SandboxStore& store, const std::string& plain, const std::string& sessionId, const std::string& member)
{
    auto description = Value::fromJSON(plain);
    // The conditional yields a Value of its own, and the const reference keeps it alive to the end
    // of the function, also when the text could not be read.
    const Value& authInfo = description ? (*description)["authInfo"] : Value();
    Value order;
    if (authInfo["merchantOrderIds"].isArray() && authInfo["merchantOrderIds"].size() > 0)
        order = cashierOrderById(store, textOrWholeNumber(authInfo["merchantOrderIds"][0]));
    else if (authInfo["payOrderId"].isString())
        order = cashierOrderById(store, authInfo["payOrderId"].string());
    else if (authInfo["orderInfo"].isString() && !authInfo["orderInfo"].string().empty()) {
        // Copied under the lock and called after it, because the resolver works on the store and
        // may take a while or use the hooks itself.
        PaymentCashier::OrderTextResolver resolver;
        {
            std::lock_guard lock(cashierSettlerMutex());
            resolver = cashierOrderTextResolver();
        }
        const auto resolved = resolver ? resolver(store, authInfo["orderInfo"].string()) : std::nullopt;
        // An id from the resolver may be a pay order id or a merchant's one. The stored order text
        // is compared, as a whole, only when there is no resolver or it gives no id.
        order = resolved ? cashierOrderById(store, *resolved)
                         : store.queryRow("SELECT * FROM payment_orders WHERE order_text = ? LIMIT 1",
                             { authInfo["orderInfo"].string() });
    }
    if (order.isNull())
        return cashierReply(PaymentCashier::kUnknownOrderCode, "订单不存在");
    // Must come before the session is tied to the order below; a session that may not see the
    // order then keeps whatever order it had.
    if (Value refused = cashierForeignRefusal(order, member); !refused.isNull())
        return refused;
    // A session has one current order and opening another replaces it. Later requests without a
    // "payOrderId" use this row, so a failed write is answered as busy and not passed over.
    if (!sessionId.empty()
        && !store.execute(
            "INSERT OR REPLACE INTO payment_session_orders(session_id, pay_order_id) VALUES(?, ?)",
            { sessionId, textOrWholeNumber(order, "pay_order_id") }))
        return cashierBusy();
    return cashierInitOfOrder(store, order);
}

// The cashier data of an order its session may see: the refusals of a paid order and of an account
// that must register, activate or verify first, else the pay modes of the order's account.
Value cashierInitOfOrder(SandboxStore& store, const Value& order)
{
    // Comes first, so a paid order is reported as paid whatever state its account is in.
    if (textOrWholeNumber(order, "status") == "paid")
        return cashierReply(PaymentCashier::kPaidOrderCode, "该订单已支付");

    Value account = cashierAccount(store, textOrWholeNumber(order, "alias"));
    // These checks have to run before the general test for a missing account, or an overseas payer
    // without one would be told to sign in instead of to register. They go from registering to
    // activating to verifying, and the first step not done is the one answered.
    if (cashierFlag(order, "overseas")) {
        if (account.isNull())
            return cashierReply("0029", "您尚未注册钱包账户，请先注册并完成实名认证");
        if (!cashierFlag(account, "is_activate"))
            return cashierReply("0027", "您的账户尚未激活，请完善信息并完成实名认证");
        if (textOrWholeNumber(account, "real_name") == "0")
            return cashierReply("0028", "您的账户尚未实名认证");
    }
    if (account.isNull())
        return cashierReply("0405", "请登录钱包账户");
    // For such an order a real_name of "2" passes, "1" is told to complete the higher verification
    // and any other value is refused outright.
    if (cashierFlag(order, "advanced_real_name") && textOrWholeNumber(account, "real_name") != "2") {
        if (textOrWholeNumber(account, "real_name") == "1")
            return cashierReply("0052", "根据监管要求，本次支付需先完成高级实名认证");
        return cashierReply("0053", "根据监管要求，您的账户暂不能完成本次支付");
    }
    return cashierOk(cashierInitRecord(store, account, order));
}

// The amount may arrive as a text or as a number; both are read as whole fen.
long long cashierPartMoney(const Value& part)
{
    const Value& money = part["payMoney"];
    return money.isString() ? Value(money.string()).integerValue() : money.integerValue();
}

// What cashierCheckSubmission found out about a submission. When "error" is not null the other
// fields may be only partly filled, so callers test it first.
struct CashierCheck {
    Value error; // a reply when the submission is refused
    Value order;
    Value account;
    // Points into "modes" of the same object. Moving the struct keeps the vector's elements in
    // place and the pointer valid; a copy would still point at the elements of the first object.
    const CashierMode* mode = nullptr;
    // The fen charged to the mode. It is 0 when the discounts pay for the whole order.
    long long modeFen = 0;
    std::vector<CashierMode> modes;
    std::optional<CashierInstalmentRow> plan; // the credit plan chosen
    std::vector<std::pair<std::string, long long>> spentCoupons; // coupon number, fen it takes off
};

// The order, the parts and the mode of a submission; the password is checked by the caller.
CashierCheck cashierCheckSubmission(SandboxStore& store, const Value& request, const std::string& sessionId)
{
    // The checks go from the order and its account through the parts and the plan to the sum and
    // the cover, and the first failure ends them. It writes nothing, so the SMS steps can run it a
    // second time on the kept request.
    CashierCheck check;
    std::string payOrderId = textOrWholeNumber(request, "payOrderId");
    if (payOrderId.empty() && !sessionId.empty())
        payOrderId = textOrWholeNumber(
            store.queryRow(
                "SELECT pay_order_id FROM payment_session_orders WHERE session_id = ?", { sessionId }),
            "pay_order_id");
    check.order = cashierOrder(store, payOrderId);
    if (check.order.isNull()) {
        check.error = cashierReply(PaymentCashier::kUnknownOrderCode, "订单不存在");
        return check;
    }
    if (textOrWholeNumber(check.order, "status") == "paid") {
        check.error = cashierReply(PaymentCashier::kPaidOrderCode, "该订单已支付");
        return check;
    }
    check.account = cashierAccount(store, textOrWholeNumber(check.order, "alias"));
    if (check.account.isNull()) {
        check.error = cashierReply("0405", "请登录钱包账户");
        return check;
    }
    // Worked out from the store again for this submission. The client's amounts are compared with
    // these and do not replace them.
    check.modes = cashierModes(store, check.account, check.order);
    const auto promotions = store.query("SELECT * FROM payment_promotions WHERE pay_order_id = ?",
        { textOrWholeNumber(check.order, "pay_order_id") });
    // description() gives a text whether the count came as a number or as a string. A count that
    // is missing or below 1 is taken as 1.
    const long installments = std::max(1LL, Value(request["installment"].description()).integerValue());

    long long sum = 0;
    const Value* modePart = nullptr;
    std::vector<const Value*> discountParts;
    // The list is needed even when discounts cover the whole order; it then holds the discount
    // parts alone.
    if (!request["payMode"].isArray()) {
        check.error = cashierReply(PaymentCashier::kAmountMismatchCode, "支付金额与订单金额不一致");
        return check;
    }
    for (const auto& part : request["payMode"].arrayItems()) {
        const std::string type = textOrWholeNumber(part, "payTypeCode");
        if (type == PaymentCashier::kBalanceTypeCode || type == PaymentCashier::kQuickPayTypeCode
            || type == PaymentCashier::kCreditTypeCode) {
            // The balance, a card and the credit cannot be combined; one of them may be joined by
            // any number of discounts.
            if (modePart) {
                check.error = cashierReply(PaymentCashier::kAmountMismatchCode, "一次只能选择一种付款方式");
                return check;
            }
            modePart = &part;
        } else {
            // Any other type lands here, unknown ones too, and has to match a promotion of the
            // order below or the submission is refused.
            discountParts.push_back(&part);
        }
        // Discounts count towards the sum: 9200 on the mode, 500 sale and 300 coupon make up an
        // order of 10000.
        sum += cashierPartMoney(part);
    }
    // The mode: the one named, else (nothing left to pay) the balance.
    std::string key = "BALANCE";
    if (modePart) {
        const std::string type = textOrWholeNumber(*modePart, "payTypeCode");
        key = type == PaymentCashier::kCreditTypeCode   ? "CREDIT"
            : type == PaymentCashier::kQuickPayTypeCode ? textOrWholeNumber(*modePart, "quickAuthId")
                                                        : "BALANCE";
    }
    // The modes hold the cards of the order's own account, so the id of a card from another
    // account finds nothing and is refused just below.
    for (const auto& mode : check.modes)
        if (mode.key == key)
            check.mode = &mode;
    if (!check.mode) {
        check.error = cashierReply(PaymentCashier::kNotUsableCode, "付款方式不可用");
        return check;
    }
    // Every discount part must be one the order offers this mode, for its amount.
    for (const Value* part : discountParts) {
        // Coupons are named by "couponNumber" and reductions by "salesId"; both are held in the
        // promotion's code column.
        const std::string code = part->contains("couponNumber") ? textOrWholeNumber(*part, "couponNumber")
                                                                : textOrWholeNumber(*part, "salesId");
        bool known = false;
        for (const auto& promotion : promotions) {
            const std::string forMode = textOrWholeNumber(promotion, "mode");
            const std::string kind = textOrWholeNumber(promotion, "kind");
            // Instalment coupons are left out here, since they come with the credit part and do
            // not lower the order's price.
            if (textOrWholeNumber(promotion, "code") != code || (!forMode.empty() && forMode != key)
                || kind == "instalmentCoupon")
                continue;
            if (kind == "channelSale") {
                const auto periods = cashierSplit(textOrWholeNumber(promotion, "periods"));
                // A reduction bound to period counts is accepted only for the count of this
                // submission: one for "3,6" counts with 3 periods but not with 12.
                if (!periods.empty()
                    && std::find(periods.begin(), periods.end(), std::to_string(installments))
                        == periods.end())
                    continue;
            }
            // The part must name exactly the stored amount, so a discount can be neither raised
            // nor used in part.
            known = cashierFen(promotion, "amount_fen") == cashierPartMoney(*part);
            // Coupons are noted for the coupon spender, which cashierSettle calls inside the
            // payment; reductions have nothing to spend.
            if (known && kind == "coupon")
                check.spentCoupons.emplace_back(code, cashierPartMoney(*part));
        }
        if (!known) {
            check.error = cashierReply(PaymentCashier::kAmountMismatchCode, "优惠信息有误，请重新支付");
            return check;
        }
    }
    // An instalment coupon rides on the credit part.
    long long couponFen = 0;
    // The coupon must agree in code, period count and amount, and the key must be the credit's. On
    // a part for the balance or a card nothing can match, so it is refused.
    if (modePart && (*modePart)["couponInfos"].isDictionary()) {
        const Value& coupon = (*modePart)["couponInfos"];
        bool known = false;
        for (const auto& promotion : promotions)
            if (textOrWholeNumber(promotion, "kind") == "instalmentCoupon" && key == "CREDIT"
                && textOrWholeNumber(promotion, "code") == textOrWholeNumber(coupon, "couponCode")
                && textOrWholeNumber(promotion, "periods") == std::to_string(installments)
                && textOrWholeNumber(promotion, "amount_fen") == textOrWholeNumber(coupon, "discountAmount"))
                known = true;
        if (!known) {
            check.error = cashierReply(PaymentCashier::kAmountMismatchCode, "优惠信息有误，请重新支付");
            return check;
        }
        // Below, this only tells whether a coupon was sent at all; the discount itself comes from
        // the plan worked out by cashierInstalmentRow.
        couponFen = Value(textOrWholeNumber(coupon, "discountAmount")).integerValue();
    }
    // The credit part names one of the offered period counts, the one of the submission.
    if (key == "CREDIT" && modePart) {
        // The count has to be among those on offer, a count of 1 included: a credit payment
        // without "installment" passes only if 1 is offered. When the part names a count as well,
        // the two must agree.
        const auto offered = cashierOfferedPeriods(store, textOrWholeNumber(check.order, "pay_order_id"));
        const std::string named = textOrWholeNumber(*modePart, "instalment");
        if (std::find(offered.begin(), offered.end(), installments) == offered.end()
            || (!named.empty() && named != std::to_string(installments))) {
            check.error = cashierReply(PaymentCashier::kAmountMismatchCode, "分期信息有误，请重新选择");
            return check;
        }
        // Works the plan out afresh, so its principal already has a reduction bound to this count
        // taken off.
        check.plan = cashierInstalmentRow(store, *check.mode, check.order, installments);
        // The plan takes a fitting coupon by itself. If the client sent none, its discount is
        // dropped, and cashierSettle then stores the plan without a coupon code.
        if (couponFen == 0)
            check.plan->feeDiscountFen = 0;
        // The credit part pays the principal without the fees. For a reduction of 800 on an order
        // of 10000 the part must be 9200, and the reduction's own part brings the sum back to
        // 10000.
        if (cashierPartMoney(*modePart) != check.plan->principalFen) {
            check.error = cashierReply(PaymentCashier::kAmountMismatchCode, "支付金额与订单金额不一致");
            return check;
        }
    }
    // The instalment coupon lowers the plan's fees, not what the order costs.
    if (sum != cashierFen(check.order, "total_fen")) {
        check.error = cashierReply(PaymentCashier::kAmountMismatchCode, "支付金额与订单金额不一致");
        return check;
    }
    check.modeFen = modePart ? cashierPartMoney(*modePart) : 0;
    // Tested against the amount submitted, not the mode's finalFen, because the client may leave a
    // coupon out: with a coupon of 300 unused on an order of 10000, the mode has to cover 10000
    // and not 9700.
    const bool covered = key == "BALANCE" ? cashierFen(check.account, "balance_fen") >= check.modeFen
        : key == "CREDIT"
        ? cashierFen(check.account, "credit_limit_fen") - cashierFen(check.account, "credit_used_fen")
            >= check.modeFen
        : cashierFen(check.mode->card, "single_limit_fen") >= check.modeFen;
    // A negative part on the mode could still add up to the right total, so it is refused here
    // together with an amount the mode does not cover.
    if (check.modeFen < 0 || !covered)
        check.error = cashierReply(
            PaymentCashier::kNotUsableCode, key == "BALANCE" ? "账户余额不足" : "可用额度不足");
    return check;
}

// Checks the password by "simplePass"; a reply when it is refused, else null. Counts wrong entries.
Value cashierCheckPassword(SandboxStore& store, const Value& account, const Value& request, long long modeFen)
{
    const std::string alias = textOrWholeNumber(account, "alias");
    // The kinds are "" for no password, "1" for the six digits, "2" for the complex password and
    // "3" for payment by face. A value that is not a text reads as "".
    const std::string kind = request["simplePass"].isString() ? request["simplePass"].string() : "";
    const std::string wire = request["payPwd"].isString() ? request["payPwd"].string() : "";
    if (kind == "") {
        // The limit includes its own value and is compared with the amount left on the mode. This
        // path does not touch the count of wrong entries.
        if (cashierFlag(account, "open_jot_pay") && modeFen <= cashierFen(account, "jot_amount_fen"))
            return Value();
        return cashierReply(PaymentCashier::kPasswordNeededCode, "请输入支付密码");
    }
    if (kind == "3") {
        if (cashierFlag(account, "face_free"))
            return Value();
        return cashierReply(PaymentCashier::kPasswordNeededCode, "请输入支付密码");
    }
    if (kind != "1" && kind != "2")
        return cashierReply(PaymentCashier::kPasswordNeededCode, "请输入支付密码");
    // Tested before the hash, so even the right password does not open a locked account, and
    // further entries are not counted.
    if (cashierFlag(account, "locked"))
        return cashierReply(PaymentCashier::kLockedCode, "支付密码输入错误次数过多，已被锁定，请找回密码");
    // The six-digit password is stored as the hash of its MD5 form, the complex one as the hash of
    // the typed text. The kind therefore picks the salt and the hash together.
    std::string salt = textOrWholeNumber(account, kind == "1" ? "simple_salt" : "complex_salt");
    std::string hash = textOrWholeNumber(account, kind == "1" ? "simple_hash" : "complex_hash");
    // The legacy client sends the complex password as its MD5: checked against the hash of that form.
    if (request["legacyComplex"].isBool() && request["legacyComplex"].boolValue()) {
        // An account without a row here leaves the hash empty, and the entry is then treated as
        // wrong.
        const Value legacy = store.queryRow(
            "SELECT salt, md5_hash FROM payment_legacy_passwords WHERE alias = ?", { alias });
        salt = textOrWholeNumber(legacy, "salt");
        hash = textOrWholeNumber(legacy, "md5_hash");
    }
    // An empty hash means the account has no password of this kind. The test keeps any entry from
    // matching it, and such an entry counts as wrong.
    if (!hash.empty() && PaymentCashier::passwordHash(salt, wire) == hash) {
        // Right only while not locked: a lock that wrong entries sent alongside reached first holds.
        bool open = false;
        if (!store.transaction([&](SandboxStore& s) {
                // The account row was read earlier and may have been locked since. The condition
                // on "locked" makes the store decide: no row changed means the lock came first.
                if (!s.execute("UPDATE payment_accounts SET wrong_tries = 0 WHERE alias = ? AND locked = 0",
                        { alias }))
                    return false;
                // Read right after the update and inside the same transaction, since it reports on
                // the statement before it.
                open = s.changes() == 1;
                return true;
            }))
            return cashierBusy();
        if (!open)
            return cashierReply(
                PaymentCashier::kLockedCode, "支付密码输入错误次数过多，已被锁定，请找回密码");
        return Value();
    }
    // Counted in the store itself, and only while the account is not locked: wrong entries sent at the
    // same time each count, and the count stops at the lock's limit (the later ones find it locked).
    long tries = PaymentCashier::kMaxPayTries;
    // "tries" starts at the limit, so if the update below finds the account locked in the
    // meantime, no row changes and the answer is the lock and not a number of tries left.
    const bool counted = store.transaction([&](SandboxStore& s) -> bool {
        // Both expressions see the count as it was before the update, hence the "+ 1" in the
        // comparison too. If the limit were 3, an entry at a count of 2 would store 3 and set the
        // lock in the same statement.
        if (!s.execute("UPDATE payment_accounts SET wrong_tries = wrong_tries + 1, locked = CASE WHEN "
                       "wrong_tries + 1 >= ? THEN 1 ELSE locked END WHERE alias = ? AND locked = 0",
                { Value(static_cast<long long>(PaymentCashier::kMaxPayTries)), alias }))
            return false;
        // The new count is read back within the transaction, so the number told to the user
        // belongs to this entry and not to one sent alongside.
        if (s.changes() == 1)
            tries = static_cast<long>(cashierFen(cashierAccount(s, alias), "wrong_tries"));
        return true;
    });
    if (!counted)
        return cashierBusy();
    const bool lock = tries >= PaymentCashier::kMaxPayTries;
    if (lock)
        return cashierReply(PaymentCashier::kLockedCode, "支付密码输入错误次数过多，已被锁定，请找回密码");
    // Counts down from the limit: if it were 3, the first wrong entry would leave 2.
    return cashierReply(PaymentCashier::kWrongPasswordCode,
        "支付密码错误，您还可以输入" + std::to_string(PaymentCashier::kMaxPayTries - tries) + "次");
}

bool cashierCreditPayee(SandboxStore& store, const CashierCheck& check);

// Pays and settles the checked order once: in one transaction the order moves from unpaid to paid, and
// only when it did are the method charged (where it still covers the amount), the bill written and the
// order's kind settled (with a transfer's payee, when `creditPayee`). A submission that finds the order
// paid, however close behind the first, answers the paid state and moves nothing.
Value cashierSettle(SandboxStore& store, const CashierCheck& check, bool creditPayee = false)
{
    // Needs a check without an error, because it uses the mode and the account without testing
    // them again.
    const std::string alias = textOrWholeNumber(check.account, "alias");
    const std::string payOrderId = textOrWholeNumber(check.order, "pay_order_id");
    const std::string uuid = platform::SecureRandom::uuidString();
    const std::string kind = textOrWholeNumber(check.order, "kind");
    const double now = platform::Clock::current().now();
    // Carries a specific reason out of the callback. If the payment is refused while this is still
    // null, a write was not kept and the answer is busy.
    Value refusal;
    const auto outcome = SettleOnce::run(store,
        "UPDATE payment_orders SET status = 'paid', pay_uuid = ?, pay_type_code = ?, paid_fen = ?, "
        "paid_at = ? WHERE pay_order_id = ? AND status = 'unpaid'",
        { uuid, check.mode->typeCode, Value(check.modeFen), now, payOrderId }, [&](SandboxStore& s) {
            // The cover is tested again by the debit itself, as the balance may have changed since
            // the submission was checked. A card has no stored balance to move, so neither branch
            // runs for it.
            if (check.mode->key == "BALANCE") {
                if (!SettleOnce::debitWallet(s, alias, check.modeFen)) {
                    refusal = cashierReply(PaymentCashier::kNotUsableCode, "账户余额不足");
                    return false;
                }
                // Money going out is recorded with a minus sign. Any kind that contains "transfer"
                // is labelled as a transfer, the rest as a payment.
                if (!BalanceHomeRole::recordMovement(s, alias, -check.modeFen,
                        kind.find("transfer") != std::string::npos ? "transfer_out" : "payment", payOrderId,
                        textOrWholeNumber(check.order, "title")))
                    return false;
            } else if (check.mode->key == "CREDIT") {
                if (!SettleOnce::useCredit(s, alias, check.modeFen)) {
                    refusal = cashierReply(PaymentCashier::kNotUsableCode, "可用额度不足");
                    return false;
                }
            }
            // A write not kept undoes the whole payment, answered as the busy refusal.
            if (!s.execute("INSERT INTO bills(alias, pay_order_id, title, amount_fen, pay_type_code, kind, "
                           "created_at) "
                           "VALUES(?,?,?,?,?,?,?)",
                    { alias, payOrderId, textOrWholeNumber(check.order, "title"), Value(check.modeFen),
                        check.mode->typeCode, kind, now })
                || !s.execute("DELETE FROM payment_pending WHERE pay_order_id = ?", { payOrderId }))
                return false;
            // The stored fee is that of the whole plan: 55 a period over 3 periods is kept as 165.
            // The credit used grows by the principal alone. The coupon code is kept only when it
            // took something off.
            if (check.plan
                && !s.execute("INSERT OR REPLACE INTO payment_credit_plans(pay_order_id, alias, instalments, "
                              "principal_fen, "
                              "fee_fen, fee_discount_fen, coupon_code) VALUES(?,?,?,?,?,?,?)",
                    { payOrderId, alias, Value(static_cast<long long>(check.plan->instalments)),
                        Value(check.plan->principalFen), Value(check.plan->feeFen * check.plan->instalments),
                        Value(check.plan->feeDiscountFen),
                        check.plan->coupon.isNull() || check.plan->feeDiscountFen == 0
                            ? Value()
                            : Value(textOrWholeNumber(check.plan->coupon, "code")) }))
                return false;
            // The settler is copied under the lock and called without it. It gets the order read
            // anew through the transaction, so it sees the paid status and the pay columns written
            // above.
            PaymentCashier::Settler settler;
            {
                std::lock_guard lock(cashierSettlerMutex());
                auto found = cashierSettlers().find(kind);
                if (found != cashierSettlers().end())
                    settler = found->second;
            }
            // The kind's effect and the spent coupons are part of the payment: one not kept undoes it.
            if (settler && !settler(s, cashierOrder(s, payOrderId)))
                return false;
            PaymentCashier::CouponSpender spender;
            {
                std::lock_guard lock(cashierSettlerMutex());
                spender = cashierCouponSpender();
            }
            // The first coupon that cannot be spent undoes the payment, including the coupons
            // spent before it in this loop.
            if (spender)
                for (const auto& [code, fen] : check.spentCoupons)
                    if (!spender(s, alias, code, fen))
                        return false;
            // Comes last and only for a transfer; a credit that is not kept undoes the payer's
            // debit too.
            return !creditPayee || cashierCreditPayee(s, check);
        });
    // Not an error of the store: another submission paid the order between the check and this
    // update.
    if (outcome == SettleOnce::Outcome::AlreadySettled)
        return cashierReply(PaymentCashier::kPaidOrderCode, "该订单已支付");
    if (outcome == SettleOnce::Outcome::Refused)
        return refusal.isNull() ? cashierBusy() : refusal;
    const std::string activity = textOrWholeNumber(check.order, "activity_identify");
    // "needSms" false tells the client that the payment is done; cashierAskSmsCode answers with
    // the same key set to true.
    return cashierOk(Value::dictionary({ { "payOrderId", payOrderId }, { "uuid", uuid }, { "needSms", false },
        { "finalPayAmount", std::to_string(check.modeFen) },
        { "activityIdentify", activity.empty() ? "0" : activity },
        // An account bound once is not offered the binding again.
        { "canBindQavUser",
            cashierFlag(check.account, "can_bind_qav_user") && !PaymentPasswordReset::isBound(store, alias) },
        { "bindSmsSwitch", PaymentPasswordReset::bindSmsSwitch(store, alias) },
        // An account that is not activated yet completes its profile after paying.
        { "completeUserInfoSwitch", !cashierFlag(check.account, "is_activate") } }));
}

// A card whose bank wants a code: the payment waits (without its password, checked already) for the code
// sent to the account's phone.
Value cashierAskSmsCode(SandboxStore& store, const CashierCheck& check, const Value& request)
{
    const std::string payOrderId = textOrWholeNumber(check.order, "pay_order_id");
    const std::string mobile = textOrWholeNumber(check.account, "mobile");
    const std::string smsSession = cashierRandomHex(8);
    const std::string serial = cashierRandomHex(8);
    // The whole request is kept so that the checks can run again once the code arrives. The
    // password is taken out first, so it is not written to the store.
    Value pendingRequest = request;
    pendingRequest.remove("payPwd");
    // The code and the wait are kept together or not at all. A second submission of the same order
    // replaces the wait, and the SMS session of the first one no longer fits.
    const bool waiting = store.transaction([&](SandboxStore& s) -> bool {
        return PaymentCashier::storeSmsCode(s, mobile, PaymentCashier::kPaySmsScene, cashierSixDigits())
            && s.execute("INSERT OR REPLACE INTO payment_pending(pay_order_id, request, sms_session_id, "
                         "pay_serial_num) "
                         "VALUES(?,?,?,?)",
                { payOrderId, pendingRequest.toJSON(), smsSession, serial });
    });
    if (!waiting)
        return cashierBusy();
    // Shows the first three and the last four digits: "12345678901" becomes "123****8901". A
    // number under seven characters is too short to be split this way and is shown as it is.
    const std::string hidden
        = mobile.size() >= 7 ? mobile.substr(0, 3) + "****" + mobile.substr(mobile.size() - 4) : mobile;
    return cashierOk(Value::dictionary({ { "payOrderId", payOrderId }, { "needSms", true },
        { "uuidStr", cashierRandomHex(16) }, { "signature", cashierRandomHex(16) }, { "signTime", "0" },
        { "smsType", "1" }, { "quickAuthId", check.mode->key },
        { "smsInfo",
            Value::dictionary({ { "hidePhone", hidden }, { "smsSessionId", smsSession },
                { "paySerialNum", serial }, { "sendSmsStatus", true } }) } }));
}

Value cashierSubmit(SandboxStore& store, const std::string& plain, const std::string& sessionId)
{
    auto request = Value::fromJSON(plain).value_or(Value::dictionary());
    // The order and the amounts are checked before the password, so a malformed submission does
    // not use up a password try. The SMS code comes after the password, so a wrong password sends
    // no message.
    CashierCheck check = cashierCheckSubmission(store, request, sessionId);
    if (!check.error.isNull())
        return check.error;
    Value refused = cashierCheckPassword(store, check.account, request, check.modeFen);
    if (!refused.isNull())
        return refused;
    // The card row is null for the balance and the credit, which therefore settle at once.
    if (!check.mode->card.isNull() && cashierFlag(check.mode->card, "needs_sms"))
        return cashierAskSmsCode(store, check, request);
    return cashierSettle(store, check);
}

// The legacy submission: one pay mode by name ("BalancePay", "CreditPay", "QuickPay" with the card's
// "authPK"), the password always as the MD5 of what was typed, the whole total on that mode. It is
// checked and settled as a 2.0 submission and answered with the legacy record.
Value cashierLegacySubmit(SandboxStore& store, const std::string& plain, const std::string& sessionId)
{
    auto legacy = Value::fromJSON(plain).value_or(Value::dictionary());
    const std::string payOrderId = textOrWholeNumber(legacy, "payOrderId");
    Value order = cashierOrder(store, payOrderId);
    Value account = order.isNull() ? Value() : cashierAccount(store, textOrWholeNumber(order, "alias"));
    const std::string mode = textOrWholeNumber(legacy, "payMode");
    // Putting the whole total on one part makes the sum fit without any discount part. For an
    // unknown order the 0 does not matter, since cashierSubmit refuses it anyway.
    Value part = Value::dictionary({ { "payMoney", order.isNull() ? 0LL : cashierFen(order, "total_fen") } });
    if (mode == "CreditPay") {
        part.set("payTypeCode", PaymentCashier::kCreditTypeCode);
    } else if (mode == "QuickPay") {
        part.set("payTypeCode", PaymentCashier::kQuickPayTypeCode);
        part.set("quickAuthId", textOrWholeNumber(legacy["quickPayInfo"], "authPK"));
    } else {
        // Any name other than the two above is taken as the balance, "BalancePay" among them.
        part.set("payTypeCode", PaymentCashier::kBalanceTypeCode);
    }
    const std::string wire = textOrWholeNumber(legacy, "payPwd");
    // A six-digit password's wire form is its MD5, which is what the legacy client sends for it.
    const bool simple = !account.isNull() && cashierFlag(account, "open_phone_pwd");
    // The account's phone-password flag decides which stored hash the MD5 is held against: the
    // six-digit one, or the legacy form of the complex one through "legacyComplex". An empty
    // password becomes an empty kind and so falls under the no-password limit.
    Value request = Value::dictionary({ { "payOrderId", payOrderId }, { "payPwd", wire },
        { "simplePass", wire.empty() ? "" : (simple ? "1" : "2") },
        { "legacyComplex", !wire.empty() && !simple },
        { "installment", textOrWholeNumber(legacy["instalments"]) }, { "payMode", Value::array({ part }) } });
    Value answered = cashierSubmit(store, request.toJSON(), sessionId);
    // Refusals go back as they are; only a success is rewritten into the legacy record.
    if (textOrWholeNumber(answered, "responseCode") != "0000")
        return answered;
    const Value& record = answered["responseData"];
    Value out = Value::dictionary({ { "payOrderId", payOrderId },
        { "reqCheckSmsCode", record["needSms"].isBool() && record["needSms"].boolValue() } });
    if (out["reqCheckSmsCode"].boolValue()) {
        // The legacy SMS step returns this token with the code; the waiting payment keeps it.
        const std::string security = cashierRandomHex(16);
        // cashierSubmit has just stored this wait. The token is added to its request because
        // cashierLegacyValidateSms compares the client's "securityStr" with it.
        Value pending
            = store.queryRow("SELECT request FROM payment_pending WHERE pay_order_id = ?", { payOrderId });
        Value waiting = Value::fromJSON(textOrWholeNumber(pending, "request")).value_or(Value::dictionary());
        waiting.set("legacySecurityStr", security);
        if (!store.execute("UPDATE payment_pending SET request = ? WHERE pay_order_id = ?",
                { waiting.toJSON(), payOrderId }))
            return cashierBusy();
        out.set("sendSmsCodeSucces", true);
        out.set("securityStr", security);
        out.set("smsInfo",
            Value::dictionary({ { "maskPhone", record["smsInfo"]["hidePhone"] }, { "smsType", "quickPay" },
                { "smsSessionId", record["smsInfo"]["smsSessionId"] } }));
    } else {
        out.set("sendSmsCodeSucces", false);
    }
    return cashierOk(out);
}

// The SMS step of a payment waiting for its code: paid with the latest code of its session, and with
// `transfer` the payee credited too.
Value cashierValidateSms(
    SandboxStore& store, const std::string& plain, const std::string& sessionId, bool transfer)
{
    auto request = Value::fromJSON(plain).value_or(Value::dictionary());
    const std::string payOrderId = textOrWholeNumber(request, "payOrderId");
    Value pending = store.queryRow("SELECT * FROM payment_pending WHERE pay_order_id = ?", { payOrderId });
    if (pending.isNull())
        return cashierReply(PaymentCashier::kWrongSmsCode, "请先获取短信验证码");
    auto original = Value::fromJSON(textOrWholeNumber(pending, "request")).value_or(Value::dictionary());
    // The kept request goes through the full check again, since the balance, the promotions or the
    // order's status may have changed during the wait. The password is not asked for again. A wait
    // for a card signing holds no pay parts and is refused by this check.
    CashierCheck check = cashierCheckSubmission(store, original, sessionId);
    if (!check.error.isNull())
        return check.error;
    const Value& sms = request["smsInfo"];
    const auto expected = PaymentCashier::latestSmsCode(
        store, textOrWholeNumber(check.account, "mobile"), PaymentCashier::kPaySmsScene);
    // The code and the session must both fit: the code is the last one sent to the account's phone
    // for paying, the session the one kept with this order. A wrong entry leaves the wait in
    // place.
    if (!expected || textOrWholeNumber(sms, "smsCode") != *expected
        || textOrWholeNumber(sms, "smsSessionId") != textOrWholeNumber(pending, "sms_session_id"))
        return cashierReply(PaymentCashier::kWrongSmsCode, "短信验证码错误");
    return cashierSettle(store, check, transfer);
}

std::string cashierDigitsOnly(const std::string& text)
{
    // Blanks, dashes and a plus sign are left out, so "12-34 56" gives "123456".
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

// A new card's signing waiting for its code: its SMS session, or the refusal (a card number too short
// to be one, answered with the caller's code; a wait the store did not keep, busy).
struct CashierSigning {
    std::string session;
    Value refusal;
};

CashierSigning cashierStartSigning(SandboxStore& store, const std::string& payOrderId, const Value& account,
    const Value& card, const std::string& bankRescId, const char* wrongCardCode);

// The phone a new card's bank has and the card's number, under the keys of the cashier that signs
// ("mobileNo"/"cardNo" of a 2.0 or transfer card record, "retainPhoneNo"/"cardNum" of the legacy
// signing data, "cellPhone" of the bank's input).
std::string cashierSigningPhone(const Value& card, const Value& account)
{
    // The first key that holds any digits wins. The account's own phone stands in when the card
    // names none.
    for (const char* key : { "mobileNo", "retainPhoneNo", "cellPhone" }) {
        std::string mobile = cashierDigitsOnly(textOrWholeNumber(card, key));
        if (!mobile.empty())
            return mobile;
    }
    return textOrWholeNumber(account, "mobile");
}

std::string cashierSigningNumber(const Value& card)
{
    // An empty result means that neither key holds a number; cashierSendSms takes that as a
    // request which is not about a new card.
    const std::string number = cashierDigitsOnly(textOrWholeNumber(card, "cardNo"));
    return number.empty() ? cashierDigitsOnly(textOrWholeNumber(card, "cardNum")) : number;
}

// A new code for the payment waiting for one; the old code no longer counts.
Value cashierSendSms(SandboxStore& store, const std::string& plain)
{
    auto request = Value::fromJSON(plain).value_or(Value::dictionary());
    const std::string payOrderId = textOrWholeNumber(request, "payOrderId");
    Value pending = store.queryRow("SELECT * FROM payment_pending WHERE pay_order_id = ?", { payOrderId });
    Value order = cashierOrder(store, payOrderId);
    Value account = cashierAccount(store, textOrWholeNumber(order, "alias"));
    // A new card's record starts its signing: the code goes to the phone the bank has for it.
    const Value& card = request["bankCardInfo"];
    // The test for a number separates the two uses of this path: with one, a signing starts and
    // replaces any wait of the order; without one, the code of the present wait is sent again.
    if (!account.isNull() && card.isDictionary() && !cashierSigningNumber(card).empty()) {
        const auto signing = cashierStartSigning(store, payOrderId, account, card,
            textOrWholeNumber(card, "bankRescId"), PaymentCashier::kWrongSmsCode);
        if (!signing.refusal.isNull())
            return signing.refusal;
        // Also in the submit-payment form the signing forms read: the order, the SMS record and the
        // signing scene.
        const std::string mobile = cashierSigningPhone(card, account);
        // Hides the fourth to seventh digits of an 11-digit phone: "12345678901" becomes
        // "123****8901".
        const Value sms = Value::dictionary({ { "smsSessionId", signing.session }, { "sendSmsStatus", true },
            { "hidePhone",
                mobile.size() >= 11 ? mobile.substr(0, 3) + "****" + mobile.substr(7) : mobile } });
        return cashierOk(Value::dictionary(
            { { "smsSessionId", signing.session }, { "sendSmsStatus", true }, { "payOrderId", payOrderId },
                { "smsInfo", sms }, { "quickPayScene", "QuickSignPay" }, { "quickAuthId", "" } }));
    }
    if (pending.isNull() || account.isNull())
        return cashierReply(PaymentCashier::kWrongSmsCode, "当前订单无需短信验证");
    // Only the code is new. The session and the serial number of the wait stay the same, so the
    // client can go on with those it has.
    if (!PaymentCashier::storeSmsCode(
            store, textOrWholeNumber(account, "mobile"), PaymentCashier::kPaySmsScene, cashierSixDigits()))
        return cashierBusy();
    return cashierOk(Value::dictionary({ { "smsSessionId", textOrWholeNumber(pending, "sms_session_id") },
        { "paySerialNum", textOrWholeNumber(pending, "pay_serial_num") }, { "sendSmsStatus", true } }));
}

// The legacy confirmation of a waiting payment: the submission's token, the session of the last code
// sent and the code itself; a wrong one is PAY009 and the payment keeps waiting.
Value cashierLegacyValidateSms(SandboxStore& store, const std::string& plain, const std::string& sessionId)
{
    auto request = Value::fromJSON(plain).value_or(Value::dictionary());
    const std::string payOrderId = textOrWholeNumber(request, "payOrderId");
    Value pending = store.queryRow("SELECT * FROM payment_pending WHERE pay_order_id = ?", { payOrderId });
    if (pending.isNull())
        return cashierReply(PaymentCashier::kLegacyWrongSmsCode, "请先获取短信验证码");
    auto original = Value::fromJSON(textOrWholeNumber(pending, "request")).value_or(Value::dictionary());
    // A signing wait has the same table but another purpose; it is finished by
    // cashierLegacySignQuickPay.
    if (original.contains("legacySign"))
        return cashierReply(PaymentCashier::kLegacyWrongSmsCode, "请先获取短信验证码");
    CashierCheck check = cashierCheckSubmission(store, original, sessionId);
    if (!check.error.isNull())
        return check.error;
    // Ties the confirmation to the submission that started the wait: a later submission of the
    // order stores a new token, and the old one is then answered as expired.
    if (textOrWholeNumber(request, "securityStr") != textOrWholeNumber(original, "legacySecurityStr"))
        return cashierReply("PAY013", "支付信息已失效，请重新支付");
    const auto expected = PaymentCashier::latestSmsCode(
        store, textOrWholeNumber(check.account, "mobile"), PaymentCashier::kPaySmsScene);
    if (!expected || textOrWholeNumber(request, "smsValideCode") != *expected
        || textOrWholeNumber(request, "smsSessionId") != textOrWholeNumber(pending, "sms_session_id"))
        return cashierReply(PaymentCashier::kLegacyWrongSmsCode, "短信验证码错误，请重新输入");
    return cashierSettle(store, check);
}

// The legacy SMS sender. For a waiting payment: a new session and a new code to the account's phone.
// For "signQuickPay": a new card's signing waits for its code, sent to the phone the bank has for it.
Value cashierLegacySendSms(SandboxStore& store, const std::string& plain)
{
    auto request = Value::fromJSON(plain).value_or(Value::dictionary());
    const std::string payOrderId = textOrWholeNumber(request, "payOrderId");
    Value order = cashierOrder(store, payOrderId);
    Value account = cashierAccount(store, textOrWholeNumber(order, "alias"));
    if (order.isNull() || account.isNull())
        return cashierReply(PaymentCashier::kUnknownOrderCode, "订单不存在");
    const std::string session = cashierRandomHex(8);
    // The signing branch uses the session made by cashierStartSigning; the one drawn above is for
    // a waiting payment. The card's data and the bank's id come from two different parts of the
    // request.
    if (textOrWholeNumber(request, "smsType") == "signQuickPay") {
        const Value& card = request["bankSigningInfo"];
        const auto signing = cashierStartSigning(store, payOrderId, account, card,
            textOrWholeNumber(request["quickPayInfo"], "bankRescId"), "PAY014");
        if (!signing.refusal.isNull())
            return signing.refusal;
        const std::string mobile = cashierSigningPhone(card, account);
        // "authPK" is 0 because the card gets its id only when cashierSignAndPay binds it.
        return cashierOk(Value::dictionary({ { "authPK", 0LL }, { "smsSessionId", signing.session },
            { "maskPhone",
                mobile.size() >= 11 ? mobile.substr(0, 3) + "****" + mobile.substr(7) : mobile } }));
    }
    Value pending = store.queryRow("SELECT * FROM payment_pending WHERE pay_order_id = ?", { payOrderId });
    if (pending.isNull())
        return cashierReply(PaymentCashier::kLegacyWrongSmsCode, "当前订单无需短信验证");
    // The new session and the new code belong together. If one of the two were kept alone, the
    // client would hold a session or a code that no longer fits the wait.
    const bool sent = store.transaction([&](SandboxStore& s) -> bool {
        return s.execute("UPDATE payment_pending SET sms_session_id = ? WHERE pay_order_id = ?",
                   { session, payOrderId })
            && PaymentCashier::storeSmsCode(
                s, textOrWholeNumber(account, "mobile"), PaymentCashier::kPaySmsScene, cashierSixDigits());
    });
    if (!sent)
        return cashierBusy();
    return cashierOk(Value::dictionary({ { "smsSessionId", session } }));
}

// A signing that waits for its code: the code and session of the signing SMS bind the new card to the
// order's account and pay the whole order with it. A wrong code is `wrongCode`.

Value cashierSignAndPay(SandboxStore& store, const std::string& payOrderId, const std::string& code,
    const std::string& smsSession, const std::string& sessionId, const char* wrongCode,
    bool creditPayee = false)
{
    Value pending = store.queryRow("SELECT * FROM payment_pending WHERE pay_order_id = ?", { payOrderId });
    auto waiting = Value::fromJSON(textOrWholeNumber(pending, "request")).value_or(Value::dictionary());
    // Accepts only a wait made by cashierStartSigning. The wait of an ordinary payment has no
    // "legacySign" and is answered as if no code had been asked for.
    if (pending.isNull() || !waiting["legacySign"].isDictionary())
        return cashierReply(wrongCode, "请先获取短信验证码");
    const Value& sign = waiting["legacySign"];
    // Looks under the phone kept with the signing, which may differ from the account's own.
    const auto expected = PaymentCashier::latestSmsCode(
        store, textOrWholeNumber(sign, "mobile"), PaymentCashier::kPaySmsScene);
    if (!expected || code != *expected || smsSession != textOrWholeNumber(pending, "sms_session_id"))
        return cashierReply(wrongCode, "短信验证码错误，请重新输入");
    Value order = cashierOrder(store, payOrderId);
    const std::string alias = textOrWholeNumber(order, "alias");
    // The card's key is "QA" followed by 12 hex characters. It is the primary key of payment_cards
    // and the name the payment below uses for the card.
    const std::string authId = "QA" + cashierRandomHex(6);
    // The new card gets a single limit of 5000000 fen, which is 50,000 yuan, and a day limit of
    // 200,000 yuan. Its needs_sms is 0, so the payment below and later ones with it ask for no
    // code.
    if (!store.execute(
            "INSERT INTO payment_cards(alias, quik_auth_id, bank_name, card_type, type_name, tail, "
            "single_limit_fen, day_limit_fen, needs_sms) VALUES(?,?,?,?,?,?,?,?,0)",
            { alias, authId, textOrWholeNumber(sign, "bankName"), textOrWholeNumber(sign, "cardType"),
                textOrWholeNumber(sign, "typeName"), textOrWholeNumber(sign, "tail"), Value(5000000LL),
                Value(20000000LL) }))
        return cashierBusy();
    // Built as an ordinary submission of one part. The check reads the account's cards afresh and
    // so finds the card just added; an order above its single limit is refused there.
    Value pay = Value::dictionary({ { "payOrderId", payOrderId }, { "installment", "1" },
        { "payMode",
            Value::array({ Value::dictionary({ { "payTypeCode", PaymentCashier::kQuickPayTypeCode },
                { "quickAuthId", authId }, { "payMoney", cashierFen(order, "total_fen") } }) }) } });
    CashierCheck check = cashierCheckSubmission(store, pay, sessionId);
    if (!check.error.isNull())
        return check.error;
    return cashierSettle(store, check, creditPayee);
}

// Keeps a new card's signing waiting for the code sent to the phone its bank has.
CashierSigning cashierStartSigning(SandboxStore& store, const std::string& payOrderId, const Value& account,
    const Value& card, const std::string& bankRescId, const char* wrongCardCode)
{
    const std::string mobile = cashierSigningPhone(card, account);
    const std::string cardNo = cashierSigningNumber(card);
    // The smallest length accepted as a card number. It also makes sure that there are four last
    // digits to take for the tail.
    if (cardNo.size() < 12)
        return { {}, cashierReply(wrongCardCode, "银行卡信息有误") };
    const std::string session = cashierRandomHex(8);
    // The bank of a number the card check knows; else the id the client sends.
    const PaymentCards::Bin* bin = PaymentCards::binOf(cardNo);
    // "legacySign" marks the wait as a signing for the steps that read it later. Of the card
    // number just the last four digits are kept. A number the card check does not know is stored
    // as a debit card of a bank named after the id.
    Value waiting = Value::dictionary({ { "legacySign",
        Value::dictionary({ { "mobile", mobile }, { "tail", cardNo.substr(cardNo.size() - 4) },
            { "bankRescId", bankRescId },
            { "bankName", bin ? std::string(bin->bankName) : "银行" + bankRescId },
            { "cardType", bin ? bin->cardType : "01" },
            { "typeName", bin ? bin->cardTypeCn : "储蓄卡" } }) } });
    // Replaces a payment wait of the same order, whose session then no longer counts.
    const bool kept = store.transaction([&](SandboxStore& s) -> bool {
        return s.execute("INSERT OR REPLACE INTO payment_pending(pay_order_id, request, sms_session_id, "
                         "pay_serial_num) "
                         "VALUES(?,?,?,?)",
                   { payOrderId, waiting.toJSON(), session, cashierRandomHex(8) })
            && PaymentCashier::storeSmsCode(s, mobile, PaymentCashier::kPaySmsScene, cashierSixDigits());
    });
    if (!kept)
        return { {}, cashierBusy() };
    return { session, Value() };
}

Value cashierLegacySignQuickPay(SandboxStore& store, const std::string& plain, const std::string& sessionId)
{
    auto request = Value::fromJSON(plain).value_or(Value::dictionary());
    // Uses the flat keys of the legacy request; cashierSignQuickPays reads the same values from
    // "smsInfo". Past that point both take the same path.
    return cashierSignAndPay(store, textOrWholeNumber(request, "payOrderId"),
        textOrWholeNumber(request, "smsValideCode"), textOrWholeNumber(request, "smsSessionId"), sessionId,
        PaymentCashier::kLegacyWrongSmsCode);
}

// The 2.0 and transfer signing: the four-key "smsInfo" of the signing SMS; a transfer's payee is
// credited too.
Value cashierSignQuickPays(
    SandboxStore& store, const std::string& plain, const std::string& sessionId, bool transfer)
{
    auto request = Value::fromJSON(plain).value_or(Value::dictionary());
    const Value& sms = request["smsInfo"];
    return cashierSignAndPay(store, textOrWholeNumber(request, "payOrderId"),
        textOrWholeNumber(sms, "smsCode"), textOrWholeNumber(sms, "smsSessionId"), sessionId,
        PaymentCashier::kWrongSmsCode, transfer);
}

// A code to a phone being bound as the account's security phone, and its check.
Value cashierSendBindCode(SandboxStore& store, const std::string& plain)
{
    auto request = Value::fromJSON(plain).value_or(Value::dictionary());
    const std::string mobile = cashierDigitsOnly(textOrWholeNumber(request, "mobilenum"));
    // The phone is stripped to its digits first, so a number typed with blanks is accepted if 11
    // digits remain.
    if (mobile.size() != 11)
        return cashierReply("USR010", "手机号码格式不正确");
    // Binding codes have a scene of their own, apart from the paying one, so a code sent for one
    // purpose is not found for the other.
    if (!PaymentCashier::storeSmsCode(store, mobile, PaymentCashier::kBindSmsScene, cashierSixDigits()))
        return cashierBusy();
    return cashierOk(Value::dictionary({ { "mobilenum", mobile } }));
}

Value cashierValidateBindCode(SandboxStore& store, const std::string& plain)
{
    auto request = Value::fromJSON(plain).value_or(Value::dictionary());
    // The code is read and not used up, so cashierCompleteUserInfo can check the same one again
    // afterwards.
    const auto expected = PaymentCashier::latestSmsCode(
        store, cashierDigitsOnly(textOrWholeNumber(request, "phoneNo")), PaymentCashier::kBindSmsScene);
    if (!expected || textOrWholeNumber(request, "smsCode") != *expected)
        return cashierReply("USR011", "校验码错误，请重新输入");
    return cashierOk(Value::dictionary({ { "valid", true } }));
}

// The legacy activation of the paid order's account: the pay password (kept as salted hashes of its
// typed and MD5 forms), the security phone and the activation. A phone other than the paying card's bank
// phone needs the latest code sent to it for binding.
Value cashierCompleteUserInfo(SandboxStore& store, const std::string& plain)
{
    auto request = Value::fromJSON(plain).value_or(Value::dictionary());
    const Value order = cashierOrder(store, textOrWholeNumber(request, "payOrderId"));
    if (order.isNull() || textOrWholeNumber(order, "status") != "paid")
        return cashierReply(PaymentCashier::kUnknownOrderCode, "订单不存在");
    const std::string alias = textOrWholeNumber(order, "alias");
    const std::string password = textOrWholeNumber(request, "payPwd");
    // Counted in bytes, 6 and 20 included.
    if (password.size() < 6 || password.size() > 20)
        return cashierReply("USR012", "支付密码格式不正确");
    const std::string phone = cashierDigitsOnly(textOrWholeNumber(request, "phoneNo"));
    const std::string code = textOrWholeNumber(request, "smsCode");
    if (!code.empty()) {
        const auto expected = PaymentCashier::latestSmsCode(store, phone, PaymentCashier::kBindSmsScene);
        if (!expected || *expected != code)
            return cashierReply("USR011", "校验码错误，请重新输入");
    }
    // The typed and the MD5 form each get a salt of their own, because they are stored as two
    // separate hashes.
    const std::string salt = cashierRandomHex(8);
    const std::string legacySalt = cashierRandomHex(8);
    const bool done = store.transaction([&](SandboxStore& s) -> bool {
        // The phone is bound three times, once for each placeholder of the two CASE expressions.
        // An empty phone leaves both the stored number and the binding flag as they were.
        if (!s.execute("UPDATE payment_accounts SET complex_salt = ?, complex_hash = ?, is_activate = 1, "
                       "bind_phone = CASE WHEN ? = '' THEN bind_phone ELSE 1 END, "
                       "mobile = CASE WHEN ? = '' THEN mobile ELSE ? END WHERE alias = ?",
                { salt, PaymentCashier::passwordHash(salt, password), phone, phone, phone, alias }))
            return false;
        // Must change together with the complex hash above. The legacy client's password is
        // checked against this row, and an old one would keep the former password valid there.
        return s.execute(
            "INSERT OR REPLACE INTO payment_legacy_passwords(alias, salt, md5_hash) VALUES(?,?,?)",
            { alias, legacySalt,
                PaymentCashier::passwordHash(legacySalt, PaymentCashier::simpleWireForm(password)) });
    });
    if (!done)
        return cashierBusy();
    return cashierOk(Value::dictionary({ { "isActivate", true } }));
}

// The payee of a paid transfer is credited with a bill of its own, unless the back end settles transfers
// itself. Runs inside the payment's transaction.
// False when a write of the credit was not kept.
bool cashierCreditPayee(SandboxStore& store, const CashierCheck& check)
{
    const Value& order = check.order;
    const std::string payee
        = textOrWholeNumber(store.queryRow("SELECT payee FROM payment_transfer_payees WHERE pay_order_id = ?",
                                { textOrWholeNumber(order, "pay_order_id") }),
            "payee");
    // A registered settler of this kind has already moved the money within the same transaction;
    // crediting here too would pay the payee twice.
    bool settledElsewhere = false;
    {
        std::lock_guard lock(cashierSettlerMutex());
        settledElsewhere = cashierSettlers().count(textOrWholeNumber(order, "kind")) > 0;
    }
    // Having nothing to credit counts as success, since false would undo the whole payment.
    if (payee.empty() || settledElsewhere)
        return true;
    // The payee gets the order's total and not what the payer's mode was charged, so a discount
    // does not make the transfer smaller.
    const long long fen = cashierFen(order, "total_fen");
    if (!store.execute("UPDATE payment_accounts SET balance_fen = balance_fen + ? WHERE alias = ?",
            { Value(fen), payee }))
        return false;
    // The wallet back end's own balance follows when its tables are there.
    if (SettleOnce::hasWalletBalances(store)
        && !store.execute(
            "UPDATE login_accounts SET balance_fen = balance_fen + ? WHERE alias = ?", { Value(fen), payee }))
        return false;
    // A positive amount, the counterpart of the payer's negative movement. It has the same order
    // id, so the two can be matched.
    if (!BalanceHomeRole::recordMovement(
            store, payee, fen, "transfer_in", textOrWholeNumber(order, "pay_order_id")))
        return false;
    return store.execute(
        "INSERT INTO bills(alias, pay_order_id, title, amount_fen, pay_type_code, kind, created_at) "
        "VALUES(?,?,?,?,?,?,?)",
        { payee, textOrWholeNumber(order, "pay_order_id"), textOrWholeNumber(order, "title"), Value(fen),
            check.mode->typeCode, "transferIn", platform::Clock::current().now() });
}

// The transfer payment: one "payMode" entry whose numeric "payMoney" is the whole total; "payPwd" the
// MD5 of the six digits ("simplePass" "1") or the complex password as typed ("2"); an empty one only
// within the account's no-password limit. Paid: the payer is debited, the payee credited, a bill each
// (unless the back end settles transfers itself).
Value cashierTransSubmit(SandboxStore& store, const std::string& plain, const std::string& sessionId)
{
    auto request = Value::fromJSON(plain).value_or(Value::dictionary());
    const Value order = cashierOrder(store, textOrWholeNumber(request, "payOrderId"));
    if (order.isNull())
        return cashierReply(PaymentCashier::kUnknownOrderCode, "订单不存在");
    const Value& modes = request["payMode"];
    // Stricter than the general check: one entry, so no discount parts, and an amount that is a
    // number and not a text.
    if (!modes.isArray() || modes.size() != 1 || !modes[0]["payMoney"].isNumber()
        || modes[0]["payMoney"].integerValue() != cashierFen(order, "total_fen"))
        return cashierReply(PaymentCashier::kAmountMismatchCode, "支付金额与订单金额不一致");
    CashierCheck check = cashierCheckSubmission(store, request, sessionId);
    if (!check.error.isNull())
        return check.error;
    Value password = request;
    // With no password sent, any "simplePass" is cleared and the no-password limit decides alone.
    // The change is made on a copy, so the request kept for an SMS wait stays as the client sent
    // it.
    if (textOrWholeNumber(request, "payPwd").empty())
        password.set("simplePass", "");
    Value refused = cashierCheckPassword(store, check.account, password, check.modeFen);
    if (!refused.isNull())
        return refused;
    if (!check.mode->card.isNull() && cashierFlag(check.mode->card, "needs_sms"))
        return cashierAskSmsCode(store, check, request);
    // The flag credits the payee in the same transaction. When the card wants a code first,
    // cashierValidateSms passes the same flag later on the transfer path.
    return cashierSettle(store, check, true);
}

// The legacy plan query: every offered period count above one, with each instalment, its fee and the
// total to repay in yuan (the credit fee per period on the amount).
Value cashierLegacyInstalments(SandboxStore& store, const std::string& plain)
{
    auto request = Value::fromJSON(plain).value_or(Value::dictionary());
    const Value order = cashierOrder(store, textOrWholeNumber(request, "payOrderId"));
    if (order.isNull())
        return cashierReply(PaymentCashier::kUnknownOrderCode, "订单不存在");
    // A missing amount means the order's total; an amount that is given has to equal it.
    const long long amount = request["amount"].isNull()
        ? cashierFen(order, "total_fen")
        : Value(textOrWholeNumber(request["amount"])).integerValue();
    if (amount != cashierFen(order, "total_fen"))
        return cashierReply(PaymentCashier::kAmountMismatchCode, "分期金额与订单金额不一致");
    Value plans = Value::array();
    for (long n : cashierOfferedPeriods(store, textOrWholeNumber(order, "pay_order_id"))) {
        // A single period is no plan. If no larger count is offered, the list stays empty and
        // "canInstalment" is false.
        if (n <= 1)
            continue;
        // The fee is taken on the whole amount for each period. At 6 per mille, 10000 over 3
        // periods has a fee of 60, so the first instalment is 3334 + 60 = 33.94 yuan, the other
        // two are 33.93 each and the total is 101.80.
        const long long fee = (amount * PaymentCashier::kCreditFeePerMille + 500) / 1000;
        const long long each = amount / n;
        const long long first = amount - each * (n - 1);
        plans.append(Value::dictionary(
            { { "instalments", static_cast<long long>(n) }, { "eachWareAmount", cashierYuan(each + fee) },
                { "eachWareFee", cashierYuan(fee) }, { "firstWareAmount", cashierYuan(first + fee) },
                { "finalAmount", cashierYuan(amount + fee * n) }, { "totalFee", cashierYuan(fee * n) } }));
    }
    return cashierOk(Value::dictionary(
        { { "able", true }, { "canInstalment", plans.size() > 0 }, { "instalmentInfos", plans } }));
}

Value cashierOfflineCoupon(SandboxStore& store, const std::string& plain)
{
    auto request = Value::fromJSON(plain).value_or(Value::dictionary());
    Value coupon = store.queryRow("SELECT * FROM payment_offline_coupons WHERE pay_order_id = ?",
        { textOrWholeNumber(request, "payOrderId") });
    Value order = cashierOrder(store, textOrWholeNumber(request, "payOrderId"));
    Value account = cashierAccount(store, textOrWholeNumber(order, "alias"));
    // A missing coupon, an unpaid order and another member are all answered alike, so the reply
    // does not say which of them it was.
    if (coupon.isNull() || textOrWholeNumber(order, "status") != "paid"
        || textOrWholeNumber(account, "member_id") != textOrWholeNumber(request, "memberId"))
        return cashierReply(PaymentCashier::kNoCouponCode, "暂无可领取的优惠券");
    return cashierOk(Value::dictionary({ { "discountAmount", textOrWholeNumber(coupon, "discount_amount") },
        { "couponType", textOrWholeNumber(coupon, "coupon_type") } }));
}

} // namespace

// Replaces the resolver set before; an empty function brings back the comparison with the stored
// order text.
void PaymentCashier::setOrderTextResolver(OrderTextResolver resolver)
{
    std::lock_guard lock(cashierSettlerMutex());
    cashierOrderTextResolver() = std::move(resolver);
}

// Replaces the spender set before. It runs inside the payment's transaction with the store, the
// payer, the coupon code and the fen taken off, and a false result undoes the payment.
void PaymentCashier::setCouponSpender(CouponSpender spender)
{
    std::lock_guard lock(cashierSettlerMutex());
    cashierCouponSpender() = std::move(spender);
}

// Sets the effect that a paid order of this kind has. It runs inside the payment's transaction,
// and a false result undoes the payment.
void PaymentCashier::setSettler(const std::string& kind, Settler settler)
{
    std::lock_guard lock(cashierSettlerMutex());
    // An empty settler removes the entry instead of storing it. An empty function left in the map
    // would still count as present in cashierCreditPayee, and the payee would go without the
    // credit.
    if (settler)
        cashierSettlers()[kind] = std::move(settler);
    else
        cashierSettlers().erase(kind);
}

// Also makes the tables of the password reset, which answer() passes requests to.
void PaymentCashier::defineTables(SandboxStore& store)
{
    store.defineTables("payment.cashier", kCashierTables);
    PaymentPasswordReset::defineTables(store);
}

// Hashes the salt text directly followed by the wire form. The stored hashes depend on this order
// and on the hex form of the result, so changing either makes the existing passwords fail.
std::string PaymentCashier::passwordHash(const std::string& salt, const std::string& wireForm)
{
    return platform::DataEncoding::hexString(platform::Digest::sha256(salt + wireForm));
}

// The MD5 of the typed password as lower-case hex. The case matters, because this text is hashed
// again and compared, so a client sending capitals would not match.
std::string PaymentCashier::simpleWireForm(const std::string& digits)
{
    return platform::DataEncoding::hexString(
        platform::Digest::md5(digits), platform::DataEncoding::HexCase::Lower);
}

// Creates or fully replaces an account. The replaced row takes the defaults for the columns not
// listed, so the wrong entries, the lock and the ended session are cleared too. All writes share
// one transaction.
bool PaymentCashier::seedAccount(SandboxStore& store, const Account& account)
{
    // A password left empty gets no salt and an empty hash, which cashierCheckPassword treats as a
    // password that does not exist.
    const std::string simpleSalt = account.simplePassword.empty() ? "" : cashierRandomHex(8);
    const std::string complexSalt = account.complexPassword.empty() ? "" : cashierRandomHex(8);
    const std::string simpleHash = account.simplePassword.empty()
        ? ""
        : passwordHash(simpleSalt, simpleWireForm(account.simplePassword));
    const std::string complexHash
        = account.complexPassword.empty() ? "" : passwordHash(complexSalt, account.complexPassword);
    return store.transaction([&](SandboxStore& s) {
        if (!s.execute(
                "INSERT OR REPLACE INTO payment_accounts(alias, member_id, user_name, nick_name, account_no, "
                "cust_no, mobile, is_activate, alias_type, real_name, balance_fen, simple_salt, simple_hash, "
                "complex_salt, complex_hash, open_phone_pwd, open_jot_pay, jot_amount_fen, face_free, "
                "first_simple_pwd, bind_phone, can_bind_qav_user, credit_limit_fen, credit_used_fen) "
                "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                { account.alias, account.memberId, account.userName, account.nickName, account.accountNo,
                    account.custNo, account.mobile, Value(account.activated ? 1 : 0), account.aliasType,
                    account.realName, Value(account.balanceFen), simpleSalt, simpleHash, complexSalt,
                    complexHash, Value(account.openPhonePwd ? 1 : 0), Value(account.openJotPay ? 1 : 0),
                    Value(account.jotAmountFen), Value(account.faceFree ? 1 : 0),
                    Value(account.firstSimplePwd ? 1 : 0), Value(account.bindPhone ? 1 : 0),
                    Value(account.canBindQavUser ? 1 : 0), Value(account.creditLimitFen),
                    Value(account.creditUsedFen) }))
            return false;
        // Removed even when the new account has no complex password; the row of the old one would
        // otherwise go on being accepted from the legacy client.
        if (!s.execute("DELETE FROM payment_legacy_passwords WHERE alias = ?", { account.alias }))
            return false;
        if (!account.complexPassword.empty()) {
            const std::string legacySalt = cashierRandomHex(8);
            if (!s.execute("INSERT INTO payment_legacy_passwords(alias, salt, md5_hash) VALUES(?,?,?)",
                    { account.alias, legacySalt,
                        passwordHash(legacySalt, simpleWireForm(account.complexPassword)) }))
                return false;
        }
        // The old cards go first because quik_auth_id is the primary key: seeding the same cards
        // again would fail on it.
        if (!s.execute("DELETE FROM payment_cards WHERE alias = ?", { account.alias }))
            return false;
        for (const auto& card : account.cards) {
            if (!s.execute(
                    "INSERT INTO payment_cards(alias, quik_auth_id, bank_name, card_type, type_name, tail, "
                    "single_limit_fen, day_limit_fen, needs_sms) VALUES(?,?,?,?,?,?,?,?,?)",
                    { account.alias, card.quikAuthId, card.bankName, card.cardType, card.typeName, card.tail,
                        Value(card.singleLimitFen), Value(card.dayLimitFen), Value(card.needsSms ? 1 : 0) }))
                return false;
        }
        return true;
    });
}

bool PaymentCashier::createOrder(SandboxStore& store, const Order& order)
{
    // A plain insert, so a pay order id that exists already makes it fail and leaves that order
    // untouched. The status is not given and starts as 'unpaid'. The payee and the notes are
    // written only after the order itself was.
    return store.execute(
               "INSERT INTO payment_orders(pay_order_id, merchant_order_id, order_text, kind, alias, "
               "title, total_fen, overseas, advanced_real_name, activity_identify) "
               "VALUES(?,?,?,?,?,?,?,?,?,?)",
               { order.payOrderId, order.merchantOrderId, order.orderText, order.kind, order.alias,
                   order.title, Value(order.totalFen), Value(order.overseas ? 1 : 0),
                   Value(order.advancedRealName ? 1 : 0), order.activityIdentify })
        // A table of its own, so a store made before transfers keeps working.
        && (order.payee.empty()
            || store.execute(
                "INSERT OR REPLACE INTO payment_transfer_payees(pay_order_id, payee) VALUES(?, ?)",
                { order.payOrderId, order.payee }))
        && cashierStoreOffers(store, order);
}

bool PaymentCashier::debitCardsOnly(SandboxStore& store, const std::string& payOrderId)
{
    return cashierFlag(cashierOrderOffers(store, payOrderId), "debit_only");
}

// An empty mode offers the promotion to all modes. The periods are a comma list for a
// "channelSale" and a single count for an "instalmentCoupon". Rows are taken in the order they
// were added, so for reductions of the same kind the earlier one wins.
bool PaymentCashier::addPromotion(SandboxStore& store, const Promotion& promotion)
{
    return store.execute(
        "INSERT INTO payment_promotions(pay_order_id, mode, kind, code, name, amount_fen, periods) "
        "VALUES(?,?,?,?,?,?,?)",
        { promotion.payOrderId, promotion.mode, promotion.kind, promotion.code, promotion.name,
            Value(promotion.amountFen), promotion.periods });
}

// An order has one such coupon; setting another replaces it. It can be claimed once the order is
// paid.
bool PaymentCashier::setOfflineCoupon(
    SandboxStore& store, const std::string& payOrderId, long long discountFen, const std::string& couponType)
{
    return store.execute("INSERT OR REPLACE INTO payment_offline_coupons(pay_order_id, discount_amount, "
                         "coupon_type) VALUES(?,?,?)",
        { payOrderId, Value(discountFen), couponType });
}

// The flag belongs to the account, so it shows in walletSessionEnded for each session whose
// current order this account owns.
bool PaymentCashier::setWalletSessionEnded(SandboxStore& store, const std::string& alias, bool ended)
{
    return store.execute(
        "UPDATE payment_accounts SET session_ended = ? WHERE alias = ?", { Value(ended ? 1 : 0), alias });
}

// Adds a row and leaves the older ones in place. latestSmsCode reads the newest, which is how a
// new code puts an old one out of use.
bool PaymentCashier::storeSmsCode(
    SandboxStore& store, const std::string& mobile, const std::string& scene, const std::string& code)
{
    return store.execute("INSERT INTO sms_codes(mobile, scene, code, created_at) VALUES(?,?,?,?)",
        { mobile, scene, code, platform::Clock::current().now() });
}

// The newest is found by id and not by time, so two codes stored at the same moment still have a
// clear order. Nothing is returned if no code was sent to this phone for this scene.
std::optional<std::string> PaymentCashier::latestSmsCode(
    SandboxStore& store, const std::string& mobile, const std::string& scene)
{
    Value row
        = store.queryRow("SELECT code FROM sms_codes WHERE mobile = ? AND scene = ? ORDER BY id DESC LIMIT 1",
            { mobile, scene });
    if (row.isNull())
        return std::nullopt;
    return textOrWholeNumber(row, "code");
}

long long PaymentCashier::balanceFen(SandboxStore& store, const std::string& alias)
{
    return cashierFen(cashierAccount(store, alias), "balance_fen");
}

long long PaymentCashier::creditUsedFen(SandboxStore& store, const std::string& alias)
{
    return cashierFen(cashierAccount(store, alias), "credit_used_fen");
}

long PaymentCashier::wrongTries(SandboxStore& store, const std::string& alias)
{
    return static_cast<long>(cashierFen(cashierAccount(store, alias), "wrong_tries"));
}

bool PaymentCashier::isLocked(SandboxStore& store, const std::string& alias)
{
    return cashierFlag(cashierAccount(store, alias), "locked");
}

// Gives 'unpaid' from the table's default or 'paid' once cashierSettle has claimed the order.
std::string PaymentCashier::orderStatus(SandboxStore& store, const std::string& payOrderId)
{
    return textOrWholeNumber(cashierOrder(store, payOrderId), "status");
}

// Oldest first. A transfer credited by cashierCreditPayee shows under the payee as a bill of its
// own.
std::vector<Value> PaymentCashier::bills(SandboxStore& store, const std::string& alias)
{
    return store.query("SELECT * FROM bills WHERE alias = ? ORDER BY id", { alias });
}

namespace {

// The account a component login names: its login name, else its mobile.
Value cashierLoginAccount(SandboxStore& store, const std::string& memberId)
{
    // Without this test an empty name would go on to the phone lookup and could match an account
    // stored with an empty mobile.
    if (memberId.empty())
        return Value();
    Value account = cashierAccount(store, memberId);
    // The alias goes first, so a name that is one account's alias and another's phone means the
    // former.
    if (account.isNull())
        account = store.queryRow("SELECT * FROM payment_accounts WHERE mobile = ? LIMIT 1", { memberId });
    return account;
}

// "showCashier/validateMemberID.do": the pay-password type of a known account ("1" six digits, "2" the
// complex one); nothing else of the account leaves.
Value cashierValidateMember(SandboxStore& store, const std::string& plain)
{
    const auto request = Value::fromJSON(plain).value_or(Value::dictionary());
    const Value account = cashierLoginAccount(store, textOrWholeNumber(request, "memberID"));
    if (account.isNull())
        return cashierReply(PaymentCashier::kUnknownMemberCode, "该账户不存在，请确认后重新输入");
    // Follows the same rule as cashierLoginAndShow, so the password the client asks for is the
    // kind that will be checked.
    return cashierOk(
        Value::dictionary({ { "pwdType", textOrWholeNumber(account, "simple_hash").empty() ? "2" : "1" } }));
}

// "showNewCashier/loginAndShowNewCashier.do": the account and its pay password sign the session in; the
// session's order, when it has no payer yet, becomes the account's, and the answer is its cashier data.
// Wrong passwords count as at the cashier. An order of another account is answered as no order.
Value cashierLoginAndShow(SandboxStore& store, const std::string& plain, const std::string& sessionId)
{
    const auto request = Value::fromJSON(plain).value_or(Value::dictionary());
    const Value& auth = request["authInfo"];
    const Value account = cashierLoginAccount(store, textOrWholeNumber(auth, "memberID"));
    if (account.isNull())
        return cashierReply(PaymentCashier::kUnknownMemberCode, "该账户不存在，请确认后重新输入");
    // The login names no order itself; it uses the one the session's cashier opened. Without a
    // session, or before a cashier was opened, no order is found and the login is refused.
    const std::string payOrderId = sessionId.empty()
        ? std::string()
        : textOrWholeNumber(
            store.queryRow(
                "SELECT pay_order_id FROM payment_session_orders WHERE session_id = ?", { sessionId }),
            "pay_order_id");
    const Value order = cashierOrder(store, payOrderId);
    const std::string alias = textOrWholeNumber(account, "alias");
    const std::string owner = textOrWholeNumber(order, "alias");
    // Tested before the password, so a login for an order that is not the member's does not count
    // a wrong entry.
    if (order.isNull() || (!owner.empty() && owner != alias))
        return cashierReply(PaymentCashier::kUnknownOrderCode, "订单不存在");
    const bool simple = !textOrWholeNumber(account, "simple_hash").empty();
    const Value check = Value::dictionary(
        { { "simplePass", simple ? "1" : "2" }, { "payPwd", textOrWholeNumber(auth, "payPWD") } });
    // The kind is "1" or "2" here, so the amount of 0 cannot lead into the no-password path.
    if (Value refused = cashierCheckPassword(store, account, check, 0); !refused.isNull())
        return refused;
    // The order is claimed only while it has no owner, and the session's member is stored with it,
    // both or neither. From then on sessionMember finds this account for the session.
    const bool signedIn = store.transaction([&](SandboxStore& s) -> bool {
        return s.execute("UPDATE payment_orders SET alias = ? WHERE pay_order_id = ? AND (alias IS NULL OR "
                         "alias = '')",
                   { alias, payOrderId })
            && s.execute("INSERT OR REPLACE INTO payment_session_members(session_id, alias) VALUES(?, ?)",
                { sessionId, alias });
    });
    if (!signedIn)
        return cashierBusy();
    // The order is read again because the copy from above still lacks the owner just written.
    return cashierInitOfOrder(store, cashierOrder(store, payOrderId));
}

// What an operation on an order is handed: the opened request text of a payment session whose member
// owns the order (checked before).
struct CashierCall {
    // Holds references only, so it lasts no longer than the call to answer() that builds it.
    SandboxStore& store;
    const std::string& plain;
    const std::string& sessionId;
};

struct CashierRoute {
    const char* path;
    // A plain function pointer, which the table's lambdas can fill because they capture nothing.
    Value (*operation)(const CashierCall&);
};

// The operations on an order, one path each; the card checks and the password recovery answer theirs
// themselves.
constexpr CashierRoute kCashierRoutes[] = {
    { "pays/submitPays.do",
        [](const CashierCall& c) { return cashierSubmit(c.store, c.plain, c.sessionId); } },
    { PaymentCashier::kLegacySubmitPath,
        [](const CashierCall& c) { return cashierLegacySubmit(c.store, c.plain, c.sessionId); } },
    { "pays/validateSmsAndPays.do",
        [](const CashierCall& c) { return cashierValidateSms(c.store, c.plain, c.sessionId, false); } },
    { PaymentCashier::kLegacyValidateSmsPath,
        [](const CashierCall& c) { return cashierLegacyValidateSms(c.store, c.plain, c.sessionId); } },
    { PaymentCashier::kLegacySendSmsPath,
        [](const CashierCall& c) { return cashierLegacySendSms(c.store, c.plain); } },
    { PaymentCashier::kLegacySignPath,
        [](const CashierCall& c) { return cashierLegacySignQuickPay(c.store, c.plain, c.sessionId); } },
    { PaymentCashier::kLegacyInstalmentPath,
        [](const CashierCall& c) { return cashierLegacyInstalments(c.store, c.plain); } },
    { PaymentCashier::kTransValidateSmsPath,
        [](const CashierCall& c) { return cashierValidateSms(c.store, c.plain, c.sessionId, true); } },
    { PaymentCashier::kTransSendSmsPath,
        [](const CashierCall& c) { return cashierSendSms(c.store, c.plain); } },
    { PaymentCashier::kTransSubmitPath,
        [](const CashierCall& c) { return cashierTransSubmit(c.store, c.plain, c.sessionId); } },
    { PaymentCashier::kSignQuickPaysPath,
        [](const CashierCall& c) { return cashierSignQuickPays(c.store, c.plain, c.sessionId, false); } },
    { PaymentCashier::kTransSignQuickPaysPath,
        [](const CashierCall& c) { return cashierSignQuickPays(c.store, c.plain, c.sessionId, true); } },
    { PaymentCashier::kSendBindCodePath,
        [](const CashierCall& c) { return cashierSendBindCode(c.store, c.plain); } },
    { PaymentCashier::kValidateBindCodePath,
        [](const CashierCall& c) { return cashierValidateBindCode(c.store, c.plain); } },
    { PaymentCashier::kCompleteUserInfoPath,
        [](const CashierCall& c) { return cashierCompleteUserInfo(c.store, c.plain); } },
    { "sdkSendSms/sendSms.do", [](const CashierCall& c) { return cashierSendSms(c.store, c.plain); } },
    { "coupons/queryOfflineCoupon.do",
        [](const CashierCall& c) { return cashierOfflineCoupon(c.store, c.plain); } },
    { "creditPay/queryCreditInfo.do",
        [](const CashierCall& c) { return cashierCreditInfo(c.store, c.plain, c.sessionId); } },
};

// Compares the whole path and gives back a pointer into the static table, or null for a path that
// is answered elsewhere. answers() uses that null as its test too.
const CashierRoute* cashierRoute(const std::string& path)
{
    for (const auto& route : kCashierRoutes)
        if (path == route.path)
            return &route;
    return nullptr;
}
} // namespace

// Empty while nobody has signed in on the session, which cashierForeignRefusal takes as "no
// member". The rows come from cashierLoginAndShow.
std::string PaymentCashier::sessionMember(SandboxStore& store, const std::string& sessionId)
{
    if (sessionId.empty())
        return {};
    return textOrWholeNumber(
        store.queryRow("SELECT alias FROM payment_session_members WHERE session_id = ?", { sessionId }),
        "alias");
}

// Has to name the same paths that answer() handles; a path added to one and not to the other is
// either refused or ends in the cashier's opening. Entries of kCashierRoutes are covered by both.
bool PaymentCashier::answers(const std::string& path)
{
    const auto& inits = PaymentServer::cashierInitPaths();
    return std::find(inits.begin(), inits.end(), path) != inits.end() || path == kTransCashierPath
        || path == kValidateMemberPath || path == kLoginAndShowPath || cashierRoute(path)
        || PaymentCards::answers(path) || PaymentPasswordReset::answers(path);
}

Value PaymentCashier::answer(SandboxStore& store, const std::string& path, const std::string& plain,
    const std::string& sessionId, const std::string& member)
{
    // The opening paths go first because they look for the order in "authInfo", not in
    // "payOrderId", and cashierInit checks the owner itself.
    const auto& inits = PaymentServer::cashierInitPaths();
    if (path == kTransCashierPath || std::find(inits.begin(), inits.end(), path) != inits.end())
        return cashierInit(store, plain, sessionId, member);
    // The component's own login comes before any payer is known: it checks the owner itself.
    if (path == kValidateMemberPath)
        return cashierValidateMember(store, plain);
    if (path == kLoginAndShowPath)
        return cashierLoginAndShow(store, plain, sessionId);
    // Every other operation on an order (named, else the one the session's cashier opened) is the
    // owner's alone.
    const auto request = Value::fromJSON(plain).value_or(Value::dictionary());
    // Uses the same fallback as the operations themselves, so the order checked here is the one
    // they will work on when the request names none.
    std::string payOrderId
        = request.isDictionary() ? textOrWholeNumber(request, "payOrderId") : std::string();
    if (payOrderId.empty() && !sessionId.empty())
        payOrderId = textOrWholeNumber(
            store.queryRow(
                "SELECT pay_order_id FROM payment_session_orders WHERE session_id = ?", { sessionId }),
            "pay_order_id");
    // With no order at all the request passes on, since the card checks and some other operations
    // do not need one.
    if (!payOrderId.empty())
        if (Value refused = cashierForeignRefusal(cashierOrder(store, payOrderId), member); !refused.isNull())
            return refused;
    if (const CashierRoute* route = cashierRoute(path))
        return route->operation({ store, plain, sessionId });
    if (PaymentCards::answers(path))
        return PaymentCards::answer(store, path, plain);
    // The password reset receives the order id found above, which may come from the session and
    // not from the request.
    if (PaymentPasswordReset::answers(path))
        return PaymentPasswordReset::answer(store, path, plain, payOrderId);
    return cashierInit(store, plain, sessionId, member);
}

bool PaymentCashier::walletSessionEnded(SandboxStore& store, const std::string& sessionId)
{
    if (sessionId.empty())
        return false;
    // Goes from the session to its order and from there to the owner's account. If any of the
    // three is missing the join gives no row, and the wallet session counts as not ended.
    Value row = store.queryRow("SELECT a.session_ended AS ended FROM payment_session_orders s "
                               "JOIN payment_orders o ON o.pay_order_id = s.pay_order_id "
                               "JOIN payment_accounts a ON a.alias = o.alias WHERE s.session_id = ?",
        { sessionId });
    return !row.isNull() && row["ended"].integerValue() != 0;
}

} // namespace sandbox

namespace sandbox {

// Takes a comma list such as "1,3,6" and replaces the former one. Leaving 1 out means that a
// credit payment without a plan is refused for this order.
bool PaymentCashier::setInstalmentPeriods(
    SandboxStore& store, const std::string& payOrderId, const std::string& periods)
{
    return store.execute(
        "INSERT OR REPLACE INTO payment_instalment_offers(pay_order_id, periods) VALUES(?, ?)",
        { payOrderId, periods });
}

// Null unless the order was paid by credit with a plan, since cashierSettle writes the row in that
// case alone. The fee in it covers all periods before the coupon's discount.
Value PaymentCashier::creditPlan(SandboxStore& store, const std::string& payOrderId)
{
    return store.queryRow("SELECT * FROM payment_credit_plans WHERE pay_order_id = ?", { payOrderId });
}

} // namespace sandbox
