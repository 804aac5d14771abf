#include "Sandbox/Backend/CampusCard/CampusCardRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Net/URL.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Content/ContentImages.h"
#include "Sandbox/Backend/RealName/RealNameRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxNumbers.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxCalendar.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace sandbox {

namespace {

using platform::stringOnly;
using platform::textOrDescription;
using platform::Value;

constexpr const char* kCampusTables = R"SQL(
CREATE TABLE IF NOT EXISTS campus_cities(city_code TEXT PRIMARY KEY NOT NULL, city_name TEXT NOT NULL,
  first_letter TEXT NOT NULL, sort INTEGER);
CREATE TABLE IF NOT EXISTS campus_schools(school_id TEXT PRIMARY KEY NOT NULL, city_code TEXT NOT NULL,
  school_name TEXT NOT NULL, school_code TEXT, is_card_no TEXT, logo TEXT, sort INTEGER);
CREATE TABLE IF NOT EXISTS campus_cards(school_id TEXT NOT NULL, card_no TEXT NOT NULL, student_name TEXT NOT NULL,
  balance_fen INTEGER NOT NULL DEFAULT 0, unsettled_fen INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(school_id, card_no));
CREATE TABLE IF NOT EXISTS campus_applications(apply_serial TEXT PRIMARY KEY NOT NULL,
  provider_order_id TEXT NOT NULL, alias TEXT NOT NULL, card_no TEXT, school_id TEXT, student_name TEXT,
  amount_fen INTEGER NOT NULL, discount_fen INTEGER NOT NULL, promotion_id TEXT, mobile_no TEXT,
  used INTEGER NOT NULL DEFAULT 0, created_at REAL);
CREATE TABLE IF NOT EXISTS campus_orders(out_order_no TEXT PRIMARY KEY NOT NULL, pay_order_id TEXT NOT NULL,
  apply_serial TEXT, alias TEXT NOT NULL, card_no TEXT, school_id TEXT, amount_fen INTEGER NOT NULL,
  discount_fen INTEGER NOT NULL, mobile_no TEXT, status TEXT NOT NULL, created_at REAL);
CREATE TABLE IF NOT EXISTS campus_switches(key TEXT PRIMARY KEY NOT NULL, module_status TEXT, module_desc TEXT);
CREATE TABLE IF NOT EXISTS campus_history(alias TEXT NOT NULL, school_id TEXT NOT NULL, card_no TEXT NOT NULL,
  used_at REAL, PRIMARY KEY(alias, school_id, card_no));
)SQL";

std::string campusHex(int count)
{
    static const char* const kDigits = "0123456789ABCDEF";
    std::string text;
    for (int i = 0; i < count; ++i)
        text.push_back(kDigits[platform::SecureRandom::uniform(16)]);
    return text;
}

SandboxReply campusReply(const std::string& code, const std::string& message, Value data = Value())
{
    Value reply = Value::dictionary({ { "ResponseCode", code }, { "ResponseMsg", message } });
    if (!data.isNull())
        reply.set("responseData", std::move(data));
    return SandboxReply::json(reply);
}

// The session's account (alias, account and customer numbers), null without a live session.
Value campusSession(SandboxServer& server, const SandboxRequest& request)
{
    const std::string session = request.cookie("JSESSIONID");
    if (session.empty())
        return Value();
    return server.store().queryRow(
        "SELECT s.alias AS alias, a.account_no AS account_no, a.cust_no AS cust_no, a.name AS name FROM "
        "login_sessions s "
        "JOIN "
        "login_accounts a ON a.alias = s.alias WHERE s.session_id = ? AND s.ended = 0",
        { session });
}

// The "k=v" fields of `data`: decrypted with the caller's key, then (for an encoded text) percent-
// decoded as a whole before it is split.
std::optional<Value> campusFields(
    const BackendEnvelope& envelope, const SandboxRequest& request, bool encoded)
{
    const auto plain = BackendEnvelope::decrypt(request.field("data"), envelope.envelopeKey(request));
    if (!plain)
        return std::nullopt;
    const std::string text = encoded ? platform::net::URL::percentDecode(*plain) : *plain;
    Value fields = Value::dictionary();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string pair = text.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos)
            fields.set(pair.substr(0, equals), pair.substr(equals + 1));
        start = end + 1;
    }
    return fields;
}

// How a campus operation's request must come: its data percent-encoded as a whole or not, the method
// ("" for any) and the service it names.
struct CampusOpening {
    bool encoded;
    const char* method;
    const char* service;
};

// What a campus operation reads once its request is opened: the session's account and its data's fields.
struct CampusCall {
    Value account;
    Value fields;
};

using CampusOperation = SandboxReply (*)(SandboxServer&, const CampusCall&);

// The operation's answer to a request of a live session whose data open and that comes as `opening`
// says; else the session's time-out, or "9999" "参数错误".
SandboxReply campusAnswer(SandboxServer& server, const BackendEnvelope& envelope,
    const SandboxRequest& request, const CampusOpening& opening, CampusOperation operation)
{
    CampusCall call;
    call.account = campusSession(server, request);
    if (call.account.isNull() || !envelope.sessionKey(request))
        return BackendEnvelope::sessionTimeout();
    auto fields = campusFields(envelope, request, opening.encoded);
    if (!fields || (*opening.method && request.method != opening.method)
        || request.field("service") != opening.service)
        return campusReply("9999", "参数错误");
    call.fields = std::move(*fields);
    return operation(server, call);
}

SandboxReply campusArea(SandboxServer& server, const CampusCall& call)
{
    const Value& account = call.account;
    const Value& fields = call.fields;
    if (stringOnly(fields, "userNo") != textOrDescription(account, "cust_no"))
        return SandboxReply::json(
            Value::dictionary({ { "ResponseCode", "F" }, { "error", "账户信息不符" } }));
    auto& store = server.store();
    Value cities = Value::array();
    for (const auto& city : store.query("SELECT * FROM campus_cities ORDER BY sort, city_code")) {
        Value schools = Value::array();
        for (const auto& school :
            store.query("SELECT * FROM campus_schools WHERE city_code = ? ORDER BY sort, school_id",
                { textOrDescription(city, "city_code") }))
            schools.append(Value::dictionary({ { "schoolName", textOrDescription(school, "school_name") },
                { "schoolId", textOrDescription(school, "school_id") },
                { "isCardNo", textOrDescription(school, "is_card_no") },
                { "schoolCode", textOrDescription(school, "school_code") },
                { "schoolPicUrl",
                    server.baseURL(HostRole::StaticResources, true) + textOrDescription(school, "logo") } }));
        cities.append(Value::dictionary({ { "cityName", textOrDescription(city, "city_name") },
            { "cityCode", textOrDescription(city, "city_code") },
            { "cFirstLetter", textOrDescription(city, "first_letter") }, { "schoolInfo", schools } }));
    }
    return campusReply("0000", "成功", cities);
}

SandboxReply campusApply(SandboxServer& server, const CampusCall& call)
{
    const Value& account = call.account;
    const Value& f = call.fields;
    if (stringOnly(f, "userNo") != textOrDescription(account, "account_no"))
        return campusReply("9001", "账户信息不符");
    if (stringOnly(f, "rechargeType") != "40" || stringOnly(f, "channel") != "0101"
        || stringOnly(f, "clientVersion") != "2")
        return campusReply("9999", "参数错误");
    auto& store = server.store();
    const std::string schoolId = stringOnly(f, "schoolId");
    const std::string cardNo = stringOnly(f, "cardNo");
    if (store.queryRow("SELECT school_id FROM campus_schools WHERE school_id = ?", { schoolId }).isNull())
        return campusReply("9101", "学校不存在");
    if (cardNo.empty() || stringOnly(f, "studentNo") != cardNo)
        return campusReply("9102", "卡号不正确");
    const Value card = store.queryRow(
        "SELECT * FROM campus_cards WHERE school_id = ? AND card_no = ?", { schoolId, cardNo });
    if (card.isNull())
        return campusReply("9103", "未查询到该一卡通账户");
    if (textOrDescription(card, "student_name") != stringOnly(f, "studentName"))
        return campusReply("9104", "姓名与卡号不符");
    const long long amount = wholeFen(stringOnly(f, "rechargeAmount"));
    if (amount < 100 || amount > 50000 || amount % 100 != 0)
        return campusReply("9105", "只能充值1-500元的整数");
    // The rule: 1 yuan off from 100 yuan.
    const long long discount = amount >= 10000 ? 100 : 0;
    const std::string serial = "AS" + campusHex(10);
    const std::string provider = "PV" + campusHex(10);
    const std::string promotion = discount > 0 ? "PROMO100" : "";
    // An application that is not kept could never be ordered: it is refused, not answered.
    if (!store.execute(
            "INSERT INTO campus_applications(apply_serial, provider_order_id, alias, card_no, school_id, "
            "student_name, amount_fen, discount_fen, promotion_id, mobile_no, created_at) "
            "VALUES(?,?,?,?,?,?,?,?,?,?,?)",
            { serial, provider, textOrDescription(account, "alias"), cardNo, schoolId,
                stringOnly(f, "studentName"), Value(amount), Value(discount), promotion,
                stringOnly(f, "mobileNo"), platform::Clock::current().now() }))
        return campusReply("9999", "系统繁忙");
    Value data = Value::dictionary({ { "applySerial", serial }, { "providerOrderId", provider } });
    // Discount and promotion only when the rule gives one.
    if (discount > 0) {
        data.set("discountAmount", std::to_string(discount));
        data.set("promotionId", promotion);
    }
    return campusReply("0000", "成功", data);
}

SandboxReply campusCreateOrder(SandboxServer& server, const CampusCall& call)
{
    const Value& account = call.account;
    const Value& f = call.fields;
    const std::string alias = textOrDescription(account, "alias");
    if (stringOnly(f, "userNo") != textOrDescription(account, "account_no"))
        return campusReply("9001", "账户信息不符");
    if (stringOnly(f, "terminalId") != "12" || stringOnly(f, "rechargeType") != "40"
        || stringOnly(f, "channel") != "0101" || stringOnly(f, "clientVersion") != "2")
        return campusReply("9999", "参数错误");
    auto& store = server.store();
    const Value application = store.queryRow("SELECT * FROM campus_applications WHERE apply_serial = ? AND "
                                             "provider_order_id = ? AND alias = ? AND used = 0",
        { stringOnly(f, "applySerial"), stringOnly(f, "providerOrderId"), alias });
    if (application.isNull())
        return campusReply("9201", "申请单已失效，请重新提交");
    if (stringOnly(f, "cardNo") != textOrDescription(application, "card_no")
        || stringOnly(f, "studentNo") != textOrDescription(application, "card_no")
        || stringOnly(f, "schoolId") != textOrDescription(application, "school_id")
        || wholeFen(stringOnly(f, "rechargeAmount")) != application["amount_fen"].integerValue())
        return campusReply("9202", "订单信息与申请不符");
    const std::string level = RealNameRole::level(store, alias);
    if (level.empty() || level == "00")
        return campusReply("P0502", "根据相关规定，请先完成实名认证");
    const long long amount = application["amount_fen"].integerValue();
    const long long discount = application["discount_fen"].integerValue();
    const double dayStart = civilDayStart(civilDay(platform::Clock::current().now()));
    const Value today = store.queryRow(
        "SELECT COALESCE(SUM(amount_fen), 0) AS total FROM campus_orders WHERE "
        "card_no = ? AND school_id = ? AND status = '03' AND created_at >= ?",
        { textOrDescription(application, "card_no"), textOrDescription(application, "school_id"), dayStart });
    if (today["total"].integerValue() + amount > CampusCardRole::kDayLimitFen)
        return campusReply("P0601", "该卡今日充值金额已达上限");
    const std::string serial = campusHex(10);
    PaymentCashier::Order order;
    order.payOrderId = "C" + serial;
    order.merchantOrderId = "CO" + serial;
    order.orderText = "campus-order:" + campusHex(16);
    order.kind = CampusCardRole::kOrderKind;
    order.alias = alias;
    order.title = "一卡通充值";
    order.totalFen = amount - discount;
    if (!PaymentCashier::createOrder(store, order))
        return campusReply("9999", "系统繁忙");
    // The application is used up by the order that records it, or by none.
    const bool recorded = store.transaction([&](SandboxStore& s) -> bool {
        return s.execute("UPDATE campus_applications SET used = 1 WHERE apply_serial = ?",
                   { textOrDescription(application, "apply_serial") })
            && s.execute("INSERT INTO campus_orders VALUES(?,?,?,?,?,?,?,?,?,'00',?)",
                { order.merchantOrderId, order.payOrderId, textOrDescription(application, "apply_serial"),
                    alias, textOrDescription(application, "card_no"),
                    textOrDescription(application, "school_id"), Value(amount), Value(discount),
                    stringOnly(f, "mobileNo"), platform::Clock::current().now() });
    });
    if (!recorded)
        return campusReply("9999", "系统繁忙");
    return SandboxReply::json(Value::dictionary({ { "ResponseCode", "0000" }, { "ResponseMsg", "成功" },
        { "orderInfo", order.orderText }, { "outOrderNo", order.merchantOrderId } }));
}

// The order string of the caller's unpaid order, to pay it again; "F" with `error` for a paid, unknown
// or foreign one.
SandboxReply campusRepay(SandboxServer& server, const CampusCall& call)
{
    const Value& account = call.account;
    const Value& fields = call.fields;
    if (stringOnly(fields, "terminalId") != "12")
        return campusReply("9999", "参数错误");
    auto refuse = [](const std::string& message) {
        return SandboxReply::json(Value::dictionary({ { "ResponseCode", "F" }, { "error", message } }));
    };
    if (stringOnly(fields, "userNo") != textOrDescription(account, "account_no"))
        return refuse("账户信息不符");
    auto& store = server.store();
    const Value order = store.queryRow("SELECT * FROM campus_orders WHERE out_order_no = ? AND alias = ?",
        { stringOnly(fields, "orderNo"), textOrDescription(account, "alias") });
    if (order.isNull())
        return refuse("订单不存在");
    if (textOrDescription(order, "status") != "00"
        || PaymentCashier::orderStatus(store, textOrDescription(order, "pay_order_id")) == "paid")
        return refuse("订单已支付");
    const Value payment = store.queryRow("SELECT order_text FROM payment_orders WHERE pay_order_id = ?",
        { textOrDescription(order, "pay_order_id") });
    return campusReply("0000", "成功",
        Value::dictionary({ { "orderInfo", textOrDescription(payment, "order_text") },
            { "outOrderNo", textOrDescription(order, "out_order_no") } }));
}

Value campusAccountOf(SandboxServer& server, const Value& card)
{
    const Value school = server.store().queryRow(
        "SELECT * FROM campus_schools WHERE school_id = ?", { textOrDescription(card, "school_id") });
    return Value::dictionary({ { "schoolPicUrl",
                                   server.baseURL(HostRole::StaticResources, true)
                                       + textOrDescription(school, "logo") },
        { "studentNo", textOrDescription(card, "card_no") }, { "cardNo", textOrDescription(card, "card_no") },
        { "schoolName", textOrDescription(school, "school_name") },
        { "studentName", textOrDescription(card, "student_name") },
        { "schoolId", textOrDescription(card, "school_id") },
        { "cardBalance", Value(card["balance_fen"].integerValue()) },
        { "unsettleAmount", Value(card["unsettled_fen"].integerValue()) },
        { "schoolCode", textOrDescription(school, "school_code") } });
}

SandboxReply campusHistory(SandboxServer& server, const CampusCall& call)
{
    const Value& account = call.account;
    const Value& fields = call.fields;
    if (stringOnly(fields, "userNo") != textOrDescription(account, "account_no"))
        return campusReply("9001", "账户信息不符");
    Value cards = Value::array();
    for (const auto& row : server.store().query("SELECT c.* FROM campus_history h JOIN campus_cards c ON "
                                                "c.school_id = h.school_id AND c.card_no = h.card_no "
                                                "WHERE h.alias = ? ORDER BY h.used_at DESC",
             { textOrDescription(account, "alias") }))
        cards.append(campusAccountOf(server, row));
    // A caller without recharged cards gets its own code, so the home opens on the first recharge.
    if (cards.size() == 0)
        return campusReply("0001", "暂无历史记录");
    return campusReply("0000", "成功", cards);
}

SandboxReply campusBalance(SandboxServer& server, const CampusCall& call)
{
    const Value& account = call.account;
    const Value& fields = call.fields;
    if (stringOnly(fields, "userNo") != textOrDescription(account, "account_no"))
        return campusReply("9001", "账户信息不符");
    const Value card
        = server.store().queryRow("SELECT * FROM campus_cards WHERE school_id = ? AND card_no = ?",
            { stringOnly(fields, "schoolId"), stringOnly(fields, "cardNo") });
    if (card.isNull() || stringOnly(fields, "studentNo") != stringOnly(fields, "cardNo"))
        return campusReply("9103", "未查询到该一卡通账户");
    if (textOrDescription(card, "student_name") != stringOnly(fields, "studentName"))
        return campusReply("9104", "姓名与卡号不符");
    // Only the caller's own card: one it recharged before, or one held in its own name.
    const bool inHistory
        = !server.store()
               .queryRow("SELECT card_no FROM campus_history WHERE alias = ? AND school_id = ? "
                         "AND card_no = ?",
                   { textOrDescription(account, "alias"), textOrDescription(card, "school_id"),
                       textOrDescription(card, "card_no") })
               .isNull();
    if (!inHistory && textOrDescription(card, "student_name") != textOrDescription(account, "name"))
        return campusReply("9106", "仅可查询本人的一卡通余额");
    return campusReply("0000", "成功", campusAccountOf(server, card));
}

// A moment of the clock as the back end writes it, "2026-12-11 14:40:10" on its calendar.
std::string campusTime(double seconds)
{
    return civilTimeText(seconds);
}

Value campusOrderOf(SandboxServer& server, const Value& order)
{
    const Value card
        = server.store().queryRow("SELECT * FROM campus_cards WHERE school_id = ? AND card_no = ?",
            { textOrDescription(order, "school_id"), textOrDescription(order, "card_no") });
    const Value school = server.store().queryRow("SELECT school_name FROM campus_schools WHERE school_id = ?",
        { textOrDescription(order, "school_id") });
    const bool paid = textOrDescription(order, "status") == CampusCardRole::kSettled;
    const long long amount = order["amount_fen"].integerValue();
    const long long discount = order["discount_fen"].integerValue();
    Value entry = Value::dictionary({ { "cardNo", textOrDescription(order, "card_no") },
        { "studentNo", textOrDescription(order, "card_no") },
        { "studentName", textOrDescription(card, "student_name") },
        { "schoolId", textOrDescription(order, "school_id") },
        { "schoolName", textOrDescription(school, "school_name") },
        { "orderNo", textOrDescription(order, "out_order_no") },
        { "orderId", textOrDescription(order, "pay_order_id") }, { "orderName", "一卡通充值" },
        { "rechargeAmount", std::to_string(amount) }, { "mobileNo", textOrDescription(order, "mobile_no") },
        { "createdTime", campusTime(order["created_at"].doubleValue()) },
        { "status", textOrDescription(order, "status") },
        { "userStatusCn",
            paid                                             ? "充值成功"
                : textOrDescription(order, "status") == "00" ? "待支付"
                                                             : "已关闭" } });
    if (discount > 0)
        entry.set("discountAmount", std::to_string(discount));
    if (paid)
        entry.set("orderPayAmount", std::to_string(amount - discount));
    return entry;
}

SandboxReply campusOrderDetail(SandboxServer& server, const CampusCall& call)
{
    const Value& account = call.account;
    const Value& fields = call.fields;
    const Value order
        = server.store().queryRow("SELECT * FROM campus_orders WHERE out_order_no = ? AND alias = ?",
            { stringOnly(fields, "orderNo"), textOrDescription(account, "alias") });
    if (order.isNull())
        return SandboxReply::json(Value::dictionary({ { "ResponseCode", "F" }, { "error", "订单不存在" } }));
    return campusReply("0000", "成功", campusOrderOf(server, order));
}

SandboxReply campusOrderList(SandboxServer& server, const CampusCall& call)
{
    const Value& account = call.account;
    const Value& fields = call.fields;
    if (stringOnly(fields, "userNo") != textOrDescription(account, "account_no"))
        return campusReply("9001", "账户信息不符");
    const long long size = std::max(1LL, wholeFen(stringOnly(fields, "pageSize")));
    const long long pageNo = std::max(1LL, wholeFen(stringOnly(fields, "pageNo")));
    const long long days = std::max(0LL, wholeFen(stringOnly(fields, "recentDays")));
    const double since = platform::Clock::current().now() - static_cast<double>(days) * 86400;
    const auto all = server.store().query("SELECT * FROM campus_orders WHERE alias = ? AND created_at >= ? "
                                          "ORDER BY created_at DESC, out_order_no",
        { textOrDescription(account, "alias"), since });
    Value orders = Value::array();
    for (std::size_t i = static_cast<std::size_t>((pageNo - 1) * size);
         i < all.size() && i < static_cast<std::size_t>(pageNo * size); ++i)
        orders.append(campusOrderOf(server, all[i]));
    const long long pages = (static_cast<long long>(all.size()) + size - 1) / size;
    // Without orders there are no pages to tell of.
    if (all.empty())
        return SandboxReply::json(Value::dictionary({ { "ResponseCode", "0001" },
            { "ResponseMsg", "暂无订单" }, { "responseData", Value::array() } }));
    return SandboxReply::json(
        Value::dictionary({ { "ResponseCode", "0000" }, { "ResponseMsg", "成功" }, { "responseData", orders },
            { "page",
                Value::dictionary({ { "count", std::to_string(orders.size()) },
                    { "currentPage", std::to_string(pageNo) }, { "pages", std::to_string(pages) } }) } }));
}

// The zone's switches, each key with its status and description.
SandboxReply campusSwitches(SandboxServer& server, const SandboxRequest& request)
{
    if (request.field("terminalType") != "00" || request.field("platformType") != "00")
        return SandboxReply::json(Value::dictionary(
            { { "errorCode", "9999" }, { "isSuccess", "F" }, { "errorMessage", "参数错误" } }));
    Value data = Value::dictionary();
    for (const auto& row : server.store().query("SELECT * FROM campus_switches ORDER BY key"))
        data.set(textOrDescription(row, "key"),
            Value::dictionary({ { "moduleStatus", textOrDescription(row, "module_status") },
                { "moduleDesc", textOrDescription(row, "module_desc") } }));
    return SandboxReply::json(
        Value::dictionary({ { "errorCode", "0000" }, { "isSuccess", "T" }, { "data", data } }));
}

SandboxReply campusLogo(std::uint32_t colour)
{
    const auto data = ContentImages::png(90, 90, colour);
    return SandboxReply::text(std::string(data.begin(), data.end()), "image/png");
}

SandboxReply campusStudentDeals(const SandboxRequest&)
{
    return SandboxReply::text(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>同学惠</title></head>"
        "<body><h1>同学惠</h1><p>开学季：校园一卡通充值满100元立减1元。</p></body></html>\n",
        "text/html; charset=utf-8");
}

SandboxReply campusAgreement(const SandboxRequest&)
{
    return SandboxReply::text(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>一卡通充值协议</title></head>"
        "<body><h1>一卡通充值协议</h1><p>第一条 "
        "充值款项到账后须在学校圈存机圈存后使用。</p></body></html>\n",
        "text/html; charset=utf-8");
}

bool campusSettle(SandboxStore& store, const Value& paid)
{
    return CampusCardRole::settleOrder(store, textOrDescription(paid, "pay_order_id"));
}

} // namespace

void CampusCardRole::defineTables(SandboxStore& store)
{
    store.defineTables("campus.card", kCampusTables);
}

void CampusCardRole::install(SandboxServer& server, BackendEnvelope& envelope)
{
    PaymentCashier::defineTables(server.store());
    defineTables(server.store());
    SandboxServer* s = &server;
    BackendEnvelope* e = &envelope;
    const auto campus = [s, e](CampusOpening opening, CampusOperation operation) {
        return [s, e, opening, operation](
                   const SandboxRequest& r) { return campusAnswer(*s, *e, r, opening, operation); };
    };
    server.handle(HostRole::BackEnd, "GET", kAreaPath, campus({ false, "", "area_and_school" }, campusArea));
    server.handle(HostRole::BackEnd, "", kApplyPath, campus({ true, "POST", "applyOrder" }, campusApply));
    server.handle(HostRole::BackEnd, "", kCreateOrderPath,
        campus({ true, "GET", "create_recharge_order" }, campusCreateOrder));
    // The switch list's path is shared: this is the zone's service there.
    server.handleService(HostRole::BackEnd, "GET", kSwitchPath, "getappPicView",
        [s](const SandboxRequest& r) { return campusSwitches(*s, r); });
    server.handle(
        HostRole::BackEnd, "", kHistoryPath, campus({ true, "POST", "history_card" }, campusHistory));
    server.handle(
        HostRole::BackEnd, "", kBalancePath, campus({ true, "POST", "school_balance" }, campusBalance));
    server.handle(HostRole::BackEnd, "GET", kOrderDetailPath,
        campus({ false, "", "query_order_detail" }, campusOrderDetail));
    server.handle(
        HostRole::BackEnd, "GET", kOrderListPath, campus({ false, "", "qry_user_info" }, campusOrderList));
    server.handle(HostRole::BackEnd, "GET", kRepayPath, campus({ false, "", "repay" }, campusRepay));
    // The schools' logos, one colour each.
    const std::pair<const char*, std::uint32_t> logos[] = { { "/campus/logo/S1001.png", 0x6A1B9A },
        { "/campus/logo/S1002.png", 0x1565C0 }, { "/campus/logo/S2001.png", 0xB71C1C } };
    for (const auto& [path, colour] : logos)
        server.handle(HostRole::StaticResources, "GET", path,
            [colour = colour](const SandboxRequest&) { return campusLogo(colour); });
    server.handle(HostRole::ContentHost, "GET", kStudentDealsPath, campusStudentDeals);
    server.handle(HostRole::StaticResources, "GET", kAgreementPath, campusAgreement);
    PaymentCashier::setSettler(kOrderKind, campusSettle);
}

bool CampusCardRole::seedDemo(SandboxStore& store)
{
    defineTables(store);
    return store.transaction([](SandboxStore& s) {
        return s.execute("INSERT OR REPLACE INTO campus_cities VALUES('320100','南京市','N',1)")
            && s.execute("INSERT OR REPLACE INTO campus_cities VALUES('110100','北京市','B',2)")
            && s.execute("INSERT OR REPLACE INTO campus_cities VALUES('320500','苏州市','S',3)")
            && s.execute("INSERT OR REPLACE INTO campus_schools "
                         "VALUES('S1001','320100','南京大学','NJU','1','/campus/logo/S1001.png',1)")
            && s.execute("INSERT OR REPLACE INTO campus_schools "
                         "VALUES('S1002','320100','东南大学','SEU','0','/campus/logo/S1002.png',2)")
            && s.execute("INSERT OR REPLACE INTO campus_schools "
                         "VALUES('S2001','110100','北京大学','PKU','1','/campus/logo/S2001.png',1)")
            && s.execute("INSERT OR REPLACE INTO campus_cards VALUES('S1001','2026001','张三',1250,0)")
            && s.execute("INSERT OR REPLACE INTO campus_cards VALUES('S1002','A2026','李四',0,0)");
    });
}

bool CampusCardRole::settleOrder(SandboxStore& store, const std::string& payOrderId)
{
    const Value order = store.queryRow("SELECT * FROM campus_orders WHERE pay_order_id = ?", { payOrderId });
    if (order.isNull() || textOrDescription(order, "status") != "00")
        return true;
    const double now = platform::Clock::current().now();
    // The status, the waiting amount and the history move together, or not at all.
    return store.transaction([&](SandboxStore& s) {
        return s.execute("UPDATE campus_orders SET status = ? WHERE out_order_no = ? AND status = '00'",
                   { kSettled, textOrDescription(order, "out_order_no") })
            && s.changes() == 1
            && s.execute("UPDATE campus_cards SET unsettled_fen = unsettled_fen + ? WHERE school_id = ? AND "
                         "card_no = ?",
                { Value(order["amount_fen"].integerValue()), textOrDescription(order, "school_id"),
                    textOrDescription(order, "card_no") })
            && s.execute("INSERT OR REPLACE INTO campus_history VALUES(?,?,?,?)",
                { textOrDescription(order, "alias"), textOrDescription(order, "school_id"),
                    textOrDescription(order, "card_no"), now });
    });
}

bool CampusCardRole::seedDemoHistory(SandboxStore& store, const std::string& alias, const std::string& holder)
{
    defineTables(store);
    return store.transaction([&](SandboxStore& s) {
        return s.execute("INSERT OR REPLACE INTO campus_cards VALUES('S1001', ?, ?, 12345, 0)",
                   { kDemoHistoryCardNo, holder })
            && s.execute("INSERT OR REPLACE INTO campus_history VALUES(?, 'S1001', ?, ?)",
                { alias, kDemoHistoryCardNo, platform::Clock::current().now() });
    });
}

bool CampusCardRole::setOrderStatus(
    SandboxStore& store, const std::string& outOrderNo, const std::string& status)
{
    defineTables(store);
    return store.execute("UPDATE campus_orders SET status = ? WHERE out_order_no = ?", { status, outOrderNo })
        && store.changes() > 0;
}

bool CampusCardRole::setZoneSwitch(
    SandboxStore& store, const std::string& key, const std::string& status, const std::string& description)
{
    defineTables(store);
    return store.execute(
        "INSERT OR REPLACE INTO campus_switches VALUES(?,?,?)", { key, status, description });
}

Value CampusCardRole::card(SandboxStore& store, const std::string& schoolId, const std::string& cardNo)
{
    return store.queryRow(
        "SELECT * FROM campus_cards WHERE school_id = ? AND card_no = ?", { schoolId, cardNo });
}

std::vector<Value> CampusCardRole::orders(SandboxStore& store, const std::string& alias)
{
    return store.query("SELECT * FROM campus_orders WHERE alias = ? ORDER BY created_at", { alias });
}

std::vector<Value> CampusCardRole::history(SandboxStore& store, const std::string& alias)
{
    return store.query("SELECT * FROM campus_history WHERE alias = ? ORDER BY used_at DESC", { alias });
}

} // namespace sandbox
