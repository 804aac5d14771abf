#include "Sandbox/Backend/Coupon/CouponRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/Backend/BackendCaller.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Content/ContentImages.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxNumbers.h"
#include "Sandbox/SandboxCalendar.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <cstdio>
#include <ctime>
#include <optional>

namespace sandbox {

namespace {

using platform::textOrWholeNumber;
using platform::Value;

constexpr const char* kCouponTables = R"SQL(
CREATE TABLE IF NOT EXISTS wallet_coupons(coupon_no TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL, name TEXT,
  rule_name TEXT, amount TEXT, balance TEXT, begin_time TEXT, end_time TEXT, begin_date TEXT, end_date TEXT,
  promotion_label TEXT, category TEXT, activity_path TEXT, terminal_type TEXT, channel TEXT, coupon_type TEXT,
  discount TEXT, discount_desc TEXT, status TEXT NOT NULL, end_at REAL NOT NULL, kind TEXT, created_at REAL);
CREATE TABLE IF NOT EXISTS reward_activities(kind TEXT PRIMARY KEY NOT NULL, active_code TEXT,
  running INTEGER NOT NULL, terminals TEXT, daily_limit INTEGER, account_limit INTEGER, coupon_name TEXT,
  coupon_type TEXT);
CREATE TABLE IF NOT EXISTS reward_prizes(kind TEXT NOT NULL, amount_fen INTEGER NOT NULL, weight INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS reward_draws(kind TEXT NOT NULL, order_key TEXT NOT NULL, alias TEXT, code TEXT,
  amount_fen INTEGER, day TEXT, created_at REAL, PRIMARY KEY(kind, order_key));
CREATE TABLE IF NOT EXISTS share_settings(activity_key TEXT PRIMARY KEY NOT NULL, title TEXT, content TEXT,
  img_path TEXT, url_path TEXT);
)SQL";

double crNow()
{
    return platform::Clock::current().now();
}

// "2026.12.17" or, with the time, "2026.12.17 08:00:00" on the back end's calendar.
std::string crDate(double seconds, bool withTime)
{
    const CivilTime c = civilTime(seconds);
    char buffer[48];
    if (withTime)
        std::snprintf(buffer, sizeof buffer, "%04lld.%02lld.%02lld %02lld:%02lld:%02lld", c.year, c.month,
            c.day, c.hour, c.minute, c.second);
    else
        std::snprintf(buffer, sizeof buffer, "%04lld.%02lld.%02lld", c.year, c.month, c.day);
    return buffer;
}

long long crFen(const std::string& yuan)
{
    if (yuan.empty())
        return 0;
    return static_cast<long long>(std::strtod(yuan.c_str(), nullptr) * 100 + 0.5);
}

// Unused coupons whose end has passed are expired from now on; false when that was not kept (a list
// would show them unused).
[[nodiscard]] bool crExpire(SandboxStore& store)
{
    return store.execute(
        "UPDATE wallet_coupons SET status = 'expired' WHERE status = 'unused' AND end_at < ?", { crNow() });
}

std::string crStatusOf(const std::string& sent)
{
    if (sent == "2")
        return "unused";
    if (sent == "4")
        return "used";
    if (sent == "5")
        return "expired";
    return {};
}

Value crRecord(const Value& row, const std::string& staticBase)
{
    const std::string path = textOrWholeNumber(row, "activity_path");
    return Value::dictionary({ { "couponNo", textOrWholeNumber(row, "coupon_no") },
        { "couponName", textOrWholeNumber(row, "name") },
        { "couponRuleName", textOrWholeNumber(row, "rule_name") },
        { "couponAmount", textOrWholeNumber(row, "amount") },
        { "couponBalance", textOrWholeNumber(row, "balance") },
        { "useBeginTime", textOrWholeNumber(row, "begin_time") },
        { "useEndTime", textOrWholeNumber(row, "end_time") },
        { "promotionLabel", textOrWholeNumber(row, "promotion_label") },
        { "category", textOrWholeNumber(row, "category") },
        { "activityUrl", path.empty() || path.find(':') != std::string::npos ? path : staticBase + path },
        { "terminalType", textOrWholeNumber(row, "terminal_type") },
        { "couponChannel", textOrWholeNumber(row, "channel") },
        { "couponType", textOrWholeNumber(row, "coupon_type") },
        { "useBeginDate", textOrWholeNumber(row, "begin_date") },
        { "useEndDate", textOrWholeNumber(row, "end_date") },
        { "couponDiscount", textOrWholeNumber(row, "discount") },
        { "discountDesc", textOrWholeNumber(row, "discount_desc") } });
}

Value crFailed(const std::string& message)
{
    return Value::dictionary({ { "success", false }, { "errorMessage", message } });
}

struct CrContext {
    SandboxServer* server;
    BackendEnvelope* envelope;
};

using CrOperation = Value (*)(SandboxServer&, const SandboxRequest&, const BackendCaller&, const Value&);

// An operation of its own path, for its one service and the signed-in caller, answered encrypted.
SandboxReply crAnswer(
    CrContext context, const char* service, CrOperation operation, const SandboxRequest& request)
{
    if (request.field("service") != service)
        return context.envelope->encryptedReply(request, crFailed("服务不存在"));
    auto caller = BackendCaller::withFields(context.server->store(), *context.envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    return context.envelope->encryptedReply(
        request, operation(*context.server, request, *caller, caller->fields));
}

void crRoute(
    CrContext context, const char* method, const char* path, const char* service, CrOperation operation)
{
    context.server->handle(
        HostRole::BackEnd, method, path, [context, service, operation](const SandboxRequest& request) {
            return crAnswer(context, service, operation, request);
        });
}

std::string crStaticBase(SandboxServer& server)
{
    return server.baseURL(HostRole::StaticResources, true);
}

Value crList(SandboxServer& server, const BackendCaller& caller, const std::string& sentStatus,
    long long page, long long perPage, const std::string& timeRange)
{
    SandboxStore& store = server.store();
    if (!crExpire(store))
        return crFailed("系统繁忙");
    const std::string status = crStatusOf(sentStatus);
    if (status.empty())
        return crFailed("券状态有误");
    std::string sql = "SELECT * FROM wallet_coupons WHERE alias = ? AND status = ?";
    std::vector<Value> parameters { caller.alias, status };
    if (timeRange == "90") {
        sql += " AND end_at >= ?";
        parameters.push_back(crNow() - 90 * 86400.0);
    }
    sql += " ORDER BY created_at DESC, coupon_no";
    const auto rows = store.query(sql, parameters);
    const long long count = static_cast<long long>(rows.size());
    Value list = Value::array();
    long long pages = 1;
    if (perPage <= 0) {
        for (const auto& row : rows)
            list.append(crRecord(row, crStaticBase(server)));
    } else {
        pages = (count + perPage - 1) / perPage;
        for (long long i = (page - 1) * perPage; i >= 0 && i < count && i < page * perPage; ++i)
            list.append(crRecord(rows[static_cast<std::size_t>(i)], crStaticBase(server)));
    }
    return Value::dictionary({ { "success", true },
        { "respMsg",
            Value::dictionary({ { "couponNumber", std::to_string(count) },
                { "pageNumber", std::to_string(pages) }, { "couponList", list } }) } });
}

Value crAllList(
    SandboxServer& server, const SandboxRequest&, const BackendCaller& caller, const Value& fields)
{
    return crList(server, caller, textOrWholeNumber(fields, "couponStatus"), 0, 0, "-1");
}

Value crPageList(
    SandboxServer& server, const SandboxRequest&, const BackendCaller& caller, const Value& fields)
{
    const long long page = std::atoll(textOrWholeNumber(fields, "page").c_str());
    const long long perPage = std::atoll(textOrWholeNumber(fields, "perpageNumber").c_str());
    if (textOrWholeNumber(fields, "sourceSystem") != "3" || page < 1 || perPage < 1)
        return crFailed("查询参数有误");
    return crList(server, caller, textOrWholeNumber(fields, "couponStatus"), page, perPage,
        textOrWholeNumber(fields, "timeRange"));
}

Value crDetail(SandboxServer& server, const SandboxRequest&, const BackendCaller& caller, const Value& fields)
{
    if (!crExpire(server.store()))
        return crFailed("系统繁忙");
    const Value row
        = server.store().queryRow("SELECT * FROM wallet_coupons WHERE alias = ? AND coupon_no = ?",
            { caller.alias, textOrWholeNumber(fields, "couponNo") });
    if (row.isNull())
        return crFailed("电子券不存在");
    return Value::dictionary({ { "success", true }, { "respMsg", crRecord(row, crStaticBase(server)) } });
}

// ---- Reward draws ----

struct CrDraw {
    // Failed: the draw or its coupon could not be stored; nothing of it is kept.
    enum class Outcome { Won, Blank, DrawnBefore, BoxFull, NoneLeft, Closed, Failed };
    Outcome outcome = Outcome::Closed;
    long long amountFen = 0;
};

Value crActivity(SandboxStore& store, const std::string& kind)
{
    return store.queryRow("SELECT * FROM reward_activities WHERE kind = ?", { kind });
}

// The paid order of the caller that a draw names, or null.
Value crPaidOrder(SandboxStore& store, const std::string& alias, const std::string& key, const char* kind)
{
    if (key.empty())
        return Value();
    if (kind)
        return store.queryRow(
            "SELECT * FROM payment_orders WHERE pay_order_id = ? AND alias = ? AND kind = ? AND "
            "status = 'paid'",
            { key, alias, kind });
    return store.queryRow(
        "SELECT * FROM payment_orders WHERE (pay_order_id = ? OR merchant_order_id = ?) AND "
        "alias = ? AND status = 'paid'",
        { key, key, alias });
}

// One draw of a qualifying order: the limits, then the prize table; a win writes a wallet coupon.
CrDraw crDrawFor(
    SandboxStore& store, const Value& activity, const std::string& orderKey, const std::string& alias)
{
    CrDraw draw;
    if (activity.isNull() || activity["running"].integerValue() == 0)
        return draw;
    const std::string kind = textOrWholeNumber(activity, "kind");
    const double now = crNow();
    const std::string day = crDate(now, false);
    const bool committed = store.transaction([&](SandboxStore& s) {
        if (!s.queryRow("SELECT kind FROM reward_draws WHERE kind = ? AND order_key = ?", { kind, orderKey })
                 .isNull()) {
            draw.outcome = CrDraw::Outcome::DrawnBefore;
            return true;
        }
        const long long accountLimit = activity["account_limit"].integerValue();
        const long long dailyLimit = activity["daily_limit"].integerValue();
        const long long held
            = s.queryRow("SELECT COUNT(*) AS n FROM wallet_coupons WHERE alias = ? AND kind != '' "
                         "AND status = 'unused'",
                   { alias })["n"]
                  .integerValue();
        const long long today
            = s.queryRow(
                   "SELECT COUNT(*) AS n FROM reward_draws WHERE kind = ? AND day = ?", { kind, day })["n"]
                  .integerValue();
        const auto prizes = s.query("SELECT * FROM reward_prizes WHERE kind = ? AND weight > 0", { kind });
        if (accountLimit >= 0 && held >= accountLimit) {
            draw.outcome = CrDraw::Outcome::BoxFull;
        } else if ((dailyLimit >= 0 && today >= dailyLimit) || prizes.empty()) {
            draw.outcome = CrDraw::Outcome::NoneLeft;
        } else {
            long long total = 0;
            for (const auto& prize : prizes)
                total += prize["weight"].integerValue();
            long long pick
                = static_cast<long long>(platform::SecureRandom::uniform(static_cast<std::uint64_t>(total)));
            for (const auto& prize : prizes) {
                pick -= prize["weight"].integerValue();
                if (pick < 0) {
                    draw.amountFen = prize["amount_fen"].integerValue();
                    break;
                }
            }
            draw.outcome = draw.amountFen > 0 ? CrDraw::Outcome::Won : CrDraw::Outcome::Blank;
        }
        const char* code = draw.outcome == CrDraw::Outcome::Won ? "won"
            : draw.outcome == CrDraw::Outcome::Blank            ? "blank"
            : draw.outcome == CrDraw::Outcome::BoxFull          ? "full"
                                                                : "none";
        // Refused draws count too: an order takes part once. A win is answered only with its coupon
        // stored: a failed write undoes the draw, and the order may draw again.
        if (!s.execute("INSERT INTO reward_draws VALUES(?,?,?,?,?,?,?)",
                { kind, orderKey, alias, code, Value(draw.amountFen), day, now })) {
            draw = CrDraw { CrDraw::Outcome::Failed, 0 };
            return false;
        }
        if (draw.outcome == CrDraw::Outcome::Won) {
            CouponRole::Coupon coupon;
            coupon.couponNo = "CP" + std::to_string(static_cast<long long>(now))
                + platform::SecureRandom::uuidString().substr(0, 6);
            coupon.alias = alias;
            coupon.name = textOrWholeNumber(activity, "coupon_name");
            coupon.ruleName = coupon.name;
            coupon.amount = yuanText(draw.amountFen);
            coupon.balance = coupon.amount;
            coupon.couponType = textOrWholeNumber(activity, "coupon_type");
            coupon.promotionLabel = "单笔支付满" + yuanText(draw.amountFen * 2) + "元可用";
            coupon.beginAt = now;
            coupon.endAt = now + 30 * 86400.0;
            coupon.kind = kind;
            if (!CouponRole::addCoupon(s, coupon)) {
                draw = CrDraw { CrDraw::Outcome::Failed, 0 };
                return false;
            }
        }
        return true;
    });
    // A draw whose commit failed kept nothing.
    if (!committed)
        draw = CrDraw { CrDraw::Outcome::Failed, 0 };
    return draw;
}

bool crTerminalAllowed(const Value& activity, const std::string& terminal)
{
    const std::string list = "," + textOrWholeNumber(activity, "terminals") + ",";
    return !terminal.empty() && list.find("," + terminal + ",") != std::string::npos;
}

bool crRunning(const Value& activity)
{
    return !activity.isNull() && activity["running"].integerValue() != 0;
}

Value crRecharge(
    SandboxServer& server, const SandboxRequest&, const BackendCaller& caller, const Value& fields)
{
    SandboxStore& store = server.store();
    const std::string flag = textOrWholeNumber(fields, "queryFlag");
    const Value activity = crActivity(store, "recharge");
    if (!crTerminalAllowed(activity, textOrWholeNumber(fields, "terminalId")) || (flag != "1" && flag != "2"))
        return crFailed("参数有误");
    const std::string payOrderId = textOrWholeNumber(fields, "payOrderId");
    if (crPaidOrder(store, caller.alias, payOrderId, PaymentCashier::kRechargeKind).isNull())
        return crFailed("订单不符合活动条件");
    if (flag == "1")
        return Value::dictionary({ { "success", true }, { "showDepositActivity", crRunning(activity) } });
    const CrDraw draw = crDrawFor(store, activity, payOrderId, caller.alias);
    if (draw.outcome == CrDraw::Outcome::Failed)
        return crFailed("系统繁忙");
    const char* code = "0";
    switch (draw.outcome) {
    case CrDraw::Outcome::Won:
        code = "1";
        break;
    case CrDraw::Outcome::Blank:
        code = "0";
        break;
    case CrDraw::Outcome::DrawnBefore:
        code = "3";
        break;
    case CrDraw::Outcome::BoxFull:
        code = "8";
        break;
    case CrDraw::Outcome::NoneLeft:
        code = "15";
        break;
    case CrDraw::Outcome::Closed:
    case CrDraw::Outcome::Failed:
        code = "-1";
        break;
    }
    return Value::dictionary({ { "success", true }, { "ticketCode", code },
        { "ticketMoney", Value(draw.outcome == CrDraw::Outcome::Won ? draw.amountFen : 0LL) },
        { "ticketType", "1" } });
}

Value crRule(SandboxServer& server, const SandboxRequest&, const BackendCaller&, const Value& fields)
{
    const Value activity = crActivity(server.store(), "recharge");
    if (activity.isNull() || !crTerminalAllowed(activity, textOrWholeNumber(fields, "terminalId")))
        return crFailed("暂无活动");
    return Value::dictionary({ { "success", true },
        { "depositActivityRuleDtoList",
            Value::array({ Value::dictionary({ { "status", crRunning(activity) ? "1" : "0" },
                { "activityName", textOrWholeNumber(activity, "coupon_name") } }) }) } });
}

Value crFundConfig(
    SandboxServer& server, const SandboxRequest&, const BackendCaller& caller, const Value& fields)
{
    SandboxStore& store = server.store();
    const Value activity = crActivity(store, "fund");
    if (!crRunning(activity)
        || crPaidOrder(store, caller.alias, textOrWholeNumber(fields, "orderNo"), nullptr).isNull())
        return Value::dictionary({ { "flag", "F" } });
    return Value::dictionary(
        { { "flag", "T" }, { "activeCode", textOrWholeNumber(activity, "active_code") } });
}

Value crFundResult(
    SandboxServer& server, const SandboxRequest&, const BackendCaller& caller, const Value& fields)
{
    SandboxStore& store = server.store();
    const Value activity = crActivity(store, "fund");
    const std::string orderNo = textOrWholeNumber(fields, "orderNo");
    const Value order = crPaidOrder(store, caller.alias, orderNo, nullptr);
    if (!crRunning(activity) || order.isNull()
        || textOrWholeNumber(fields, "activeCode") != textOrWholeNumber(activity, "active_code"))
        return Value::dictionary({ { "resultCode", "-1" }, { "ticketAmount", "0" } });
    if (textOrWholeNumber(order, "pay_type_code") != PaymentCashier::kQuickPayTypeCode)
        return Value::dictionary({ { "resultCode", "-2" }, { "ticketAmount", "0" } });
    const CrDraw draw = crDrawFor(store, activity, textOrWholeNumber(order, "pay_order_id"), caller.alias);
    const char* code = draw.outcome == CrDraw::Outcome::Won ? "1"
        : draw.outcome == CrDraw::Outcome::Blank            ? "0"
        : draw.outcome == CrDraw::Outcome::DrawnBefore      ? "3"
        : draw.outcome == CrDraw::Outcome::BoxFull          ? "8"
        : draw.outcome == CrDraw::Outcome::NoneLeft         ? "15"
                                                            : "-1";
    return Value::dictionary({ { "resultCode", code },
        { "ticketAmount", std::to_string(draw.outcome == CrDraw::Outcome::Won ? draw.amountFen : 0) } });
}

// The scan kind's order check: nothing when the order takes part, else the refusal.
std::optional<Value> crScanRefusal(SandboxStore& store, const BackendCaller& caller, const Value& fields)
{
    if (!crRunning(crActivity(store, "scan")))
        return Value::dictionary(
            { { "success", "false" }, { "errorCode", 6000 }, { "errorMessage", "活动未开始" } });
    if (textOrWholeNumber(fields, "accountNo") != caller.accountNo
        || crPaidOrder(store, caller.alias, textOrWholeNumber(fields, "payOrderId"), nullptr).isNull())
        return Value::dictionary(
            { { "success", "false" }, { "errorCode", 6001 }, { "errorMessage", "订单不符合活动条件" } });
    return std::nullopt;
}

Value crScanGrab(
    SandboxServer& server, const SandboxRequest&, const BackendCaller& caller, const Value& fields)
{
    SandboxStore& store = server.store();
    if (auto refusal = crScanRefusal(store, caller, fields))
        return *refusal;
    const Value order = crPaidOrder(store, caller.alias, textOrWholeNumber(fields, "payOrderId"), nullptr);
    const CrDraw draw
        = crDrawFor(store, crActivity(store, "scan"), textOrWholeNumber(order, "pay_order_id"), caller.alias);
    switch (draw.outcome) {
    case CrDraw::Outcome::Won:
        return Value::dictionary({ { "errorCode", 0 },
            { "respMsg", Value::dictionary({ { "parValue", yuanText(draw.amountFen) } }) },
            { "errorMessage", "" } });
    case CrDraw::Outcome::Blank:
        return Value::dictionary({ { "errorCode", 7001 }, { "errorMessage", "未抽中" } });
    case CrDraw::Outcome::BoxFull:
        return Value::dictionary({ { "errorCode", 7002 }, { "errorMessage", "红包已塞满" } });
    case CrDraw::Outcome::NoneLeft:
        return Value::dictionary({ { "errorCode", 7003 }, { "errorMessage", "今日红包已抢光" } });
    case CrDraw::Outcome::DrawnBefore:
        return Value::dictionary({ { "errorCode", 6007 }, { "errorMessage", "该订单已参与过抢红包活动" } });
    case CrDraw::Outcome::Failed:
        return Value::dictionary({ { "errorCode", 9999 }, { "errorMessage", "系统繁忙" } });
    case CrDraw::Outcome::Closed:
        break;
    }
    return Value::dictionary({ { "errorCode", 6000 }, { "errorMessage", "活动未开始" } });
}

Value crScanRule(
    SandboxServer& server, const SandboxRequest&, const BackendCaller& caller, const Value& fields)
{
    SandboxStore& store = server.store();
    if (auto refusal = crScanRefusal(store, caller, fields))
        return *refusal;
    const Value order = crPaidOrder(store, caller.alias, textOrWholeNumber(fields, "payOrderId"), nullptr);
    if (!store
             .queryRow("SELECT kind FROM reward_draws WHERE kind = 'scan' AND order_key = ?",
                 { textOrWholeNumber(order, "pay_order_id") })
             .isNull())
        return Value::dictionary({ { "success", "false" }, { "errorCode", 6007 },
            { "errorMessage", "该订单已参与过抢红包活动" } });
    return Value::dictionary({ { "success", "true" } });
}

Value crShareSet(SandboxServer& server, const SandboxRequest&, const BackendCaller&, const Value& fields)
{
    const Value row = server.store().queryRow(
        "SELECT * FROM share_settings WHERE activity_key = ?", { textOrWholeNumber(fields, "activityKey") });
    if (row.isNull())
        return Value::dictionary(
            { { "success", false }, { "errorCode", "0001" }, { "errorMessage", "暂无分享配置" } });
    const std::string base = crStaticBase(server);
    return Value::dictionary({ { "success", true }, { "errorCode", "0000" },
        { "respMsg",
            Value::array({ Value::dictionary({ { "url", base + textOrWholeNumber(row, "url_path") },
                { "imgUrl", base + textOrWholeNumber(row, "img_path") },
                { "activityTitle", textOrWholeNumber(row, "title") },
                { "activityContent", textOrWholeNumber(row, "content") },
                { "activityKey", textOrWholeNumber(row, "activity_key") } }) }) } });
}

const char* kRulePageHTML
    = R"HTML(<!DOCTYPE html><html><head><meta charset="utf-8"><title>充值抢红包</title></head>
<body><h3>活动规则</h3><p>活动期间，充值普路摩余额或澄苑，充10元抢10元红包券，充50元抢50元红包券，充100元抢100元红包。</p>
<p>每笔订单可参与一次；红包券可在"普路摩-电子券"中查看。</p></body></html>)HTML";

const char* kSharePageHTML
    = R"HTML(<!DOCTYPE html><html><head><meta charset="utf-8"><title>充值赚红包</title></head>
<body><h3>折扣已很高,充值赚红包</h3><p>下载普路摩钱包，充值即可抢红包券。</p></body></html>)HTML";

const char* kActivityPageHTML
    = R"HTML(<!DOCTYPE html><html><head><meta charset="utf-8"><title>理财券活动</title></head>
<body><h3>理财券活动</h3><p>购买澄苑理财产品可使用理财券抵扣。</p></body></html>)HTML";

SandboxServer::Handler crPage(const char* html)
{
    return [html](const SandboxRequest&) { return SandboxReply::text(html, "text/html;charset=UTF-8"); };
}

// The share settings' picture: a red card the client loads with the settings.
SandboxReply crSharePicture(const SandboxRequest&)
{
    const auto data = ContentImages::png(300, 300, 0xE8503C);
    return SandboxReply::text(std::string(data.begin(), data.end()), "image/png");
}

// A coupon promotion the cashier took off a payment spends the wallet coupon of that number.
bool crSpendCoupon(SandboxStore& store, const std::string& alias, const std::string& code, long long fen)
{
    const Value row = store.queryRow(
        "SELECT * FROM wallet_coupons WHERE coupon_no = ? AND alias = ? AND status = 'unused'",
        { code, alias });
    if (row.isNull())
        return true;
    if (textOrWholeNumber(row, "category") != "0")
        return store.execute("UPDATE wallet_coupons SET status = 'used' WHERE coupon_no = ?", { code });
    const long long left = std::max(0LL, crFen(textOrWholeNumber(row, "balance")) - fen);
    return store.execute("UPDATE wallet_coupons SET balance = ?, status = ? WHERE coupon_no = ?",
        { yuanText(left), left == 0 ? "used" : "unused", code });
}

} // namespace

void CouponRole::defineTables(SandboxStore& store)
{
    store.defineTables(kTables, kCouponTables);
}

void CouponRole::install(SandboxServer& server, BackendEnvelope& envelope)
{
    defineTables(server.store());
    const CrContext context { &server, &envelope };
    crRoute(context, "POST", kAllListPath, "queryAllCouponList", crAllList);
    crRoute(context, "POST", kPageListPath, "query_member_coupon_list", crPageList);
    crRoute(context, "POST", kDetailPath, "query_member_coupon_detail", crDetail);
    crRoute(context, "GET", kRechargeCouponsPath, "recharge_coupons_query", crRecharge);
    crRoute(context, "GET", kRulePath, "recharge_coupons_rule_query", crRule);
    crRoute(context, "GET", kFundConfigPath, "change_coupons_config_query", crFundConfig);
    crRoute(context, "GET", kFundResultPath, "change_coupons_result_query", crFundResult);
    crRoute(context, "POST", kScanGrabPath, "calcute_and_grab_coupon", crScanGrab);
    crRoute(context, "POST", kScanOnlyGrabPath, "grab_scan_coupon", crScanGrab);
    crRoute(context, "POST", kScanRulePath, "calcute_scan_coupons_rule", crScanRule);
    crRoute(context, "POST", kShareSetPath, "shareSetSearch", crShareSet);
    server.handle(HostRole::BackEnd, "GET", kRulePage, crPage(kRulePageHTML));
    server.handle(HostRole::StaticResources, "GET", kSharePage, crPage(kSharePageHTML));
    server.handle(HostRole::StaticResources, "GET", kActivityPage, crPage(kActivityPageHTML));
    server.handle(HostRole::StaticResources, "GET", kSharePicture, crSharePicture);
    PaymentCashier::setCouponSpender(crSpendCoupon);
}

bool CouponRole::addCoupon(SandboxStore& store, const Coupon& coupon)
{
    return store.execute(
        "INSERT OR REPLACE INTO wallet_coupons VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        { coupon.couponNo, coupon.alias, coupon.name, coupon.ruleName, coupon.amount, coupon.balance,
            crDate(coupon.beginAt, true), crDate(coupon.endAt, true), crDate(coupon.beginAt, false),
            crDate(coupon.endAt, false), coupon.promotionLabel, coupon.category, coupon.activityPath,
            coupon.terminalType, coupon.channel, coupon.couponType, coupon.discount, coupon.discountDesc,
            coupon.status, coupon.endAt, coupon.kind, crNow() });
}

std::vector<Value> CouponRole::coupons(
    SandboxStore& store, const std::string& alias, const std::string& status)
{
    // A state read for tests and the other roles: an expiry not kept shows as the coupons' stored state.
    (void)crExpire(store);
    return store.query(
        "SELECT * FROM wallet_coupons WHERE alias = ? AND status = ? ORDER BY created_at DESC, coupon_no",
        { alias, status });
}

bool CouponRole::setActivity(SandboxStore& store, const Activity& activity)
{
    return store.transaction([&](SandboxStore& s) {
        const std::string code = activity.kind == "fund" ? kFundActiveCode : "ACT-" + activity.kind;
        if (!s.execute("INSERT OR REPLACE INTO reward_activities VALUES(?,?,?,?,?,?,?,?)",
                { activity.kind, code, Value(activity.running ? 1LL : 0LL), activity.terminals,
                    Value(activity.dailyLimit), Value(activity.accountLimit), activity.couponName,
                    activity.couponType }))
            return false;
        if (!s.execute("DELETE FROM reward_prizes WHERE kind = ?", { activity.kind }))
            return false;
        for (const auto& prize : activity.prizes)
            if (!s.execute("INSERT INTO reward_prizes VALUES(?,?,?)",
                    { activity.kind, Value(prize.amountFen), Value(prize.weight) }))
                return false;
        return true;
    });
}

long long CouponRole::drawsOf(SandboxStore& store, const std::string& kind)
{
    return store.queryRow("SELECT COUNT(*) AS n FROM reward_draws WHERE kind = ?", { kind })["n"]
        .integerValue();
}

bool CouponRole::seedActivities(SandboxStore& store)
{
    if (!store.queryRow("SELECT kind FROM reward_activities LIMIT 1").isNull())
        return true;
    Activity recharge;
    recharge.kind = "recharge";
    recharge.couponName = "充值红包券";
    recharge.prizes = { { 250, 1 } };
    Activity fund;
    fund.kind = "fund";
    fund.couponName = "澄苑红包券";
    fund.prizes = { { 500, 1 } };
    Activity scan;
    scan.kind = "scan";
    scan.couponName = "扫码红包券";
    scan.prizes = { { 1400, 1 } };
    return setActivity(store, recharge) && setActivity(store, fund) && setActivity(store, scan)
        && store.execute("INSERT OR REPLACE INTO share_settings VALUES(?,?,?,?,?)",
            { "Activity004", "扫码支付抢红包", "扫码付款就有机会抢到红包券，快来试试吧！", kSharePicture,
                kSharePage });
}

bool CouponRole::seedDemo(SandboxStore& store, const std::string& demoAlias)
{
    if (!seedActivities(store))
        return false;
    if (!store.queryRow("SELECT coupon_no FROM wallet_coupons WHERE alias = ? LIMIT 1", { demoAlias })
             .isNull())
        return true;
    const double now = crNow();
    Coupon wallet;
    wallet.couponNo = "DEMO-W-0001";
    wallet.alias = demoAlias;
    wallet.name = "普路摩支付立减券";
    wallet.ruleName = "满50减10";
    wallet.amount = "10.00";
    wallet.balance = "10.00";
    wallet.promotionLabel = "单笔支付满50元可用";
    wallet.beginAt = now - 5 * 86400.0;
    wallet.endAt = now + 60 * 86400.0;
    Coupon wealth;
    wealth.couponNo = "DEMO-L-0002";
    wealth.alias = demoAlias;
    wealth.name = "澄苑理财券";
    wealth.ruleName = "理财抵扣";
    wealth.amount = "100.00";
    wealth.balance = "60.00";
    wealth.category = "0";
    wealth.couponType = "理财券";
    wealth.activityPath = kActivityPage;
    wealth.discountDesc = "购买澄苑可抵扣";
    wealth.promotionLabel = "可分多次使用";
    wealth.beginAt = now - 20 * 86400.0;
    wealth.endAt = now + 90 * 86400.0;
    Coupon used = wallet;
    used.couponNo = "DEMO-W-0003";
    used.name = "话费充值折扣券";
    used.amount.clear();
    used.balance.clear();
    used.discount = "9.5";
    used.couponType = "折扣券";
    used.discountDesc = "手机充值享9.5折";
    used.status = "used";
    used.endAt = now + 10 * 86400.0;
    Coupon expired = wallet;
    expired.couponNo = "DEMO-W-0004";
    expired.name = "新人专享券";
    expired.amount = "5.00";
    expired.balance = "5.00";
    expired.beginAt = now - 40 * 86400.0;
    expired.endAt = now - 10 * 86400.0;
    return addCoupon(store, wallet) && addCoupon(store, wealth) && addCoupon(store, used)
        && addCoupon(store, expired);
}

} // namespace sandbox
