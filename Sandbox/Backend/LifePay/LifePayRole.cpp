#include "Sandbox/Backend/LifePay/LifePayRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/Backend/BackendCaller.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxNumbers.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxCalendar.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>

namespace sandbox {

namespace {

using platform::stringOnly;
using platform::textOrDescription;
using platform::Value;

constexpr const char* kLifeTables = R"SQL(
CREATE TABLE IF NOT EXISTS life_cities(type_code TEXT NOT NULL, city_code TEXT NOT NULL, city_name TEXT,
  first_letter TEXT, sort INTEGER);
CREATE TABLE IF NOT EXISTS life_companies(company_code TEXT PRIMARY KEY NOT NULL, company_id TEXT,
  company_name TEXT, type_code TEXT, area_code TEXT, mode_code TEXT, is_charge_time TEXT,
  charge_time_message TEXT, account_rule TEXT, account_rule_message TEXT, account_label TEXT,
  pay_amount_rule TEXT, pay_amount_rule_message TEXT, ext1_list TEXT, model_id TEXT, provider_code TEXT,
  product_code TEXT);
CREATE TABLE IF NOT EXISTS life_bills(id INTEGER PRIMARY KEY AUTOINCREMENT, company_code TEXT NOT NULL,
  charge_account TEXT NOT NULL, ext_value TEXT, pay_amount_fen INTEGER NOT NULL, customer_name TEXT,
  contract_no TEXT, settled INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS life_orders(order_id TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL, pay_order_id TEXT,
  order_text TEXT, bill_id INTEGER, amount_fen INTEGER NOT NULL, status TEXT NOT NULL, created_at REAL);
CREATE TABLE IF NOT EXISTS life_accounts(remind_id TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL,
  charge_type TEXT, area_code TEXT, area_name TEXT, company_code TEXT, company_id TEXT, company_name TEXT,
  charge_account TEXT, holder TEXT);
CREATE TABLE IF NOT EXISTS life_settings(name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);
)SQL";

constexpr const char* kHistoryFailureSetting = "history_failure";

// Upper-case hex of `bytes` random bytes.
std::string lifeHex(std::size_t bytes)
{
    return platform::DataEncoding::hexString(platform::SecureRandom::bytes(bytes));
}

SandboxReply lifeOk(const BackendEnvelope& envelope, const SandboxRequest& request, Value data)
{
    return BackendCaller::coded(
        envelope, request, "0000", "成功", Value::dictionary({ { "responseData", std::move(data) } }));
}

SandboxReply lifeRefuse(const BackendEnvelope& envelope, const SandboxRequest& request,
    const std::string& code, const std::string& message)
{
    return BackendCaller::coded(
        envelope, request, code, message, Value::dictionary({ { "errorCode", code } }));
}

struct LifeCall {
    std::string alias; // empty: nobody signed in
    std::string accountNo;
    Value fields;
};

SandboxReply lifeCityList(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request, const LifeCall& call)
{
    const std::string type = stringOnly(call.fields, "typeCode");
    std::vector<std::string> letters;
    std::map<std::string, Value> groups;
    for (const auto& row :
        store.query("SELECT * FROM life_cities WHERE type_code = ? ORDER BY sort, first_letter, city_code",
            { type })) {
        const std::string letter = textOrDescription(row, "first_letter");
        if (!groups.count(letter)) {
            letters.push_back(letter);
            groups[letter] = Value::array();
        }
        groups[letter].append(Value::dictionary({ { "cityCode", textOrDescription(row, "city_code") },
            { "cityName", textOrDescription(row, "city_name") } }));
    }
    Value data = Value::array();
    for (const auto& letter : letters)
        data.append(Value::dictionary({ { "firstLetter", letter }, { "citys", groups[letter] } }));
    return lifeOk(envelope, request, data);
}

SandboxReply lifeCompanies(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request, const LifeCall& call)
{
    Value companies = Value::array();
    for (const auto& row :
        store.query("SELECT * FROM life_companies WHERE type_code = ? AND area_code = ? ORDER BY "
                    "company_code",
            { stringOnly(call.fields, "typeCode"), stringOnly(call.fields, "areaCode") }))
        companies.append(Value::dictionary({ { "companyCode", textOrDescription(row, "company_code") },
            { "companyId", textOrDescription(row, "company_id") },
            { "companyName", textOrDescription(row, "company_name") } }));
    return lifeOk(envelope, request, Value::dictionary({ { "companys", companies } }));
}

// "yyyyMM" of the clock's month on the back end's calendar.
std::string lifeNowMonth()
{
    const CivilTime now = civilTime(platform::Clock::current().now());
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04lld%02lld", now.year, now.month);
    return buffer;
}

SandboxReply lifeMode(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request, const LifeCall& call)
{
    auto row = store.queryRow(
        "SELECT * FROM life_companies WHERE company_code = ? AND type_code = ? AND area_code = ?",
        { stringOnly(call.fields, "companyCode"), stringOnly(call.fields, "typeCode"),
            stringOnly(call.fields, "areaCode") });
    if (row.isNull())
        return lifeOk(envelope, request, Value::dictionary({ { "modes", Value::array() } }));
    Value mode = Value::dictionary({ { "modeCode", textOrDescription(row, "mode_code") },
        { "isChargeTime", textOrDescription(row, "is_charge_time") },
        { "chargeTimeMessage", textOrDescription(row, "charge_time_message") },
        { "accountRule", textOrDescription(row, "account_rule") },
        { "accountRuleMsg", textOrDescription(row, "account_rule_message") },
        { "accountLabel", textOrDescription(row, "account_label") },
        { "payAmountRule", textOrDescription(row, "pay_amount_rule") },
        { "payAmountRuleMsg", textOrDescription(row, "pay_amount_rule_message") },
        { "ext1List", Value::fromJSON(textOrDescription(row, "ext1_list")).value_or(Value::array()) },
        { "nowMonth", lifeNowMonth() }, { "modelId", textOrDescription(row, "model_id") },
        { "providerCode", textOrDescription(row, "provider_code") },
        { "productCode", textOrDescription(row, "product_code") } });
    return lifeOk(envelope, request, Value::dictionary({ { "modes", Value::array({ mode }) } }));
}

// The extra value of a bill query: the "value" of its first extra field, "" without one.
std::string lifeExtValue(const Value& fields)
{
    const Value& list = fields["ext1List"];
    if (list.isArray() && list.size() > 0 && list[0]["value"].isString())
        return list[0]["value"].string();
    return {};
}

SandboxReply lifeBill(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request, const LifeCall& call)
{
    if (call.alias.empty())
        return lifeRefuse(envelope, request, "5015", "请先登录");
    auto bill = store.queryRow("SELECT * FROM life_bills WHERE company_code = ? AND charge_account = ? AND "
                               "(ext_value = '' OR ext_value = ?) AND settled = 0 ORDER BY id LIMIT 1",
        { stringOnly(call.fields, "companyCode"), stringOnly(call.fields, "chargeAccount"),
            lifeExtValue(call.fields) });
    Value bills = Value::array();
    if (!bill.isNull()) {
        Value entry = Value::dictionary({ { "chargeUserName", textOrDescription(bill, "customer_name") },
            { "payAmount", std::to_string(bill["pay_amount_fen"].integerValue()) },
            { "extValue", textOrDescription(bill, "ext_value") },
            { "ext1", std::to_string(bill["id"].integerValue()) } });
        if (!textOrDescription(bill, "contract_no").empty())
            entry.set("contractNo", textOrDescription(bill, "contract_no"));
        bills.append(entry);
    }
    return lifeOk(envelope, request, Value::dictionary({ { "bills", bills } }));
}

struct LifeMadeOrder {
    std::string orderId;
    std::string orderText;
};

// Why a bill gets no order: "0402" settled (or gone), "0404" another order of it waits to be paid,
// "9999" the store failed.
struct LifeRefusal {
    std::string code;
    std::string message;
};

// The payment-server order of a bill; paying it settles the bill. A bill has one unpaid order at a time:
// asked again, the caller gets its own waiting order of the same amount, and anyone else (or another
// amount) is refused until that one is paid. The bill's state and its orders are read in the transaction
// that opens the order, so requests sent at the same time open one order between them.
std::optional<LifeMadeOrder> lifeOpenOrder(
    SandboxStore& store, const std::string& alias, const Value& bill, long long fen, LifeRefusal& refusal)
{
    const std::string serial = lifeHex(4);
    LifeMadeOrder made { "LP" + serial, "life-order:" + lifeHex(8) };
    PaymentCashier::Order order;
    order.payOrderId = "P" + serial;
    order.merchantOrderId = made.orderId;
    order.orderText = made.orderText;
    order.kind = LifePayRole::kOrderKind;
    order.alias = alias;
    order.title = textOrDescription(bill, "company_name");
    order.totalFen = fen;
    refusal = { "9999", "系统繁忙" };
    // Both or neither: a payment order without its bill's order would settle nothing.
    const bool opened = store.transaction([&](SandboxStore& s) -> bool {
        const Value current = s.queryRow("SELECT settled FROM life_bills WHERE id = ?", { bill["id"] });
        if (current.isNull() || current["settled"].integerValue() != 0) {
            refusal = { "0402", "账单不存在或已缴清" };
            return false;
        }
        const Value waiting = s.queryRow("SELECT * FROM life_orders WHERE bill_id = ? AND status = 'unpaid' "
                                         "ORDER BY created_at, order_id LIMIT 1",
            { bill["id"] });
        if (!waiting.isNull()) {
            if (textOrDescription(waiting, "alias") != alias || waiting["amount_fen"].integerValue() != fen) {
                refusal = { "0404", "该账单已有待支付的订单" };
                return false;
            }
            made = { textOrDescription(waiting, "order_id"), textOrDescription(waiting, "order_text") };
            return true;
        }
        return PaymentCashier::createOrder(s, order)
            && s.execute("INSERT INTO life_orders(order_id, alias, pay_order_id, order_text, bill_id, "
                         "amount_fen, status, created_at) VALUES(?,?,?,?,?,?,'unpaid',?)",
                { made.orderId, alias, order.payOrderId, made.orderText, bill["id"], Value(fen),
                    platform::Clock::current().now() });
    });
    if (!opened)
        return std::nullopt;
    return made;
}

SandboxReply lifeCreateOrder(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request, const LifeCall& call)
{
    if (call.alias.empty() || stringOnly(call.fields, "buyerAccountNo") != call.accountNo)
        return lifeRefuse(envelope, request, "0401", "账户信息不符");
    auto bill = store.queryRow(
        "SELECT b.*, c.type_code AS type_code, c.company_name AS company_name, c.mode_code AS "
        "mode_code, c.area_code AS area_code, c.company_id AS company_id FROM life_bills b JOIN "
        "life_companies c ON c.company_code = b.company_code WHERE b.id = ? AND b.charge_account = ?",
        { Value(static_cast<long long>(std::atoll(stringOnly(call.fields, "ext1").c_str()))),
            stringOnly(call.fields, "chargeAccount") });
    if (bill.isNull() || bill["settled"].integerValue() != 0)
        return lifeRefuse(envelope, request, "0402", "账单不存在或已缴清");
    const std::string amount = stringOnly(call.fields, "agencyChargeAmount");
    if (!isDigits(amount, 1, 12) || std::stoll(amount) <= 0)
        return lifeRefuse(envelope, request, "0403", "缴费金额不正确");
    const long long fen = std::stoll(amount);
    if (textOrDescription(bill, "mode_code") != "5" && fen != bill["pay_amount_fen"].integerValue())
        return lifeRefuse(envelope, request, "0403", "缴费金额不正确");
    LifeRefusal refusal;
    auto made = lifeOpenOrder(store, call.alias, bill, fen, refusal);
    if (!made)
        return lifeRefuse(envelope, request, refusal.code, refusal.message);
    return lifeOk(envelope, request,
        Value::dictionary({ { "orderInfo", made->orderText }, { "orderId", made->orderId } }));
}

// A refusal of the finance operation, in its "is_success"/"desc" envelope.
SandboxReply lifeFinanceRefusal(
    const BackendEnvelope& envelope, const SandboxRequest& request, const char* desc)
{
    return envelope.encryptedReply(request, Value::dictionary({ { "is_success", "F" }, { "desc", desc } }));
}

// The same order through the finance operation: "key=value" members, the bill found by the account, its
// holder and model, the reply in the "is_success"/"response" envelope.
SandboxReply lifeFinanceCreateOrder(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request, const LifeCall& call)
{
    if (call.alias.empty() || stringOnly(call.fields, "account_no") != call.accountNo)
        return lifeFinanceRefusal(envelope, request, "账户信息不符");
    if (stringOnly(call.fields, "terminal_id") != "12")
        return lifeFinanceRefusal(envelope, request, "终端不正确");
    auto bill = store.queryRow(
        "SELECT b.*, c.company_name AS company_name, c.mode_code AS mode_code FROM life_bills b JOIN "
        "life_companies c ON c.company_code = b.company_code WHERE b.charge_account = ? AND "
        "b.customer_name = ? AND c.model_id = ? AND b.settled = 0 ORDER BY b.id LIMIT 1",
        { stringOnly(call.fields, "charge_account"), stringOnly(call.fields, "customer_name"),
            stringOnly(call.fields, "model_id") });
    if (bill.isNull())
        return lifeFinanceRefusal(envelope, request, "账单不存在或已缴清");
    const std::string amount = stringOnly(call.fields, "pay_amount");
    if (!isDigits(amount, 1, 12) || std::stoll(amount) <= 0)
        return lifeFinanceRefusal(envelope, request, "缴费金额不正确");
    const long long fen = std::stoll(amount);
    if (textOrDescription(bill, "mode_code") != "5" && fen != bill["pay_amount_fen"].integerValue())
        return lifeFinanceRefusal(envelope, request, "缴费金额不正确");
    LifeRefusal refusal;
    auto made = lifeOpenOrder(store, call.alias, bill, fen, refusal);
    if (!made)
        return lifeFinanceRefusal(envelope, request, refusal.message.c_str());
    return envelope.encryptedReply(request,
        Value::dictionary({ { "is_success", "T" },
            { "response",
                Value::dictionary({ { "order_info", made->orderText }, { "order_no", made->orderId } }) } }));
}

SandboxReply lifeHistory(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request, const LifeCall& call)
{
    if (call.alias.empty())
        return lifeRefuse(envelope, request, "5015", "请先登录");
    if (!store.queryRow("SELECT value FROM life_settings WHERE name = ?", { kHistoryFailureSetting })
             .isNull())
        return lifeRefuse(envelope, request, "9999", "历史账号查询失败");
    Value historys = Value::array();
    for (const auto& row : store.query(
             "SELECT * FROM life_accounts WHERE alias = ? ORDER BY charge_type, remind_id", { call.alias }))
        historys.append(Value::dictionary({ { "remindId", textOrDescription(row, "remind_id") },
            { "chargeType", textOrDescription(row, "charge_type") },
            { "areaCode", textOrDescription(row, "area_code") },
            { "areaName", textOrDescription(row, "area_name") },
            { "companyCode", textOrDescription(row, "company_code") },
            { "companyId", textOrDescription(row, "company_id") },
            { "companyName", textOrDescription(row, "company_name") },
            { "chargeAccount", textOrDescription(row, "charge_account") },
            { "chargeUserName", textOrDescription(row, "holder") } }));
    if (historys.size() == 0)
        return lifeOk(envelope, request, Value::dictionary());
    return lifeOk(envelope, request, Value::dictionary({ { "historys", historys } }));
}

using LifeOperation
    = SandboxReply (*)(SandboxStore&, const BackendEnvelope&, const SandboxRequest&, const LifeCall&);

struct LifeRoute {
    const char* path;
    const char* service;
    LifeOperation operation;
};

constexpr LifeRoute kLifeRoutes[] = {
    { "chargeCityList.do", "chargeCityList", lifeCityList },
    { "chargeCompanyQuery.do", "chargeCompanyQuery", lifeCompanies },
    { "chargeModeQuery.do", "chargeModeQuery", lifeMode },
    { "chargeBillQuery.do", "chargeBillQuery", lifeBill },
    { "chargeCreateOrder.do", "chargeCreateOrder", lifeCreateOrder },
    { "chargeHistoryAccount.do", "chargeHistoryAccount", lifeHistory },
};

// The finance operation at the order path the mobile top-up shares: answered by its service alone.
constexpr LifeRoute kFinanceRoute { "", "charge_create_order_and_pay", lifeFinanceCreateOrder };

SandboxReply lifeDispatch(
    SandboxServer& server, BackendEnvelope& envelope, const SandboxRequest& request, const LifeRoute& route)
{
    if (request.method != "GET" || request.queryFields.size() != 2
        || request.field("service") != route.service)
        return SandboxReply::json(
            Value::dictionary({ { "responseCode", "0001" }, { "responseMsg", "参数错误" } }));
    auto fields = envelope.openData(request);
    if (!fields || !fields->isDictionary())
        return BackendEnvelope::sessionTimeout();
    if (stringOnly(*fields, "partner") != "PLM_IOS")
        return lifeRefuse(envelope, request, "0002", "合作方不正确");
    LifeCall call { {}, {}, std::move(*fields) };
    const std::string session = request.cookie("JSESSIONID");
    if (!session.empty() && envelope.sessionKey(request)) {
        auto row = server.store().queryRow(
            "SELECT s.alias AS alias, a.account_no AS account_no FROM login_sessions s "
            "JOIN login_accounts a ON a.alias = s.alias WHERE s.session_id = ? AND "
            "s.ended = 0",
            { session });
        call.alias = textOrDescription(row, "alias");
        call.accountNo = textOrDescription(row, "account_no");
    }
    return route.operation(server.store(), envelope, request, call);
}

// The delete comes as plain JSON (no envelope) and removes only an entry of the session's own account.
SandboxReply lifeDeleteHistory(
    SandboxServer& server, BackendEnvelope& envelope, const SandboxRequest& request)
{
    if (request.method != "GET" || request.queryFields.size() != 2
        || request.field("service") != "deleteHistoryAccount")
        return SandboxReply::json(
            Value::dictionary({ { "responseCode", "0001" }, { "responseMsg", "参数错误" } }));
    const auto fields = Value::fromJSON(request.field("data"));
    const std::string session = request.cookie("JSESSIONID");
    if (session.empty() || !envelope.sessionKey(request))
        return BackendEnvelope::sessionTimeout();
    if (!fields || !fields->isDictionary() || !(*fields)["remindId"].isString())
        return SandboxReply::json(
            Value::dictionary({ { "responseCode", "0001" }, { "responseMsg", "参数错误" } }));
    auto row = server.store().queryRow(
        "SELECT alias FROM login_sessions WHERE session_id = ? AND ended = 0", { session });
    if (row.isNull())
        return BackendEnvelope::sessionTimeout();
    // Bound to the session's own account: another member's entry, or one already gone, is refused.
    if (!server.store().execute("DELETE FROM life_accounts WHERE remind_id = ? AND alias = ?",
            { (*fields)["remindId"].string(), textOrDescription(row, "alias") }))
        return SandboxReply::json(
            Value::dictionary({ { "responseCode", "0500" }, { "responseMsg", "系统繁忙，请稍后再试" } }));
    if (server.store().changes() == 0)
        return SandboxReply::json(
            Value::dictionary({ { "responseCode", "0404" }, { "responseMsg", "户号不存在" } }));
    return SandboxReply::json(Value::dictionary({ { "responseCode", "0000" }, { "responseMsg", "成功" } }));
}

bool lifeSettle(SandboxStore& store, const Value& paid)
{
    auto order = store.queryRow(
        "SELECT * FROM life_orders WHERE pay_order_id = ?", { textOrDescription(paid, "pay_order_id") });
    if (order.isNull())
        return true;
    // A bill is settled once: a payment whose bill another order settled first is refused, and with it
    // the whole payment in the cashier's transaction, so nothing is taken twice.
    if (!store.execute("UPDATE life_bills SET settled = 1 WHERE id = ? AND settled = 0", { order["bill_id"] })
        || store.changes() != 1)
        return false;
    if (!store.execute("UPDATE life_orders SET status = 'paid' WHERE order_id = ?",
            { textOrDescription(order, "order_id") }))
        return false;
    auto bill = store.queryRow(
        "SELECT b.*, c.type_code AS type_code, c.company_name AS company_name, c.area_code AS "
        "area_code, c.company_id AS company_id, (SELECT city_name FROM life_cities WHERE "
        "city_code = c.area_code LIMIT 1) AS area_name FROM life_bills b JOIN life_companies c "
        "ON c.company_code = b.company_code WHERE b.id = ?",
        { order["bill_id"] });
    const std::string alias = textOrDescription(order, "alias");
    auto saved
        = store.queryRow("SELECT remind_id FROM life_accounts WHERE alias = ? AND company_code = ? AND "
                         "charge_account = ?",
            { alias, textOrDescription(bill, "company_code"), textOrDescription(bill, "charge_account") });
    // The account paid is kept for the next time, once.
    return !saved.isNull()
        || store.execute("INSERT INTO life_accounts VALUES(?,?,?,?,?,?,?,?,?,?)",
            { "H" + lifeHex(4), alias, textOrDescription(bill, "type_code"),
                textOrDescription(bill, "area_code"), textOrDescription(bill, "area_name"),
                textOrDescription(bill, "company_code"), textOrDescription(bill, "company_id"),
                textOrDescription(bill, "company_name"), textOrDescription(bill, "charge_account"),
                textOrDescription(bill, "customer_name") });
}

} // namespace

void LifePayRole::defineTables(SandboxStore& store)
{
    store.defineTables("life.pay", kLifeTables);
}

void LifePayRole::install(SandboxServer& server, BackendEnvelope& envelope)
{
    PaymentCashier::defineTables(server.store());
    defineTables(server.store());
    SandboxServer* s = &server;
    BackendEnvelope* e = &envelope;
    for (const auto& route : kLifeRoutes)
        server.handle(HostRole::BackEnd, "GET", std::string(kBasePath) + route.path,
            [s, e, route](const SandboxRequest& request) { return lifeDispatch(*s, *e, request, route); });
    server.handle(HostRole::BackEnd, "GET", std::string(kBasePath) + "deleteHistoryAccount.do",
        [s, e](const SandboxRequest& request) { return lifeDeleteHistory(*s, *e, request); });
    // The order path is shared with the mobile top-up: this is the utility payment's service there.
    server.handleService(HostRole::BackEnd, "GET", kFinanceOrderPath, kFinanceRoute.service,
        [s, e](const SandboxRequest& request) { return lifeDispatch(*s, *e, request, kFinanceRoute); });
    PaymentCashier::setSettler(kOrderKind, lifeSettle);
}

bool LifePayRole::seedDemo(SandboxStore& store, const std::string& demoAlias)
{
    defineTables(store);
    return store.transaction([](SandboxStore& s) {
        struct City {
            const char* code;
            const char* name;
            const char* letter;
        };
        int sort = 0;
        for (const char* type : { "01", "02", "03", "04", "05", "06" }) {
            for (const City& c : { City { "320100", "南京", "HOT" }, City { "310100", "上海", "HOT" },
                     City { "320100", "南京", "N" }, City { "310100", "上海", "S" },
                     City { "320500", "苏州", "S" } })
                if (!s.execute("INSERT INTO life_cities VALUES(?,?,?,?,?)",
                        { type, c.code, c.name, c.letter, std::string(c.letter) == "HOT" ? 0 : ++sort }))
                    return false;
        }
        const std::string month
            = R"([{"id":"accountTerm","lable":"账期","value":"","message":"请选择账期","reg":"^[0-9]{6}$","elementType":"date:yyyyMM"}])";
        return s.execute("INSERT OR REPLACE INTO life_companies "
                         "VALUES('NJSW','1001','南京市自来水公司','01','320100','4','1','',"
                         "'^[0-9]{10}$','户号为10位数字','请输入10位户号','','','[]','M01','P01','031005')")
            && s.execute(
                "INSERT OR REPLACE INTO life_companies "
                "VALUES('NJDL','1002','国网南京供电公司','02','320100','5','1','',"
                "'^[0-9]{10}$','户号为10位数字','请输入10位户号','>=','缴费金额不能少于欠费金额',?,'M02','"
                "P02','031005')",
                { month });
    }) && issueBill(store, "NJSW", "1234567890", 4560, "张三丰")
        && issueBill(store, "NJDL", "0987654321", 1200, "李四")
        && (demoAlias.empty() || saveAccount(store, demoAlias, "NJDL", "0987654321", "李四"));
}

bool LifePayRole::saveAccount(SandboxStore& store, const std::string& alias, const std::string& companyCode,
    const std::string& account, const std::string& holder)
{
    const auto company = store.queryRow(
        "SELECT c.*, (SELECT city_name FROM life_cities WHERE city_code = c.area_code LIMIT 1) AS area_name "
        "FROM life_companies c WHERE c.company_code = ?",
        { companyCode });
    if (company.isNull())
        return false;
    return store.execute("INSERT INTO life_accounts VALUES(?,?,?,?,?,?,?,?,?,?)",
        { "H" + lifeHex(4), alias, textOrDescription(company, "type_code"),
            textOrDescription(company, "area_code"), textOrDescription(company, "area_name"), companyCode,
            textOrDescription(company, "company_id"), textOrDescription(company, "company_name"), account,
            holder });
}

bool LifePayRole::setHistoryFailure(SandboxStore& store, bool fail)
{
    defineTables(store);
    return fail
        ? store.execute("INSERT OR REPLACE INTO life_settings VALUES(?, '1')", { kHistoryFailureSetting })
        : store.execute("DELETE FROM life_settings WHERE name = ?", { kHistoryFailureSetting });
}

bool LifePayRole::issueBill(SandboxStore& store, const std::string& companyCode, const std::string& account,
    long long fen, const std::string& customerName, const std::string& contractNo)
{
    return store.execute(
        "INSERT INTO life_bills(company_code, charge_account, ext_value, pay_amount_fen, customer_name, "
        "contract_no) VALUES(?,?,'',?,?,?)",
        { companyCode, account, Value(fen), customerName, contractNo });
}

bool LifePayRole::setChargeTime(SandboxStore& store, const std::string& companyCode, bool open)
{
    return store.execute(
        "UPDATE life_companies SET is_charge_time = ?, charge_time_message = ? WHERE company_code = ?",
        { open ? "1" : "0", open ? "" : "当前为非缴费时间，请于每日8:00-20:00缴费", companyCode });
}

std::vector<Value> LifePayRole::bills(SandboxStore& store, const std::string& companyCode)
{
    return store.query("SELECT * FROM life_bills WHERE company_code = ? ORDER BY id", { companyCode });
}

std::vector<Value> LifePayRole::orders(SandboxStore& store, const std::string& alias)
{
    return store.query("SELECT * FROM life_orders WHERE alias = ? ORDER BY created_at", { alias });
}

std::vector<Value> LifePayRole::savedAccounts(SandboxStore& store, const std::string& alias)
{
    return store.query("SELECT * FROM life_accounts WHERE alias = ? ORDER BY charge_type", { alias });
}

} // namespace sandbox
