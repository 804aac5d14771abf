/*
 * Serves the bills part of the sandbox back end: it merges rows from several roles' tables into
 * one list for the caller's account, and answers the detail, refund, repayment, picture-sharing
 * and type-list requests around it. install() registers each row of kBlRoutes as a handler;
 * blAnswer makes the service and session checks that row asks for, then runs its body with a
 * BlCall. The list is built afresh from the tables for each request, so paging relies on the sort
 * order of blEntries. Repaying a seeded card transfer takes two steps: blCardRepay opens a cashier
 * order, and blSettleRepay later marks the bill paid.
 */
#include "Sandbox/Backend/Bills/BillListRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/Backend/BackendCaller.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/CardManagement/CardManagementRole.h"
#include "Sandbox/Backend/LifePay/LifePayRole.h"
#include "Sandbox/Backend/MobileRecharge/MobileRechargeRole.h"
#include "Sandbox/Backend/Transfer/BalanceTransferRole.h"
#include "Sandbox/Backend/Transfer/CardTransferRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxCalendar.h"
#include "Sandbox/SandboxNumbers.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace sandbox {

namespace {

using platform::textOrNumber;
using platform::Value;

// Amounts are whole fen. The columns detail, pay_detail and reply hold JSON as text and are parsed
// on reading. In bill_orders, pay_order_id stays NULL until blCardRepay issues a cashier order for
// the bill. The CHECK on bill_type_list limits it to the single row 1, which setTypeListReply
// replaces and blTypeList reads.
constexpr const char* kBillTables = R"SQL(
CREATE TABLE IF NOT EXISTS bill_orders(id INTEGER PRIMARY KEY AUTOINCREMENT, alias TEXT NOT NULL,
  product_type INTEGER NOT NULL, order_name TEXT, pay_fen INTEGER NOT NULL, status TEXT, status_cn TEXT,
  status_color TEXT, in_exp_flag TEXT, order_no TEXT, mer_order_no TEXT, order_id TEXT, owner_user_no TEXT,
  business_type TEXT, src_data_version TEXT, acq_type TEXT, pay_detail TEXT, created_at REAL, detail TEXT,
  pay_order_id TEXT);
CREATE TABLE IF NOT EXISTS bill_refunds(id INTEGER PRIMARY KEY AUTOINCREMENT, alias TEXT NOT NULL,
  orig_out_order_no TEXT NOT NULL, refund_order_no TEXT, refund_time TEXT, reason TEXT, amount_fen INTEGER,
  status TEXT, status_ch TEXT, remark TEXT);
CREATE TABLE IF NOT EXISTS bill_share_images(id INTEGER PRIMARY KEY AUTOINCREMENT, filename TEXT NOT NULL,
  part_file_name TEXT, content_type TEXT, bytes BLOB);
CREATE TABLE IF NOT EXISTS bill_type_list(id INTEGER PRIMARY KEY CHECK (id = 1), reply TEXT);
)SQL";

// blSettleRepay writes this same colour as a literal inside its SQL, so a change here must be made
// there too, or repaid bills would differ in colour from the other paid rows.
constexpr const char* kPaidColor = "#999999";
constexpr const char* kUnpaidColor = "#FF6600";

using BlCivil = CivilTime;

BlCivil blCivil(double seconds)
{
    return civilTime(seconds);
}

// How a moment is written: "yyyy-MM-dd HH:mm:ss" in the list, or "yyyyMMddHHmmss" in the details.
enum class BlTimeForm { Spaced, Compact };

std::string blTime(double seconds, BlTimeForm form = BlTimeForm::Spaced)
{
    const BlCivil c = blCivil(seconds);
    // Both forms fit with room to spare: 12:05:09 on 7 March 2024 becomes "2024-03-07 12:05:09"
    // (19 characters) or "20240307120509" (14). The fixed widths matter to blWithdrawalNo, which
    // cuts the day out of the compact form by position.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer,
        form == BlTimeForm::Compact ? "%04lld%02lld%02lld%02lld%02lld%02lld"
                                    : "%04lld-%02lld-%02lld %02lld:%02lld:%02lld",
        c.year, c.month, c.day, c.hour, c.minute, c.second);
    return buffer;
}

// The list's type of a cashier order kind; -1 for kinds listed from their own tables.
long blTypeOfKind(const std::string& kind)
{
    if (kind == "mobile")
        return 1;
    if (kind == "lifepay")
        return 2;
    if (kind == "campus")
        return 3;
    if (kind == "repayment")
        return 5;
    if (kind == "redpaper")
        return 8;
    if (kind == "merchant" || kind == "sale")
        return 7;
    // The caller skips these kinds. A wallet transfer already has its row from transfer_orders,
    // and a repaid card transfer is shown by its own bill_orders row, so listing the cashier's
    // bill as well would show one payment twice.
    if (kind == BalanceTransferRole::kTransferKind || kind == "transferIn"
        || kind == BillListRole::kRepayKind)
        return -1;
    // A kind not named above still gets a row, with type 0. In BillListRole::rows a filter of 0
    // means everything and the other filters compare exactly, so such a bill appears in the full
    // list and under no single type.
    return 0;
}

Value blPayLine(long long fen, const std::string& typeCode)
{
    // Anything that is neither the balance code nor the credit code, an empty code included, is
    // named as a bank card. The amount is fen as text here, while the list row around it carries
    // yuan text from yuanText.
    const bool balance = typeCode == PaymentCashier::kBalanceTypeCode;
    const bool credit = typeCode == PaymentCashier::kCreditTypeCode;
    return Value::dictionary(
        { { "amount", std::to_string(fen) }, { "isDiscount", "false" }, { "payType", typeCode },
            { "payTypeName",
                balance      ? "余额"
                    : credit ? "信用支付"
                             : "储蓄卡" },
            { "payChannelName", balance || credit ? "普路摩" : "银行卡" } });
}

// One list row with every key the client reads; the empty text where the source has no value.
Value blRow(long productType, const std::string& name, long long fen, const std::string& status,
    const std::string& statusCn, const std::string& color, const std::string& inExp, double createdAt)
{
    // The amount goes out under three keys with the same value. The time is held twice: createTime
    // is the text for the client, and createdAt is the raw number that blList needs for its month
    // headings and removes before replying. Keys left empty here are filled in by blEntries where
    // the source has a value.
    return Value::dictionary({ { "productType", std::to_string(productType) }, { "orderName", name },
        { "payAmount", yuanText(fen) }, { "realAmount", yuanText(fen) }, { "amount", yuanText(fen) },
        { "discountAmount", "" }, { "createTime", blTime(createdAt) }, { "statusCn", statusCn },
        { "statusColor", color }, { "status", status }, { "orderNo", "" }, { "orderId", "" },
        { "toUserName", "" }, { "businessType", "" }, { "srcDataVersion", "" }, { "inExpFlag", inExp },
        { "goodsType", "" }, { "merOrderNo", "" }, { "ownerUserNo", "" }, { "iconUrl", "" },
        { "acqType", "" }, { "psTime", "" }, { "refundAmount", "" }, { "payDetail", Value::array() },
        { "goodsTypeName", "" }, { "createdAt", createdAt } });
}

// A row with what is needed to order it among rows of other tables. The source is 0 for wallet
// transfers, 1 for cashier bills, 2 for withdrawals, 3 for seeded bills and 4 for card transfers.
// An id is unique only within its own source, so ids are compared only when the sources are equal.
struct BlEntry {
    double at = 0;
    int source = 0;
    long long id = 0;
    Value row;
};

std::string blAccountNo(SandboxStore& store, const std::string& alias)
{
    return textOrNumber(
        store.queryRow("SELECT account_no FROM login_accounts WHERE alias = ?", { alias }), "account_no");
}

std::string blName(SandboxStore& store, const std::string& alias)
{
    const std::string name
        = textOrNumber(store.queryRow("SELECT name FROM login_accounts WHERE alias = ?", { alias }), "name");
    // An account with no name stored is shown by its alias, so titles such as "转账-" still say who
    // the other side is.
    return name.empty() ? alias : name;
}

// A withdrawal's order number: "WD", the day it was made and its serial in the store.
std::string blWithdrawalNo(const Value& cash)
{
    // The serial is padded to eight digits, and a longer id simply makes the number longer.
    // Withdrawal 42 made on 7 March 2024 becomes "WD2024030700000042". The number is computed from
    // the stored row each time and not kept, so changing this format also changes the numbers of
    // existing withdrawals.
    char serial[24];
    std::snprintf(serial, sizeof serial, "%08lld", cash["id"].integerValue());
    return "WD" + blTime(cash["created_at"].doubleValue(), BlTimeForm::Compact).substr(0, 8) + serial;
}

// The card a withdrawal went to, as the withdrawal pages name it: "中国银行（尾号6688）".
std::string blWithdrawalCard(SandboxStore& store, const std::string& alias, const std::string& cardId)
{
    const Value card = store.queryRow(
        "SELECT bank_name, card_no FROM withdraw_cards WHERE alias = ? AND card_id = ?", { alias, cardId });
    const std::string number = textOrNumber(card, "card_no");
    // The length test must come before the cut below: with fewer than four characters, size() - 4
    // would wrap round to a huge position and substr would throw. A card with such a short number
    // is named by its bank alone.
    if (card.isNull() || number.size() < 4)
        return textOrNumber(card, "bank_name");
    return textOrNumber(card, "bank_name") + "（尾号" + number.substr(number.size() - 4) + "）";
}

// Gathers all bills of one account from five sources, each turned into the same row shape by
// blRow, then sorts them together. The card transfers must be read before the cashier bills,
// because they collect the cashier numbers which the bills loop leaves out.
std::vector<BlEntry> blEntries(SandboxStore& store, const std::string& alias)
{
    std::vector<BlEntry> entries;
    const std::string ownAccount = blAccountNo(store, alias);
    // The payer sees the transfer in every state, the payee only once it is paid. The OR returns a
    // transfer to oneself a single time. The rowid is selected by name because SELECT * does not
    // include it, and it serves as the tie-break id in the sort.
    for (const auto& order : store.query(
             "SELECT rowid AS rid, * FROM transfer_orders WHERE payer = ? OR (payee = ? AND status = 'paid')",
             { alias, alias })) {
        // A transfer from an account to itself counts as outgoing, because the payer must be
        // someone else for it to be incoming.
        const bool incoming = textOrNumber(order, "payee") == alias && textOrNumber(order, "payer") != alias;
        const bool paid = textOrNumber(order, "status") == "paid";
        const double at = order["created_at"].doubleValue();
        const std::string other = blName(store, textOrNumber(order, incoming ? "payer" : "payee"));
        // Status "00" is paid and "01" is waiting in the list. Any stored status other than "paid"
        // is shown as waiting.
        Value row = blRow(6, (incoming ? "转账-来自" : "转账-") + other, order["amount_fen"].integerValue(),
            paid ? "00" : "01", paid ? "交易成功" : "等待付款", paid ? kPaidColor : kUnpaidColor,
            incoming ? "IN" : "OUT", at);
        // Both number keys carry the transfer's own order number, since blAccountDetail and
        // blAccountRepay look an order up by that number and not by the cashier's.
        row.set("merOrderNo", textOrNumber(order, "order_no"));
        row.set("orderNo", textOrNumber(order, "order_no"));
        row.set("orderId", textOrNumber(order, "pay_order_id"));
        row.set("toUserName", other);
        // The owner is the payer in both directions: the other side's account for an incoming
        // transfer, the caller's own for an outgoing one.
        row.set("ownerUserNo", incoming ? blAccountNo(store, textOrNumber(order, "payer")) : ownAccount);
        if (paid)
            row.set("payDetail",
                Value::array(
                    { blPayLine(order["amount_fen"].integerValue(), PaymentCashier::kBalanceTypeCode) }));
        entries.push_back({ at, 0, order["rid"].integerValue(), row });
    }
    // The paid transfers to bank cards, from the card transfers' own orders (their cashier bills are not
    // listed again): the kind "转账到银行卡" of the list, whose detail the card transfer answers by order.
    std::set<std::string> cardPayOrders;
    // install() does not define the card tables, so they may be absent; the test keeps the query
    // below from running against tables that do not exist.
    if (store.hasTables(CardManagementRole::kTables))
        for (const auto& order :
            store.query("SELECT c.rowid AS rid, c.*, p.status AS pay_status FROM card_transfer_orders c "
                        "JOIN payment_orders p ON p.pay_order_id = c.pay_order_id WHERE c.alias = ?",
                { alias })) {
            // The number is noted before the paid test, so a cashier bill belonging to a card
            // transfer is left out of the next loop whatever state its order is in.
            cardPayOrders.insert(textOrNumber(order, "pay_order_id"));
            if (textOrNumber(order, "pay_status") != "paid")
                continue;
            const double at = order["created_at"].doubleValue();
            // The row shows what the payer spent, fee included: a transfer of 10000 fen with a fee
            // of 200 fen is listed as 10200 fen.
            Value row = blRow(4, "转账到银行卡-" + textOrNumber(order, "card_hold_name"),
                order["amount_fen"].integerValue() + order["fee_fen"].integerValue(), "00", "交易成功",
                kPaidColor, "OUT", at);
            row.set("merOrderNo", textOrNumber(order, "out_order_no"));
            row.set("orderNo", textOrNumber(order, "out_order_no"));
            row.set("orderId", textOrNumber(order, "pay_order_id"));
            row.set("ownerUserNo", ownAccount);
            entries.push_back({ at, 4, order["rid"].integerValue(), row });
        }
    // The LEFT JOIN keeps a bill whose cashier order is not found; it is then listed without a
    // merchant number. An inner join would drop it from the list.
    for (const auto& bill : store.query(
             "SELECT b.*, o.merchant_order_id AS merchant_order_id FROM bills b LEFT JOIN payment_orders o "
             "ON o.pay_order_id = b.pay_order_id WHERE b.alias = ?",
             { alias })) {
        if (cardPayOrders.count(textOrNumber(bill, "pay_order_id")) != 0)
            continue;
        const std::string kind = textOrNumber(bill, "kind");
        const long type = blTypeOfKind(kind);
        if (type < 0)
            continue;
        const double at = bill["created_at"].doubleValue();
        const long long fen = bill["amount_fen"].integerValue();
        // A recharge is the only kind of cashier bill that brings money into the wallet; the
        // others are listed as expenses.
        const bool in = kind == PaymentCashier::kRechargeKind;
        Value row = blRow(
            type, textOrNumber(bill, "title"), fen, "00", "交易成功", kPaidColor, in ? "IN" : "OUT", at);
        row.set("orderId", textOrNumber(bill, "pay_order_id"));
        // The cashier's number is the default, which blOrderDetail accepts as well as the
        // merchant's. The types that have their own detail queries replace it further down, and
        // only if a merchant number exists, so the key is not overwritten with an empty text.
        row.set("orderNo", textOrNumber(bill, "pay_order_id"));
        row.set("merOrderNo", textOrNumber(bill, "merchant_order_id"));
        row.set("ownerUserNo", ownAccount);
        if (type == 8)
            row.set("businessType", "01");
        // A life payment, a top-up and a repayment are asked by their own order numbers (a
        // repayment's "PCR..." number, which its single-order query knows), not by the cashier's.
        if ((type == 1 || type == 2 || type == 5) && !textOrNumber(bill, "merchant_order_id").empty())
            row.set("orderNo", textOrNumber(bill, "merchant_order_id"));
        // Type 0 covers every kind that blTypeOfKind does not name, so those rows carry the same
        // order-centre marks as purchases.
        if (type == 7 || type == 0) {
            row.set("srcDataVersion", "2.0");
            row.set("acqType", "01");
        }
        row.set("payDetail", Value::array({ blPayLine(fen, textOrNumber(bill, "pay_type_code")) }));
        entries.push_back({ at, 1, bill["id"].integerValue(), row });
    }
    // Withdrawals have type 0, so they appear in the full list only. They leave payDetail as the
    // empty array from blRow.
    for (const auto& cash : store.query("SELECT * FROM withdrawals WHERE alias = ?", { alias })) {
        const double at = cash["created_at"].doubleValue();
        Value row
            = blRow(0, "提现", cash["amount_fen"].integerValue(), "00", "交易成功", kPaidColor, "OUT", at);
        // The withdrawal's number and the card it went to, as the withdrawal recorded them.
        const std::string number = blWithdrawalNo(cash);
        row.set("orderId", number);
        row.set("orderNo", number);
        row.set("merOrderNo", number);
        // The card is looked up at listing time by the id kept with the withdrawal, so the text
        // follows what withdraw_cards holds now.
        row.set("toUserName", blWithdrawalCard(store, alias, textOrNumber(cash, "card_id")));
        row.set("ownerUserNo", ownAccount);
        entries.push_back({ at, 2, cash["id"].integerValue(), row });
    }
    // Status, its text and its colour are taken from the seed as they stand and not derived from
    // one another, so whoever seeds a bill must keep them consistent. blCardDetail and blCardRepay
    // test status "01" for an unpaid bill.
    for (const auto& seeded : store.query("SELECT * FROM bill_orders WHERE alias = ?", { alias })) {
        const double at = seeded["created_at"].doubleValue();
        Value row = blRow(seeded["product_type"].integerValue(), textOrNumber(seeded, "order_name"),
            seeded["pay_fen"].integerValue(), textOrNumber(seeded, "status"),
            textOrNumber(seeded, "status_cn"), textOrNumber(seeded, "status_color"),
            textOrNumber(seeded, "in_exp_flag"), at);
        for (const auto& [key, column] : std::vector<std::pair<const char*, const char*>> {
                 { "orderNo", "order_no" }, { "merOrderNo", "mer_order_no" }, { "orderId", "order_id" },
                 { "ownerUserNo", "owner_user_no" }, { "businessType", "business_type" },
                 { "srcDataVersion", "src_data_version" }, { "acqType", "acq_type" } })
            row.set(key, textOrNumber(seeded, column));
        // Text that does not parse as JSON gives an empty array, so one bad seed does not stop the
        // whole list.
        row.set("payDetail", Value::fromJSON(textOrNumber(seeded, "pay_detail")).value_or(Value::array()));
        entries.push_back({ at, 3, seeded["id"].integerValue(), row });
    }
    // Newest first. The tie-breaks leave no two rows equal: at the same moment a seeded bill (3)
    // comes before a cashier bill (1), and within a source the higher id comes first. std::sort is
    // not stable and the list is rebuilt for each page request, so without a complete order rows
    // with equal times could repeat on one page and be missed on another.
    std::sort(entries.begin(), entries.end(), [](const BlEntry& a, const BlEntry& b) {
        if (a.at != b.at)
            return a.at > b.at;
        if (a.source != b.source)
            return a.source > b.source;
        return a.id > b.id;
    });
    return entries;
}

// How a bills operation opens its request before its body runs.
enum class BlOpens {
    Nothing, // the body reads the request itself
    Caller, // a signed-in caller whose data open to a dictionary, else the session's time-out
    Service, // the request names the operation's service (else "服务不存在" under its code), then Caller
};

// One bills operation's request as its body sees it: the caller it was opened for and the keys its
// family answers its code and message under.
struct BlCall {
    // The members are references and a pointer to objects that blAnswer or the server holds for
    // the length of one request. A body may use them until it returns and must not keep them
    // afterwards.
    SandboxStore& store;
    const BackendEnvelope& envelope;
    const SandboxRequest& request;
    // Null for BlOpens::Nothing.
    const BackendCaller* caller;
    // The caller's opened data; null for BlOpens::Nothing.
    const Value& fields;
    // Carried from the route, so that a refusal made by blAnswer and one made by the body use the
    // same key spelling.
    BackendCaller::CodeKeys keys;

    // A code and a message under the family's keys, with `extra`'s keys beside them.
    SandboxReply coded(const char* code, const char* message, const Value& extra = Value::dictionary()) const
    {
        return BackendCaller::coded(envelope, request, code, message, extra, keys);
    }
    // The family's success with its record under "responseData".
    SandboxReply answered(Value data) const
    {
        return coded("0000", "成功", Value::dictionary({ { "responseData", std::move(data) } }));
    }
};

using BlOperation = SandboxReply (*)(const BlCall&);

// One row of the role's table: where the operation answers, how its request is opened and its body.
struct BlRoute {
    // The rows live in a constexpr table for the whole run, and the handlers hold pointers to
    // them. The service and unknownServiceCode fields are read only when opens is Service, so they
    // may be null otherwise; a Service row must set both.
    const char* method;
    const char* path;
    // The one service of a shared path this role answers; nullptr for the path's own handler.
    const char* sharedService;
    BlOpens opens;
    // BlOpens::Service: the service the request must name and the code of its refusal.
    const char* service;
    const char* unknownServiceCode;
    BackendCaller::CodeKeys keys;
    BlOperation operation;
};

SandboxReply blAnswer(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request, const BlRoute& route)
{
    // These operations run without a session. The body gets a null caller and a null value for the
    // fields, so it must read the request alone, as blUpload and blTypeList do.
    if (route.opens == BlOpens::Nothing) {
        const Value none;
        return route.operation({ store, envelope, request, nullptr, none, route.keys });
    }
    // The service name is checked before the session, so a request with a wrong service gets this
    // refusal even when nobody is signed in.
    if (route.opens == BlOpens::Service && request.field("service") != route.service)
        return BackendCaller::coded(
            envelope, request, route.unknownServiceCode, "服务不存在", Value::dictionary(), route.keys);
    const auto caller = BackendCaller::withFields(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    // The caller is a local of this function, so the pointer and the fields reference stay valid
    // exactly until the body has returned its reply.
    return route.operation({ store, envelope, request, &*caller, caller->fields, route.keys });
}

// The reply keys of a seeded order that the seed's own detail fields (goods type, pay list, refund keys)
// stand over.
void blOverlaySeedDetail(Value& record, const Value& seeded)
{
    // Seed keys replace keys already in the record, so this must run after the computed ones are
    // set: a seed detail holding "status" overrides the status column. A detail that is missing,
    // does not parse or is not a dictionary changes nothing.
    const Value detail = Value::fromJSON(textOrNumber(seeded, "detail")).value_or(Value::dictionary());
    if (detail.isDictionary())
        for (const auto& key : detail.dictionaryItems().keys())
            record.set(key, detail[key]);
}

// A whole decimal number in [low, high], else nothing.
std::optional<long> blNumber(const Value& fields, const char* key, long low, long high)
{
    // Nine digits at most keeps std::stol in range even where long has 32 bits, as 999999999 is
    // below 2147483647. Signs, spaces and decimal points are refused, so "-1" and "1.0" give
    // nothing, while "007" reads as 7. A missing key reads as empty and is refused too.
    const std::string text = textOrNumber(fields, key);
    if (text.empty() || text.size() > 9
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const long number = std::stol(text);
    if (number < low || number > high)
        return std::nullopt;
    return number;
}

// Answers one page of the caller's bills, grouped under month headings. The whole list is built
// and filtered first, then the page is cut from it, which lets recordCount give the total over all
// pages.
SandboxReply blList(const BlCall& call)
{
    const Value& userNo = call.fields["userNo"];
    // The account number must be JSON text here. A number with the same digits is refused, whereas
    // the detail operations read userNo with textOrNumber and take both.
    if (!userNo.isString() || userNo.string() != call.caller->accountNo)
        return call.coded("0002", "账户信息不符");
    const auto type = blNumber(call.fields, "productType", 0, 8);
    const auto size = blNumber(call.fields, "pageSize", 1, BillListRole::kMaxPageSize);
    const auto page = blNumber(call.fields, "pageNo", 1, 1000000);
    // There are no defaults: leaving out the type, the size or the page number is refused just
    // like a value out of range.
    if (!type || !size || !page)
        return call.coded("0003", "参数错误");
    const auto all = BillListRole::rows(call.store, call.caller->alias, *type);
    Value groups = Value::array();
    // Pages count from 1: page 3 with a size of 20 starts at index 40 and ends at 59. A page past
    // the end is not an error; it succeeds with no groups and still gives the full recordCount.
    const std::size_t first = static_cast<std::size_t>((*page - 1) * *size);
    for (std::size_t i = first; i < all.size() && i < first + static_cast<std::size_t>(*size); ++i) {
        const std::string heading = BillListRole::monthHeading(all[i]["createdAt"].doubleValue());
        Value row = all[i];
        row.remove("createdAt");
        auto& items = groups.mutableArray();
        // Rows arrive newest first, so those of one month are adjacent and comparing with the last
        // group is enough. A month split over two pages gets its heading on both, and the client
        // has to join them.
        if (items.empty() || items.back()["group"].string() != heading)
            items.push_back(Value::dictionary({ { "group", heading }, { "list", Value::array() } }));
        // The group's list is taken out, extended and set back under its key, so that the group is
        // sure to hold the new row.
        Value list = items.back()["list"];
        list.append(std::move(row));
        items.back().set("list", std::move(list));
    }
    return call.coded("0000", "成功",
        Value::dictionary({ { "responseResult", groups }, { "recordCount", std::to_string(all.size()) } }));
}

// The detail of a transfer to a wallet account, for its payer or its payee only.
SandboxReply blAccountDetail(const BlCall& call)
{
    if (textOrNumber(call.fields, "userNo") != call.caller->accountNo)
        return call.coded("0002", "账户信息不符");
    SandboxStore& store = call.store;
    // The payer or payee condition sits in the query, so another person's order number gets the
    // same "0003" as one that does not exist. The LEFT JOIN still finds a transfer that has no
    // cashier order; its pay type code is then absent.
    const Value order = store.queryRow(
        "SELECT t.*, p.pay_type_code AS pay_type_code FROM transfer_orders t LEFT JOIN payment_orders p "
        "ON p.pay_order_id = t.pay_order_id WHERE t.order_no = ? AND (t.payer = ? OR t.payee = ?)",
        { textOrNumber(call.fields, "orderNo"), call.caller->alias, call.caller->alias });
    if (order.isNull())
        return call.coded("0003", "订单不存在");
    const std::string payer = textOrNumber(order, "payer");
    const std::string payee = textOrNumber(order, "payee");
    const bool paid = textOrNumber(order, "status") == "paid";
    const std::string typeCode = textOrNumber(order, "pay_type_code");
    // The codes differ from the list's: "01" is paid here and "02" is anything else, while a list
    // row uses "00" and "01". The amount is in fen and the time compact, unlike blCardDetail,
    // which sends yuan text and a spaced time. The pay type's name stays empty until the transfer
    // is paid.
    return call.answered(Value::dictionary({ { "payeeUserNo", blAccountNo(store, payee) },
        { "transferAmount", std::to_string(order["amount_fen"].integerValue()) },
        { "orderStatus", paid ? "01" : "02" }, { "transferFee", "0.00" },
        { "payerName", blName(store, payer) }, { "payerUserName", payer },
        { "payeeName", blName(store, payee) }, { "payeeUserName", payee },
        { "paymentMessage", textOrNumber(order, "message") },
        { "createTime", blTime(order["created_at"].doubleValue(), BlTimeForm::Compact) },
        { "payType",
            !paid                                              ? ""
                : typeCode == PaymentCashier::kBalanceTypeCode ? "余额"
                                                               : "银行卡" },
        { "payTypeSignCode", typeCode }, { "orderNo", textOrNumber(order, "order_no") },
        { "payVersion", "2" }, { "errorMsg", "" } }));
}

// The detail of a seeded transfer to a bank card of the caller; a bill waiting for payment ("01") is
// "00" (待支付) here.
SandboxReply blCardDetail(const BlCall& call)
{
    // The version comes inside `data` or beside it.
    const std::string version = call.fields.contains("payVersion") ? textOrNumber(call.fields, "payVersion")
                                                                   : call.request.field("payVersion");
    const Value bill = call.store.queryRow(
        "SELECT * FROM bill_orders WHERE alias = ? AND product_type = 4 AND mer_order_no = ?",
        { call.caller->alias, textOrNumber(call.fields, "orderNo") });
    if (bill.isNull())
        return call.coded("0003", "订单不存在");
    // The seed's detail is the base here and the columns are written over it, the reverse of
    // blOverlaySeedDetail. The order number, amount and time therefore come from the bill itself
    // even if the detail names others.
    Value record = Value::fromJSON(textOrNumber(bill, "detail")).value_or(Value::dictionary());
    if (!record.isDictionary())
        record = Value::dictionary();
    const bool unpaid = textOrNumber(bill, "status") == "01";
    record.set("orderNo", textOrNumber(bill, "mer_order_no"));
    record.set("transferAmount", yuanText(bill["pay_fen"].integerValue()));
    record.set("createTime", blTime(bill["created_at"].doubleValue()));
    // An unpaid bill is "00" whatever its detail says. For any other bill the detail's own
    // payStatus stands, and "02" is used only when it has none. That is why blSettleRepay must
    // update the detail as well as the status.
    if (unpaid || !record.contains("payStatus"))
        record.set("payStatus", unpaid ? "00" : "02");
    record.set("payVersion", version.empty() ? "1" : version);
    return call.answered(std::move(record));
}

// "transfer_repay_order": an unpaid card transfer of the caller issued again as a fresh cashier order;
// paying it marks the bill paid.
SandboxReply blCardRepay(const BlCall& call)
{
    auto refused
        = [&](const char* message) { return BackendCaller::failed(call.envelope, call.request, message); };
    if (textOrNumber(call.fields, "partner") != "KV_IPHONE"
        || textOrNumber(call.fields, "userNo") != call.caller->accountNo)
        return refused("账户信息不符");
    // The unpaid status is part of the lookup, so a bill already paid, a bill of someone else and
    // an unknown number all get the same answer, which asks the client to refresh.
    const Value bill
        = call.store.queryRow("SELECT * FROM bill_orders WHERE alias = ? AND product_type = 4 AND "
                              "mer_order_no = ? AND status = '01'",
            { call.caller->alias, textOrNumber(call.fields, "orderNo") });
    if (bill.isNull())
        return refused("该订单状态已更新，请刷新订单");
    PaymentCashier::Order order;
    // The number joins the bill's id with the clock in milliseconds: bill 12 at 1700000000.5
    // seconds gives "PB12T1700000000500". A later try gets a different number, so it does not
    // collide with the cashier order of an earlier one.
    order.payOrderId = "PB" + std::to_string(bill["id"].integerValue()) + "T"
        + std::to_string(static_cast<long long>(platform::Clock::current().now() * 1000));
    order.merchantOrderId = textOrNumber(bill, "mer_order_no");
    order.orderText = "billrepay:" + order.payOrderId;
    // The kind ties the steps together: install() registers blSettleRepay for it, and blTypeOfKind
    // returns -1 for it, which keeps the cashier's bill out of the list.
    order.kind = BillListRole::kRepayKind;
    order.alias = call.caller->alias;
    order.title = textOrNumber(bill, "order_name");
    // The amount comes from the stored bill and not from the request, so the caller cannot choose
    // what is paid.
    order.totalFen = bill["pay_fen"].integerValue();
    // The bill names its cashier order in the same transaction: a paid order whose bill does not know it
    // would never show as paid.
    const bool created = call.store.transaction([&](SandboxStore& tx) {
        return PaymentCashier::createOrder(tx, order)
            && tx.execute(
                "UPDATE bill_orders SET pay_order_id = ? WHERE id = ?", { order.payOrderId, bill["id"] });
    });
    if (!created)
        return refused("系统繁忙");
    return call.envelope.encryptedReply(call.request,
        Value::dictionary({ { "is_success", "T" },
            { "response",
                Value::dictionary(
                    { { "outOrderNo", order.merchantOrderId }, { "orderInfo", order.orderText } }) } }));
}

// Runs as the cashier's settler for the repayment kind and finds the bill by the cashier number
// that blCardRepay stored on it.
bool blSettleRepay(SandboxStore& store, const Value& paid)
{
    // COALESCE supplies an empty object when the bill has no detail, since json_set on NULL yields
    // NULL. Writing payStatus "02" is needed because blCardDetail prefers the detail's value on a
    // paid bill: a seeded "00" would otherwise still show as waiting.
    return store.execute(
        "UPDATE bill_orders SET status = '00', status_cn = '交易成功', status_color = '#999999', "
        "detail = json_set(COALESCE(detail, '{}'), '$.payStatus', '02') WHERE pay_order_id = ?",
        { textOrNumber(paid, "pay_order_id") });
}

// The version 2 order-centre detail of a cashier order or a seeded order of the caller.
SandboxReply blOrderDetail(const BlCall& call)
{
    const std::string id = textOrNumber(call.fields, "merchantOrderId");
    // The client may send either number, as list rows carry the cashier's number for some types
    // and the merchant's for others. The test for a non-empty merchant number keeps an empty id
    // from matching orders that have none. If several bills match, the newest wins.
    const Value bill = call.store.queryRow(
        "SELECT b.*, o.merchant_order_id AS merchant_order_id, o.paid_at AS paid_at FROM bills b LEFT JOIN "
        "payment_orders o ON o.pay_order_id = b.pay_order_id WHERE b.alias = ? AND (b.pay_order_id = ? OR "
        "(o.merchant_order_id = ? AND o.merchant_order_id <> '')) ORDER BY b.id DESC LIMIT 1",
        { call.caller->alias, id, id });
    if (!bill.isNull()) {
        const long long fen = bill["amount_fen"].integerValue();
        const std::string typeCode = textOrNumber(bill, "pay_type_code");
        // Built only for its two display names; the detail's payment line uses payAmount where the
        // list's uses amount, so it is put together separately below.
        const Value line = blPayLine(fen, typeCode);
        const std::string outOrderNo = textOrNumber(bill, "merchant_order_id");
        // A row in bills is reported as a completed payment, so the status is fixed at "02". When
        // no payment time is known, payTime falls back to the time of the bill, and outOrderNo
        // falls back to the id that was asked for.
        return call.coded("0000", "成功",
            Value::dictionary({ { "salerUserName", "普路摩" },
                { "outOrderNo", outOrderNo.empty() ? id : outOrderNo },
                { "createTime", blTime(bill["created_at"].doubleValue(), BlTimeForm::Compact) },
                { "payTime",
                    blTime(bill["paid_at"].isNull() ? bill["created_at"].doubleValue()
                                                    : bill["paid_at"].doubleValue(),
                        BlTimeForm::Compact) },
                { "orderName", textOrNumber(bill, "title") }, { "status", "02" }, { "statusCn", "交易成功" },
                { "goodsType", "" }, { "amount", std::to_string(fen) },
                { "payDetailList",
                    Value::array(
                        { Value::dictionary({ { "payAmount", std::to_string(fen) }, { "isDiscount", "false" },
                            { "payType", typeCode }, { "payTypeName", line["payTypeName"] },
                            { "payChannelName", line["payChannelName"] } }) }) },
                { "isRefundAmount", "0" } }));
    }
    // Reached only when no cashier bill matched, so a real payment takes precedence over a seeded
    // order with the same number. Seeded orders are found by order_id alone, not by their merchant
    // number.
    const Value seeded = call.store.queryRow(
        "SELECT * FROM bill_orders WHERE alias = ? AND order_id = ?", { call.caller->alias, id });
    if (seeded.isNull())
        return call.coded("0003", "订单不存在");
    const long long fen = seeded["pay_fen"].integerValue();
    Value record = Value::dictionary({ { "outOrderNo", textOrNumber(seeded, "mer_order_no") },
        { "createTime", blTime(seeded["created_at"].doubleValue(), BlTimeForm::Compact) },
        { "orderName", textOrNumber(seeded, "order_name") }, { "status", textOrNumber(seeded, "status") },
        { "statusCn", textOrNumber(seeded, "status_cn") }, { "amount", std::to_string(fen) },
        { "isRefundAmount", "0" } });
    // Done last so that the seed can add what the columns lack, such as a payment list or refund
    // keys, and can override any key set above.
    blOverlaySeedDetail(record, seeded);
    return call.coded("0000", "成功", record);
}

// The refunds of one of the caller's orders, in the order they were made.
SandboxReply blRefunds(const BlCall& call)
{
    // An order without refunds, or one that does not exist, is answered with success and an empty
    // array; there is no "0003" here.
    Value list = Value::array();
    for (const auto& refund :
        call.store.query("SELECT * FROM bill_refunds WHERE alias = ? AND orig_out_order_no = ? ORDER BY id",
            { call.caller->alias, textOrNumber(call.fields, "origOutOrderNo") }))
        list.append(Value::dictionary({ { "refundOrderNo", textOrNumber(refund, "refund_order_no") },
            { "refundOrderTime", textOrNumber(refund, "refund_time") },
            { "refundReason", textOrNumber(refund, "reason") },
            { "refundAmount", std::to_string(refund["amount_fen"].integerValue()) },
            { "status", textOrNumber(refund, "status") }, { "statusCh", textOrNumber(refund, "status_ch") },
            { "operator", "system" }, { "remark", textOrNumber(refund, "remark") } }));
    return call.answered(std::move(list));
}

// The red-packet detail of a cashier order or a seeded bill of the caller, by its business number.
SandboxReply blRedPacketDetail(const BlCall& call)
{
    const std::string number = textOrNumber(call.fields, "businessOrderNo");
    // Only the merchant number is matched, so the inner join is enough: a bill without its cashier
    // order has no such number. A number found here is not looked for among the seeded bills.
    const Value bill = call.store.queryRow(
        "SELECT b.* FROM bills b JOIN payment_orders o ON o.pay_order_id = b.pay_order_id "
        "WHERE b.alias = ? AND o.merchant_order_id = ? AND b.kind = 'redpaper'",
        { call.caller->alias, number });
    if (!bill.isNull())
        return call.coded("0000", "成功",
            Value::dictionary({ { "tradingPartner", "普路摩红包" }, { "businessOrderNo", number },
                { "createdTime", blTime(bill["created_at"].doubleValue(), BlTimeForm::Compact) },
                { "goodsName", textOrNumber(bill, "title") },
                { "orderAmount", std::to_string(bill["amount_fen"].integerValue()) }, { "orderStatus", "11" },
                { "fundFlow", "1" } }));
    const Value seeded = call.store.queryRow(
        "SELECT * FROM bill_orders WHERE alias = ? AND product_type = 8 AND mer_order_no = ?",
        { call.caller->alias, number });
    if (seeded.isNull())
        return call.coded("0003", "订单不存在");
    // The direction follows the seed: "IN" gives fundFlow "0" and anything else "1". Cashier red
    // packets above are always "1", as the caller paid for them. The overlay may still replace any
    // of these keys.
    Value record = Value::dictionary({ { "businessOrderNo", number },
        { "createdTime", blTime(seeded["created_at"].doubleValue(), BlTimeForm::Compact) },
        { "goodsName", textOrNumber(seeded, "order_name") },
        { "orderAmount", std::to_string(seeded["pay_fen"].integerValue()) }, { "orderStatus", "11" },
        { "fundFlow", textOrNumber(seeded, "in_exp_flag") == "IN" ? "0" : "1" } });
    blOverlaySeedDetail(record, seeded);
    return call.coded("0000", "成功", record);
}

// "repayMemtransOrderNew": the caller's unpaid transfer to a wallet account handed out again as the
// order text of its cashier order ("0001" once it is no longer unpaid).
SandboxReply blAccountRepay(const BlCall& call)
{
    if (textOrNumber(call.fields, "userNo") != call.caller->accountNo)
        return call.coded("0002", "账户信息不符");
    // Only the payer can pay again, so the payee asking for the same order gets "0003". The inner
    // join also demands a cashier order, because its order text is the whole answer.
    const Value order = call.store.queryRow(
        "SELECT p.order_text AS order_text, t.status AS status FROM transfer_orders t JOIN payment_orders p "
        "ON p.pay_order_id = t.pay_order_id WHERE t.order_no = ? AND t.payer = ?",
        { textOrNumber(call.fields, "orderNo"), call.caller->alias });
    if (order.isNull())
        return call.coded("0003", "订单不存在");
    if (textOrNumber(order, "status") != "unpaid")
        return call.coded("0001", "订单状态已更新");
    // The record under "responseData" is the plain order text here, not a dictionary as in
    // blLifeRepay. No new cashier order is made.
    return call.answered(textOrNumber(order, "order_text"));
}

// The detail of one of the caller's life-payment orders.
SandboxReply blLifeDetail(const BlCall& call)
{
    // The LEFT JOINs let the order be shown even if its bill or company is no longer there; the
    // names are then blank and the type becomes the general "生活缴费". The subquery with LIMIT 1
    // keeps several cities with one code from multiplying the row.
    const Value order = call.store.queryRow(
        "SELECT o.*, c.company_name AS company_name, c.type_code AS type_code, b.contract_no AS contract_no, "
        "(SELECT city_name FROM life_cities WHERE city_code = c.area_code LIMIT 1) AS city "
        "FROM life_orders o LEFT JOIN life_bills b ON b.id = o.bill_id LEFT JOIN life_companies c "
        "ON c.company_code = b.company_code WHERE o.order_id = ? AND o.alias = ?",
        { textOrNumber(call.fields, "orderNo"), call.caller->alias });
    if (order.isNull())
        return call.coded("0003", "订单不存在");
    const std::string type = textOrNumber(order, "type_code");
    const std::string status = textOrNumber(order, "status");
    // The order's name is the city, not a title. Paid becomes "03" and unpaid "01"; any other
    // stored status is passed on unchanged. The amount is fen as text.
    return call.answered(Value::dictionary({ { "typeName",
                                                 type == "01"       ? "水费"
                                                     : type == "02" ? "电费"
                                                     : type == "03" ? "燃气费"
                                                                    : "生活缴费" },
        { "payAmount", std::to_string(order["amount_fen"].integerValue()) },
        { "status",
            status == "paid"         ? "03"
                : status == "unpaid" ? "01"
                                     : status },
        { "orderName", textOrNumber(order, "city") }, { "companyName", textOrNumber(order, "company_name") },
        { "orderNo", textOrNumber(order, "order_id") },
        { "createdTime", blTime(order["created_at"].doubleValue()) },
        { "contractNo", textOrNumber(order, "contract_no") }, { "ext1List", Value::array() } }));
}

// "mobile_query_order": one of the caller's top-up orders. The top-up role keeps "00" for an order
// waiting for payment and "01" for a paid one; the detail speaks the other way round.
SandboxReply blMobileDetail(const BlCall& call)
{
    // This service reports failure by "is_success" and "responseMsg" instead of a response code,
    // so it does not go through BlCall::coded and the route's key choice has no effect on its
    // body.
    auto refused = [&](const char* message) {
        return call.envelope.encryptedReply(
            call.request, Value::dictionary({ { "is_success", "F" }, { "responseMsg", message } }));
    };
    if (textOrNumber(call.fields, "accountNO") != call.caller->accountNo
        || textOrNumber(call.fields, "partner") != "QAV_IPHONE")
        return refused("账户信息不符");
    const Value order = call.store.queryRow("SELECT * FROM mobile_orders WHERE order_no = ? AND alias = ?",
        { textOrNumber(call.fields, "orderNO"), call.caller->alias });
    if (order.isNull())
        return refused("订单不存在");
    const std::string status = textOrNumber(order, "status");
    // The key "account" carries the order's amount as the top-up role stored it, with no
    // conversion. A status other than "00" or "01" is passed through as it is.
    return call.envelope.encryptedReply(call.request,
        Value::dictionary({ { "is_success", "T" },
            { "response",
                Value::dictionary({ { "businessType", textOrNumber(order, "business_type") },
                    { "account", textOrNumber(order, "amount") },
                    { "status",
                        status == "01"       ? "00"
                            : status == "00" ? "01"
                                             : status },
                    { "oldReturnFlag", "04" }, { "orderName", textOrNumber(order, "mobile_no") + "充值" },
                    { "orderNO", textOrNumber(order, "order_no") },
                    { "createTime", blTime(order["created_at"].doubleValue()) } }) } }));
}

// "chargeOrderRepay": the caller's unpaid life-payment order, its cashier order text again.
SandboxReply blLifeRepay(const BlCall& call)
{
    if (textOrNumber(call.fields, "partner") != "PLM_IOS")
        return call.coded("0002", "参数错误");
    // A paid order and one that is not the caller's both come back empty and share one answer.
    // Unlike blCardRepay, this writes nothing: the order text already stored with the order is
    // handed out again.
    const Value order = call.store.queryRow(
        "SELECT * FROM life_orders WHERE order_id = ? AND alias = ? AND status = 'unpaid'",
        { textOrNumber(call.fields, "orderNo"), call.caller->alias });
    if (order.isNull())
        return call.coded("0003", "订单状态已更新");
    return call.answered(Value::dictionary({ { "orderInfo", textOrNumber(order, "order_text") } }));
}

// A shared bill's picture: only the TLS address takes pictures, and only the part "file".
SandboxReply blUpload(const BlCall& call)
{
    // If several parts are named "file", the last one is used.
    const SandboxRequest::FilePart* part = nullptr;
    for (const auto& file : call.request.files)
        if (file.name == "file")
            part = &file;
    if (!call.request.secure || !part || part->content.empty())
        return SandboxReply::json(Value::dictionary({ { "error", "no file" } }), 400);
    // The name joins the clock in milliseconds with the count of pictures already kept plus one:
    // the third picture at 1700000000.5 seconds is "bill1700000000500_3.jpg". The count separates
    // two uploads within one millisecond. The ending is ".jpg" whatever content type the client
    // sent, and that type is stored beside it.
    const std::string name = "bill"
        + std::to_string(static_cast<long long>(platform::Clock::current().now() * 1000)) + "_"
        + std::to_string(call.store.query("SELECT id FROM bill_share_images").size() + 1) + ".jpg";
    // A name of a picture that is not kept would share nothing.
    if (!call.store.execute(
            "INSERT INTO bill_share_images(filename, part_file_name, content_type, bytes) VALUES(?,?,?,?)",
            { name, part->fileName, part->contentType,
                Value(platform::Data(part->content.begin(), part->content.end())) }))
        return SandboxReply::json(Value::dictionary({ { "error", "not stored" } }), 500);
    return SandboxReply::json(Value::dictionary({ { "filename", name } }));
}

// The bill types: the reply a test stored, else the standard list.
SandboxReply blTypeList(const BlCall& call)
{
    // The stored reply is sent exactly as given, without adding the usual code and message, so a
    // test can supply any shape. Text that does not parse gives an empty dictionary, not the
    // standard list.
    const auto stored = call.store.queryRow("SELECT reply FROM bill_type_list WHERE id = 1");
    if (!stored.isNull())
        return SandboxReply::json(
            Value::fromJSON(textOrNumber(stored, "reply")).value_or(Value::dictionary()));
    return SandboxReply::json(BillListRole::typeList());
}

// The spelling of the code and message keys differs between paths, so each route names the one its
// client reads.
constexpr auto kLower = BackendCaller::CodeKeys::Lower;
constexpr auto kCapitalised = BackendCaller::CodeKeys::Capitalised;

// The role's operations, in the order they are registered.
constexpr BlRoute kBlRoutes[] = {
    { "GET", BillListRole::kListPath, nullptr, BlOpens::Service, BillListRole::kListService, "0001", kLower,
        blList },
    // The top-up role's path: the order detail is this service there.
    { "GET", MobileRechargeRole::kPriceQueryPath, "mobile_query_order", BlOpens::Caller, nullptr, nullptr,
        kLower, blMobileDetail },
    { "GET", BillListRole::kLifeRepayPath, nullptr, BlOpens::Service, "chargeOrderRepay", "0001", kLower,
        blLifeRepay },
    { "GET", BillListRole::kLifeDetailPath, nullptr, BlOpens::Service, "chargeOrderDetailQuery", "0001",
        kLower, blLifeDetail },
    { "GET", BillListRole::kAccountRepayPath, nullptr, BlOpens::Service, "repayMemtransOrderNew", "0009",
        kCapitalised, blAccountRepay },
    { "GET", BillListRole::kRedPacketDetailPath, nullptr, BlOpens::Service, "query_hb_order_bill_details",
        "0001", kLower, blRedPacketDetail },
    { "POST", BillListRole::kUploadPath, nullptr, BlOpens::Nothing, nullptr, nullptr, kLower, blUpload },
    { "POST", BillListRole::kRefundPath, nullptr, BlOpens::Service, "queryAllRefundOrderDetailList", "0001",
        kLower, blRefunds },
    { "GET", BillListRole::kOrderDetailPath, nullptr, BlOpens::Service, "queryOrderDetailInfo", "0001",
        kLower, blOrderDetail },
    { "GET", BillListRole::kCardDetailPath, nullptr, BlOpens::Service, "transferToCardDetail", "0001",
        kCapitalised, blCardDetail },
    // The transfer path is shared: the card repayment is this service there.
    { "GET", BalanceTransferRole::kTransferPath, "transfer_repay_order", BlOpens::Caller, nullptr, nullptr,
        kLower, blCardRepay },
    { "GET", BillListRole::kAccountDetailPath, nullptr, BlOpens::Service, "orderDetailQuery", "0001",
        kCapitalised, blAccountDetail },
    { "GET", BillListRole::kTypeListPath, nullptr, BlOpens::Nothing, nullptr, nullptr, kLower, blTypeList },
};

} // namespace

void BillListRole::defineTables(SandboxStore& store)
{
    store.defineTables(kTables, kBillTables);
}

// The handlers keep plain pointers to the server and the envelope, so both must outlive every
// request served. The routes they point to are static and need no such care.
void BillListRole::install(SandboxServer& server, BackendEnvelope& envelope)
{
    // The tables the bills are read from, so the list answers before their roles have run.
    PaymentCashier::defineTables(server.store());
    // The roles' own definitions are reused here, so the columns that blEntries and the detail
    // queries read are declared in one place only.
    BalanceTransferRole::defineTables(server.store());
    LifePayRole::defineTables(server.store());
    MobileRechargeRole::defineTables(server.store());
    defineTables(server.store());
    SandboxServer* s = &server;
    BackendEnvelope* e = &envelope;
    for (const BlRoute& route : kBlRoutes) {
        const BlRoute* r = &route;
        // The path is compared first because service is null in several routes and is only read
        // once the path is known to be the card detail's. If the card transfer role does not know
        // the order, the request falls through to blCardDetail, which looks among the seeded
        // bills.
        auto handler = [s, e, r](const SandboxRequest& request) {
            // The card transfers' own details come from their role's tables, every other order's from
            // the bills: one operation, answered here whichever roles keep the orders.
            if (r->path == std::string_view(kCardDetailPath) && request.field("service") == r->service)
                if (auto card = CardTransferRole::cardDetail(s->store(), *e, request))
                    return *card;
            return blAnswer(s->store(), *e, request, *r);
        };
        // A shared path is claimed for one service name only, which leaves its other services to
        // the role that owns the path. Registering it with handle() would claim the whole path.
        if (route.sharedService)
            server.handleService(HostRole::BackEnd, route.method, route.path, route.sharedService, handler);
        else
            server.handle(HostRole::BackEnd, route.method, route.path, handler);
    }
    // Connects payment to the bill: without this, paying an order from blCardRepay would leave the
    // bill at "01", and it could be issued for payment again.
    PaymentCashier::setSettler(kRepayKind, blSettleRepay);
}

bool BillListRole::seedBill(SandboxStore& store, const Bill& bill)
{
    // A creation time of zero or less means now, so a seed can leave it unset and still sort among
    // the latest bills.
    const double at = bill.createdAt > 0 ? bill.createdAt : platform::Clock::current().now();
    // The columns, the question marks and the values below must keep the same order and number,
    // eighteen each. The payment list and the detail are stored as JSON text, and pay_order_id is
    // left NULL as no cashier order exists yet.
    return store.execute(
        "INSERT INTO bill_orders(alias, product_type, order_name, pay_fen, status, status_cn, status_color, "
        "in_exp_flag, order_no, mer_order_no, order_id, owner_user_no, business_type, src_data_version, "
        "acq_type, "
        "pay_detail, created_at, detail) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        { bill.alias, Value(static_cast<long long>(bill.productType)), bill.orderName, Value(bill.payFen),
            bill.status, bill.statusCn, bill.statusColor, bill.inExpFlag, bill.orderNo, bill.merOrderNo,
            bill.orderId, bill.ownerUserNo, bill.businessType, bill.srcDataVersion, bill.acqType,
            bill.payDetail.toJSON(), at, bill.detail.toJSON() });
}

bool BillListRole::seedRefund(SandboxStore& store, const Refund& refund)
{
    // The refund is tied to its order only by the caller's alias and the merchant's order number;
    // nothing checks that such an order exists. The time is text and goes to the client unchanged,
    // so it must already be in the form the client expects.
    return store.execute(
        "INSERT INTO bill_refunds(alias, orig_out_order_no, refund_order_no, refund_time, reason, "
        "amount_fen, status, status_ch, remark) VALUES(?,?,?,?,?,?,?,?,?)",
        { refund.alias, refund.origOutOrderNo, refund.refundOrderNo, refund.time, refund.reason,
            Value(refund.amountFen), refund.status, refund.statusCh, refund.remark });
}

std::vector<Value> BillListRole::shareImages(SandboxStore& store)
{
    // Oldest first, with the picture's bytes in each row.
    return store.query("SELECT * FROM bill_share_images ORDER BY id");
}

bool BillListRole::setTypeListReply(SandboxStore& store, const Value& reply)
{
    // The fixed id 1 makes a second call replace the first reply instead of adding a row, which
    // the table's CHECK would refuse for any other id.
    return store.execute("INSERT OR REPLACE INTO bill_type_list(id, reply) VALUES(1, ?)", { reply.toJSON() });
}

std::vector<Value> BillListRole::rows(SandboxStore& store, const std::string& alias, long productType)
{
    std::vector<Value> rows;
    // The comparison is between texts because blRow stores productType as one. The rows keep their
    // createdAt number, so any caller that sends them to a client has to remove it, as blList
    // does.
    for (auto& entry : blEntries(store, alias))
        if (productType == 0 || entry.row["productType"].string() == std::to_string(productType))
            rows.push_back(std::move(entry.row));
    return rows;
}

std::string BillListRole::monthHeading(double seconds)
{
    const BlCivil c = blCivil(seconds);
    char buffer[32];
    // A moment in March 2024 gives "2024年03月". blList compares these texts to decide where a group
    // ends, so the year must stay in them: without it, March of two years could fall into one
    // group.
    std::snprintf(buffer, sizeof buffer, "%04lld年%02lld月", c.year, c.month);
    return buffer;
}

Value BillListRole::typeList()
{
    struct Kind {
        const char* icon;
        const char* title;
        const char* code;
    };
    // The codes are the productType values the client sends back to blList, which accepts 0 to 8,
    // and they must agree with the types given out in blEntries and blTypeOfKind. The array's
    // order is the order of the reply and is independent of the codes.
    static constexpr Kind kKinds[] = { { "icon_bill_all", "全部", "0" }, { "icon_bill_gouWu", "购物", "7" },
        { "icon_bill_mobilePay", "手机充值", "1" }, { "icon_bill_credit", "还款", "5" },
        { "icon_bill_transfer", "转账到银行卡", "4" }, { "icon_bill_transfer", "转账到普路摩", "6" },
        { "icon_bill_schoolCard", "校园一卡通", "3" }, { "icon_bill_lifepay", "生活缴费", "2" },
        { "icon_bill_redPacket", "红包", "8" } };
    Value items = Value::array();
    // The id is just the position in the reply, starting at 1, and not the type: "购物" has id 2 and
    // typecode 7. Adding a kind in the middle shifts the ids after it and leaves the codes alone.
    int id = 1;
    for (const auto& kind : kKinds)
        items.append(
            Value::dictionary({ { "id", std::to_string(id++) }, { "title", kind.title }, { "action", "" },
                { "iconnormal", kind.icon }, { "iconselct", kind.icon }, { "typecode", kind.code } }));
    return Value::dictionary(
        { { "responseCode", "0000" }, { "responseMsg", "成功" }, { "responseResult", items } });
}

} // namespace sandbox
