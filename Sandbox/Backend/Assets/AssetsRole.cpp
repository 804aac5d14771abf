/*
 * Answers the requests behind the Mine tab: the asset overview, the policy count, the layout
 * choice, the assets by kind, the income and the bill totals. Each handler first resolves the
 * caller's session, then checks the request's service name and, where it has them, its identity
 * fields, and only then reads the store. Amounts come from three places: the balance on the
 * caller's login row, the fund tables that FundRole defines, and the text figures kept per alias
 * in assets_figures. The missing row of a figure means the member doesn't have that asset, which
 * is different from a stored "0". Tables must be defined before a handler runs, which install
 * does.
 */
#include "Sandbox/Backend/Assets/AssetsRole.h"

#include "Sandbox/Backend/Assets/AssetPagesRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/Backend/BackendCaller.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Fund/FundRole.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <algorithm>
#include <optional>

namespace sandbox {

using platform::textOrWholeNumber;
using platform::Value;

namespace {

// The figure that holds a member's own layout of the tab, "A" or "B".
constexpr const char* kMemberVariantKey = "layout.useProject";

// One value per member and key, so a second write of the same key replaces the first.
// assets_settings has no alias: its rows apply to everybody. IF NOT EXISTS lets the definition run
// again over a filled store.
constexpr const char* kAssetsTables = R"SQL(
CREATE TABLE IF NOT EXISTS assets_figures(alias TEXT NOT NULL, key TEXT NOT NULL, value TEXT,
  PRIMARY KEY(alias, key));
CREATE TABLE IF NOT EXISTS assets_settings(key TEXT PRIMARY KEY NOT NULL, value TEXT);
)SQL";

// Gives nullopt only when there is no row. Handlers rely on that to choose between a filled block
// and a refused one, so an empty or "0" value still counts as held.
std::optional<std::string> figure(SandboxStore& store, const std::string& alias, const std::string& key)
{
    const Value row
        = store.queryRow("SELECT value FROM assets_figures WHERE alias = ? AND key = ?", { alias, key });
    if (row.isNull())
        return std::nullopt;
    return textOrWholeNumber(row, "value");
}

// Reads a figure for adding up. Anything other than 1 to 15 plain digits counts as 0, so "-5" and
// "12.50" add nothing.
long long figureFen(SandboxStore& store, const std::string& alias, const std::string& key)
{
    const auto text = figure(store, alias, key);
    // These checks come before std::stoll because it throws on text without a number or out of
    // range; 15 digits fit a long long.
    if (!text || text->empty()
        || !std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; })
        || text->size() > 15)
        return 0;
    return std::stoll(*text);
}

// The member's fund accounts with their product's income of 10,000 units.
struct FundLine {
    bool open = false;
    bool payFund = false;
    long long holdingFen = 0;
    long long incomeFen = 0;
    // Worked out in fundLines from the holding, not stored.
    long long yesterdayFen = 0;
};

// Reads all the member's fund accounts, closed ones included, in company order. The LEFT JOIN
// keeps an account whose company has no product row.
std::vector<FundLine> fundLines(SandboxStore& store, const std::string& alias)
{
    std::vector<FundLine> lines;
    for (const auto& row :
        store.query("SELECT a.is_open, a.pay_fund, a.holding_fen, a.income_fen, "
                    "p.ten_thousand_income FROM fund_accounts a LEFT JOIN fund_products p "
                    "ON p.company_id = a.company_id WHERE a.alias = ? ORDER BY a.company_id",
            { alias })) {
        FundLine line;
        line.open = row["is_open"].integerValue() != 0;
        line.payFund = row["pay_fund"].integerValue() != 0;
        line.holdingFen = row["holding_fen"].integerValue();
        line.incomeFen = row["income_fen"].integerValue();
        const double tenThousand = row["ten_thousand_income"].doubleValue();
        // Fen to yuan, times the income per 10,000, back to fen, with the fraction cut off. A
        // holding of 300000 fen at 1.25 gives 3000 * 1.25 / 10000 = 0.375 yuan, so 37 fen. Each
        // account is cut separately, before the sum.
        line.yesterdayFen = static_cast<long long>(line.holdingFen / 100.0 * tenThousand / 10000.0 * 100.0);
        lines.push_back(line);
    }
    return lines;
}

// One figure of the open funds, added up.
long long openFundsSum(const std::vector<FundLine>& lines, long long FundLine::*figure)
{
    long long fen = 0;
    for (const auto& line : lines)
        if (line.open)
            fen += line.*figure;
    return fen;
}

// Closed accounts are left out here, though overview still lists them with their own holding.
long long openFundFen(const std::vector<FundLine>& lines)
{
    return openFundsSum(lines, &FundLine::holdingFen);
}

long long fundYesterdayFen(const std::vector<FundLine>& lines)
{
    return openFundsSum(lines, &FundLine::yesterdayFen);
}

bool anyOpen(const std::vector<FundLine>& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const FundLine& line) { return line.open; });
}

long long balanceFen(const BackendCaller& caller)
{
    return caller.login["balance_fen"].integerValue();
}

// Balance, open funds, wealth, funds and crowdfunding, all in fen. The credit limit and the
// policies stay out. Since the figures pass through figureFen, one that isn't plain digits is
// shown as stored in its own block but adds 0 here.
long long totalFen(SandboxStore& store, const BackendCaller& caller, const std::vector<FundLine>& lines)
{
    return balanceFen(caller) + openFundFen(lines) + figureFen(store, caller.alias, "wealth.fen")
        + figureFen(store, caller.alias, "funds.fen") + figureFen(store, caller.alias, "crowdfunding.fen");
}

// Marks one block of a reply as successful. Blocks carry their own code, so one asset can be
// refused while the reply as a whole succeeds.
Value okBlock(Value extra = Value::dictionary())
{
    extra.set("responseCode", "0000");
    return extra;
}

// Stands for an asset the member has not opened; it is not an error of the request.
Value refusedBlock()
{
    return Value::dictionary({ { "responseCode", "0001" }, { "responseMsg", "未开通" } });
}

// Amounts leave as text holding whole fen, such as "888800", without a decimal point.
std::string fen(long long value)
{
    return std::to_string(value);
}

// The success form of the enveloped replies: code "0000" with the handler's data under
// "responseData". The bill queries answer bare JSON instead.
SandboxReply answer(const BackendEnvelope& envelope, const SandboxRequest& request, Value data)
{
    return BackendCaller::coded(
        envelope, request, "0000", "成功", Value::dictionary({ { "responseData", data } }));
}

SandboxReply refuse(const BackendEnvelope& envelope, const SandboxRequest& request)
{
    return BackendCaller::coded(envelope, request, "0002", "请求参数有误");
}

// The customer number in the request must be the one on the session's login row, so a member can't
// ask for another's assets. Both sides are read as text or whole number, so 100200701 and
// "100200701" match. The channel must be "00".
bool isCustomer(const BackendCaller& caller)
{
    return textOrWholeNumber(caller.fields, "custNo") == textOrWholeNumber(caller.login, "cust_no")
        && textOrWholeNumber(caller.fields, "channelId") == "00";
}

// Builds one block per kind of asset. Wealth, credit and crowdfunding depend on their figure being
// present, the funds on having at least one account, and the loan on what FundRole reports as
// available.
SandboxReply overview(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto caller = BackendCaller::withFields(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    // Besides the customer number, the user name must be the session's own alias.
    if (request.field("service") != "queryUserAccount" || !isCustomer(*caller)
        || textOrWholeNumber(caller->fields, "userName") != caller->alias)
        return refuse(envelope, request);
    const auto lines = fundLines(store, caller->alias);
    Value products = Value::array();
    // Closed accounts are listed too, marked "F", while the total counts only open ones. The pay
    // fund has flag "0", other funds "1".
    for (const auto& line : lines)
        products.append(Value::dictionary(
            { { "openAccountInfo", Value::dictionary({ { "isOpen", line.open ? "T" : "F" } }) },
                { "incomeAndBalanceInfo",
                    Value::dictionary(
                        { { "flag", line.payFund ? "0" : "1" }, { "yestodayIncome", fen(line.yesterdayFen) },
                            { "holdingFundAmount", fen(line.holdingFen) } }) } }));
    Value data = Value::dictionary();
    data.set(
        "totalAsset", okBlock(Value::dictionary({ { "assetTotal", fen(totalFen(store, *caller, lines)) } })));
    data.set("accountBalance", okBlock(Value::dictionary({ { "useAmt", fen(balanceFen(*caller)) } })));
    if (auto wealth = figure(store, caller->alias, "wealth.fen"))
        data.set("licaiAsset", okBlock(Value::dictionary({ { "licaiAsset", *wealth } })));
    else
        data.set("licaiAsset", refusedBlock());
    data.set("zozMobileHome",
        lines.empty() ? refusedBlock() : okBlock(Value::dictionary({ { "productDetails", products } })));
    // The status decides whether the block is filled; a status without an amount answers "0" as
    // the limit.
    if (auto status = figure(store, caller->alias, "credit.status"))
        data.set("creditPay",
            okBlock(Value::dictionary({ { "accountAtatus", *status },
                { "availAmount", figure(store, caller->alias, "credit.fen").value_or("0") } })));
    else
        data.set("creditPay", refusedBlock());
    if (auto available = FundRole::loanAvailableFen(store, caller->alias))
        data.set("changeCreditPay", okBlock(Value::dictionary({ { "availableLimit", fen(*available) } })));
    else
        data.set("changeCreditPay", refusedBlock());
    if (auto crowd = figure(store, caller->alias, "crowdfunding.fen"))
        data.set("myAssert",
            okBlock(Value::dictionary({ { "totleAssert", *crowd },
                { "yesterdayProfit",
                    figure(store, caller->alias, "crowdfunding.yesterday.fen").value_or("0") } })));
    else
        data.set("myAssert", refusedBlock());
    return answer(envelope, request, data);
}

// Needs only the session, as no request field but the service is read.
SandboxReply policyCount(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto caller = BackendCaller::signedIn(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    if (request.field("service") != "query_Policy_Count")
        return refuse(envelope, request);
    // The policies the member holds on the insurance page, else the figure kept for the member.
    const long long held = AssetPagesRole::policyCount(store, caller->alias);
    // The stored figure counts only when the member has no policy rows, so it can't override a
    // real count. With two rows and a figure of "5" the answer is "2"; with no rows it is "5".
    const auto count = held > 0 ? std::optional<std::string>(std::to_string(held))
                                : figure(store, caller->alias, "policy.count");
    // Neither rows nor a figure: a coded reply tells the app there are no policies, instead of a
    // count of 0.
    if (!count)
        return BackendCaller::coded(envelope, request, "0001", "暂无保单");
    return answer(envelope, request, Value::dictionary({ { "insuranceCount", *count } }));
}

SandboxReply variant(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto caller = BackendCaller::withFields(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    if (request.field("service") != "query_Assets_ABTest")
        return refuse(envelope, request);
    // The member's own layout, else the one of everybody, else the list.
    std::string project = figure(store, caller->alias, kMemberVariantKey).value_or("");
    // An empty own layout counts as none, so storing "" for a member returns them to the common
    // setting.
    if (project.empty()) {
        const Value row = store.queryRow("SELECT value FROM assets_settings WHERE key = 'useProject'");
        // "A" applies only when the common row is absent; a stored value is passed on as it is.
        project = row.isNull() ? std::string("A") : textOrWholeNumber(row, "value");
    }
    return answer(envelope, request, Value::dictionary({ { "useProject", project } }));
}

// Returns a null Value when the holding figure is missing, and the caller then leaves the key out.
// A holding without a figure for yesterday shows "0".
Value kindBlock(SandboxStore& store, const std::string& alias, const char* holdingKey,
    const char* yesterdayKey, const char* name)
{
    const auto holding = figure(store, alias, holdingKey);
    if (!holding)
        return Value();
    return Value::dictionary({ { "marketValue", *holding },
        { "yesterdayIncome", figure(store, alias, yesterdayKey).value_or("0") }, { "name", name } });
}

// The same assets as overview, but grouped by kind with display names, and with the funds summed
// into one "zoz" block instead of listed account by account.
SandboxReply personAssets(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto caller = BackendCaller::withFields(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    if (request.field("service") != "query_Person_Assets" || !isCustomer(*caller))
        return refuse(envelope, request);
    const auto lines = fundLines(store, caller->alias);
    Value data = Value::dictionary();
    data.set(
        "totalAsset", okBlock(Value::dictionary({ { "assetTotal", fen(totalFen(store, *caller, lines)) } })));
    // Names the block keys in a fixed sequence. It stays the same when "period" or "fund" is left
    // out below, so a key listed here may have no block.
    data.set("orders", "accountBalance,zoz,period,fund,myAssert");
    data.set("accountBalance",
        okBlock(Value::dictionary({ { "useAmt", fen(balanceFen(*caller)) }, { "name", "普路摩余额" } })));
    // Sent even without any fund account, with isOpen "0" and zero amounts. The open mark is "1"
    // or "0" here, while overview uses "T" or "F".
    data.set("zoz",
        Value::dictionary(
            { { "isOpen", anyOpen(lines) ? "1" : "0" }, { "marketValue", fen(openFundFen(lines)) },
                { "yesterdayIncome", fen(fundYesterdayFen(lines)) }, { "name", "澄苑" } }));
    if (Value period = kindBlock(store, caller->alias, "wealth.fen", "wealth.yesterday.fen", "定期理财");
        !period.isNull())
        data.set("period", period);
    if (Value funds = kindBlock(store, caller->alias, "funds.fen", "funds.yesterday.fen", "基金");
        !funds.isNull())
        data.set("fund", funds);
    // Unlike the two kinds above, a missing crowdfunding figure gives a refused block, not an
    // absent key.
    if (auto crowd = figure(store, caller->alias, "crowdfunding.fen"))
        data.set("myAssert", okBlock(Value::dictionary({ { "totleAssert", *crowd }, { "name", "众筹" } })));
    else
        data.set("myAssert", refusedBlock());
    return answer(envelope, request, data);
}

// Reports yesterday's income over the funds and the three kinds, and the income gathered so far,
// which comes from the fund accounts alone.
SandboxReply incomeAnalysis(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto caller = BackendCaller::withFields(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    if (request.field("service") != "query_Income_Analysis" || !isCustomer(*caller))
        return refuse(envelope, request);
    const auto lines = fundLines(store, caller->alias);
    const std::string& alias = caller->alias;
    long long sum = 0;
    // Takes in closed accounts as well: what they earned still counts, while yesterday's income
    // covers open ones only.
    for (const auto& line : lines)
        sum += line.incomeFen;
    // With wealth 52, funds 31, crowdfunding 8 and a pay fund that earned 37, this gives 128 fen.
    // A figure for yesterday is added even if its holding is missing, although the kind then has
    // no filled block below.
    const long long yesterday = fundYesterdayFen(lines) + figureFen(store, alias, "wealth.yesterday.fen")
        + figureFen(store, alias, "funds.yesterday.fen")
        + figureFen(store, alias, "crowdfunding.yesterday.fen");
    Value data = Value::dictionary();
    data.set("totalIncome",
        Value::dictionary({ { "yesterdayIncome", fen(yesterday) }, { "sumIncome", fen(sum) } }));
    data.set("orders", "zoz,period,fund,myAssert");
    data.set("zoz",
        Value::dictionary({ { "isOpen", anyOpen(lines) ? "1" : "0" },
            { "yesterdayIncome", fen(fundYesterdayFen(lines)) }, { "name", "澄苑" } }));
    // The holding figure only decides whether the block appears; its amount isn't sent here.
    if (auto wealth = figure(store, alias, "wealth.fen"))
        data.set("period",
            Value::dictionary(
                { { "yesterdayIncome", figure(store, alias, "wealth.yesterday.fen").value_or("0") },
                    { "name", "定期理财" } }));
    if (auto funds = figure(store, alias, "funds.fen"))
        data.set("fund",
            Value::dictionary(
                { { "yesterdayIncome", figure(store, alias, "funds.yesterday.fen").value_or("0") },
                    { "name", "基金" } }));
    if (auto crowd = figure(store, alias, "crowdfunding.fen"))
        data.set("myAssert",
            okBlock(Value::dictionary(
                { { "yesterdayProfit", figure(store, alias, "crowdfunding.yesterday.fen").value_or("0") },
                    { "name", "众筹" } })));
    else
        data.set("myAssert", refusedBlock());
    return answer(envelope, request, data);
}

// Serves both bill queries. The flag selects just the service name and trade code that the request
// must carry; the answer is built alike for both.
SandboxReply billTotal(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request, bool licai)
{
    auto caller = BackendCaller::withFields(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    const Value& fields = caller->fields;
    const char* service = licai ? "bill_licai_total_asset_query" : "bill_personal_total_asset_query";
    // The caller is identified by account number here, not customer number, and the channel must
    // be "03". A mismatch answers status "F" in bare JSON, while a lost session still gets the
    // envelope's timeout reply above.
    if (request.field("service") != service
        || textOrWholeNumber(fields, "tradeCode") != (licai ? "T001" : "T002")
        || textOrWholeNumber(fields, "channelId") != "03"
        || textOrWholeNumber(fields, "accountNo") != caller->accountNo)
        return SandboxReply::json(Value::dictionary({ { "status", "F" }, { "errorMsg", "请求参数有误" } }));
    const auto lines = fundLines(store, caller->alias);
    // The clock is read once, so the date and the time below belong to the same moment even around
    // midnight.
    const platform::Date now = platform::Date::fromTimeIntervalSince1970(platform::Clock::current().now());
    // licaiAsset joins the open funds and the wealth figure: holdings of 300000 and 200000 give
    // "500000".
    return SandboxReply::json(Value::dictionary({ { "status", "T" },
        { "licaiAsset", fen(openFundFen(lines) + figureFen(store, caller->alias, "wealth.fen")) },
        { "assetTotal", fen(totalFen(store, *caller, lines)) },
        { "tradeDate", platform::DateFormatter::string(now, "yyyyMMdd") },
        { "tradeTime", platform::DateFormatter::string(now, "HHmmss") } }));
}

// Checks the request as billTotal does, but with channel "01" and an errorCode in the refusal. The
// answer is the same for every accepted caller: nothing to show.
SandboxReply virtualCoin(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto caller = BackendCaller::withFields(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    const Value& fields = caller->fields;
    if (request.field("service") != "bill_virtual_coin_query"
        || textOrWholeNumber(fields, "channelId") != "01"
        || textOrWholeNumber(fields, "accountNo") != caller->accountNo)
        return SandboxReply::json(
            Value::dictionary({ { "errorCode", "0002" }, { "errorMsg", "请求参数有误" } }));
    return SandboxReply::json(Value::dictionary({ { "needShow", "0" }, { "advUrl", "" } }));
}

} // namespace

void AssetsRole::defineTables(SandboxStore& store)
{
    store.defineTables(kTables, kAssetsTables);
}

// Registers the handlers on the back-end host. They keep plain pointers to the server and the
// envelope, so both must outlive the registered handlers.
void AssetsRole::install(SandboxServer& server, BackendEnvelope& envelope)
{
    defineTables(server.store());
    // fundLines joins fund_accounts and fund_products, so those tables are needed even if no fund
    // handler is installed.
    FundRole::defineTables(server.store());
    // The store is fetched through the server on each request, not captured.
    SandboxServer* s = &server;
    BackendEnvelope* e = &envelope;
    const auto B = HostRole::BackEnd;
    server.handle(
        B, "POST", kOverviewPath, [s, e](const SandboxRequest& r) { return overview(s->store(), *e, r); });
    server.handle(
        B, "POST", kPolicyPath, [s, e](const SandboxRequest& r) { return policyCount(s->store(), *e, r); });
    server.handle(
        B, "POST", kVariantPath, [s, e](const SandboxRequest& r) { return variant(s->store(), *e, r); });
    server.handle(B, "POST", kPersonAssetsPath,
        [s, e](const SandboxRequest& r) { return personAssets(s->store(), *e, r); });
    server.handle(B, "POST", kIncomePath,
        [s, e](const SandboxRequest& r) { return incomeAnalysis(s->store(), *e, r); });
    server.handle(B, "GET", kLicaiTotalPath,
        [s, e](const SandboxRequest& r) { return billTotal(s->store(), *e, r, true); });
    server.handle(B, "GET", kPersonalTotalPath,
        [s, e](const SandboxRequest& r) { return billTotal(s->store(), *e, r, false); });
    server.handle(B, "GET", kVirtualCoinPath,
        [s, e](const SandboxRequest& r) { return virtualCoin(s->store(), *e, r); });
    AssetPagesRole::install(server);
}

// Can run before install, since it defines its own tables.
bool AssetsRole::seedDemo(SandboxStore& store, const std::string& demoAlias)
{
    defineTables(store);
    // Comes before the check for existing figures, so a store that already has them still gets the
    // demo rows of the pages.
    if (!AssetPagesRole::seedDemo(store, demoAlias))
        return false;
    // One figure of any key is enough to skip the writes below, which keeps values changed since
    // the first run.
    if (!store.query("SELECT key FROM assets_figures WHERE alias = ?", { demoAlias }).empty())
        return true;
    return setFigure(store, demoAlias, "policy.count", "2")
        && setFigure(store, demoAlias, "crowdfunding.fen", "50000")
        && setFigure(store, demoAlias, "crowdfunding.yesterday.fen", "120");
}

// Adds or overwrites one figure. The text isn't checked here: amounts must be plain digits in fen,
// or figureFen counts them as 0.
bool AssetsRole::setFigure(
    SandboxStore& store, const std::string& alias, const std::string& key, const std::string& value)
{
    defineTables(store);
    return store.execute("INSERT OR REPLACE INTO assets_figures VALUES(?, ?, ?)", { alias, key, value });
}

// The layout is stored as a figure beside the amounts, so it also counts as an existing figure in
// seedDemo.
bool AssetsRole::setMemberVariant(SandboxStore& store, const std::string& alias, const std::string& project)
{
    return setFigure(store, alias, kMemberVariantKey, project);
}

// Sets the layout for everybody. Members with a non-empty layout of their own keep it, because
// variant looks there first.
bool AssetsRole::setVariant(SandboxStore& store, const std::string& project)
{
    defineTables(store);
    return store.execute("INSERT OR REPLACE INTO assets_settings VALUES('useProject', ?)", { project });
}

} // namespace sandbox
