/*
 * Serves the queries about bank card transfers once they are ordered, and about the payees of card
 * and wallet transfers, out of the sandbox store. Requests enter through the routes made by
 * install, and ctAnswer or ctTransfer resolves the caller before an operation runs. No status
 * column is kept for a card order: ctStatus derives it at each read from the cashier's payment
 * row, the refund row and the clock. Removing a payee deletes no order either; it stores a time,
 * which the lists compare with the latest payment. The tables have to be defined before any of
 * this is called, and install does so for this role and, if needed, the cashier.
 */
#include "Sandbox/Backend/Transfer/CardTransferRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/Backend/BackendCaller.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Static/BankIconRole.h"
#include "Sandbox/HostRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxNumbers.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>

namespace sandbox {

using platform::textOrNumber;
using platform::Value;

namespace {

// The primary key of the refunds allows one refund for each order, so a second insert for the same
// number fails. The three-part key of the removals keeps one row for each payee of a caller, which
// lets a new removal overwrite the time of the old one.
constexpr const char* kCardTransferTables = R"SQL(
CREATE TABLE IF NOT EXISTS card_transfer_refunds(out_order_no TEXT PRIMARY KEY NOT NULL, refunded_at REAL NOT NULL,
  to_balance INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS transfer_payee_removals(alias TEXT NOT NULL, kind TEXT NOT NULL, payee TEXT NOT NULL,
  removed_at REAL NOT NULL, PRIMARY KEY(alias, kind, payee));
)SQL";

// Takes seconds since 1970. The format also serves to cut a time down to a part: "yyyyMM" gives
// the month key of ctMonths and "dd" the day of the month in seedDemo.
std::string ctTime(double seconds, const char* format = "yyyy-MM-dd HH:mm:ss")
{
    return platform::DateFormatter::string(platform::Date::fromTimeIntervalSince1970(seconds), format);
}

// Status, removal and refund times all come from this one clock. They have to share it, because
// they are compared with each other.
double ctNow()
{
    return platform::Clock::current().now();
}

// The caller's card orders with their cashier orders, newest first.
constexpr const char* kOrderSelect
    = "SELECT o.*, p.status AS pay_state, p.paid_at AS paid_at, p.pay_type_code AS pay_type_code, "
      "r.refunded_at AS refunded_at, r.to_balance AS to_balance FROM card_transfer_orders o "
      "LEFT JOIN payment_orders p ON p.pay_order_id = o.pay_order_id "
      "LEFT JOIN card_transfer_refunds r ON r.out_order_no = o.out_order_no ";

// Expects a row read with kOrderSelect, since pay_state, paid_at and refunded_at are names given
// by its joins. With kArrivalSeconds at 7200, an order paid at second 1000 is "01" until just
// before second 8200 and "02" from 8200 on, without any write in between.
std::string ctStatus(const Value& order)
{
    if (textOrNumber(order, "pay_state") != "paid")
        return "00";
    // The left join leaves this null unless a refund row exists. It is tested before the arrival
    // time, so a refunded order reads "03" however old its payment is.
    if (order["refunded_at"].isNumber())
        return "03";
    return ctNow() < order["paid_at"].doubleValue() + CardTransferRole::kArrivalSeconds ? "01" : "02";
}

// The card number is the text and each stored prefix the pattern, so every prefix of the number
// matches and the longest is taken. With both 6217 and 621700 stored, a card starting 621700 gets
// the row of 621700.
Value ctBin(SandboxStore& store, const std::string& cardNo)
{
    return store.queryRow(
        "SELECT * FROM card_bins WHERE ? LIKE bin || '%' ORDER BY length(bin) DESC LIMIT 1", { cardNo });
}

// Only meaningful for a paid order, as the time is counted from paid_at. Paid at 10:00:00, the
// notice names 12:00:00 of the same day.
std::string ctNotice(const Value& order)
{
    return "预计" + ctTime(order["paid_at"].doubleValue() + CardTransferRole::kArrivalSeconds) + "前到账";
}

// Pages count from 1. Empty text, other characters or more than six digits give page 1, and "0" is
// raised to 1. The limit on digits keeps stoll within range and the product of page and page size
// small.
long long ctPage(const Value& fields, const char* key)
{
    const std::string text = textOrNumber(fields, key);
    return isDigits(text, 1, 6) ? std::max(1LL, std::stoll(text)) : 1;
}

// One card's orders, filtered by status and then cut to a page. The filter can't be part of the
// SQL because the status is derived, so all orders of the card are read first, and "count" is the
// number left after the filter.
SandboxReply ctQueryOrders(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const BackendCaller& caller)
{
    const Value& fields = caller.fields;
    // The account number sent must be that of the session, so a request can't name another
    // account. The check comes before any query.
    if (textOrNumber(fields, "partner") != "KV_IPHONE"
        || textOrNumber(fields, "accountNo") != caller.accountNo)
        return BackendCaller::failed(envelope, request, "账户信息不符");
    const std::string pageSizeText = textOrNumber(fields, "pageSize");
    // An absent or unusable size means 20, "0" becomes 1, and three digits allow 999 at most.
    const long long pageSize = isDigits(pageSizeText, 1, 3) ? std::max(1LL, std::stoll(pageSizeText)) : 20;
    const long long page = ctPage(fields, "currentPage");
    const std::string status = textOrNumber(fields, "status");
    std::vector<Value> orders;
    // The alias in the condition limits the result to the caller's own orders. The order number as
    // second sort key fixes the sequence of orders created at the same moment, so that they don't
    // change places between two pages.
    for (auto& row : store.query(std::string(kOrderSelect)
                 + "WHERE o.alias = ? AND o.card_no = ? "
                   "ORDER BY o.created_at DESC, o.out_order_no DESC",
             { caller.alias, textOrNumber(fields, "cardNo") }))
        if (status.empty() || ctStatus(row) == status)
            orders.push_back(row);
    Value list = Value::array();
    // Page 2 of size 20 covers the indexes 20 to 39. A page past the end gives an empty list with
    // the full count. As page is at least 1, the start is never negative before it is cast to an
    // unsigned type.
    for (std::size_t i = static_cast<std::size_t>((page - 1) * pageSize);
         i < orders.size() && i < static_cast<std::size_t>(page * pageSize); ++i) {
        const Value& row = orders[i];
        const long long amount = row["amount_fen"].integerValue();
        const long long fee = row["fee_fen"].integerValue();
        const std::string created = ctTime(row["created_at"].doubleValue());
        // "orderId" is the cashier's number, while "orderNo" and "outOrderNo" both carry the outer
        // one. "payAmount" includes the fee: an amount of 1000 fen with a fee of 50 is sent as
        // 1050 fen in yuan, beside a transfer amount of 1000.
        list.append(Value::dictionary({ { "createTime", created }, { "createDateAlias", created },
            { "orderId", textOrNumber(row, "pay_order_id") },
            { "orderNo", textOrNumber(row, "out_order_no") },
            { "outOrderNo", textOrNumber(row, "out_order_no") }, { "payAmount", yuanText(amount + fee) },
            { "transferAmout", yuanText(amount) }, { "payStatus", ctStatus(row) } }));
    }
    return envelope.encryptedReply(request,
        Value::dictionary({ { "is_success", "T" },
            { "response",
                Value::dictionary({ { "count", std::to_string(orders.size()) }, { "orders", list } }) } }));
}

// Gives -1 for a payee that was never removed, which is below any real payment time, so callers
// need no separate test. For the kind "card" the payee is a card number, for "account" an account
// number.
double ctRemovedAt(SandboxStore& store, const std::string& alias, const char* kind, const std::string& payee)
{
    auto row = store.queryRow(
        "SELECT removed_at FROM transfer_payee_removals WHERE alias = ? AND kind = ? AND payee = ?",
        { alias, kind, payee });
    return row.isNull() ? -1 : row["removed_at"].doubleValue();
}

// One payee card: `at` is the time of its latest payment, and `row` holds the card number, holder
// name and product of that payment.
struct CtPayeeCard {
    double at = 0;
    Value row;
};

// The cards of the caller's paid card transfers not removed since, the latest first.
std::vector<CtPayeeCard> ctPayeeCards(SandboxStore& store, const std::string& alias)
{
    std::vector<CtPayeeCard> cards;
    // Grouping leaves one row for each card however often it was paid. SQLite takes the plain
    // columns beside a single MAX from the row that holds the maximum, so holder name and product
    // are those of the latest payment. A refund doesn't change the payment row, so a refunded
    // transfer still counts here.
    for (auto& row : store.query(
             "SELECT o.card_no AS card_no, o.card_hold_name AS card_hold_name, o.prd_id AS prd_id, "
             "MAX(p.paid_at) AS at FROM card_transfer_orders o JOIN payment_orders p ON p.pay_order_id = "
             "o.pay_order_id WHERE o.alias = ? AND p.status = 'paid' GROUP BY o.card_no ORDER BY at DESC",
             { alias })) {
        const double at = row["at"].doubleValue();
        // The payment must be strictly later than the removal. A card paid at 500 and removed at
        // 600 is hidden; a payment at 700 brings it back.
        if (at > ctRemovedAt(store, alias, "card", textOrNumber(row, "card_no")))
            cards.push_back({ at, row });
    }
    return cards;
}

// The bank's stored picture, else its mark in the static host's folder (which answers 404 for a bank
// it has none of, and the page keeps its default picture).
std::string ctBankIcon(const Value& bin, const std::string& iconBase)
{
    const std::string stored = textOrNumber(bin, "icon_url");
    const std::string code = textOrNumber(bin, "bank_code");
    // One return covers two cases: a stored picture wins over the built address, and without a
    // bank code or base there is nothing to build from, so the stored value is returned even when
    // empty.
    if (!stored.empty() || code.empty() || iconBase.empty())
        return stored;
    return iconBase + code + ".png";
}

// The bank's code, name and icon are looked up from the card number at each read, while the
// product comes from the order. "createTime" is the time of the latest payment to the card, not of
// the first.
Value ctCardRecord(SandboxStore& store, const CtPayeeCard& card, const std::string& iconBase)
{
    const Value bin = ctBin(store, textOrNumber(card.row, "card_no"));
    return Value::dictionary({ { "cardNo", textOrNumber(card.row, "card_no") },
        { "cardHoldName", textOrNumber(card.row, "card_hold_name") },
        { "bankCode", textOrNumber(bin, "bank_code") }, { "bankName", textOrNumber(bin, "bank_name") },
        { "prdId", textOrNumber(card.row, "prd_id") }, { "createTime", ctTime(card.at) },
        { "iconUrl", ctBankIcon(bin, iconBase) } });
}

// Here "pageNum" is the size of a page and "currentPage" its number. Only the cards inside the
// page are turned into records, which spares the bank lookup for the others.
SandboxReply ctCardHistory(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const BackendCaller& caller, const std::string& iconBase)
{
    const Value& fields = caller.fields;
    if (textOrNumber(fields, "partner") != "KV_IPHONE" || textOrNumber(fields, "userNo") != caller.accountNo)
        return BackendCaller::failed(envelope, request, "账户信息不符");
    const std::string sizeText = textOrNumber(fields, "pageNum");
    const long long size = isDigits(sizeText, 1, 3) ? std::max(1LL, std::stoll(sizeText)) : 10;
    const long long page = ctPage(fields, "currentPage");
    const auto cards = ctPayeeCards(store, caller.alias);
    Value list = Value::array();
    for (std::size_t i = static_cast<std::size_t>((page - 1) * size);
         i < cards.size() && i < static_cast<std::size_t>(page * size); ++i)
        list.append(Value::dictionary({ { "card", ctCardRecord(store, cards[i], iconBase) } }));
    return envelope.encryptedReply(request,
        Value::dictionary({ { "is_success", "T" },
            { "response",
                Value::dictionary(
                    { { "count", std::to_string(cards.size()) }, { "historyCard", list } }) } }));
}

// Builds one list from two sources without paging. Each entry holds a single key, "transferToCard"
// or "transferToAccount", which tells the page what kind of payee it is.
SandboxReply ctContacts(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    const BackendCaller& caller, const std::string& iconBase)
{
    const Value& fields = caller.fields;
    if (textOrNumber(fields, "partner") != "KV_IPHONE" || textOrNumber(fields, "userNo") != caller.accountNo)
        return BackendCaller::failed(envelope, request, "账户信息不符");
    // The time is kept beside each entry only for sorting; it is dropped when the reply is built.
    std::vector<std::pair<double, Value>> entries;
    for (const auto& card : ctPayeeCards(store, caller.alias))
        entries.push_back(
            { card.at, Value::dictionary({ { "transferToCard", ctCardRecord(store, card, iconBase) } }) });
    // The wallet transfers are optional in a store. Without their tables the query would name a
    // table that isn't there, so the reply then holds cards alone.
    if (store.hasTables("balance.transfer"))
        for (auto& row : store.query(
                 "SELECT o.payee AS payee, MAX(o.paid_at) AS at, a.name AS name, a.account_no AS account_no "
                 "FROM transfer_orders o JOIN login_accounts a ON a.alias = o.payee WHERE o.payer = ? AND "
                 "o.status = 'paid' GROUP BY o.payee",
                 { caller.alias })) {
            const double at = row["at"].doubleValue();
            // The same rule as for cards: a removal hides the account until a later payment.
            // Orders name the payee by alias but removals by account number, which is why the
            // query joins login_accounts.
            if (at <= ctRemovedAt(store, caller.alias, "account", textOrNumber(row, "account_no")))
                continue;
            entries.push_back({ at,
                Value::dictionary({ { "transferToAccount",
                    Value::dictionary({ { "contactUserName", textOrNumber(row, "payee") },
                        { "contactUserNo", textOrNumber(row, "account_no") },
                        { "contactName", textOrNumber(row, "name") }, { "updateTime", ctTime(at) } }) } }) });
        }
    // The account rows come in no set order and follow all the cards, so the whole list is sorted
    // here. A stable sort keeps a card ahead of an account paid at the same moment.
    std::stable_sort(
        entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    Value contacts = Value::array();
    for (auto& entry : entries)
        contacts.append(entry.second);
    return envelope.encryptedReply(request,
        Value::dictionary({ { "is_success", "T" },
            { "response", Value::dictionary({ { "historyContact", contacts } }) } }));
}

// The wallet accounts the caller paid before, the latest first, for the history contacts page.
SandboxReply ctContactQuery(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const BackendCaller& caller)
{
    // Adds "responseData" only when data is passed; the refusal below leaves it out and gets an
    // empty dictionary instead.
    auto coded = [&](const char* code, const char* message, Value data = Value()) {
        return BackendCaller::coded(envelope, request, code, message,
            data.isNull() ? Value::dictionary() : Value::dictionary({ { "responseData", data } }),
            BackendCaller::CodeKeys::Capitalised);
    };
    // Only the session's own contacts: the account named must be the caller's.
    if (textOrNumber(caller.fields, "userNo") != caller.accountNo)
        return coded("0002", "账户信息不符");
    Value contacts = Value::array();
    if (store.hasTables("balance.transfer"))
        for (auto& row : store.query(
                 "SELECT o.payee AS payee, MAX(o.paid_at) AS at, a.name AS name, a.account_no AS account_no "
                 "FROM transfer_orders o JOIN login_accounts a ON a.alias = o.payee WHERE o.payer = ? AND "
                 "o.status = 'paid' GROUP BY o.payee ORDER BY at DESC",
                 { caller.alias })) {
            // The query already sorts by time, so leaving out removed accounts keeps the latest
            // first.
            if (row["at"].doubleValue()
                <= ctRemovedAt(store, caller.alias, "account", textOrNumber(row, "account_no")))
                continue;
            contacts.append(Value::dictionary({ { "contactName", textOrNumber(row, "name") },
                { "contactUserName", textOrNumber(row, "payee") },
                { "contactUserNo", textOrNumber(row, "account_no") } }));
        }
    return coded("0000", "成功", contacts);
}

// Shared by both removal services. It doesn't check that the payee was ever paid: a well-formed
// unknown one is stored too and answered with success. The kind must be the same text that the
// lists pass to ctRemovedAt, or the removal has no effect on them.
SandboxReply ctRemoval(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    const BackendCaller& caller, const char* kind)
{
    auto coded = [&](const char* code, const char* message) {
        return BackendCaller::coded(envelope, request, code, message);
    };
    const Value& fields = caller.fields;
    std::string payee;
    // The kind is a plain character pointer, so it is wrapped in a string to compare the text and
    // not the addresses.
    if (std::string(kind) == "card") {
        payee = textOrNumber(fields, "cardNo");
        if (!isDigits(payee, 12, 19))
            return coded("0002", "卡号有误");
    } else {
        // Only the session's own history: the payer named must be the caller.
        if (textOrNumber(fields, "payerMemberId") != caller.accountNo)
            return coded("0002", "账户信息不符");
        // This is the payee's account number, not the alias, because ctContacts and ctContactQuery
        // look removals up by account number.
        payee = textOrNumber(fields, "payeeMemberId");
        if (payee.empty())
            return coded("0002", "联系人有误");
    }
    // Removing the same payee again replaces the row and so moves the time forward, which also
    // hides payments made since the first removal.
    if (!store.execute("INSERT OR REPLACE INTO transfer_payee_removals VALUES(?,?,?,?)",
            { caller.alias, kind, payee, ctNow() }))
        return coded("0009", "系统繁忙");
    return coded("0000", "成功");
}

// The detail of one of the caller's card orders, in the bill detail's record form; nothing for an
// order that is not one of them.
std::optional<SandboxReply> ctCardDetail(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const BackendCaller& caller)
{
    // An order of another payer is looked up with the caller's alias and so gives the same empty
    // result as an unknown number.
    const Value order = store.queryRow(std::string(kOrderSelect) + "WHERE o.out_order_no = ? AND o.alias = ?",
        { textOrNumber(caller.fields, "orderNo"), caller.alias });
    if (order.isNull())
        return std::nullopt;
    const std::string status = ctStatus(order);
    // A refunded order still counts as paid, so it keeps its payment time, notice and pay type in
    // the record.
    const bool paid = status != "00";
    const double paidAt = order["paid_at"].doubleValue();
    const Value bin = ctBin(store, textOrNumber(order, "card_no"));
    const std::string typeCode = textOrNumber(order, "pay_type_code");
    // Stays empty for "00" and "01", as nothing has arrived yet. For "02" it is the payment time
    // plus two hours, for "03" the time of the refund.
    std::string transferTime;
    if (status == "02")
        transferTime = ctTime(paidAt + CardTransferRole::kArrivalSeconds);
    else if (status == "03")
        transferTime = ctTime(order["refunded_at"].doubleValue());
    // Read from the request itself and not from the caller's fields, since it is sent beside the
    // "data" parameter.
    const std::string version = request.field("payVersion");
    // Amount and fee are given apart here, unlike in the order list, where they are added up. The
    // pay type is empty until payment; after it, the cashier's balance code gives the balance
    // wording and every other code the bank card wording.
    const Value record = Value::dictionary({ { "orderNo", textOrNumber(order, "out_order_no") },
        { "transferAmount", yuanText(order["amount_fen"].integerValue()) },
        { "transferFee", yuanText(order["fee_fen"].integerValue()) }, { "payStatus", status },
        { "cardHoldName", textOrNumber(order, "card_hold_name") },
        { "cardNo", textOrNumber(order, "card_no") }, { "bankName", textOrNumber(bin, "bank_name") },
        { "noticeTxt", textOrNumber(order, "notice_txt") },
        { "createTime", ctTime(order["created_at"].doubleValue()) }, { "busType", "转账到银行卡" },
        { "payTime", paid ? ctTime(paidAt) : std::string() },
        { "noticeTime", paid ? ctNotice(order) : std::string() }, { "transferTime", transferTime },
        { "payType",
            !paid                                              ? ""
                : typeCode == PaymentCashier::kBalanceTypeCode ? "余额"
                                                               : "银行卡" },
        { "payTypeSignCode",
            !paid                                              ? ""
                : typeCode == PaymentCashier::kBalanceTypeCode ? "amountPayType"
                                                               : "channelPayAmount" },
        { "payVersion", version.empty() ? "1" : version }, { "errorMsg", "" } });
    return envelope.encryptedReply(request,
        Value::dictionary(
            { { "ResponseCode", "0000" }, { "ResponseMsg", "成功" }, { "responseData", record } }));
}

// ---- Transfers between the caller and one wallet account ----

struct CtAccountOrder {
    // A whole row of transfer_orders, where payer and payee are aliases.
    Value row;
    // True when the caller is the payer; ctMonths uses it to choose between the money spent and
    // the money received.
    bool outgoing = true;
};

// Finds the orders in both directions, newest first, whatever their status: ctMonths skips the
// unpaid ones itself, and ctAccountDetails shows them as "00". An unknown account number gives an
// empty list, not an error.
std::vector<CtAccountOrder> ctAccountOrders(
    SandboxStore& store, const BackendCaller& caller, const std::string& contactNo)
{
    std::vector<CtAccountOrder> orders;
    if (!store.hasTables("balance.transfer"))
        return orders;
    // Requests name the contact by account number but orders hold aliases, so the number is
    // translated first.
    const auto contact
        = store.queryRow("SELECT alias FROM login_accounts WHERE account_no = ?", { contactNo });
    if (contact.isNull())
        return orders;
    // 366 days, so that a full year is covered even when it has a leap day.
    const double since = ctNow() - 366 * 86400.0;
    for (auto& row :
        store.query("SELECT * FROM transfer_orders WHERE ((payer = ? AND payee = ?) OR (payer = ? AND "
                    "payee = ?)) AND created_at >= ? ORDER BY created_at DESC",
            { caller.alias, textOrNumber(contact, "alias"), textOrNumber(contact, "alias"), caller.alias,
                since }))
        orders.push_back({ row, textOrNumber(row, "payer") == caller.alias });
    return orders;
}

SandboxReply ctAccountCoded(const BackendEnvelope& envelope, const SandboxRequest& request, const char* code,
    const char* message, Value data = Value())
{
    return BackendCaller::coded(envelope, request, code, message,
        data.isNull() ? Value::dictionary() : Value::dictionary({ { "responseData", data } }),
        BackendCaller::CodeKeys::Capitalised);
}

SandboxReply ctMonths(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    const BackendCaller& caller)
{
    if (textOrNumber(caller.fields, "userNo") != caller.accountNo)
        return ctAccountCoded(envelope, request, "0002", "账户信息不符");
    // Spent and received fen for each month. The key is the year followed by a two-digit month, so
    // the text order of the map is also the order in time.
    std::map<std::string, std::pair<long long, long long>> months;
    for (const auto& order : ctAccountOrders(store, caller, textOrNumber(caller.fields, "contactUserNo"))) {
        if (textOrNumber(order.row, "status") != "paid")
            continue;
        // A month seen for the first time starts with both sums at zero. Sending 2000 fen and
        // receiving 1500 in one month gives "expend" 2000 and "income" 1500. The month is that of
        // the order's creation, and a month without paid orders doesn't appear.
        auto& month = months[ctTime(order.row["created_at"].doubleValue(), "yyyyMM")];
        (order.outgoing ? month.first : month.second) += order.row["amount_fen"].integerValue();
    }
    // The oldest month first, as the back end lists them.
    Value list = Value::array();
    for (const auto& [month, totals] : months)
        list.append(Value::dictionary({ { "month", month }, { "expend", std::to_string(totals.first) },
            { "income", std::to_string(totals.second) } }));
    return ctAccountCoded(envelope, request, "0000", "成功", list);
}

// Lists single orders with one contact, paid or not. "count" covers all orders found, not just
// those on the page.
SandboxReply ctAccountDetails(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const BackendCaller& caller)
{
    const Value& fields = caller.fields;
    if (textOrNumber(fields, "userNo") != caller.accountNo)
        return ctAccountCoded(envelope, request, "0002", "账户信息不符");
    const std::string sizeText = textOrNumber(fields, "pageNum");
    const long long size = isDigits(sizeText, 1, 3) ? std::max(1LL, std::stoll(sizeText)) : 20;
    const long long page = ctPage(fields, "currentPage");
    const auto orders = ctAccountOrders(store, caller, textOrNumber(fields, "contactUserNo"));
    // Orders hold only aliases, so names and account numbers are fetched here, with two lookups
    // for each order on the page.
    auto accountOf = [&](const std::string& alias) {
        return store.queryRow("SELECT * FROM login_accounts WHERE alias = ?", { alias });
    };
    Value list = Value::array();
    // With 45 orders and a size of 20, page 3 covers the indexes 40 to 44.
    for (std::size_t i = static_cast<std::size_t>((page - 1) * size);
         i < orders.size() && i < static_cast<std::size_t>(page * size); ++i) {
        const Value& row = orders[i].row;
        const Value payer = accountOf(textOrNumber(row, "payer"));
        const Value payee = accountOf(textOrNumber(row, "payee"));
        // Sent in fen as plain digits, not in yuan as for card orders. One value fills both amount
        // fields, as no fee is read for these transfers.
        const std::string amount = std::to_string(row["amount_fen"].integerValue());
        list.append(
            Value::dictionary({ { "createTime", ctTime(row["created_at"].doubleValue(), "yyyyMMddHHmmss") },
                { "orderNo", textOrNumber(row, "order_no") },
                { "orderStatus", textOrNumber(row, "status") == "paid" ? "01" : "00" },
                { "payAmount", amount }, { "transferAmount", amount },
                { "payeeUserName", textOrNumber(row, "payee") }, { "payeeName", textOrNumber(payee, "name") },
                { "payeeUserNo", textOrNumber(payee, "account_no") },
                { "payerUserName", textOrNumber(row, "payer") },
                { "payerUserNo", textOrNumber(payer, "account_no") } }));
    }
    return ctAccountCoded(envelope, request, "0000", "成功",
        Value::dictionary({ { "page", Value::dictionary({ { "count", std::to_string(orders.size()) } }) },
            { "memtransHisOrderResultList", list } }));
}

// The transfer path's card transfer order list and history.
SandboxReply ctTransfer(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    const std::string& iconBase)
{
    auto caller = BackendCaller::withFields(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    // install sends just two services here, so whatever isn't the order query is the card history.
    return request.field("service") == "transfer_query_order"
        ? ctQueryOrders(store, envelope, request, *caller)
        : ctCardHistory(store, envelope, request, *caller, iconBase);
}

// CtOperation is a plain function pointer without room for a kind, so this function and
// ctRemoveCard each fix one and hand over to ctRemoval.
SandboxReply ctRemoveContact(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const BackendCaller& caller)
{
    return ctRemoval(store, envelope, request, caller, "account");
}

SandboxReply ctRemoveCard(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    const BackendCaller& caller)
{
    return ctRemoval(store, envelope, request, caller, "card");
}

using CtOperation
    = SandboxReply (*)(SandboxStore&, const BackendEnvelope&, const SandboxRequest&, const BackendCaller&);

// An operation of its own path, for the signed-in caller and its one service.
template <typename Operation>
SandboxReply ctAnswer(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    const char* service, const Operation& operation)
{
    // The session is checked before the service name, so a request without a session gets the
    // timeout even when its service is wrong as well. The operation is a template parameter so
    // that a lambda with captures, such as the one for the contacts, fits as well as a function
    // pointer.
    auto caller = BackendCaller::withFields(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    // A wrong service is answered in plain JSON, without passing through the envelope.
    if (request.field("service") != service)
        return SandboxReply::json(
            Value::dictionary({ { "responseCode", "0001" }, { "responseMsg", "服务不存在" } }));
    return operation(store, envelope, request, *caller);
}

} // namespace

// The statements create only missing tables, so this can run again on a store that has them. The
// queries here also read card_transfer_orders and card_bins, which aren't among these tables and
// must exist before those queries run.
void CardTransferRole::defineTables(SandboxStore& store)
{
    store.defineTables(kTables, kCardTransferTables);
}

// Looks the order up without an alias, so it works for any payer's order.
std::string CardTransferRole::orderStatus(SandboxStore& store, const std::string& outOrderNo)
{
    const Value order
        = store.queryRow(std::string(kOrderSelect) + "WHERE o.out_order_no = ?", { outOrderNo });
    return order.isNull() ? std::string() : ctStatus(order);
}

bool CardTransferRole::refundCardTransfer(SandboxStore& store, const std::string& outOrderNo, bool toBalance)
{
    const Value order
        = store.queryRow(std::string(kOrderSelect) + "WHERE o.out_order_no = ?", { outOrderNo });
    // Refuses an unknown order, an unpaid one and one already refunded, before anything is
    // written.
    if (order.isNull() || textOrNumber(order, "pay_state") != "paid" || order["refunded_at"].isNumber())
        return false;
    // The fee goes back too: 1000 fen with a fee of 50 refunds 1050.
    const long long fen = order["amount_fen"].integerValue() + order["fee_fen"].integerValue();
    const std::string alias = textOrNumber(order, "alias");
    // The credit and the refund row belong in one transaction: a credit without the row would
    // leave the order open to a second refund, and a row without the credit would show "03" with
    // no money returned.
    return store.transaction([&](SandboxStore& s) -> bool {
        // The balance is kept in two tables, and both must rise by the same sum to stay equal. A
        // refund to the card touches neither and only records the refund row.
        if (toBalance
            && !(s.execute("UPDATE payment_accounts SET balance_fen = balance_fen + ? WHERE alias = ?",
                     { Value(fen), alias })
                && s.execute("UPDATE login_accounts SET balance_fen = balance_fen + ? WHERE alias = ?",
                    { Value(fen), alias })))
            return false;
        return s.execute("INSERT INTO card_transfer_refunds VALUES(?,?,?)",
            { outOrderNo, ctNow(), Value(toBalance ? 1 : 0) });
    });
}

// Returns an empty string when a write fails, so callers test for that. The order is written to
// the tables directly, and paying it this way debits no balance.
std::string CardTransferRole::seedCardOrder(SandboxStore& store, const SeededOrder& seeded)
{
    // Eight random bytes make 16 hex digits. The same serial goes into the cashier number, the
    // outer number and the order text, which ties the three together.
    const std::string serial = platform::DataEncoding::hexString(
        platform::SecureRandom::bytes(8), platform::DataEncoding::HexCase::Lower);
    PaymentCashier::Order order;
    order.payOrderId = "PC" + serial;
    order.merchantOrderId = "TC" + serial;
    order.orderText = "cardtrans:" + serial;
    order.alias = seeded.alias;
    order.title = "转账到银行卡";
    order.totalFen = seeded.amountFen + seeded.feeFen;
    const Value bin = ctBin(store, seeded.cardNo);
    // The cashier order comes first because the card order refers to its number. The values follow
    // the column order of card_transfer_orders, so a change to that table needs one here.
    if (!PaymentCashier::createOrder(store, order)
        || !store.execute("INSERT INTO card_transfer_orders VALUES(?,?,?,?,?,?,?,?,?,?,?)",
            { order.merchantOrderId, order.payOrderId, seeded.alias, seeded.cardNo, seeded.holderName,
                textOrNumber(bin, "prd_id"), Value(seeded.amountFen), Value(seeded.feeFen), "", "",
                seeded.createdAt }))
        return {};
    // The payment time is set to createdAt, so an order seeded as paid more than two hours ago
    // reads "02" at once.
    if (seeded.paid
        && !store.execute(
            "UPDATE payment_orders SET status = 'paid', pay_type_code = ?, paid_fen = ?, paid_at = ? "
            "WHERE pay_order_id = ?",
            { seeded.paidByCard ? PaymentCashier::kQuickPayTypeCode : PaymentCashier::kBalanceTypeCode,
                Value(order.totalFen), seeded.createdAt, order.payOrderId }))
        return {};
    return order.merchantOrderId;
}

bool CardTransferRole::seedDemo(
    SandboxStore& store, const std::string& demoAlias, const std::string& contactAlias)
{
    // One card order of this alias is enough to count as seeded, and then the wallet transfers
    // below are skipped as well.
    if (!store.query("SELECT out_order_no FROM card_transfer_orders WHERE alias = ? LIMIT 1", { demoAlias })
             .empty())
        return true;
    const double now = ctNow();
    const char* const holders[] = { "张伟", "王芳", "李娜", "刘洋", "陈静" };
    for (int i = 0; i < kDemoPayeeCards; ++i) {
        SeededOrder order;
        order.alias = demoAlias;
        char number[32];
        // The demo BINs of a savings card with a transfer product, each card its own number.
        std::snprintf(number, sizeof number, "%s%010d", i % 2 ? "601382" : "621700", 1000 + i);
        order.cardNo = number;
        order.holderName = holders[i % 5];
        order.amountFen = 1000 + 100 * i;
        // The orders lie an hour apart, from 25 hours ago for the first to one hour for the last.
        // With two hours to arrival, only the last is still "01" right after seeding.
        order.createdAt = now - (kDemoPayeeCards - i) * 3600.0;
        order.paid = true;
        if (seedCardOrder(store, order).empty())
            return false;
    }
    // Without the wallet tables or a contact, the card orders alone are a complete result and not
    // a failure.
    if (!store.hasTables("balance.transfer") || contactAlias.empty())
        return true;
    struct Seed {
        const char* suffix;
        // True when the demo account pays the contact, false for the other direction.
        bool sent;
        long long fen;
        double daysAgo;
    };
    // This month's orders a few hours old, the month before's well inside it.
    const double dayOfMonth = std::max(1.0, std::stod(ctTime(now, "dd")));
    const Seed seeds[]
        = { { "1", true, 2000, 0.1 }, { "2", false, 1500, 0.2 }, { "3", true, 8800, dayOfMonth + 10 } };
    for (const auto& seed : seeds) {
        const double at = now - seed.daysAgo * 86400.0;
        const std::string no = std::string("TO-DEMO-") + seed.suffix;
        // The order numbers are fixed, so a row that would clash with an existing one is skipped
        // instead of making the seeding fail. Creation and payment share one time.
        if (!store.execute("INSERT OR IGNORE INTO transfer_orders VALUES(?,?,?,?,?,'','转账','paid',?,?)",
                { no, "PT-DEMO-" + std::string(seed.suffix), seed.sent ? demoAlias : contactAlias,
                    seed.sent ? contactAlias : demoAlias, Value(seed.fen), at, at }))
            return false;
    }
    return true;
}

std::optional<SandboxReply> CardTransferRole::cardDetail(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    // Without the card transfers' tables no order is found, and the bills answer.
    auto caller = BackendCaller::withFields(store, envelope, request);
    // A missing session also gives nothing instead of the timeout reply, which leaves the answer
    // to the caller of this method.
    if (!caller)
        return std::nullopt;
    return ctCardDetail(store, envelope, request, *caller);
}

void CardTransferRole::install(SandboxServer& server, BackendEnvelope& envelope)
{
    // The order queries join payment_orders, so the cashier's tables have to be there. They are
    // defined only when the store lacks them.
    if (!server.store().hasTables("payment.cashier"))
        PaymentCashier::defineTables(server.store());
    defineTables(server.store());
    // The handlers keep these pointers and run long after install has returned, so the server and
    // the envelope must live as long as the handlers do.
    SandboxServer* s = &server;
    BackendEnvelope* e = &envelope;
    const auto B = HostRole::BackEnd;
    // A function and not a string, so the host's address is asked for at each request and not
    // fixed at install.
    const auto iconBase
        = [s] { return s->baseURL(HostRole::StaticResources, true) + BankIconRole::kPrefix + "80px/"; };
    // Binds one service name and one operation into a handler. It captures by value because its
    // own arguments are gone by the time a request comes.
    const auto answer = [s, e](const char* service, CtOperation operation) {
        return [s, e, service, operation](const SandboxRequest& request) {
            return ctAnswer(s->store(), *e, request, service, operation);
        };
    };
    const auto route = [s, B, answer](const char* path, const char* service, CtOperation operation) {
        s->handle(B, "GET", path, answer(service, operation));
    };

    // The transfer path is shared: the card transfers' order list and history are these services there.
    for (const char* service : { "transfer_query_order", "transfer_history_query" })
        server.handleService(
            B, "GET", kTransferPath, service, [s, e, iconBase](const SandboxRequest& request) {
                return ctTransfer(s->store(), *e, request, iconBase());
            });
    // The recent payees of both kinds: cards, and the accounts of the balance transfers when kept.
    s->handle(B, "GET", kContactsPath, [s, e, iconBase](const SandboxRequest& request) {
        // Held in a local so that the inner lambda can take it by reference; ctAnswer calls that
        // lambda before it returns, while the string still exists.
        const std::string base = iconBase();
        return ctAnswer(s->store(), *e, request, "transferToCardAndAccountContant",
            [&base](SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& r,
                const BackendCaller& caller) { return ctContacts(store, envelope, r, caller, base); });
    });
    // Each of these paths accepts one service only; another name on the same path gets the "0001"
    // reply of ctAnswer.
    route(kContactQueryPath, "contantQuery", ctContactQuery);
    route(kDeleteContactPath, "deleteMemtransContact", ctRemoveContact);
    route(kDeleteCardPath, "deleteUserTransferCard", ctRemoveCard);
    route(kMonthCountPath, "historyOrderCountQuery", ctMonths);
    route(kOrderDetailPath, "historyOrderDetailQuery", ctAccountDetails);
}

} // namespace sandbox
