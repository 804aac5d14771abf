/*
 * Builds the sandbox's asset pages as HTML from the store, and opens the credit line on a POST.
 * install() defines the tables and binds a function to each path; that function finds the member
 * by the session cookie, reads that alias's data, turns it into markup with the row, section and
 * link helpers and hands the pieces to assetPagesHTML. Without a member it answers the signed-out
 * page, or 403 for the POST. Nothing is kept between requests, so what the POST stores shows at
 * the next page view. Amounts stay whole fen until assetPagesYuan prints them.
 */
#include "Sandbox/Backend/Assets/AssetPagesRole.h"

#include "Platform/Foundation/ValueText.h"
#include "Sandbox/Backend/Assets/AssetsRole.h"
#include "Sandbox/Backend/Fund/FundRole.h"
#include "Sandbox/SandboxMarkup.h"
#include "Sandbox/SandboxNumbers.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace sandbox {

namespace {

using platform::textOrWholeNumber;
using platform::Value;

// Rows belong to a member through alias. Money is in whole fen, 100 to the yuan, and progress is a
// whole percentage that may pass 100. Dates are text with the year first, so sorting them as text
// sorts them by time. The seeding inserts into three of these tables by position, so a new or
// moved column must be matched there.
constexpr const char* kAssetPagesTables = R"SQL(
CREATE TABLE IF NOT EXISTS asset_policies(policy_no TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL,
  product TEXT NOT NULL, insured_fen INTEGER NOT NULL, premium_fen INTEGER NOT NULL, starts TEXT NOT NULL,
  ends TEXT NOT NULL, status TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS asset_crowd_projects(id INTEGER PRIMARY KEY AUTOINCREMENT, alias TEXT NOT NULL,
  project TEXT NOT NULL, supported_fen INTEGER NOT NULL, progress INTEGER NOT NULL, reward TEXT NOT NULL,
  status TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS asset_train_orders(order_no TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL,
  train TEXT NOT NULL, from_station TEXT NOT NULL, to_station TEXT NOT NULL, departs TEXT NOT NULL,
  seat TEXT NOT NULL, passenger TEXT NOT NULL, price_fen INTEGER NOT NULL, status TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS asset_group_orders(order_no TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL,
  shop TEXT NOT NULL, item TEXT NOT NULL, quantity INTEGER NOT NULL, price_fen INTEGER NOT NULL,
  code TEXT NOT NULL, status TEXT NOT NULL);
)SQL";

// The pages' look: a blue summary band, white cards for the rows, buttons for the ways on.
constexpr const char* kAssetPageStyle
    = "body{margin:0;font-family:sans-serif;background:#F2F2F2;color:#353D44}"
      "header{background:#1F86ED;color:#fff;padding:18px 16px 20px}"
      "header h1{margin:0 0 10px;font-size:18px;font-weight:normal}"
      "header .figure{font-size:30px;margin:0}header .note{font-size:13px;margin:6px 0 0;opacity:.85}"
      "section{background:#fff;margin:10px 0;padding:4px 16px}"
      "section h2{font-size:15px;color:#909090;font-weight:normal;margin:10px 0 4px}"
      ".row{border-top:1px solid #E8E8E8;padding:10px 0}.row:first-of-type{border-top:0}"
      ".row .name{font-size:16px;margin:0 0 4px}.row .line{font-size:13px;color:#909090;margin:2px 0}"
      ".row .amount{float:right;font-size:16px;color:#FF5A00}"
      ".empty{font-size:14px;color:#909090;padding:16px 0;text-align:center}"
      "nav{padding:6px 16px 24px}"
      "nav a,form button{display:block;margin:10px 0;padding:11px 0;border-radius:5px;background:#1F86ED;"
      "color:#fff;text-align:center;text-decoration:none;font-size:16px;border:0;width:100%}"
      "nav a.plain{background:#fff;color:#1F86ED;border:1px solid #1F86ED}";

// The member of the live wallet session the request's cookie names; empty for none.
std::string assetPagesMember(SandboxStore& store, const SandboxRequest& request)
{
    // The session table belongs to the login role and may not be defined yet; asking for it before
    // that would be a failing query, so a store without it counts as signed out. A session marked
    // ended no longer names its member.
    const std::string session = request.cookie("JSESSIONID");
    if (session.empty() || !store.hasTables("login"))
        return {};
    return textOrWholeNumber(
        store.queryRow("SELECT alias FROM login_sessions WHERE session_id = ? AND ended = 0", { session }),
        "alias");
}

// Commas go in from the right, so the places still to come do not shift. For 1234567 fen the text
// is "12345.67" with the dot at 5: a comma goes in at 2, giving "12,345.67", and the next place,
// -1, ends the loop.
std::string assetPagesYuan(long long fen)
{
    std::string plain = yuanText(fen);
    // Thousands marked as the app's own pages write them.
    const std::size_t dot = plain.find('.');
    // With a minus sign the loop stops before place 1. "-123456.78" has its dot at 7 and gets a
    // comma at 4 only; place 1 would give "-,123,456.78".
    const bool negative = !plain.empty() && plain.front() == '-';
    for (long long at = static_cast<long long>(dot) - 3; at > (negative ? 1 : 0); at -= 3)
        plain.insert(static_cast<std::size_t>(at), ",");
    return plain;
}

// A link that opens one of the app's own pages through the script bridge; `data` is a script
// expression of the unit's data text (no double quotes: it sits in the attribute).
std::string assetPagesUnitLink(
    const std::string& title, const std::string& unit, const std::string& data = "''", bool plain = false)
{
    // Only the title is escaped. The unit and data go into the script as they are, so callers pass
    // fixed text, or a value already reduced to harmless characters as the fund page does. A plain
    // link is drawn white with a blue edge, for the lesser ways on.
    return std::string("<a") + (plain ? " class=\"plain\"" : "")
        + " href=\"javascript:WebViewJavascriptBridge.callHandler('openUnit', {unitName: '" + unit
        + "', data: " + data + "})\">" + htmlEscaped(title) + "</a>\n";
}

// Two kinds of text meet here: title, figureLabel, figure and note are plain and get escaped by
// assetPagesHTML, while body and links are finished markup and go in untouched. The pages fill the
// fields by position, so their order must not change without changing those pages too.
struct AssetPageParts {
    std::string title;
    std::string figureLabel; // the band's heading
    std::string figure; // the band's big number, or a word
    std::string note; // under the figure
    std::string body; // the sections
    std::string links; // the ways on
};

// Escaping happens once, where plain text enters the markup. Escaping the body or links again
// would show their tags as text, and a piece put into them unescaped would not be caught here.
SandboxReply assetPagesHTML(const AssetPageParts& parts)
{
    const std::string title = htmlEscaped(parts.title);
    std::string html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                       "content=\"width=device-width, initial-scale=1\"><title>"
        + title + "</title><style>" + kAssetPageStyle + "</style></head><body><header><h1>"
        + htmlEscaped(parts.figureLabel) + "</h1><p class=\"figure\">" + htmlEscaped(parts.figure) + "</p>";
    if (!parts.note.empty())
        html += "<p class=\"note\">" + htmlEscaped(parts.note) + "</p>";
    html += "</header>\n" + parts.body + "<nav>\n" + parts.links + "</nav></body></html>";
    return SandboxReply::text(html, "text/html;charset=UTF-8");
}

// The page for a visitor without a live session: nothing of anybody, a way back to the app's sign-in.
SandboxReply assetPagesSignedOut(const std::string& title)
{
    // The title serves as page title, as band heading and within the note; the figure is a request
    // to sign in. The body is left empty, so no section suggests that the visitor has no holdings.
    return assetPagesHTML({ title, title, "请先登录", "登录普路摩钱包后查看您的" + title, {},
        assetPagesUnitLink("联系客服", "OnlineService", "''", true) });
}

// The amount is any short text for the right-hand side: money, a yield or a status. It stands
// before the name because it floats, and a float only shares a line with what follows it. An empty
// amount leaves the element out.
std::string assetPagesRow(
    const std::string& name, const std::string& amount, const std::vector<std::string>& lines)
{
    std::string row = "<div class=\"row\">";
    if (!amount.empty())
        row += "<span class=\"amount\">" + htmlEscaped(amount) + "</span>";
    row += "<p class=\"name\">" + htmlEscaped(name) + "</p>";
    for (const auto& line : lines)
        row += "<p class=\"line\">" + htmlEscaped(line) + "</p>";
    return row + "</div>\n";
}

// Rows are finished markup, while heading and the empty text are plain and escaped here. The empty
// text shows only when there are no rows, so a caller with fixed rows can pass nothing for it.
std::string assetPagesSection(const std::string& heading, const std::string& rows, const std::string& empty)
{
    return "<section><h2>" + htmlEscaped(heading) + "</h2>\n"
        + (rows.empty() ? "<p class=\"empty\">" + htmlEscaped(empty) + "</p>\n" : rows) + "</section>\n";
}

// Empty when the figures table is not defined yet or the member has no such figure, which lets a
// caller tell a missing figure from a stored "0".
std::string assetPagesFigure(SandboxStore& store, const std::string& alias, const char* key)
{
    if (!store.hasTables(AssetsRole::kTables))
        return {};
    return textOrWholeNumber(
        store.queryRow("SELECT value FROM assets_figures WHERE alias = ? AND key = ?", { alias, key }),
        "value");
}

// For sums and display, where a negative result of wholeFen must not show as money owed: it
// becomes 0.
long long assetPagesFen(const std::string& text)
{
    const long long fen = wholeFen(text);
    return fen < 0 ? 0 : fen;
}

SandboxReply assetPagesFund(SandboxStore& store, const SandboxRequest& request)
{
    const std::string alias = assetPagesMember(store, request);
    if (alias.empty())
        return assetPagesSignedOut("我的澄苑");
    // Makes sure that the fund role's tables exist, since the query below reads them even when no
    // other fund page has been used.
    FundRole::defineTables(store);
    long long held = 0;
    long long yesterday = 0;
    std::string rows;
    std::string links;
    // The alias is tested in the join and not in a WHERE, so a product the member has no account
    // for still comes back, with null account columns. The code counts on those reading as 0: such
    // a product is not open and gets a link to open it.
    for (const auto& row : store.query("SELECT p.product_id, p.company_name, p.fund_name, p.seven_day_yield, "
                                       "p.ten_thousand_income, a.is_open, a.holding_fen, a.income_fen, "
                                       "a.pay_fund FROM fund_products p LEFT JOIN fund_accounts a ON "
                                       "a.company_id = p.company_id AND a.alias = ? ORDER BY p.company_id",
             { alias })) {
        const bool open = row["is_open"].integerValue() != 0;
        const long long holding = row["holding_fen"].integerValue();
        // The rate is yuan earned per 10,000 yuan. Dividing fen by 100 gives yuan; times the rate
        // over 10,000 gives yuan earned, times 100 gives fen, which leaves one more division by
        // 100. Holding 1,000,000 fen at 1.25 earns 10,000 * 1.25 / 100 = 125 fen, or 1.25 yuan.
        // The cast drops part fen: 5,000 fen at 1.25 gives 0.625 and so 0.
        const long long earned
            = static_cast<long long>(holding / 100.0 * row["ten_thousand_income"].doubleValue() / 100.0);
        // An id made of letters and digits passes unchanged; a quote or bracket in it would
        // otherwise end the script's text early. The cast to unsigned char is needed because
        // isalnum is undefined for negative values, which the bytes of non-ASCII text can be.
        std::string product = textOrWholeNumber(row, "product_id");
        // The id goes into the link's script: letters and digits only.
        std::erase_if(product, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        const std::string name = textOrWholeNumber(row, "fund_name");
        // The yield is kept as a fraction.
        char yield[48];
        // A stored 0.0389 prints as 3.89%. The doubled percent sign prints one, and snprintf cuts
        // the text at the buffer's size instead of running past it.
        std::snprintf(yield, sizeof yield, "七日年化 %.2f%%", row["seven_day_yield"].doubleValue() * 100);
        // Only open accounts get a row and count in the two totals, so the band's figure matches
        // the rows beneath it. The link is added either way.
        if (open) {
            held += holding;
            yesterday += earned;
            rows += assetPagesRow(name + (row["pay_fund"].integerValue() != 0 ? "（支付基金）" : ""),
                assetPagesYuan(holding),
                { textOrWholeNumber(row, "company_name") + " · " + std::string(yield),
                    "昨日收益 " + assetPagesYuan(earned) + " · 累计收益 "
                        + assetPagesYuan(row["income_fen"].integerValue()) });
        }
        // The wording, the openStatus sent to the app and the look change together: "T" with the
        // quiet style for an open account, "F" with the filled button for one still to be opened.
        links += assetPagesUnitLink((open ? "转入" : "开户并转入") + name, "ChengYuan.TransferInto",
            "JSON.stringify({productId: '" + product + "', openStatus: '" + (open ? "T" : "F") + "'})", open);
    }
    links += assetPagesUnitLink("澄苑首页", "ChengYuan", "''", true);
    links += assetPagesUnitLink("交易记录", "BillCenter", "''", true);
    return assetPagesHTML({ "我的澄苑", "澄苑总金额（元）", assetPagesYuan(held),
        "昨日收益 " + assetPagesYuan(yesterday) + " 元",
        assetPagesSection("我的持有", rows, "您还没有转入澄苑，转入后次日起开始计算收益"), links });
}

SandboxReply assetPagesFundHolding(SandboxStore& store, const SandboxRequest& request)
{
    const std::string alias = assetPagesMember(store, request);
    if (alias.empty())
        return assetPagesSignedOut("基金持仓");
    // Kept as text before conversion, because both a missing figure and a stored "0" become 0 fen.
    // The missing one shows the sentence for no holdings; the "0" shows a row of zero value.
    const std::string held = assetPagesFigure(store, alias, "funds.fen");
    const long long fen = assetPagesFen(held);
    const std::string rows = held.empty()
        ? std::string()
        : assetPagesRow("基金持仓市值", assetPagesYuan(fen),
            { "昨日收益 "
                + assetPagesYuan(assetPagesFen(assetPagesFigure(store, alias, "funds.yesterday.fen"))) });
    // Fixed display text, the same for whichever member is signed in. These rows do not come from
    // the store, and the yields in them do not follow the figures in fund_products.
    std::string picks;
    picks += assetPagesRow("货币型 · 澄苑货币基金", "七日年化 3.89%", { "随存随取，可用于支付" });
    picks += assetPagesRow("债券型 · 稳健增利", "近一年 +4.6%", { "中低风险，适合稳健投资" });
    picks += assetPagesRow("混合型 · 成长优选", "近一年 +12.3%", { "中高风险，过往业绩不代表未来表现" });
    return assetPagesHTML({ "基金持仓", "基金总市值（元）", assetPagesYuan(fen), "费率低 种类多",
        assetPagesSection("我的持仓", rows, "您暂未持有基金") + assetPagesSection("基金精选", picks, {}),
        assetPagesUnitLink("买入澄苑货币基金", "ChengYuan")
            + assetPagesUnitLink("交易记录", "BillCenter", "''", true) });
}

SandboxReply assetPagesCrowd(SandboxStore& store, const SandboxRequest& request)
{
    const std::string alias = assetPagesMember(store, request);
    if (alias.empty())
        return assetPagesSignedOut("我的众筹");
    long long total = 0;
    std::string rows;
    // In order of id, which grows with each insert, so the oldest support comes first. The total
    // takes in every project whatever its status: 30000 fen still raising and 20000 fen already
    // funded show as 500.00 in the band.
    for (const auto& row : store.query("SELECT project, supported_fen, progress, reward, status FROM "
                                       "asset_crowd_projects WHERE alias = ? "
                                       "ORDER BY id",
             { alias })) {
        const long long fen = row["supported_fen"].integerValue();
        total += fen;
        rows += assetPagesRow(textOrWholeNumber(row, "project"), assetPagesYuan(fen),
            { textOrWholeNumber(row, "status") + " · 已筹 " + std::to_string(row["progress"].integerValue())
                    + "%",
                "回报：" + textOrWholeNumber(row, "reward") });
    }
    return assetPagesHTML({ "我的众筹", "我支持的金额（元）", assetPagesYuan(total), "吃喝玩乐大消费",
        assetPagesSection("我支持的项目", rows, "您还没有支持过众筹项目"),
        assetPagesUnitLink("众筹账单", "BillCenter")
            + assetPagesUnitLink("联系客服", "OnlineService", "''", true) });
}

SandboxReply assetPagesCredit(SandboxStore& store, const SandboxRequest& request)
{
    const std::string alias = assetPagesMember(store, request);
    if (alias.empty())
        return assetPagesSignedOut("青禾资产");
    // Only the exact text "0000" means open; a missing figure or another status gives the page
    // with the opening button. The limit is read either way but shown only once open.
    const bool open = assetPagesFigure(store, alias, "credit.status") == "0000";
    const long long limit = assetPagesFen(assetPagesFigure(store, alias, "credit.fen"));
    // The introduction is shared by both forms of the page: above the button before opening, and
    // below the month's bill after it.
    std::string intro;
    intro += assetPagesRow("先消费 后还款", {}, { "在合作商户消费时选择青禾付款，次月再还" });
    intro += assetPagesRow("惠分期 购无忧", {}, { "账单可分 3、6、12 期，每期手续费率 0.6% 起" });
    intro += assetPagesRow("按时还款 额度提升", {}, { "还款记录良好，额度按月评估提升" });
    if (!open) {
        // The opening is posted by the page's script; the page shows itself again with the limit.
        const std::string opening
            = std::string("<script>\nfunction openCredit() {\n"
                          "  var request = new XMLHttpRequest();\n  request.open('POST', '")
            + AssetPagesRole::kCreditOpenPath
            + "');\n  request.onload = function() {\n    if (request.status === 200) location.reload();\n"
              "    else document.title = '开通失败';\n  };\n  request.send('agree=1');\n}\n</script>\n"
              "<nav><a id=\"openCredit\" href=\"javascript:openCredit()\">立即开通</a></nav>\n";
        return assetPagesHTML({ "青禾资产", "青禾可用额度（元）", "未开通",
            "开通后即得 " + assetPagesYuan(AssetPagesRole::kFirstCreditLimitFen) + " 元额度",
            assetPagesSection("青禾是什么", intro, {}) + opening,
            assetPagesUnitLink("联系客服", "OnlineService", "''", true) });
    }
    // The open form. The bill section gets no rows, so it always shows its sentence that nothing
    // is due.
    return assetPagesHTML({ "青禾资产", "青禾可用额度（元）", assetPagesYuan(limit),
        "已开通 · 每月 10 日为还款日",
        assetPagesSection("本月账单", {}, "本月暂无待还账单") + assetPagesSection("青禾是什么", intro, {}),
        assetPagesUnitLink("消费账单", "BillCenter")
            + assetPagesUnitLink("联系客服", "OnlineService", "''", true) });
}

// Answers the script on the credit page, which looks only at the HTTP status: 200 reloads the
// page, anything else changes its title. The refusals must therefore keep their 403 and 500, since
// the result code in the body is not read there.
SandboxReply assetPagesOpenCredit(SandboxStore& store, const SandboxRequest& request)
{
    const std::string alias = assetPagesMember(store, request);
    if (alias.empty())
        return SandboxReply::json(
            Value::dictionary({ { "result", "0001" }, { "message", "请先登录" } }), 403);
    // Opened once: a second press keeps the limit it has.
    if (assetPagesFigure(store, alias, "credit.status") != "0000"
        && (!AssetsRole::setFigure(
                store, alias, "credit.fen", std::to_string(AssetPagesRole::kFirstCreditLimitFen))
            || !AssetsRole::setFigure(store, alias, "credit.status", "0000")))
        return SandboxReply::json(
            Value::dictionary({ { "result", "9999" }, { "message", "系统繁忙，请稍后再试" } }), 500);
    // The limit is read back from the store and not taken from the constant, so a member whose
    // credit was open before gets the limit actually held.
    return SandboxReply::json(Value::dictionary({ { "result", "0000" },
        { "limit", assetPagesYuan(assetPagesFen(assetPagesFigure(store, alias, "credit.fen"))) } }));
}

SandboxReply assetPagesPolicies(SandboxStore& store, const SandboxRequest& request)
{
    const std::string alias = assetPagesMember(store, request);
    if (alias.empty())
        return assetPagesSignedOut("我的保单");
    std::string rows;
    long long count = 0;
    for (const auto& row :
        store.query("SELECT * FROM asset_policies WHERE alias = ? ORDER BY starts DESC", { alias })) {
        // Counted while the rows are built, so the number in the band always equals the rows
        // shown, including policies whose cover has ended.
        ++count;
        // The status takes the place of the amount here, since a policy has two sums and both
        // stand on the line below. An insured sum of 10000000 fen prints as 100,000.00 yuan, and a
        // free policy shows a premium of 0.00.
        rows += assetPagesRow(textOrWholeNumber(row, "product"), textOrWholeNumber(row, "status"),
            { "保单号 " + textOrWholeNumber(row, "policy_no"),
                "保额 " + assetPagesYuan(row["insured_fen"].integerValue()) + " 元 · 保费 "
                    + assetPagesYuan(row["premium_fen"].integerValue()) + " 元",
                "保障期 " + textOrWholeNumber(row, "starts") + " 至 " + textOrWholeNumber(row, "ends") });
    }
    return assetPagesHTML({ "我的保单", "我的保单（张）", std::to_string(count), "从未如此安心",
        assetPagesSection("保障中的保单", rows, "您还没有保单"),
        assetPagesUnitLink("理赔咨询", "OnlineService")
            + assetPagesUnitLink("保费账单", "BillCenter", "''", true) });
}

SandboxReply assetPagesTrain(SandboxStore& store, const SandboxRequest& request)
{
    const std::string alias = assetPagesMember(store, request);
    if (alias.empty())
        return assetPagesSignedOut("火车票订单");
    std::string rows;
    long long count = 0;
    // Latest departure first. The time is text such as "2026-12-18 08:15", whose fixed width keeps
    // text order and time order the same.
    for (const auto& row :
        store.query("SELECT * FROM asset_train_orders WHERE alias = ? ORDER BY departs DESC", { alias })) {
        ++count;
        rows += assetPagesRow(textOrWholeNumber(row, "train") + " " + textOrWholeNumber(row, "from_station")
                + " → " + textOrWholeNumber(row, "to_station"),
            assetPagesYuan(row["price_fen"].integerValue()),
            { "发车 " + textOrWholeNumber(row, "departs") + " · " + textOrWholeNumber(row, "seat"),
                "乘车人 " + textOrWholeNumber(row, "passenger") + " · " + textOrWholeNumber(row, "status"),
                "订单号 " + textOrWholeNumber(row, "order_no") });
    }
    return assetPagesHTML({ "火车票订单", "我的火车票（张）", std::to_string(count), "简单方便 想go就购",
        assetPagesSection("我的订单", rows, "您还没有火车票订单"),
        assetPagesUnitLink("购票账单", "BillCenter")
            + assetPagesUnitLink("退改签咨询", "OnlineService", "''", true) });
}

SandboxReply assetPagesGroup(SandboxStore& store, const SandboxRequest& request)
{
    const std::string alias = assetPagesMember(store, request);
    if (alias.empty())
        return assetPagesSignedOut("欣栈订单");
    std::string rows;
    long long count = 0;
    // Sorted by order number as text. In numbers such as XZ202612050013 and XZ202611200086 the
    // digits after the prefix begin with the date, so the December order stands above the November
    // one.
    for (const auto& row :
        store.query("SELECT * FROM asset_group_orders WHERE alias = ? ORDER BY order_no DESC", { alias })) {
        ++count;
        // The price is printed as stored and not multiplied by the quantity, so price_fen has to
        // hold the sum for the whole order.
        rows += assetPagesRow(textOrWholeNumber(row, "item"), assetPagesYuan(row["price_fen"].integerValue()),
            { textOrWholeNumber(row, "shop") + " · " + std::to_string(row["quantity"].integerValue())
                    + " 份 · " + textOrWholeNumber(row, "status"),
                "券码 " + textOrWholeNumber(row, "code") });
    }
    return assetPagesHTML({ "欣栈订单", "我的欣栈订单（笔）", std::to_string(count), "欣然你我 栈享生活",
        assetPagesSection("全部订单", rows, "您还没有欣栈订单"),
        assetPagesUnitLink("订单账单", "BillCenter")
            + assetPagesUnitLink("联系商家客服", "OnlineService", "''", true) });
}

// A bound parameter can stand for a value but not for a table name, so the name is joined into the
// statement; callers pass literals only. One row is enough to answer, hence the limit.
bool assetPagesNone(SandboxStore& store, const char* table, const std::string& alias)
{
    return store.query(std::string("SELECT 1 FROM ") + table + " WHERE alias = ? LIMIT 1", { alias }).empty();
}

} // namespace

// Can be called again at any time, as the statements create only what is not there. Seeding and
// counting rely on this and call it first, so they also work on a store no server was installed
// for.
void AssetPagesRole::defineTables(SandboxStore& store)
{
    store.defineTables(kTables, kAssetPagesTables);
}

// The tables are defined before a path is bound, so the pages here can query them without
// checking. The handlers keep a pointer to the server and ask it for the store at each request, so
// the server must outlive them.
void AssetPagesRole::install(SandboxServer& server)
{
    defineTables(server.store());
    SandboxServer* s = &server;
    const auto C = HostRole::ContentHost;
    server.handle(
        C, "GET", kFundPage, [s](const SandboxRequest& r) { return assetPagesFund(s->store(), r); });
    server.handle(C, "GET", kFundHoldingPage,
        [s](const SandboxRequest& r) { return assetPagesFundHolding(s->store(), r); });
    server.handle(
        C, "GET", kCrowdPage, [s](const SandboxRequest& r) { return assetPagesCrowd(s->store(), r); });
    server.handle(
        C, "GET", kCreditPage, [s](const SandboxRequest& r) { return assetPagesCredit(s->store(), r); });
    server.handle(C, "POST", kCreditOpenPath,
        [s](const SandboxRequest& r) { return assetPagesOpenCredit(s->store(), r); });
    server.handle(
        C, "GET", kPolicyPage, [s](const SandboxRequest& r) { return assetPagesPolicies(s->store(), r); });
    server.handle(
        C, "GET", kTrainPage, [s](const SandboxRequest& r) { return assetPagesTrain(s->store(), r); });
    server.handle(
        C, "GET", kGroupPage, [s](const SandboxRequest& r) { return assetPagesGroup(s->store(), r); });
}

// Fills each table on its own, and only while the member has no row in it, so a repeated start
// adds nothing. The policy, train and group numbers are fixed primary keys, so one store can hold
// them for one member only; a second alias would collide on them and the answer would be false.
bool AssetPagesRole::seedDemo(SandboxStore& store, const std::string& demoAlias)
{
    defineTables(store);
    bool ok = true;
    if (assetPagesNone(store, "asset_policies", demoAlias)) {
        // The insert stands left of "&& ok" so that it runs even after an earlier one failed: as
        // much as possible is seeded and the answer still tells of the failure. Turned round, the
        // first failure would skip the rest.
        ok = store.execute("INSERT INTO asset_policies VALUES(?,?,?,?,?,?,?,?)",
                 { "BX2026031500018", demoAlias, "账户资金安全险", 10000000, 0, "2026-03-15", "2027-03-14",
                     "保障中" })
            && ok;
        ok = store.execute("INSERT INTO asset_policies VALUES(?,?,?,?,?,?,?,?)",
                 { "BX2026090800342", demoAlias, "手机碎屏险", 150000, 1990, "2026-09-08", "2027-09-07",
                     "保障中" })
            && ok;
    }
    if (assetPagesNone(store, "asset_crowd_projects", demoAlias)) {
        // The columns are named here because the id is left out for the database to assign.
        ok = store.execute(
                 "INSERT INTO asset_crowd_projects(alias, project, supported_fen, progress, reward, "
                 "status) VALUES(?,?,?,?,?,?)",
                 { demoAlias, "云南古树红茶 · 产地直发", 30000, 86, "红茶礼盒两盒，12 月发货", "众筹中" })
            && ok;
        ok = store.execute(
                 "INSERT INTO asset_crowd_projects(alias, project, supported_fen, progress, reward, "
                 "status) VALUES(?,?,?,?,?,?)",
                 { demoAlias, "城市独立书店 · 会员计划", 20000, 124, "年度会员卡一张", "众筹成功" })
            && ok;
    }
    if (assetPagesNone(store, "asset_train_orders", demoAlias))
        ok = store.execute("INSERT INTO asset_train_orders VALUES(?,?,?,?,?,?,?,?,?,?)",
                 { "T202612180071", demoAlias, "G7012", "南京南", "上海虹桥", "2026-12-18 08:15",
                     "二等座 05车12F", "王*", 13950, "已出票" })
            && ok;
    if (assetPagesNone(store, "asset_group_orders", demoAlias)) {
        ok = store.execute("INSERT INTO asset_group_orders VALUES(?,?,?,?,?,?,?,?)",
                 { "XZ202612050013", demoAlias, "栈前小馆（新街口店）", "双人套餐", 1, 9900, "8807 2261 5310",
                     "待使用" })
            && ok;
        ok = store.execute("INSERT INTO asset_group_orders VALUES(?,?,?,?,?,?,?,?)",
                 { "XZ202611200086", demoAlias, "欣栈影城", "电影票 2 张", 1, 5800, "5512 0937 4468",
                     "已使用" })
            && ok;
    }
    return ok;
}

// Defining the tables first makes a new store answer 0 instead of failing on a missing table. A
// COUNT without grouping gives one row even when nothing matches, so "n" is there to read. It
// counts the same rows as the policy page.
long long AssetPagesRole::policyCount(SandboxStore& store, const std::string& alias)
{
    defineTables(store);
    return store.queryRow("SELECT COUNT(*) AS n FROM asset_policies WHERE alias = ?", { alias })["n"]
        .integerValue();
}

} // namespace sandbox
