/*
 * Serves mobile top-ups: price queries, orders, paying an order again, the history of numbers and
 * the result page. Encrypted operations pass through mobileDispatch, which settles who is calling
 * before it runs one of them; removing a history entry and the result page have handlers of their
 * own. An order is written together with a cashier order, and once that is paid the cashier calls
 * mobileSettle through the settler registered in install. Status "00" means unpaid and "01"
 * settled, and only mobileSettle moves an order from one to the other.
 */
#include "Sandbox/Backend/MobileRecharge/MobileRechargeRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxNumbers.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <cctype>

namespace sandbox {

namespace {

using platform::stringOnly;
using platform::textOrDescription;
using platform::Value;

// A segment's isp_type and province_id together select the offers and packs sold for a number.
// Prices and face values are kept as text and turned into numbers by wholeFen when needed. Several
// INSERT statements below name no columns, so a change in column order or number has to be made in
// them too.
constexpr const char* kMobileTables = R"SQL(
CREATE TABLE IF NOT EXISTS mobile_segments(prefix TEXT PRIMARY KEY NOT NULL, province_id TEXT,
  province_name TEXT, isp_type TEXT, isp_name TEXT, data_business INTEGER NOT NULL DEFAULT 1);
CREATE TABLE IF NOT EXISTS mobile_credit_offers(isp_type TEXT NOT NULL, province_id TEXT NOT NULL,
  face_fen TEXT NOT NULL, sale_fen TEXT, promotion_fen TEXT, remark TEXT, stock INTEGER NOT NULL, sort INTEGER);
CREATE TABLE IF NOT EXISTS mobile_data_packs(isp_type TEXT NOT NULL, province_id TEXT NOT NULL,
  face_mb TEXT NOT NULL, sale1 TEXT, promotion1 TEXT, sale2 TEXT, promotion2 TEXT, remark1 TEXT,
  remark2 TEXT, sort INTEGER);
CREATE TABLE IF NOT EXISTS mobile_history(history_id TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL,
  mobile_no TEXT NOT NULL, remark TEXT, used_at REAL);
CREATE TABLE IF NOT EXISTS mobile_orders(order_no TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL,
  pay_order_id TEXT, order_text TEXT, mobile_no TEXT, business_type TEXT, amount TEXT,
  price_fen INTEGER NOT NULL, status TEXT NOT NULL, created_at REAL);
CREATE TABLE IF NOT EXISTS mobile_numbers(mobile_no TEXT PRIMARY KEY NOT NULL,
  credit_fen INTEGER NOT NULL DEFAULT 0, data_mb INTEGER NOT NULL DEFAULT 0);
)SQL";

// `count` is the number of digits, not of bytes: 8 gives 8 characters.
std::string mobileHex(int count)
{
    static const char* const kDigits = "0123456789ABCDEF";
    std::string text;
    for (int i = 0; i < count; ++i)
        text.push_back(kDigits[platform::SecureRandom::uniform(16)]);
    return text;
}

// Accepts exactly 11 ASCII digits starting with 1, so a number with a country code, spaces or
// dashes is refused. The price and order operations call it before they look up the segment.
bool mobileIsNumber(const std::string& text)
{
    if (text.size() != 11 || text[0] != '1')
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Success and refusal both travel as encrypted envelopes and differ in is_success, "T" with a
// response or "F" with an error text.
SandboxReply mobileOk(const BackendEnvelope& envelope, const SandboxRequest& request, Value response)
{
    return envelope.encryptedReply(
        request, Value::dictionary({ { "is_success", "T" }, { "response", std::move(response) } }));
}

SandboxReply mobileRefuse(
    const BackendEnvelope& envelope, const SandboxRequest& request, const std::string& error)
{
    return envelope.encryptedReply(request, Value::dictionary({ { "is_success", "F" }, { "error", error } }));
}

// What mobileDispatch hands to an operation: the alias comes from the session row, not from the
// request, and the fields are already known to be a dictionary.
struct MobileCall {
    std::string alias; // empty: nobody signed in
    Value fields;
};

// The first seven digits decide operator and province, so any number beginning 1380013 finds the
// segment "1380013". The result is null for an unknown prefix.
Value mobileSegment(SandboxStore& store, const std::string& mobileNo)
{
    return store.queryRow("SELECT * FROM mobile_segments WHERE prefix = ?", { mobileNo.substr(0, 7) });
}

// Answers which goods a number can buy, without reserving anything. Type "0" lists credit and "3"
// lists data packs; mobileCreateOrder instead takes "1" or "2" for data, one for each of the two
// prices a pack carries here.
SandboxReply mobilePrice(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    const MobileCall& call)
{
    const std::string mobileNo = stringOnly(call.fields, "mobileNum");
    const std::string type = stringOnly(call.fields, "businessType");
    if (!mobileIsNumber(mobileNo))
        return mobileRefuse(envelope, request, "请输入正确的手机号码");
    if (type != "0" && type != "3")
        return mobileRefuse(envelope, request, "业务类型不正确");
    const Value segment = mobileSegment(store, mobileNo);
    if (segment.isNull())
        return mobileRefuse(envelope, request, "暂不支持该号码充值");
    Value goods = Value::array();
    // The order of these two values must follow the placeholders of both queries below.
    const std::vector<Value> where { textOrDescription(segment, "isp_type"),
        textOrDescription(segment, "province_id") };
    // For data, a segment with data_business 0 still gets a successful reply, with an empty
    // goodsList.
    if (type == "0") {
        for (const auto& row : store.query("SELECT * FROM mobile_credit_offers WHERE isp_type = ? AND "
                                           "province_id = ? ORDER BY sort, face_fen",
                 where)) {
            Value offer = Value::dictionary({ { "facePrice", textOrDescription(row, "face_fen") } });
            // Out of stock: the face value alone, without prices.
            if (row["stock"].integerValue() > 0) {
                offer.set("salePrice", textOrDescription(row, "sale_fen"));
                offer.set("promotion", textOrDescription(row, "promotion_fen"));
                offer.set("remark", textOrDescription(row, "remark"));
            }
            goods.append(offer);
        }
    } else if (segment["data_business"].integerValue() != 0) {
        for (const auto& row : store.query(
                 "SELECT * FROM mobile_data_packs WHERE isp_type = ? AND province_id = ? ORDER BY sort",
                 where))
            goods.append(Value::dictionary({ { "facePrice", textOrDescription(row, "face_mb") },
                { "salePrice1", textOrDescription(row, "sale1") },
                { "promotion1", textOrDescription(row, "promotion1") },
                { "salePrice2", textOrDescription(row, "sale2") },
                { "promotion2", textOrDescription(row, "promotion2") },
                { "remark1", textOrDescription(row, "remark1") },
                { "remark2", textOrDescription(row, "remark2") } }));
    }
    // The remark comes from the caller's own history, so the same number can carry another remark
    // for another account.
    const Value known = store.queryRow(
        "SELECT remark FROM mobile_history WHERE alias = ? AND mobile_no = ?", { call.alias, mobileNo });
    return mobileOk(envelope, request,
        Value::dictionary({ { "mobileNum", mobileNo }, { "ispType", textOrDescription(segment, "isp_type") },
            { "ispName", textOrDescription(segment, "isp_name") },
            { "provinceId", textOrDescription(segment, "province_id") },
            { "provinceName", textOrDescription(segment, "province_name") }, { "goodsList", goods },
            { "facePrice", "" }, { "salePrice", "" }, { "promotion", "" },
            { "remark", textOrDescription(known, "remark") } }));
}

// Newest use first, with the history id deciding between equal times so that the order stays
// stable. MobileRechargeRole::history sorts the same way.
SandboxReply mobileHistoryList(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const MobileCall& call)
{
    Value list = Value::array();
    for (const auto& row :
        store.query(
            "SELECT * FROM mobile_history WHERE alias = ? ORDER BY used_at DESC, history_id", { call.alias }))
        list.append(Value::dictionary({ { "mobileNo", textOrDescription(row, "mobile_no") },
            { "remark", textOrDescription(row, "remark") },
            { "historyId", textOrDescription(row, "history_id") } }));
    return mobileOk(envelope, request, Value::dictionary({ { "historyList", list } }));
}

// Checks the request against the tables, works out the price and writes two linked orders. The
// price comes from the offer or pack row, never from the request; the client's amount only selects
// the face value. Stock is checked but not taken here, as mobileSettle lowers it after payment.
SandboxReply mobileCreateOrder(SandboxStore& store, const BackendEnvelope& envelope,
    const SandboxRequest& request, const MobileCall& call)
{
    const std::string mobileNo = stringOnly(call.fields, "mobileNum");
    const std::string type = stringOnly(call.fields, "businessType");
    const std::string amount = stringOnly(call.fields, "amount");
    if (stringOnly(call.fields, "version") != "1002")
        return mobileRefuse(envelope, request, "版本不正确");
    if (!mobileIsNumber(mobileNo))
        return mobileRefuse(envelope, request, "请输入正确的手机号码");
    if (stringOnly(call.fields, "terminal_id").empty())
        return mobileRefuse(envelope, request, "设备信息不完整");
    const Value segment = mobileSegment(store, mobileNo);
    // The client sends back the operator and province it was shown. If the segment has changed
    // since, or the number was edited after the query, the order is refused and the client has to
    // query again.
    if (segment.isNull() || stringOnly(call.fields, "ispType") != textOrDescription(segment, "isp_type")
        || stringOnly(call.fields, "provinceId") != textOrDescription(segment, "province_id"))
        return mobileRefuse(envelope, request, "号码信息不符，请重新查询");
    // `amount` is compared as text with face_fen or face_mb, so it must be spelled exactly as in
    // the table.
    const std::vector<Value> where { textOrDescription(segment, "isp_type"),
        textOrDescription(segment, "province_id"), amount };
    // Starts below zero, so a price that was never found cannot pass the check further down.
    long long price = -1;
    std::string title;
    if (type == "0") {
        const Value offer = store.queryRow("SELECT * FROM mobile_credit_offers WHERE isp_type = ? AND "
                                           "province_id = ? AND face_fen = ? AND stock > 0",
            where);
        if (offer.isNull())
            return mobileRefuse(envelope, request, "该面额暂时缺货");
        // The promotion price goes first, and the sale price is used only when wholeFen gives a
        // negative number for it. For the demo offer of 1000, promotion 998 is taken before sale
        // 1000.
        price = wholeFen(textOrDescription(offer, "promotion_fen"));
        if (price < 0)
            price = wholeFen(textOrDescription(offer, "sale_fen"));
        title = "手机充值";
    } else if (type == "1" || type == "2") {
        // A segment without data business is treated as if the pack did not exist, which leads to
        // the same refusal.
        const Value pack = segment["data_business"].integerValue() == 0
            ? Value()
            : store.queryRow(
                "SELECT * FROM mobile_data_packs WHERE isp_type = ? AND province_id = ? AND face_mb = ?",
                where);
        if (pack.isNull())
            return mobileRefuse(envelope, request, "该流量包暂不可购买");
        // Type "1" uses the first price pair of the pack and type "2" the second; the title below
        // follows the same choice.
        const char* promotion = type == "1" ? "promotion1" : "promotion2";
        const char* sale = type == "1" ? "sale1" : "sale2";
        price = wholeFen(textOrDescription(pack, promotion));
        if (price < 0)
            price = wholeFen(textOrDescription(pack, sale));
        title = type == "1" ? "全国流量" : "省内流量";
    } else {
        return mobileRefuse(envelope, request, "业务类型不正确");
    }
    // Also refuses zero, so no order without a sum to pay reaches the cashier.
    if (price <= 0)
        return mobileRefuse(envelope, request, "该商品暂不可购买");
    // Both order numbers share one serial, such as "MR1A2B3C4D" and "P1A2B3C4D", so one can be
    // matched to the other by eye. The order text has its own random part, so it cannot be worked
    // out from the order number.
    const std::string serial = mobileHex(8);
    const std::string orderNo = "MR" + serial;
    const std::string orderText = "mobile-order:" + mobileHex(16);
    PaymentCashier::Order order;
    order.payOrderId = "P" + serial;
    order.merchantOrderId = orderNo;
    order.orderText = orderText;
    // The same kind that install registers the settler for; it ties the cashier's order to
    // mobileSettle.
    order.kind = MobileRechargeRole::kOrderKind;
    order.alias = call.alias;
    order.title = title;
    order.totalFen = price;
    // The cashier's order and the top-up's own are made together, or the caller hears the busy refusal.
    const bool created = store.transaction([&](SandboxStore& s) {
        // The cashier's order is written first; if that fails, the && skips the second insert and
        // the transaction gets false.
        return PaymentCashier::createOrder(s, order)
            && s.execute("INSERT INTO mobile_orders VALUES(?,?,?,?,?,?,?,?,'00',?)",
                { orderNo, call.alias, order.payOrderId, orderText, mobileNo, type, amount, Value(price),
                    platform::Clock::current().now() });
    });
    if (!created)
        return mobileRefuse(envelope, request, "系统繁忙");
    return mobileOk(
        envelope, request, Value::dictionary({ { "orderInfo", orderText }, { "Order_no", orderNo } }));
}

// The order string of an unpaid top-up order of the caller, to pay it again; `cust_no` must be the
// account's own customer number.
SandboxReply mobileRepay(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    const MobileCall& call)
{
    if (stringOnly(call.fields, "pay_type") != "virtual_sdk2")
        return mobileRefuse(envelope, request, "支付方式不正确");
    const Value account
        = store.queryRow("SELECT cust_no FROM login_accounts WHERE alias = ?", { call.alias });
    if (stringOnly(call.fields, "cust_no") != textOrDescription(account, "cust_no"))
        return mobileRefuse(envelope, request, "账户信息不符");
    const std::string orderNo = stringOnly(call.fields, "order_no");
    // The alias in the query makes another account's order look the same as one that does not
    // exist.
    const Value order = orderNo.empty()
        ? Value()
        : store.queryRow(
            "SELECT * FROM mobile_orders WHERE order_no = ? AND alias = ?", { orderNo, call.alias });
    if (order.isNull())
        return mobileRefuse(envelope, request, "订单不存在");
    // Either record is enough to refuse: an order the cashier already counts as paid is not
    // offered again, even while its own status is still "00".
    if (textOrDescription(order, "status") != "00"
        || PaymentCashier::orderStatus(store, textOrDescription(order, "pay_order_id")) == "paid")
        return mobileRefuse(envelope, request, "订单已支付");
    // Gives back the stored order text, so the client pays the same cashier order and no second
    // one arises. The reply's keys are order_info and order_no, spelled differently from those of
    // mobileCreateOrder.
    return mobileOk(envelope, request,
        Value::dictionary(
            { { "order_info", textOrDescription(order, "order_text") }, { "order_no", orderNo } }));
}

using MobileOperation
    = SandboxReply (*)(SandboxStore&, const BackendEnvelope&, const SandboxRequest&, const MobileCall&);

// The common gate of the encrypted operations. It checks the form of the request, the service
// name, the encrypted fields, the partner, the session and the account, in that order, so an
// operation can rely on a signed-in alias. Fields that do not open count as an ended session, not
// as a refusal.
SandboxReply mobileDispatch(SandboxServer& server, BackendEnvelope& envelope, const SandboxRequest& request,
    const std::vector<std::pair<std::string, MobileOperation>>& services)
{
    // Exactly two query fields are allowed, so an additional parameter is refused rather than
    // ignored.
    if (request.method != "GET" || request.queryFields.size() != 2)
        return mobileRefuse(envelope, request, "参数错误");
    // Stays null when the service is not in this path's list, so a service of one path cannot be
    // called through another.
    MobileOperation operation = nullptr;
    for (const auto& [service, candidate] : services)
        if (request.field("service") == service)
            operation = candidate;
    if (!operation)
        return mobileRefuse(envelope, request, "服务不存在");
    auto fields = envelope.openData(request);
    if (!fields || !fields->isDictionary())
        return BackendEnvelope::sessionTimeout();
    if (stringOnly(*fields, "partner") != "QAV_IPHONE")
        return mobileRefuse(envelope, request, "合作方不正确");
    const std::string session = request.cookie("JSESSIONID");
    // Both are needed: the cookie names the session row, and the envelope must hold a key for this
    // request.
    if (session.empty() || !envelope.sessionKey(request))
        return BackendEnvelope::sessionTimeout();
    // The join yields a row only for a session that has not ended and whose account exists.
    const Value row = server.store().queryRow(
        "SELECT s.alias AS alias, a.account_no AS account_no FROM login_sessions s JOIN login_accounts a ON "
        "a.alias = s.alias WHERE s.session_id = ? AND s.ended = 0",
        { session });
    // The account acted for is the session's: a member id of another account is refused.
    if (row.isNull() || stringOnly(*fields, "member_id") != textOrDescription(row, "account_no"))
        return mobileRefuse(envelope, request, "账户信息不符");
    // The fields are moved into the call, so nothing after this point may read them.
    return operation(server.store(), envelope, request,
        MobileCall { textOrDescription(row, "alias"), std::move(*fields) });
}

// An unencrypted reply with a code and a message, used for removing history entries in place of
// the is_success form.
SandboxReply mobilePlain(const std::string& code, const std::string& message)
{
    return SandboxReply::json(Value::dictionary({ { "responseCode", code }, { "responseMsg", message } }));
}

// Does not go through mobileDispatch because its data is plain JSON, so it repeats the checks of
// method, field count and session itself.
SandboxReply mobileRemoveHistory(
    SandboxServer& server, BackendEnvelope& envelope, const SandboxRequest& request)
{
    if (request.method != "GET" || request.queryFields.size() != 2
        || request.field("service") != "removeHistory")
        return mobilePlain("0001", "参数错误");
    const std::string session = request.cookie("JSESSIONID");
    if (session.empty() || !envelope.sessionKey(request))
        return BackendEnvelope::sessionTimeout();
    const auto fields = Value::fromJSON(request.field("data"));
    // The data must hold historyId as a string and nothing else; a numeric id or a further key is
    // refused.
    if (!fields || !fields->isDictionary() || fields->size() != 1 || !(*fields)["historyId"].isString())
        return mobilePlain("0001", "参数错误");
    const Value row = server.store().queryRow(
        "SELECT alias FROM login_sessions WHERE session_id = ? AND ended = 0", { session });
    // The alias limits the removal to the caller's own entries. The id of another account's entry
    // deletes nothing and gets the same "0404" as an unknown id.
    if (!server.store().execute("DELETE FROM mobile_history WHERE history_id = ? AND alias = ?",
            { (*fields)["historyId"].string(), textOrDescription(row, "alias") }))
        return mobilePlain("9999", "系统繁忙");
    // changes() speaks of the last statement, so no other write may come between the DELETE and
    // this test.
    if (server.store().changes() == 0)
        return mobilePlain("0404", "记录不存在");
    return mobilePlain("0000", "成功");
}

// The static host's result page of a top-up order: its number, amount and state.
SandboxReply mobileSuccessPage(SandboxStore& store, const std::string& orderNo)
{
    const Value order = orderNo.empty()
        ? Value()
        : store.queryRow("SELECT * FROM mobile_orders WHERE order_no = ?", { orderNo });
    std::string body;
    if (order.isNull()) {
        body = "<p>订单不存在</p>";
    } else {
        // Anything but "01" is shown as waiting for payment, so the page can be opened before the
        // order is settled.
        const bool paid = textOrDescription(order, "status") == "01";
        std::string escaped;
        // The number comes from the request, so only its letters and digits go into the page.
        // Numbers made by mobileCreateOrder consist of nothing else and appear whole.
        for (char c : orderNo)
            if (std::isalnum(static_cast<unsigned char>(c)))
                escaped.push_back(c);
        body = std::string("<h1>") + (paid ? "充值成功" : "等待支付") + "</h1><p>订单号：" + escaped
            + "</p><p>充值号码：" + textOrDescription(order, "mobile_no") + "</p>";
    }
    return SandboxReply::text(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>充值结果</title></head><body>" + body
            + "</body></html>\n",
        "text/html; charset=utf-8");
}

// The order paid, the number credited and first in the history; false when the store did not keep all.
bool mobileSettle(SandboxStore& store, const std::string& payOrderId)
{
    const Value order = store.queryRow("SELECT * FROM mobile_orders WHERE pay_order_id = ?", { payOrderId });
    // An unknown order or one already settled counts as success without any write, so a repeated
    // call does not credit the number twice.
    if (order.isNull() || textOrDescription(order, "status") != "00")
        return true;
    const std::string mobileNo = textOrDescription(order, "mobile_no");
    const std::string type = textOrDescription(order, "business_type");
    // The face value bought, not the price paid: an order of 1000 sold at 998 credits 1000 fen.
    // For data packs the same field holds megabytes.
    const Value amount(wholeFen(textOrDescription(order, "amount")));
    // Makes sure the number has a row, with both balances at 0 when it is new. The updates below
    // would otherwise match nothing and still succeed. This function opens no transaction, so
    // undoing earlier writes after a false is up to the caller.
    if (!store.execute("UPDATE mobile_orders SET status = '01' WHERE order_no = ?",
            { textOrDescription(order, "order_no") })
        || !store.execute("INSERT OR IGNORE INTO mobile_numbers(mobile_no) VALUES(?)", { mobileNo }))
        return false;
    if (type == "0") {
        if (!store.execute("UPDATE mobile_numbers SET credit_fen = credit_fen + ? WHERE mobile_no = ?",
                { amount, mobileNo }))
            return false;
        const Value segment = mobileSegment(store, mobileNo);
        // The condition on stock keeps it from falling below zero. When it is already 0 the
        // statement changes nothing, and the paid order is still credited.
        if (!store.execute(
                "UPDATE mobile_credit_offers SET stock = stock - 1 WHERE isp_type = ? AND province_id = ? "
                "AND face_fen = ? AND stock > 0",
                { textOrDescription(segment, "isp_type"), textOrDescription(segment, "province_id"),
                    textOrDescription(order, "amount") }))
            return false;
    } else if (!store.execute("UPDATE mobile_numbers SET data_mb = data_mb + ? WHERE mobile_no = ?",
                   { amount, mobileNo })) {
        return false;
    }
    const std::string alias = textOrDescription(order, "alias");
    const double now = platform::Clock::current().now();
    // An entry that exists only gets a new time, so its remark and id stay as they are.
    if (!store.execute("UPDATE mobile_history SET used_at = ? WHERE alias = ? AND mobile_no = ?",
            { now, alias, mobileNo }))
        return false;
    // No row changed means the account has not used this number before, so an entry with an empty
    // remark is added. changes() has to be read right after the UPDATE.
    return store.changes() > 0
        || store.execute(
            "INSERT INTO mobile_history VALUES(?,?,?,'',?)", { "H" + mobileHex(8), alias, mobileNo, now });
}

} // namespace

// Kept apart from install so that seedDemo can create the tables without a running server.
void MobileRechargeRole::defineTables(SandboxStore& store)
{
    store.defineTables("mobile.recharge", kMobileTables);
}

// The handlers keep plain pointers to the server and the envelope, so both must outlive every
// request. The cashier's tables are defined here too, because creating an order writes to them.
void MobileRechargeRole::install(SandboxServer& server, BackendEnvelope& envelope)
{
    PaymentCashier::defineTables(server.store());
    defineTables(server.store());
    SandboxServer* serverPointer = &server;
    BackendEnvelope* envelopePointer = &envelope;
    server.handle(HostRole::BackEnd, "GET", kPriceQueryPath,
        [serverPointer, envelopePointer](const SandboxRequest& request) {
            return mobileDispatch(*serverPointer, *envelopePointer, request,
                { { "mobile_query_num_price_info", mobilePrice },
                    { "query_mobile_history_info", mobileHistoryList } });
        });
    // The order path is shared with the utility payments: these are the top-up's services there.
    for (const char* service : { "mobile_newcreate_order_and_pay", "mobile_order_repay" })
        server.handleService(HostRole::BackEnd, "GET", kCreateOrderPath, service,
            [serverPointer, envelopePointer](const SandboxRequest& request) {
                // Both registrations pass the full list, and mobileDispatch picks the operation by
                // the service field again, so the loop variable need not be captured.
                return mobileDispatch(*serverPointer, *envelopePointer, request,
                    { { "mobile_newcreate_order_and_pay", mobileCreateOrder },
                        { "mobile_order_repay", mobileRepay } });
            });
    server.handle(HostRole::BackEnd, "GET", kRemoveHistoryPath,
        [serverPointer, envelopePointer](const SandboxRequest& request) {
            return mobileRemoveHistory(*serverPointer, *envelopePointer, request);
        });
    server.handle(
        HostRole::StaticResources, "GET", kSuccessPagePath, [serverPointer](const SandboxRequest& request) {
            return mobileSuccessPage(serverPointer->store(), request.field("orderNo"));
        });
    // The settler works on the store it is given and captures nothing, so it does not depend on
    // this server or envelope.
    PaymentCashier::setSettler(kOrderKind, [](SandboxStore& store, const Value& paid) {
        return mobileSettle(store, textOrDescription(paid, "pay_order_id"));
    });
}

// Fills the tables with demo data in one transaction. Every step hangs on `ok`, so after the first
// failure the remaining inserts are skipped and the transaction gets false.
bool MobileRechargeRole::seedDemo(SandboxStore& store, const std::string& alias)
{
    defineTables(store);
    const double now = platform::Clock::current().now();
    return store.transaction([&](SandboxStore& s) {
        // The three segments cover different cases: 1380013 sells credit and data, 1390000 belongs
        // to the same operator and province but has no data business, and 1860000 has another
        // operator and province.
        bool ok
            = s.execute("INSERT OR REPLACE INTO mobile_segments VALUES('1380013','32','江苏','1','移动',1)")
            && s.execute("INSERT OR REPLACE INTO mobile_segments VALUES('1390000','32','江苏','1','移动',0)")
            && s.execute("INSERT OR REPLACE INTO mobile_segments VALUES('1860000','11','北京','2','联通',1)");
        struct Credit {
            const char* face;
            const char* sale;
            const char* promotion;
        };
        int sort = 0;
        // Each face value is added for both operators with the same sort number. The 10000 offer
        // of operator 2 gets stock 0, which shows how the price list presents an offer that is
        // sold out.
        for (const Credit& c : { Credit { "1000", "1000", "998" }, Credit { "2000", "2000", "1995" },
                 Credit { "3000", "3000", "2990" }, Credit { "5000", "5000", "4980" },
                 Credit { "10000", "10000", "9950" }, Credit { "20000", "20000", "" },
                 Credit { "30000", "30000", "" }, Credit { "50000", "50000", "" } }) {
            ++sort;
            ok = ok
                && s.execute("INSERT INTO mobile_credit_offers VALUES('1','32',?,?,?,'',100,?)",
                    { c.face, c.sale, c.promotion, Value(static_cast<long long>(sort)) })
                && s.execute("INSERT INTO mobile_credit_offers VALUES('2','11',?,?,?,'',?,?)",
                    { c.face, c.sale, c.promotion, Value(std::string(c.face) == "10000" ? 0LL : 100LL),
                        Value(static_cast<long long>(sort)) });
        }
        struct Pack {
            const char* face;
            const char* sale1;
            const char* promotion1;
            const char* sale2;
            const char* promotion2;
        };
        sort = 0;
        // Empty text stands for a price that is not given: the 200 and 1024 packs have only their
        // first sale price.
        for (const Pack& p : { Pack { "50", "500", "", "300", "" }, Pack { "100", "1000", "900", "500", "" },
                 Pack { "200", "1500", "", "", "" }, Pack { "500", "3000", "2800", "2000", "" },
                 Pack { "1024", "5000", "", "", "" } }) {
            ++sort;
            // The operator also fixes the province, 1 with 32 and 2 with 11, to match the segments
            // above.
            for (const char* isp : { "1", "2" })
                ok = ok
                    && s.execute("INSERT INTO mobile_data_packs VALUES(?,?,?,?,?,?,?,'','',?)",
                        { isp, std::string(isp) == "1" ? "32" : "11", p.face, p.sale1, p.promotion1, p.sale2,
                            p.promotion2, Value(static_cast<long long>(sort)) });
        }
        // The second entry is one second older, so it is listed after the first.
        ok = ok
            && s.execute("INSERT OR REPLACE INTO mobile_history VALUES('H0001',?,'13800138000','我的号码',?)",
                { alias, now })
            && s.execute("INSERT OR REPLACE INTO mobile_history VALUES('H0002',?,'13800138111','妈妈',?)",
                { alias, now - 1 });
        return ok;
    });
}

// The history id is the primary key, so an id already in use is overwritten with the new alias,
// number, remark and time.
bool MobileRechargeRole::addHistory(SandboxStore& store, const std::string& alias,
    const std::string& historyId, const std::string& mobileNo, const std::string& remark)
{
    return store.execute("INSERT OR REPLACE INTO mobile_history VALUES(?,?,?,?,?)",
        { historyId, alias, mobileNo, remark, platform::Clock::current().now() });
}

// Runs the same settlement the cashier triggers, but does not look at whether the cashier's order
// is paid.
bool MobileRechargeRole::settleOrder(SandboxStore& store, const std::string& payOrderId)
{
    return mobileSettle(store, payOrderId);
}

std::vector<Value> MobileRechargeRole::history(SandboxStore& store, const std::string& alias)
{
    return store.query(
        "SELECT * FROM mobile_history WHERE alias = ? ORDER BY used_at DESC, history_id", { alias });
}

// Oldest order first, the reverse of the history, and with every status.
std::vector<Value> MobileRechargeRole::orders(SandboxStore& store, const std::string& alias)
{
    return store.query("SELECT * FROM mobile_orders WHERE alias = ? ORDER BY created_at", { alias });
}

// The balances of one number, or null until a first order for it is settled, since that is when
// its row is made.
Value MobileRechargeRole::number(SandboxStore& store, const std::string& mobileNo)
{
    return store.queryRow("SELECT credit_fen, data_mb FROM mobile_numbers WHERE mobile_no = ?", { mobileNo });
}

} // namespace sandbox
