#include "Sandbox/Backend/Fund/FundRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/Backend/BackendCaller.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/CardManagement/CardManagementRole.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/Backend/PayPassword/PayPasswordRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxMarkup.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxCalendar.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

namespace sandbox {

using platform::textOrWholeNumber;
using platform::Value;

namespace {

constexpr const char* kFundTables = R"SQL(
CREATE TABLE IF NOT EXISTS fund_products(product_id TEXT PRIMARY KEY NOT NULL, company_id TEXT NOT NULL,
  company_name TEXT, fund_code TEXT, fund_name TEXT, img_url TEXT, protocol_url TEXT, cyn_protocol_url TEXT,
  seven_day_yield TEXT, ten_thousand_income TEXT);
CREATE TABLE IF NOT EXISTS fund_accounts(alias TEXT NOT NULL, company_id TEXT NOT NULL,
  is_open INTEGER NOT NULL DEFAULT 0, holding_fen INTEGER NOT NULL DEFAULT 0,
  frozen_fen INTEGER NOT NULL DEFAULT 0, income_fen INTEGER NOT NULL DEFAULT 0,
  pay_fund INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(alias, company_id));
CREATE TABLE IF NOT EXISTS fund_orders(order_no TEXT PRIMARY KEY NOT NULL, pay_order_id TEXT NOT NULL,
  alias TEXT NOT NULL, company_id TEXT, product_id TEXT, amount_fen INTEGER NOT NULL, status TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS fund_redemptions(id INTEGER PRIMARY KEY AUTOINCREMENT, alias TEXT NOT NULL,
  product_id TEXT, amount_fen INTEGER NOT NULL, trans_way TEXT, card_id TEXT, created_at REAL NOT NULL);
CREATE TABLE IF NOT EXISTS fund_loans(alias TEXT PRIMARY KEY NOT NULL, used_fen INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS fund_settings(key TEXT PRIMARY KEY NOT NULL, value TEXT);
CREATE TABLE IF NOT EXISTS fund_income_days(alias TEXT NOT NULL, company_id TEXT NOT NULL, day TEXT NOT NULL,
  amount_fen INTEGER NOT NULL, PRIMARY KEY(alias, company_id, day));
CREATE TABLE IF NOT EXISTS fund_freeze_items(id INTEGER PRIMARY KEY AUTOINCREMENT, alias TEXT NOT NULL,
  title TEXT, amount_fen INTEGER NOT NULL, freeze_days INTEGER NOT NULL, end_date TEXT);
CREATE TABLE IF NOT EXISTS fund_daily_yields(product_id TEXT NOT NULL, day TEXT NOT NULL, benefit TEXT,
  ten_thousand_income TEXT, PRIMARY KEY(product_id, day));
)SQL";

constexpr const char* kBusy = "抱歉，服务器忙，请稍后重试。";

std::string fundSetting(SandboxStore& store, const std::string& key, const std::string& fallback)
{
    const Value row = store.queryRow("SELECT value FROM fund_settings WHERE key = ?", { key });
    return row.isNull() ? fallback : textOrWholeNumber(row, "value");
}

long long fundNumber(const std::string& text)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })
        || text.size() > 15)
        return -1;
    return std::stoll(text);
}

std::string fundDay(double secondsFromNow)
{
    const platform::Date date
        = platform::Date::fromTimeIntervalSince1970(platform::Clock::current().now() + secondsFromNow);
    return platform::DateFormatter::string(date, "yyyy-MM-dd");
}

std::string fundHex(int digits)
{
    static std::mt19937_64 random { std::random_device {}() };
    static const char* hex = "0123456789ABCDEF";
    std::string text;
    for (int i = 0; i < digits; ++i)
        text += hex[random() % 16];
    return text;
}

Value fundAccountRow(SandboxStore& store, const std::string& alias, const std::string& companyId)
{
    return store.queryRow(
        "SELECT * FROM fund_accounts WHERE alias = ? AND company_id = ?", { alias, companyId });
}

// The product's record as the fund home answers it.
Value fundProductRecord(SandboxStore& store, const std::string& alias, const Value& product)
{
    const std::string company = textOrWholeNumber(product, "company_id");
    const Value account = fundAccountRow(store, alias, company);
    const long long holding = account["holding_fen"].integerValue();
    const double tenThousand = std::stod(textOrWholeNumber(product, "ten_thousand_income").empty()
            ? std::string("0")
            : textOrWholeNumber(product, "ten_thousand_income"));
    const long long yesterday = static_cast<long long>(holding / 100.0 * tenThousand / 10000.0 * 100.0);
    return Value::dictionary({
        { "openAccountInfo",
            Value::dictionary({ { "isOpen", account["is_open"].integerValue() != 0 ? "T" : "F" },
                { "companyId", company }, { "productId", textOrWholeNumber(product, "product_id") },
                { "companyName", textOrWholeNumber(product, "company_name") },
                { "fundCode", textOrWholeNumber(product, "fund_code") },
                { "fundName", textOrWholeNumber(product, "fund_name") },
                { "imgUrl", textOrWholeNumber(product, "img_url") },
                { "protocolUrl", textOrWholeNumber(product, "protocol_url") },
                { "cynProtocolUrl", textOrWholeNumber(product, "cyn_protocol_url") } }) },
        { "sevenDayBenefitInfo",
            Value::dictionary(
                { { "date", fundDay(-86400) }, { "benefit", textOrWholeNumber(product, "seven_day_yield") },
                    { "tenThoudBenefit", textOrWholeNumber(product, "ten_thousand_income") } }) },
        { "incomeAndBalanceInfo",
            Value::dictionary({ { "holdingFundAmount", std::to_string(holding) },
                { "freezeAmount", std::to_string(account["frozen_fen"].integerValue()) },
                { "incomeAmount", std::to_string(account["income_fen"].integerValue()) },
                { "yestodayIncome", std::to_string(account.isNull() ? 0 : yesterday) },
                { "flag", account["pay_fund"].integerValue() != 0 ? "0" : "1" } }) },
    });
}

SandboxReply fundJson(Value value)
{
    return SandboxReply::json(value);
}

SandboxReply fundHome(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto caller = BackendCaller::withFields(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    const Value& fields = caller->fields;
    if (request.field("service") != "zoz_fund_mobile_home"
        || textOrWholeNumber(fields, "partner") != "QAV-MOBILE"
        || textOrWholeNumber(fields, "accountNo") != caller->accountNo)
        return fundJson(Value::dictionary({ { "isSuccess", "F" }, { "ResponseMsg", "请求参数有误" } }));
    const std::string productId = textOrWholeNumber(fields, "productId");
    Value list = Value::array();
    for (const auto& product : store.query("SELECT * FROM fund_products ORDER BY product_id"))
        if (productId.empty() || textOrWholeNumber(product, "product_id") == productId)
            list.append(fundProductRecord(store, caller->alias, product));
    return fundJson(Value::dictionary({ { "isSuccess", "T" }, { "productDetails", list } }));
}

Value fundCompanyRecord(SandboxStore& store, const std::string& alias, const Value& product)
{
    const Value account = fundAccountRow(store, alias, textOrWholeNumber(product, "company_id"));
    return Value::dictionary({ { "isAccountExit", account["is_open"].integerValue() != 0 ? "0" : "1" },
        { "companyId", textOrWholeNumber(product, "company_id") },
        { "productId", textOrWholeNumber(product, "product_id") },
        { "companyName", textOrWholeNumber(product, "company_name") },
        { "fundCode", textOrWholeNumber(product, "fund_code") },
        { "fundName", textOrWholeNumber(product, "fund_name") },
        { "imgUrl", textOrWholeNumber(product, "img_url") },
        { "protocolUrl", textOrWholeNumber(product, "protocol_url") },
        { "cynProtocolUrl", textOrWholeNumber(product, "cyn_protocol_url") },
        { "sevenDaysReturn", textOrWholeNumber(product, "seven_day_yield") },
        { "companyCode", "GS" + textOrWholeNumber(product, "company_id") } });
}

long long fundAvailable(SandboxStore& store, const std::string& alias)
{
    long long fen = 0;
    for (const auto& row :
        store.query("SELECT * FROM fund_accounts WHERE alias = ? AND is_open = 1", { alias }))
        fen += row["holding_fen"].integerValue() - row["frozen_fen"].integerValue();
    return fen;
}

SandboxReply fundPurse(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto caller = BackendCaller::signedIn(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    const std::string service = request.field("service");
    auto no = [](const std::string& code, const std::string& message) {
        return fundJson(
            Value::dictionary({ { "isSuccess", "F" }, { "returnCode", code }, { "returnMsg", message } }));
    };
    if (request.field("partner") != "QAV-MOBILE")
        return no("01", "合作方不正确");
    const std::string accountNo = caller->accountNo;
    if (service == "zoz_mobile_query_company") {
        const std::string company = request.field("companyId");
        Value list = Value::array();
        std::string cyn;
        for (const auto& product : store.query("SELECT * FROM fund_products ORDER BY company_id")) {
            cyn = textOrWholeNumber(product, "cyn_protocol_url");
            if (company.empty() || textOrWholeNumber(product, "company_id") == company)
                list.append(fundCompanyRecord(store, caller->alias, product));
        }
        return fundJson(
            Value::dictionary({ { "isSuccess", "T" }, { "companyList", list }, { "cynProtocolUrl", cyn } }));
    }
    if (service == "zoz_mobile_query_benefits_time") {
        const long long days = std::max(0LL, fundNumber(fundSetting(store, "earnings.days", "2")));
        if (store
                .queryRow("SELECT product_id FROM fund_products WHERE product_id = ?",
                    { request.field("productId") })
                .isNull())
            return no("02", "产品不存在");
        return fundJson(Value::dictionary(
            { { "isSuccess", "T" }, { "expectDateStr", fundDay(static_cast<double>(days) * 86400) } }));
    }
    if (service == "fsp_fund_account") {
        if (request.field("userAccountNo") != accountNo)
            return no("01", "账户信息不符");
        long long income = 0;
        long long total = 0;
        for (const auto& row :
            store.query("SELECT * FROM fund_accounts WHERE alias = ?", { caller->alias })) {
            total += row["holding_fen"].integerValue();
            income += row["income_fen"].integerValue();
        }
        return fundJson(Value::dictionary({ { "isSuccess", "T" },
            { "balanceFundAmount", std::to_string(total) }, { "incomeAmount", std::to_string(income) } }));
    }
    if (request.field("accountNo") != accountNo)
        return no("01", "账户信息不符");
    const std::string company = request.field("companyId");
    const Value product = store.queryRow("SELECT * FROM fund_products WHERE company_id = ?", { company });
    if (service == "zoz_mobile_query_account") {
        if (product.isNull())
            return no("02", "基金公司不存在");
        Value reply = fundCompanyRecord(store, caller->alias, product);
        const bool open = textOrWholeNumber(reply, "isAccountExit") == "0";
        reply.set("isSuccess", open ? "T" : "F");
        if (!open)
            reply.set("returnMsg", "尚未开户");
        return fundJson(reply);
    }
    if (service == "zoz_mobile_open_account") {
        if (request.method != "POST")
            return no("01", "请求方式不正确");
        if (product.isNull())
            return no("02", "基金公司不存在");
        const Value payment
            = store.queryRow("SELECT * FROM payment_accounts WHERE alias = ?", { caller->alias });
        if (textOrWholeNumber(payment, "real_name").empty() || textOrWholeNumber(payment, "real_name") == "0")
            return no("06", "用户没有实名认证，不允许开户");
        if (FundRole::isOpen(store, caller->alias, company))
            return no("03", "您已在该基金公司开户");
        FundRole::Holding holding;
        holding.companyId = company;
        holding.payFund = store
                              .queryRow("SELECT alias FROM fund_accounts WHERE alias = ? AND pay_fund = 1",
                                  { caller->alias })
                              .isNull();
        const Value old = fundAccountRow(store, caller->alias, company);
        holding.holdingFen = old["holding_fen"].integerValue();
        if (!FundRole::setHolding(store, caller->alias, holding))
            return no("99", "系统繁忙");
        return fundJson(Value::dictionary({ { "isSuccess", "T" }, { "returnCode", "00" } }));
    }
    return no("01", "服务不存在");
}

SandboxReply fundQpayOpen(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto caller = BackendCaller::withFields(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    const Value& fields = caller->fields;
    if (request.field("service") != "zoz_mobile_shortcut_open_account"
        || textOrWholeNumber(fields, "partner") != "QAV-MOBILE"
        || textOrWholeNumber(fields, "accountNo") != caller->accountNo)
        return fundJson(Value::dictionary({ { "isSuccess", "F" }, { "ResponseMsg", "请求参数有误" } }));
    if (CardManagementRole::boundCards(store, caller->alias).empty())
        return fundJson(Value::dictionary({ { "isSuccess", "F" }, { "ResponseMsg", "请先绑定快捷银行卡" } }));
    if (!FundRole::setAnyOpen(store, caller->alias, true))
        return fundJson(Value::dictionary({ { "isSuccess", "F" }, { "ResponseMsg", "系统繁忙" } }));
    return fundJson(Value::dictionary({ { "isSuccess", "T" } }));
}

SandboxReply fundCreateOrder(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto caller = BackendCaller::withFields(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    const Value& fields = caller->fields;
    auto no = [](const std::string& code, const std::string& message) {
        return fundJson(Value::dictionary({ { "errorCode", code }, { "errorMessage", message } }));
    };
    if (request.field("service") != "purse_create_order" || textOrWholeNumber(fields, "channel") != "01"
        || textOrWholeNumber(fields, "accountNo") != caller->accountNo)
        return no("0001", "请求参数有误");
    const std::string company = textOrWholeNumber(fields, "companyId");
    const Value product
        = store.queryRow("SELECT * FROM fund_products WHERE company_id = ? AND product_id = ?",
            { company, textOrWholeNumber(fields, "productId") });
    if (product.isNull())
        return no("0002", "产品不存在");
    if (!FundRole::isOpen(store, caller->alias, company))
        return no("0003", "请先开通基金账户");
    const long long fen = fundNumber(textOrWholeNumber(fields, "addAmount"));
    if (fen < 100)
        return no("0004", "转入金额必须大于或等于1元");
    const std::string serial = fundHex(10);
    PaymentCashier::Order order;
    order.payOrderId = "F" + serial;
    order.merchantOrderId = "CY" + serial;
    order.orderText = "fund-order:" + fundHex(16);
    order.kind = FundRole::kOrderKind;
    order.alias = caller->alias;
    order.title = "澄苑转入";
    order.totalFen = fen;
    // The order and its fund row go together: a paid order without its row would buy nothing.
    const bool created = store.transaction([&](SandboxStore& tx) {
        return PaymentCashier::createOrder(tx, order)
            && tx.execute("INSERT INTO fund_orders VALUES(?,?,?,?,?,?,'unpaid')",
                { order.merchantOrderId, order.payOrderId, caller->alias, company,
                    textOrWholeNumber(product, "product_id"), Value(fen) });
    });
    if (!created)
        return no("0005", "系统繁忙");
    return fundJson(Value::dictionary({ { "errorCode", "0000" },
        { "respMsg",
            Value::dictionary({ { "orderNo", order.merchantOrderId }, { "payUrl", order.orderText } }) } }));
}

SandboxReply fundBuyout(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    PayPasswordRole& passwords)
{
    auto caller = BackendCaller::withFields(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    const Value& fields = caller->fields;
    auto no = [](const std::string& code, const std::string& message) {
        return fundJson(
            Value::dictionary({ { "isSuccess", "F" }, { "returnCode", code }, { "returnMsg", message } }));
    };
    if (request.field("service") != "buyoutWithdraw" || request.queryFields.size() != 2
        || textOrWholeNumber(fields, "partner") != "QAV-MOBILE" || textOrWholeNumber(fields, "way") != "02"
        || textOrWholeNumber(fields, "redemptionChannel") != "01"
        || textOrWholeNumber(fields, "terminal") != "12"
        || textOrWholeNumber(fields, "accountNo") != caller->accountNo)
        return no("4", "请求参数有误");
    const Value product = store.queryRow(
        "SELECT * FROM fund_products WHERE product_id = ?", { textOrWholeNumber(fields, "productId") });
    if (product.isNull())
        return no("4", "产品不存在");
    const std::string company = textOrWholeNumber(product, "company_id");
    const Value account = fundAccountRow(store, caller->alias, company);
    if (account["is_open"].integerValue() == 0)
        return no("3", "尚未开通基金账户");
    const std::string way = textOrWholeNumber(fields, "transWay");
    Value card;
    if (way == "02") {
        card = store.queryRow(
            "SELECT * FROM withdraw_cards WHERE alias = ? AND card_id = ? AND available = '1'",
            { caller->alias, textOrWholeNumber(fields, "cardId") });
        if (card.isNull())
            return no("RS", "银行卡不可用");
    } else if (way != "01") {
        return no("4", "转出方式不正确");
    }
    if (auto wrong = passwords.checkPayPassword(caller->alias, 1, textOrWholeNumber(fields, "msg"))) {
        if (textOrWholeNumber(*wrong, "errorCode") == "4002")
            return no(FundRole::kPasswordLockedCode, textOrWholeNumber(*wrong, "errorMessage"));
        return no("1", textOrWholeNumber(*wrong, "errorMessage"));
    }
    const long long fen = fundNumber(textOrWholeNumber(fields, "redemptionAmount"));
    if (fen <= 0)
        return no("00", "转出金额不正确");
    if (fen > account["holding_fen"].integerValue() - account["frozen_fen"].integerValue())
        return no("2", "转出金额大于可用余额");
    const double now = platform::Clock::current().now();
    const long long perDay = std::max(0LL, fundNumber(fundSetting(store, "card.redemptions.per.day", "5")));
    const double dayStart = civilDayStart(civilDay(now));
    // The day's count and the available amount are asked where the holding is lowered, in the same
    // transaction: redemptions sent at the same time never take more than the holding has, nor more
    // card redemptions than the day allows.
    std::optional<SandboxReply> refusal;
    const bool ok = store.transaction([&](SandboxStore& s) {
        if (way == "02") {
            const auto today = s.query(
                "SELECT id FROM fund_redemptions WHERE alias = ? AND trans_way = '02' AND created_at >= ?",
                { caller->alias, Value(dayStart) });
            if (static_cast<long long>(today.size()) >= perDay) {
                refusal = no("01", "今日转出次数已经用完");
                return false;
            }
        }
        if (!s.execute(
                "UPDATE fund_accounts SET holding_fen = holding_fen - ? WHERE alias = ? AND company_id = ? "
                "AND holding_fen - frozen_fen >= ?",
                { Value(fen), caller->alias, company, Value(fen) }))
            return false;
        if (s.changes() != 1) {
            refusal = no("2", "转出金额大于可用余额");
            return false;
        }
        bool done = s.execute(
            "INSERT INTO fund_redemptions(alias, product_id, amount_fen, trans_way, card_id, created_at) "
            "VALUES(?,?,?,?,?,?)",
            { caller->alias, textOrWholeNumber(product, "product_id"), Value(fen), way,
                textOrWholeNumber(card, "card_id"), Value(now) });
        if (way == "01") {
            // At once: the balance of both account tables and a bill of the redemption.
            done = done
                && s.execute("UPDATE login_accounts SET balance_fen = balance_fen + ? WHERE alias = ?",
                    { Value(fen), caller->alias })
                && s.execute("UPDATE payment_accounts SET balance_fen = balance_fen + ? WHERE alias = ?",
                    { Value(fen), caller->alias })
                && s.execute("INSERT INTO bills(alias, pay_order_id, title, amount_fen, pay_type_code, kind, "
                             "created_at) "
                             "VALUES(?,?,?,?,?,?,?)",
                    { caller->alias, "R" + fundHex(10), "澄苑转出到余额", Value(fen), "QAV_FUND",
                        "fundRedeem", Value(now) });
        } else {
            // On its way to the bank, as withdrawals are.
            done = done
                && s.execute("INSERT INTO withdrawals(alias, card_id, amount_fen, poundage_fen, created_at) "
                             "VALUES(?,?,?,0,?)",
                    { caller->alias, textOrWholeNumber(card, "card_id"), Value(fen), Value(now) });
        }
        return done;
    });
    if (refusal)
        return *refusal;
    if (!ok)
        return no("04", kBusy);
    return fundJson(
        Value::dictionary({ { "isSuccess", "T" }, { "returnCode", "0" }, { "returnMsg", "成功" } }));
}

SandboxReply fundLoan(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request, bool apply)
{
    auto caller = BackendCaller::withFields(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    const Value& fields = caller->fields;
    auto reply = [](const std::string& code, const std::string& message, Value extra = Value::dictionary()) {
        extra.set("responseCode", code);
        extra.set("responseMsg", message);
        return fundJson(extra);
    };
    const char* service = apply ? "change_credit_apply" : "change_credit_query";
    const char* key = apply ? "memberID" : "userID";
    if (request.field("service") != service || request.queryFields.size() != 2
        || textOrWholeNumber(fields, key) != caller->accountNo)
        return reply("0001", "请求参数有误");
    if (apply) {
        if (FundRole::hasLoan(store, caller->alias))
            return reply("9441", "您已开通朔月");
        if (!FundRole::openLoan(store, caller->alias, 0))
            return reply("9999", kBusy);
        return reply("0000", "开通成功");
    }
    const auto available = FundRole::loanAvailableFen(store, caller->alias);
    if (!available)
        return reply("9440", "尚未开通朔月");
    const long long bound = std::max(0LL, fundNumber(fundSetting(store, "loan.bound.fen", "5000000")));
    const long long used
        = store.queryRow("SELECT used_fen FROM fund_loans WHERE alias = ?", { caller->alias })["used_fen"]
              .integerValue();
    return reply("0000", "成功",
        Value::dictionary({ { "totalLimit", std::to_string(bound) },
            { "availableLimit", std::to_string(*available) }, { "usedLimit", std::to_string(used) },
            { "instID", "SY01" }, { "status", "1" }, { "version", "1.0" }, { "transTime", fundDay(0) } }));
}

// ---- Pay-fund change, details and yields ----

constexpr long long kDetailPageSize = 10;

std::string fundTime(double seconds)
{
    return platform::DateFormatter::string(
        platform::Date::fromTimeIntervalSince1970(seconds), "yyyy-MM-dd HH:mm:ss");
}

// The page `pageNo` (from 1) of `rows`, and the number of pages.
std::pair<std::vector<Value>, long long> fundPage(
    const std::vector<Value>& rows, long long pageNo, long long size)
{
    const long long pages = (static_cast<long long>(rows.size()) + size - 1) / size;
    std::vector<Value> page;
    if (pageNo < 1)
        return { page, pages };
    for (long long i = (pageNo - 1) * size; i < pageNo * size && i < static_cast<long long>(rows.size()); ++i)
        page.push_back(rows[static_cast<std::size_t>(i)]);
    return { page, pages };
}

// The income of each open account for each of the last seven days of the sandbox clock, at today's
// holding and the product's income of 10,000 units; a day once written keeps its amount. False when a day
// was not kept.
[[nodiscard]] bool fundAccrueIncomes(SandboxStore& store, const std::string& alias)
{
    for (const auto& account :
        store.query("SELECT * FROM fund_accounts WHERE alias = ? AND is_open = 1", { alias })) {
        const std::string company = textOrWholeNumber(account, "company_id");
        const Value product = store.queryRow("SELECT * FROM fund_products WHERE company_id = ?", { company });
        const std::string ten = textOrWholeNumber(product, "ten_thousand_income");
        const double perTenThousand = ten.empty() ? 0.0 : std::atof(ten.c_str());
        const auto daily = static_cast<long long>(
            static_cast<double>(account["holding_fen"].integerValue()) * perTenThousand / 10000.0);
        if (daily <= 0)
            continue;
        for (int day = 1; day <= 7; ++day)
            if (!store.execute("INSERT OR IGNORE INTO fund_income_days VALUES(?,?,?,?)",
                    { alias, company, fundDay(-86400.0 * day), Value(daily) }))
                return false;
    }
    return true;
}

// "zoz_fund_mobile_change": the given product's fund becomes the caller's pay fund, the other one's
// flag goes. A product whose account is not open would leave no pay fund: "005".
SandboxReply fundChange(SandboxStore& store, const BackendCaller& caller)
{
    const Value& fields = caller.fields;
    auto no = [](const std::string& code, const std::string& message) {
        return fundJson(Value::dictionary(
            { { "isSuccess", "F" }, { "ResponseCode", code }, { "ResponseMsg", message } }));
    };
    if (textOrWholeNumber(fields, "partner") != "QAV-MOBILE"
        || textOrWholeNumber(fields, "accountNo") != caller.accountNo)
        return no("001", "请求参数有误");
    const Value product = store.queryRow(
        "SELECT * FROM fund_products WHERE product_id = ?", { textOrWholeNumber(fields, "productId") });
    if (product.isNull())
        return no("002", "产品不存在");
    const std::string company = textOrWholeNumber(product, "company_id");
    if (!FundRole::isOpen(store, caller.alias, company))
        return no("005", "您目前只持有一家基金，不能关闭其支付功能");
    const bool ok = store.transaction([&](SandboxStore& s) {
        return s.execute("UPDATE fund_accounts SET pay_fund = 0 WHERE alias = ?", { caller.alias })
            && s.execute("UPDATE fund_accounts SET pay_fund = 1 WHERE alias = ? AND company_id = ?",
                { caller.alias, company });
    });
    if (!ok)
        return no("004", kBusy);
    return fundJson(Value::dictionary({ { "isSuccess", "T" }, { "ResponseCode", "000" } }));
}

// "zoz_fund_mobile_query_freeze_detail": the caller's frozen items, newest first, ten a page.
SandboxReply fundFreezeDetail(SandboxStore& store, const BackendCaller& caller)
{
    const Value& fields = caller.fields;
    if (textOrWholeNumber(fields, "partner") != "QAV-MOBILE"
        || textOrWholeNumber(fields, "accountNo") != caller.accountNo)
        return fundJson(Value::dictionary({ { "isSuccess", "F" }, { "ResponseMsg", "请求参数有误" } }));
    const long long size = std::max(1LL, std::min(50LL, fundNumber(textOrWholeNumber(fields, "pageSize"))));
    const auto rows
        = store.query("SELECT * FROM fund_freeze_items WHERE alias = ? ORDER BY id DESC", { caller.alias });
    const auto [page, pages] = fundPage(rows, fundNumber(textOrWholeNumber(fields, "pageNo")), size);
    if (page.empty())
        return fundJson(Value::dictionary({ { "isSuccess", "T" }, { "ResponseMsg", "查询无记录" } }));
    Value list = Value::array();
    for (const auto& row : page)
        list.append(Value::dictionary({ { "title", textOrWholeNumber(row, "title") },
            { "amount", std::to_string(row["amount_fen"].integerValue()) },
            { "freezeTime", std::to_string(row["freeze_days"].integerValue()) },
            { "endDate", textOrWholeNumber(row, "end_date") } }));
    return fundJson(Value::dictionary({ { "isSuccess", "T" }, { "ResponseMsg", "成功" },
        { "freezeList", list }, { "totalCount", std::to_string(pages) } }));
}

SandboxReply fundDoubleFund(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    const std::string service = request.field("service");
    if (service != "zoz_fund_mobile_change" && service != "zoz_fund_mobile_query_freeze_detail")
        return fundQpayOpen(store, envelope, request);
    auto caller = BackendCaller::withFields(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    return service == "zoz_fund_mobile_change" ? fundChange(store, *caller)
                                               : fundFreezeDetail(store, *caller);
}

// "zoz_mobile_query_income": the caller's incomes ("03"), paid purchases ("01") or redemptions ("02")
// of one product (all for none), newest first.
SandboxReply fundIncomeQuery(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto caller = BackendCaller::signedIn(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    auto no = [](const std::string& message) {
        return fundJson(Value::dictionary({ { "isSuccess", "F" }, { "returnMsg", message } }));
    };
    if (request.field("partner") != "QAV-MOBILE" || request.field("userAccountNo") != caller->accountNo)
        return no("账户信息不符");
    const std::string type = request.field("orderType");
    const std::string productId = request.field("productId");
    std::string company;
    if (!productId.empty()) {
        const Value product
            = store.queryRow("SELECT * FROM fund_products WHERE product_id = ?", { productId });
        if (product.isNull())
            return no("产品不存在");
        company = textOrWholeNumber(product, "company_id");
    }
    std::vector<Value> entries;
    if (type == "03") {
        if (!fundAccrueIncomes(store, caller->alias))
            return no(kBusy);
        for (const auto& row : store.query("SELECT * FROM fund_income_days WHERE alias = ? AND (? = '' OR "
                                           "company_id = ?) ORDER BY day DESC, company_id",
                 { caller->alias, company, company }))
            entries.push_back(Value::dictionary(
                { { "typeCode", "03" }, { "amount", std::to_string(row["amount_fen"].integerValue()) },
                    { "createTime", textOrWholeNumber(row, "day") } }));
    } else if (type == "01") {
        for (const auto& row : store.query(
                 "SELECT f.amount_fen AS amount_fen, COALESCE(p.paid_at, 0) AS paid_at FROM fund_orders f "
                 "LEFT JOIN payment_orders p ON p.pay_order_id = f.pay_order_id WHERE f.alias = ? AND "
                 "f.status = 'paid' AND (? = '' OR f.product_id = ?) ORDER BY paid_at DESC, f.rowid DESC",
                 { caller->alias, productId, productId }))
            entries.push_back(Value::dictionary(
                { { "typeCode", "01" }, { "amount", std::to_string(row["amount_fen"].integerValue()) },
                    { "createTime", fundTime(row["paid_at"].doubleValue()) } }));
    } else if (type == "02") {
        for (const auto& row : store.query("SELECT * FROM fund_redemptions WHERE alias = ? AND (? = '' OR "
                                           "product_id = ?) ORDER BY created_at DESC, id DESC",
                 { caller->alias, productId, productId }))
            entries.push_back(Value::dictionary(
                { { "typeCode", "02" }, { "amount", std::to_string(row["amount_fen"].integerValue()) },
                    { "createTime", fundTime(row["created_at"].doubleValue()) } }));
    } else {
        return no("查询类型不正确");
    }
    const long long size = std::max(1LL, std::min(50LL, fundNumber(request.field("pageSize"))));
    const auto [page, pages] = fundPage(entries, fundNumber(request.field("pageNo")), size);
    if (page.empty())
        return fundJson(Value::dictionary({ { "isSuccess", "T" }, { "returnMsg", "查询无记录" } }));
    Value list = Value::array();
    for (const auto& entry : page)
        list.append(entry);
    return fundJson(Value::dictionary({ { "isSuccess", "T" }, { "returnMsg", "成功" }, { "incomeList", list },
        { "totalCount", std::to_string(pages) } }));
}

// The product's figures of each of the last thirty days of the sandbox clock, written once per day. False
// when a day was not kept.
[[nodiscard]] bool fundEnsureDailyYields(SandboxStore& store, const Value& product)
{
    const std::string id = textOrWholeNumber(product, "product_id");
    const std::string seven = textOrWholeNumber(product, "seven_day_yield");
    const std::string ten = textOrWholeNumber(product, "ten_thousand_income");
    const double baseYield = seven.empty() ? 0.0 : std::atof(seven.c_str());
    const double baseTen = ten.empty() ? 0.0 : std::atof(ten.c_str());
    for (int day = 1; day <= 30; ++day) {
        char benefit[32];
        char tenThousand[32];
        std::snprintf(benefit, sizeof benefit, "%.4f", baseYield + ((day * 37) % 11 - 5) * 0.0001);
        std::snprintf(tenThousand, sizeof tenThousand, "%.4f", baseTen + ((day * 53) % 13 - 6) * 0.001);
        if (!store.execute("INSERT OR IGNORE INTO fund_daily_yields VALUES(?,?,?,?)",
                { id, fundDay(-86400.0 * day), std::string(benefit), std::string(tenThousand) }))
            return false;
    }
    return true;
}

// "zoz_mobile_seven_days_benefits": a product's daily figures, newest first, `timeLength` a page; the
// public figures of the fund, so no account is asked.
SandboxReply fundSevenDays(SandboxStore& store, const SandboxRequest& request)
{
    if (request.field("partner") != "QAV-MOBILE")
        return fundJson(Value::dictionary({ { "isSuccess", "F" }, { "returnMsg", "合作方不正确" } }));
    const Value product
        = store.queryRow("SELECT * FROM fund_products WHERE product_id = ?", { request.field("productId") });
    if (product.isNull())
        return fundJson(Value::dictionary({ { "isSuccess", "F" }, { "returnMsg", "产品不存在" } }));
    if (!fundEnsureDailyYields(store, product))
        return fundJson(Value::dictionary({ { "isSuccess", "F" }, { "returnMsg", kBusy } }));
    const auto rows = store.query("SELECT * FROM fund_daily_yields WHERE product_id = ? ORDER BY day DESC",
        { textOrWholeNumber(product, "product_id") });
    const long long size = std::max(1LL, std::min(50LL, fundNumber(request.field("timeLength"))));
    const auto [page, pages] = fundPage(rows, fundNumber(request.field("page")), size);
    Value days = Value::array();
    for (const auto& row : page)
        days.append(Value::dictionary(
            { { "date", textOrWholeNumber(row, "day") }, { "benefit", textOrWholeNumber(row, "benefit") },
                { "tenThoudBenefit", textOrWholeNumber(row, "ten_thousand_income") } }));
    Value first = Value::dictionary({ { "totalNumber", std::to_string(pages) },
        { "sevenDayBenefit", page.empty() ? Value("查询无记录") : days } });
    Value benefits = Value::array();
    benefits.append(first);
    return fundJson(Value::dictionary({ { "isSuccess", "T" }, { "sevenDayBenefits", benefits } }));
}

SandboxReply fundDateHandle(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    const std::string service = request.field("service");
    if (service == "zoz_mobile_query_income")
        return fundIncomeQuery(store, envelope, request);
    if (service == "zoz_mobile_seven_days_benefits")
        return fundSevenDays(store, request);
    return fundJson(Value::dictionary({ { "isSuccess", "F" }, { "returnMsg", "服务不存在" } }));
}

// A paid fund order adds its amount to the caller's holding.
bool fundSettleOrder(SandboxStore& store, const Value& paid)
{
    const Value order
        = store.queryRow("SELECT * FROM fund_orders WHERE pay_order_id = ? AND status = 'unpaid'",
            { textOrWholeNumber(paid, "pay_order_id") });
    if (order.isNull())
        return true;
    return store.execute("UPDATE fund_orders SET status = 'paid' WHERE order_no = ?",
               { textOrWholeNumber(order, "order_no") })
        && store.execute(
            "UPDATE fund_accounts SET holding_fen = holding_fen + ? WHERE alias = ? AND company_id = ?",
            { Value(order["amount_fen"].integerValue()), textOrWholeNumber(order, "alias"),
                textOrWholeNumber(order, "company_id") });
}

} // namespace

void FundRole::defineTables(SandboxStore& store)
{
    store.defineTables(kTables, kFundTables);
}

namespace {

SandboxReply fundServiceAgreement(const SandboxRequest&)
{
    return SandboxReply::text(agreementDocument(FundRole::kServiceAgreementTitle,
                                  "第一条 投资人购买澄苑前应仔细阅读基金合同与招募说明书。"),
        "text/html; charset=utf-8");
}

// The fund-backed loan's agreements, which its opening page offers to read: each a titled document of
// numbered clauses.
struct FundLoanAgreement {
    const char* path;
    const char* title;
    std::vector<const char*> clauses;
};

const std::vector<FundLoanAgreement>& fundLoanAgreements()
{
    static const std::vector<FundLoanAgreement> agreements {
        { FundRole::kLoanAgreementPath, "朔月服务协议",
            { "第一条 "
              "朔月是普路摩钱包为持有澄苑资产的用户提供的先买后付服务，额度等于用户持有的澄苑资产，最高不超过"
              "平台公布的上限。",
                "第二条 用户使用朔月支付后，对应金额的澄苑份额冻结30天，冻结期间仍按基金产品享受收益。",
                "第三条 冻结期满后，系统自动扣减相应澄苑份额用于还款；份额不足时，用户应以账户余额补足。",
                "第四条 用户可随时向澄苑转入资金以提高额度；转出澄苑资产将相应降低可用额度。",
                "第五条 本协议自用户在开通页面点击“确认开通”之日起生效。" } },
        { FundRole::kLoanFundServiceAgreementPath, "澄苑服务协议",
            { "第一条 澄苑是普路摩钱包与合作基金公司提供的货币基金购买、赎回及支付服务。",
                "第二条 "
                "用户转入澄苑即视为购买合作基金公司的货币基金，收益以基金公司公布的为准，过往业绩不代表未来表"
                "现。",
                "第三条 用户可将澄苑设为支付基金，用于支付、转账及朔月还款。",
                "第四条 基金有风险，投资需谨慎。" } },
        { FundRole::kLoanCompanyAgreementPath, "广发基金网上直销协议",
            { "第一条 投资人通过普路摩钱包开立广发基金直销账户，适用本协议及基金合同、招募说明书。",
                "第二条 投资人应保证所提供的身份信息与银行卡信息真实、准确、完整。",
                "第三条 基金份额的申购、赎回以基金公司确认的结果为准。" } },
    };
    return agreements;
}

SandboxReply fundLoanAgreementPage(const FundLoanAgreement& agreement)
{
    std::string body;
    for (const char* clause : agreement.clauses)
        body += "<p>" + htmlEscaped(clause) + "</p>\n";
    return SandboxReply::text("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                              "content=\"width=device-width, initial-scale=1\"><title>"
            + htmlEscaped(agreement.title) + "</title></head><body><h1>" + htmlEscaped(agreement.title)
            + "</h1>\n" + body + "</body></html>\n",
        "text/html; charset=utf-8");
}

} // namespace

void FundRole::install(SandboxServer& server, BackendEnvelope& envelope, LoginRole& login)
{
    PaymentCashier::defineTables(server.store());
    // The agreements are pages of this sandbox's static host.
    const std::string statics = server.baseURL(HostRole::StaticResources, true);
    if (!seedProducts(server.store()))
        std::fprintf(stderr, "sandbox fund role: the products could not be seeded: %s\n",
            SandboxStore::lastFailedWrite().c_str());
    if (!server.store().execute(
            "UPDATE fund_products SET protocol_url = ? || protocol_url, cyn_protocol_url = ? "
            "|| cyn_protocol_url WHERE protocol_url LIKE '/%'",
            { statics, statics }))
        std::fprintf(stderr, "sandbox fund role: the agreements' addresses could not be set: %s\n",
            SandboxStore::lastFailedWrite().c_str());
    SandboxServer* s = &server;
    BackendEnvelope* e = &envelope;
    PayPasswordRole* passwords = &login.payPasswordRole();
    server.handle(HostRole::StaticResources, "GET", kServiceAgreementPath, fundServiceAgreement);
    for (const auto& agreement : fundLoanAgreements())
        server.handle(HostRole::StaticResources, "GET", agreement.path,
            [&agreement](const SandboxRequest&) { return fundLoanAgreementPage(agreement); });
    const auto B = HostRole::BackEnd;
    server.handle(B, "GET", kHomePath,
        [s, e](const SandboxRequest& request) { return fundHome(s->store(), *e, request); });
    server.handle(B, "GET", kQpayOpenPath,
        [s, e](const SandboxRequest& request) { return fundDoubleFund(s->store(), *e, request); });
    server.handle(B, "GET", kDateHandlePath,
        [s, e](const SandboxRequest& request) { return fundDateHandle(s->store(), *e, request); });
    server.handle(B, "GET", kCreateOrderPath,
        [s, e](const SandboxRequest& request) { return fundCreateOrder(s->store(), *e, request); });
    server.handle(B, "GET", kBuyoutPath, [s, e, passwords](const SandboxRequest& request) {
        return fundBuyout(s->store(), *e, request, *passwords);
    });
    server.handle(B, "GET", kLoanQueryPath,
        [s, e](const SandboxRequest& request) { return fundLoan(s->store(), *e, request, false); });
    server.handle(B, "GET", kLoanApplyPath,
        [s, e](const SandboxRequest& request) { return fundLoan(s->store(), *e, request, true); });
    // The purse path is shared: these are the fund's services there.
    static const char* const kOurs[] = { "zoz_mobile_query_company", "fsp_fund_account",
        "zoz_mobile_query_account", "zoz_mobile_query_benefits_time", "zoz_mobile_open_account" };
    for (const char* method : { "GET", "POST" })
        for (const char* service : kOurs)
            server.handleService(B, method, kPursePath, service,
                [s, e](const SandboxRequest& request) { return fundPurse(s->store(), *e, request); });
    PaymentCashier::setSettler(kOrderKind, fundSettleOrder);
}

bool FundRole::seedProducts(SandboxStore& store)
{
    defineTables(store);
    if (!store.query("SELECT product_id FROM fund_products").empty())
        return true;
    return store.execute(
               "INSERT INTO fund_products VALUES('1','1','广发基金管理有限公司','000509','广发天天红货币',"
               "'','/fund/SigningDoc/gfProtocol.htm','/fund/SigningDoc/"
               "fundServiceProtocol.htm','0.0389','1.0632')")
        && store.execute("INSERT INTO fund_products "
                         "VALUES('2','2','汇添富基金管理股份有限公司','000330','汇添富现金宝货币',"
                         "'','/fund/SigningDoc/htfProtocol.htm','/fund/SigningDoc/"
                         "fundServiceProtocol.htm','0.0372','1.0215')")
        && store.execute("INSERT OR IGNORE INTO fund_settings VALUES('earnings.days','2')")
        && store.execute("INSERT OR IGNORE INTO fund_settings VALUES('loan.bound.fen','5000000')")
        && store.execute("INSERT OR IGNORE INTO fund_settings VALUES('card.redemptions.per.day','5')");
}

bool FundRole::seedDemo(SandboxStore& store, const std::string& demoAlias)
{
    if (!seedProducts(store))
        return false;
    if (!store.query("SELECT alias FROM fund_accounts WHERE alias = ?", { demoAlias }).empty())
        return true;
    Holding holding;
    holding.companyId = "1";
    holding.holdingFen = 100000;
    holding.incomeFen = 1234;
    holding.payFund = true;
    return setHolding(store, demoAlias, holding);
}

bool FundRole::setHolding(SandboxStore& store, const std::string& alias, const Holding& holding)
{
    defineTables(store);
    return store.execute("INSERT OR REPLACE INTO fund_accounts VALUES(?,?,?,?,?,?,?)",
        { alias, holding.companyId, Value(holding.open ? 1LL : 0LL), Value(holding.holdingFen),
            Value(holding.frozenFen), Value(holding.incomeFen), Value(holding.payFund ? 1LL : 0LL) });
}

bool FundRole::addFreezeItem(SandboxStore& store, const std::string& alias, const FreezeItem& item)
{
    defineTables(store);
    return store.execute("INSERT INTO fund_freeze_items(alias, title, amount_fen, freeze_days, end_date) "
                         "VALUES(?,?,?,?,?)",
        { alias, item.title, Value(item.amountFen), Value(item.days), item.endDate });
}

bool FundRole::isPayFund(SandboxStore& store, const std::string& alias, const std::string& companyId)
{
    defineTables(store);
    return fundAccountRow(store, alias, companyId)["pay_fund"].integerValue() != 0;
}

bool FundRole::setProductYield(SandboxStore& store, const std::string& productId, const std::string& yield)
{
    return store.execute(
        "UPDATE fund_products SET seven_day_yield = ? WHERE product_id = ?", { yield, productId });
}

bool FundRole::setSetting(SandboxStore& store, const std::string& key, const std::string& value)
{
    defineTables(store);
    return store.execute("INSERT OR REPLACE INTO fund_settings VALUES(?,?)", { key, value });
}

bool FundRole::openLoan(SandboxStore& store, const std::string& alias, long long usedFen)
{
    defineTables(store);
    return store.execute("INSERT OR REPLACE INTO fund_loans VALUES(?,?)", { alias, Value(usedFen) });
}

bool FundRole::isOpen(SandboxStore& store, const std::string& alias, const std::string& companyId)
{
    defineTables(store);
    return fundAccountRow(store, alias, companyId)["is_open"].integerValue() != 0;
}

bool FundRole::isAnyOpen(SandboxStore& store, const std::string& alias)
{
    defineTables(store);
    return !store.query("SELECT alias FROM fund_accounts WHERE alias = ? AND is_open = 1", { alias }).empty();
}

bool FundRole::setAnyOpen(SandboxStore& store, const std::string& alias, bool open)
{
    defineTables(store);
    if (!open)
        return store.execute("UPDATE fund_accounts SET is_open = 0 WHERE alias = ?", { alias });
    if (isAnyOpen(store, alias))
        return true;
    Holding holding;
    holding.companyId = "1";
    holding.holdingFen = holdingFen(store, alias, "1");
    holding.payFund = true;
    return setHolding(store, alias, holding);
}

long long FundRole::holdingFen(SandboxStore& store, const std::string& alias, const std::string& companyId)
{
    defineTables(store);
    return fundAccountRow(store, alias, companyId)["holding_fen"].integerValue();
}

std::optional<long long> FundRole::loanAvailableFen(SandboxStore& store, const std::string& alias)
{
    if (!hasLoan(store, alias))
        return std::nullopt;
    const long long bound = std::max(0LL, fundNumber(fundSetting(store, "loan.bound.fen", "5000000")));
    const long long used
        = store.queryRow("SELECT used_fen FROM fund_loans WHERE alias = ?", { alias })["used_fen"]
              .integerValue();
    return std::max(0LL, std::min(fundAvailable(store, alias), bound) - used);
}

bool FundRole::hasLoan(SandboxStore& store, const std::string& alias)
{
    defineTables(store);
    return !store.queryRow("SELECT alias FROM fund_loans WHERE alias = ?", { alias }).isNull();
}

std::vector<Value> FundRole::redemptions(SandboxStore& store, const std::string& alias)
{
    defineTables(store);
    return store.query("SELECT * FROM fund_redemptions WHERE alias = ? ORDER BY id", { alias });
}

std::vector<Value> FundRole::orders(SandboxStore& store, const std::string& alias)
{
    defineTables(store);
    return store.query("SELECT * FROM fund_orders WHERE alias = ? ORDER BY rowid", { alias });
}

} // namespace sandbox
