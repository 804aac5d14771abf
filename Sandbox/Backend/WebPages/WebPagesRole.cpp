#include "Sandbox/Backend/WebPages/WebPagesRole.h"
#include "Sandbox/SandboxMarkup.h"

#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Net/URL.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {

namespace {

constexpr const char* kWebPagesTables = R"SQL(
CREATE TABLE IF NOT EXISTS web_trust_bindings(alias TEXT PRIMARY KEY NOT NULL, bound INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS web_service_tickets(st TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL,
  service TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS web_member_notes(alias TEXT PRIMARY KEY NOT NULL, note TEXT NOT NULL);
)SQL";

// The pages' shared look: a coloured heading, cards for links and lists, a form row.
constexpr const char* kWebPagesStyle = R"CSS(
body { font-family: sans-serif; margin: 0; padding: 12px 16px; color: #333333; background: #ffffff; }
h1 { color: rgb(230, 67, 64); font-size: 22px; margin: 8px 0 12px; }
p { font-size: 15px; line-height: 22px; }
a { display: block; margin: 8px 0; padding: 10px 12px; border-radius: 6px; background: #f4f6fa;
    color: #1f6fd6; text-decoration: none; font-size: 16px; }
ul.cards { list-style: none; padding: 0; margin: 8px 0; }
ul.cards li { padding: 10px 12px; margin: 6px 0; border: 1px solid #e5e5e5; border-radius: 6px; font-size: 15px; }
img.banner { display: block; width: 100%; height: 72px; border-radius: 6px; }
form { margin: 12px 0; }
input[type=text] { width: 60%; font-size: 16px; padding: 8px; border: 1px solid #cccccc; border-radius: 4px; }
button { font-size: 16px; padding: 8px 14px; border: 0; border-radius: 4px; background: rgb(230, 67, 64); color: #ffffff; }
)CSS";

// A banner picture: a warm band with a coin and the portals' shared headline.
constexpr const char* kWebPagesBanner
    = R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="343" height="72" viewBox="0 0 343 72">
<rect width="343" height="72" rx="6" fill="#fbe3d6"/>
<circle cx="44" cy="36" r="22" fill="#f2b33d"/><circle cx="44" cy="36" r="15" fill="#f7cf6b"/>
<text x="38" y="42" font-family="sans-serif" font-size="16" font-weight="bold" fill="#e0902a">¥</text>
<text x="84" y="33" font-family="sans-serif" font-size="17" font-weight="bold" fill="#e64340">每日精选</text>
<text x="84" y="54" font-family="sans-serif" font-size="13" fill="#b8654f">理财资讯，一手掌握</text>
<path d="M313 28 l8 8 l-8 8" fill="none" stroke="#e64340" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round"/>
</svg>)SVG";

constexpr const char* kWebPagesStylePath = "/h5/assets/pages.css";
constexpr const char* kWebPagesBannerPath = "/h5/assets/banner.svg";
constexpr const char* kWebPagesNotePath = "/h5/member/note.do";

std::string webPagesTicket()
{
    static const char* digits = "0123456789abcdef";
    std::string out = "ST-";
    for (unsigned char byte : platform::SecureRandom::bytes(12)) {
        out.push_back(digits[byte >> 4]);
        out.push_back(digits[byte & 15]);
    }
    return out;
}

// The style sheet and a viewport for the phone's width, in a page's head.
std::string webPagesHead()
{
    std::string head = R"(<meta name="viewport" content="width=device-width, initial-scale=1">
<link rel="stylesheet" href=")";
    head += kWebPagesStylePath;
    head += "\">\n";
    return head;
}

// A list the page's script builds from data, into the element of the markup with that id.
std::string webPagesListScript(const std::string& listId, const std::vector<std::string>& items)
{
    std::string data;
    for (const auto& item : items)
        data += (data.empty() ? "'" : ", '") + item + "'";
    return "<ul class=\"cards\" id=\"" + listId
        + "\"></ul>\n<script>\n(function() {\n  var list = document.getElementById('" + listId
        + "');\n  if (!list || !document.createElement) return;\n  [" + data
        + "].forEach(function(text) {\n    var item = document.createElement('li');\n    item.textContent = "
          "text;\n"
          "    list.appendChild(item);\n  });\n  window.listBuilt = list.children ? list.children.length : "
          "0;\n})();\n</script>\n";
}

SandboxReply webPagesHTML(const std::string& body)
{
    return SandboxReply::text(body, "text/html; charset=utf-8");
}

// The alias of the live wallet session a ticket or session id names; empty when none.
std::string webPagesAliasOfTicket(SandboxStore& store, const std::string& ticket)
{
    if (ticket.empty() || !store.hasTables("login"))
        return {};
    auto row = store.queryRow("SELECT s.alias AS alias FROM login_tickets t JOIN login_sessions s "
                              "ON s.session_id = t.session_id WHERE t.ticket = ? AND s.ended = 0",
        { ticket });
    return platform::stringOnly(row, "alias");
}

std::string webPagesAliasOfSession(SandboxStore& store, const std::string& session)
{
    if (session.empty() || !store.hasTables("login"))
        return {};
    auto row
        = store.queryRow("SELECT alias FROM login_sessions WHERE session_id = ? AND ended = 0", { session });
    return platform::stringOnly(row, "alias");
}

// A new service ticket of the member for `service`; nothing when it could not be kept (it would never
// open the page).
std::optional<std::string> webPagesIssue(
    SandboxStore& store, const std::string& alias, const std::string& service)
{
    std::string st = webPagesTicket();
    if (!store.execute(
            "INSERT INTO web_service_tickets(st, alias, service) VALUES(?,?,?)", { st, alias, service }))
        return std::nullopt;
    return st;
}

// The chat's trust login ("tessaro") opens the member's customer account: an account without customer
// number gets one, which its next sign-in carries as "custNo".
[[nodiscard]] bool webPagesGiveCustomerNumber(SandboxStore& store, const std::string& alias)
{
    if (!store.hasTables("login"))
        return true;
    std::string number = "3";
    for (unsigned char byte : platform::SecureRandom::bytes(8))
        number.push_back(static_cast<char>('0' + byte % 10));
    return store.execute(
        "UPDATE login_accounts SET cust_no = ? WHERE alias = ? AND (cust_no IS NULL OR cust_no = '')",
        { number, alias });
}

bool webPagesIsBound(SandboxStore& store, const std::string& alias)
{
    auto row = store.queryRow("SELECT bound FROM web_trust_bindings WHERE alias = ?", { alias });
    return row["bound"].isNull() || row["bound"].integerValue() != 0;
}

// The products of the wealth portal.
const std::vector<std::string> kWebPagesProducts
    = { "活期宝 · 随存随取", "定期理财 · 稳健收益", "基金精选 · 每日更新" };

std::string webPagesPortal(const std::string& title, const std::string& line, const std::string& memberLogin,
    const std::string& payPage, const std::string& extraLinks = {},
    const std::vector<std::string>& items = kWebPagesProducts)
{
    return "<html><head><title>" + title + "</title>" + webPagesHead() + R"(<script>
var results = [];
function payResult(r) { results.push('pay:' + r); }
function authCheck(r) { results.push('auth:' + r); }
function dealResult(r) { results.push('deal:' + r); }
</script></head><body><h1 id="heading">)"
        + title + "</h1><img class=\"banner\" src=\"" + kWebPagesBannerPath + "\" alt=\"\"><p>" + line
        + R"(</p>
<a href=")"
        + memberLogin + R"(">特萨罗会员中心</a>
<a href=")"
        + payPage + R"(">商城订单</a>
)" + extraLinks
        + webPagesListScript("products", items)
        + R"(<script>window.portalReady = typeof WebViewJavascriptBridge;</script>
</body></html>)";
}

// The fund's purchase page: each button asks the app to buy into a product through "fundZhuanRu" ("0"
// names none); "关闭" closes the page through the bridge.
std::string webPagesWealthBuy()
{
    return R"PAGE(<html><head><title>澄苑购买</title></head><body><h1>澄苑货币基金</h1>
<p>七日年化收益率 3.89%</p>
<a href="javascript:WebViewJavascriptBridge.callHandler('fundZhuanRu', {jsonString: '0'})">选择基金购买</a>
<a href="javascript:WebViewJavascriptBridge.callHandler('fundZhuanRu', {jsonString: '1'})">购买广发货币基金</a>
<a href="javascript:WebViewJavascriptBridge.callHandler('fundZhuanRu', {jsonString: '2'})">购买汇添富货币基金</a>
<a href="javascript:WebViewJavascriptBridge.callHandler('closeWebView', {})">关闭</a>
</body></html>)PAGE";
}

// The order text a page may carry into its script: a plain token only, never markup or script.
std::string webPagesOrderText(const std::string& asked)
{
    bool plain = !asked.empty() && asked.size() <= 40;
    for (unsigned char c : asked)
        plain = plain && (std::isalnum(c) || c == '-' || c == '_');
    return plain ? asked : std::string(WebPagesRole::kWebPayOrderText);
}

std::string webPagesPayOrder(const std::string& order)
{
    return R"PAGE(<html><head><title>订单支付</title><script>
var results = [];
function payResult(r) {
  results.push(r);
  document.title = '支付结果：' + r;
}
</script></head><body><h1>订单支付</h1><p>订单 )PAGE"
        + order + R"PAGE(</p>
<a href="javascript:WebViewJavascriptBridge.callHandler('payForSDKV2', {orderInfo: ')PAGE"
        + order + R"PAGE('})">立即支付</a>
</body></html>)PAGE";
}

// The member passport's login page, coming back to `target`.
std::string webPagesMemberLoginFor(const SandboxServer& server, const std::string& target)
{
    return server.baseURL(HostRole::MemberPassport, true) + "/ids/login?targetUrl="
        + platform::net::URL::percentEncode(target, platform::net::URL::kUnreserved);
}

// A link that opens one of the app's units through the bridge; `data` is the script expression of its
// data text (no double quotes: it sits in the link's attribute).
std::string webPagesUnitLink(const std::string& unit, const std::string& data, const std::string& text)
{
    return "<a href=\"javascript:WebViewJavascriptBridge.callHandler('openUnit', {unitName: '" + unit
        + "', data: " + data + "})\">" + text + "</a>\n";
}

SandboxReply webPagesWealth(const SandboxServer& server)
{
    return webPagesHTML(webPagesPortal("理财", "稳健理财 · 每日收益",
        webPagesMemberLoginFor(
            server, server.baseURL(HostRole::ContentHost, true) + WebPagesRole::kTargetPage),
        // The shop's order opens as a page of its own over the tab, which has no way back of its own.
        server.baseURL(HostRole::ContentHost, true) + WebPagesRole::kPayOrderPage
            + "?navigationType=LinkClicked",
        "<a href=\"" + server.baseURL(HostRole::ContentHost, true) + WebPagesRole::kWealthBuyPage
            + "?navigationType=LinkClicked\">澄苑货币基金</a>\n"
            + webPagesUnitLink("Finance",
                "JSON.stringify({financeUrl: '" + server.baseURL(HostRole::ContentHost, true)
                    + WebPagesRole::kWealthBuyPage + "'})",
                "精选理财 · 货币基金")
            + webPagesUnitLink("ShuoYue", "''", "朔月 · 澄苑资产先买后付")));
}

SandboxReply webPagesNews(const SandboxServer& server)
{
    return webPagesHTML(webPagesPortal("资讯", "今日要闻 · 市场快讯",
        webPagesMemberLoginFor(
            server, server.baseURL(HostRole::ContentHost, true) + WebPagesRole::kTargetPage),
        server.baseURL(HostRole::ContentHost, true) + WebPagesRole::kPayOrderPage, {},
        { "央行开展逆回购操作 · 市场流动性合理充裕", "沪深两市早盘震荡 · 消费板块走强",
            "货币基金七日年化收益率小幅回升", "银行理财新规落地 · 净值化转型提速", "跨境支付便利化措施再扩围",
            "个人养老金账户开户数稳步增长" }));
}

SandboxReply webPagesPayOrderPage(const SandboxRequest& request)
{
    return webPagesHTML(webPagesPayOrder(webPagesOrderText(request.field("order"))));
}

SandboxReply webPagesTarget(SandboxServer& server, const SandboxRequest& request)
{
    std::string ticket = request.field("ticket");
    auto row = server.store().queryRow("SELECT alias FROM web_service_tickets WHERE st = ?", { ticket });
    bool signedIn = row["alias"].isString();
    std::string status = signedIn ? "会员已登录" : "会员未登录";
    std::string note;
    if (signedIn)
        note = server.store()
                   .queryRow("SELECT note FROM web_member_notes WHERE alias = ?", { row["alias"] })["note"]
                   .string();
    // The member's own note, and a form that keeps a new one (the ticket says whose it is).
    std::string form = signedIn
        ? std::string("<p id=\"note\">备注：") + htmlEscaped(note) + "</p>\n<form method=\"post\" action=\""
            + kWebPagesNotePath + "\"><input type=\"hidden\" name=\"ticket\" value=\"" + htmlEscaped(ticket)
            + "\"><input type=\"text\" id=\"noteField\" name=\"note\" placeholder=\"写下备注\">"
              "<button type=\"submit\" id=\"save\">保存</button></form>\n"
        : std::string();
    return webPagesHTML("<html><head><title>" + status + "</title>" + webPagesHead() + R"PAGE(<script>
var shared = [];
function share(x) { shared.push(x); }
function setUp() {
  WebViewJavascriptBridge.callHandler('showRightButtons',
    { buttonItems: JSON.stringify({ callBacks: ['share'], params: ['100'], titles: ['分享'] }) });
}
window.addEventListener('load', setUp);
</script></head><body><h1 id="heading">会员中心</h1><p>)PAGE"
        + status + "</p>\n" + form
        + R"PAGE(<a href="javascript:WebViewJavascriptBridge.callHandler('openUnit', {unitName: 'TransferAccounts', data: ''})">转账</a>
)PAGE" + webPagesListScript("benefits", { "积分兑换", "会员专享价" })
        + "</body></html>");
}

SandboxReply webPagesSaveNote(SandboxServer& server, const SandboxRequest& request)
{
    std::string ticket = request.field("ticket");
    auto row = server.store().queryRow("SELECT alias FROM web_service_tickets WHERE st = ?", { ticket });
    if (!row["alias"].isString())
        return SandboxReply::text("会员未登录", "text/plain; charset=utf-8", 403);
    std::string note = request.field("note");
    if (note.size() > 200)
        return SandboxReply::text("备注过长", "text/plain; charset=utf-8", 400);
    if (!server.store().execute(
            "INSERT OR REPLACE INTO web_member_notes(alias, note) VALUES(?,?)", { row["alias"], note }))
        return SandboxReply::text("保存失败", "text/plain; charset=utf-8", 500);
    return SandboxReply::redirect(
        server.baseURL(HostRole::ContentHost, true) + WebPagesRole::kTargetPage + "?ticket=" + ticket, 303);
}

SandboxReply webPagesTrustLogin(SandboxServer& server, const SandboxRequest& request)
{
    std::string target = request.field("targetUrl");
    std::string alias = webPagesAliasOfSession(server.store(), request.cookie("JSESSIONID"));
    if (alias.empty())
        return SandboxReply::redirect(server.baseURL(HostRole::Passport, true) + WebPagesRole::kPassportLogin
            + "?service=" + platform::net::URL::percentEncode(target, platform::net::URL::kUnreserved));
    if (request.field("sysCode") == "tessaro" && !webPagesGiveCustomerNumber(server.store(), alias))
        return SandboxReply::text("系统繁忙", "text/plain; charset=utf-8", 500);
    const auto st = webPagesIssue(server.store(), alias, target);
    if (!st)
        return SandboxReply::text("系统繁忙", "text/plain; charset=utf-8", 500);
    return SandboxReply::redirect(
        target + (target.find('?') == std::string::npos ? "?" : "&") + "ticket=" + *st);
}

SandboxReply webPagesMemberLogin(SandboxServer& server, const SandboxRequest& request)
{
    if (request.field("viewType") != "json")
        return webPagesHTML(
            "<html><head><title>会员登录</title></head><body><p>特萨罗会员登录</p></body></html>");
    std::string alias = webPagesAliasOfTicket(server.store(), request.field("ticket"));
    if (alias.empty())
        return SandboxReply::json(
            platform::Value::dictionary({ { "res_code", "1" }, { "errorCode", "badCredentials" } }));
    if (!webPagesIsBound(server.store(), alias))
        return SandboxReply::json(platform::Value::dictionary(
            { { "res_code", "1" }, { "errorCode", "trustLoginUserNotBinding" } }));
    std::string target = request.field("targetUrl");
    const auto st = webPagesIssue(server.store(), alias, target);
    if (!st)
        return SandboxReply::json(
            platform::Value::dictionary({ { "res_code", "1" }, { "errorCode", "systemBusy" } }));
    return SandboxReply::json(platform::Value::dictionary({ { "res_code", "0" },
        { "service", platform::net::URL::percentEncode(target, platform::net::URL::kUnreserved) },
        { "st", *st } }));
}

} // namespace

void WebPagesRole::install(SandboxServer& server)
{
    auto& store = server.store();
    store.defineTables("webpages", kWebPagesTables);
    SandboxServer* srv = &server;
    const auto C = HostRole::ContentHost;
    server.handle(C, "GET", kWealthPage, [srv](const SandboxRequest&) { return webPagesWealth(*srv); });
    server.handle(
        C, "GET", kWealthBuyPage, [](const SandboxRequest&) { return webPagesHTML(webPagesWealthBuy()); });
    server.handle(C, "GET", kNewsPage, [srv](const SandboxRequest&) { return webPagesNews(*srv); });
    server.handle(C, "GET", kPayOrderPage, webPagesPayOrderPage);
    server.handle(C, "GET", kTargetPage,
        [srv](const SandboxRequest& request) { return webPagesTarget(*srv, request); });
    server.handle(C, "POST", kWebPagesNotePath,
        [srv](const SandboxRequest& request) { return webPagesSaveNote(*srv, request); });
    server.handle(C, "GET", kWebPagesStylePath,
        [](const SandboxRequest&) { return SandboxReply::text(kWebPagesStyle, "text/css; charset=utf-8"); });
    server.handle(C, "GET", kWebPagesBannerPath,
        [](const SandboxRequest&) { return SandboxReply::text(kWebPagesBanner, "image/svg+xml"); });
    server.handle(HostRole::Passport, "GET", kPassportLogin, [](const SandboxRequest&) {
        return webPagesHTML("<html><head><title>统一登录</title></head><body><p>请登录</p></body></html>");
    });
    server.handle(HostRole::Passport, "GET", kPassportTrustLogin,
        [srv](const SandboxRequest& request) { return webPagesTrustLogin(*srv, request); });
    server.handle(HostRole::BackEnd, "GET", kFinishTrustLogin, [](const SandboxRequest&) {
        return webPagesHTML("<html><head><title>登录完成</title></head><body><p>登录完成</p></body></html>");
    });
    server.handle(HostRole::MemberPassport, "", kMemberLogin,
        [srv](const SandboxRequest& request) { return webPagesMemberLogin(*srv, request); });
}

bool WebPagesRole::setBound(SandboxServer& server, const std::string& alias, bool bound)
{
    return server.store().execute(
        "INSERT OR REPLACE INTO web_trust_bindings(alias, bound) VALUES(?,?)", { alias, bound ? 1 : 0 });
}

bool WebPagesRole::isServiceTicket(SandboxServer& server, const std::string& ticket)
{
    return server.store()
        .queryRow("SELECT alias FROM web_service_tickets WHERE st = ?", { ticket })["alias"]
        .isString();
}

} // namespace sandbox
