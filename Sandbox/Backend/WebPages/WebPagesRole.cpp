#include "Sandbox/Backend/WebPages/WebPagesRole.h"

#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Net/URL.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <cctype>

namespace sandbox {

namespace {

constexpr const char* kWebPagesTables = R"SQL(
CREATE TABLE IF NOT EXISTS web_trust_bindings(alias TEXT PRIMARY KEY NOT NULL, bound INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS web_service_tickets(st TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL,
  service TEXT NOT NULL);
)SQL";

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
    return row["alias"].isString() ? row["alias"].string() : std::string();
}

std::string webPagesAliasOfSession(SandboxStore& store, const std::string& session)
{
    if (session.empty() || !store.hasTables("login"))
        return {};
    auto row
        = store.queryRow("SELECT alias FROM login_sessions WHERE session_id = ? AND ended = 0", { session });
    return row["alias"].isString() ? row["alias"].string() : std::string();
}

std::string webPagesIssue(SandboxStore& store, const std::string& alias, const std::string& service)
{
    std::string st = webPagesTicket();
    store.execute(
        "INSERT INTO web_service_tickets(st, alias, service) VALUES(?,?,?)", { st, alias, service });
    return st;
}

// The chat's trust login ("tessaro") opens the member's customer account: an account without customer
// number gets one, which its next sign-in carries as "custNo".
void webPagesGiveCustomerNumber(SandboxStore& store, const std::string& alias)
{
    if (!store.hasTables("login"))
        return;
    std::string number = "3";
    for (unsigned char byte : platform::SecureRandom::bytes(8))
        number.push_back(static_cast<char>('0' + byte % 10));
    store.execute(
        "UPDATE login_accounts SET cust_no = ? WHERE alias = ? AND (cust_no IS NULL OR cust_no = '')",
        { number, alias });
}

bool webPagesIsBound(SandboxStore& store, const std::string& alias)
{
    auto row = store.queryRow("SELECT bound FROM web_trust_bindings WHERE alias = ?", { alias });
    return row["bound"].isNull() || row["bound"].integerValue() != 0;
}

std::string webPagesPortal(const std::string& title, const std::string& line, const std::string& memberLogin,
    const std::string& payPage, const std::string& extraLinks = {})
{
    return "<html><head><title>" + title + R"(</title><script>
var results = [];
function payResult(r) { results.push('pay:' + r); }
function authCheck(r) { results.push('auth:' + r); }
function dealResult(r) { results.push('deal:' + r); }
</script></head><body><h1>)"
        + title + "</h1><p>" + line + R"(</p>
<a href=")"
        + memberLogin + R"(">特萨罗会员中心</a>
<a href=")"
        + payPage + R"(">商城订单</a>
)" + extraLinks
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

} // namespace

void WebPagesRole::install(SandboxServer& server)
{
    auto& store = server.store();
    store.defineTables("webpages", kWebPagesTables);
    SandboxServer* srv = &server;

    auto memberLoginFor = [srv](const std::string& target) {
        return srv->baseURL(HostRole::MemberPassport, true) + "/ids/login?targetUrl="
            + platform::net::URL::percentEncode(target, platform::net::URL::kUnreserved);
    };
    server.handle(HostRole::ContentHost, "GET", kWealthPage, [srv, memberLoginFor](const SandboxRequest&) {
        return webPagesHTML(webPagesPortal("理财", "稳健理财 · 每日收益",
            memberLoginFor(srv->baseURL(HostRole::ContentHost, true) + kTargetPage),
            srv->baseURL(HostRole::ContentHost, true) + kPayOrderPage,
            "<a href=\"" + srv->baseURL(HostRole::ContentHost, true) + kWealthBuyPage
                + "?navigationType=LinkClicked\">澄苑货币基金</a>\n"));
    });
    server.handle(HostRole::ContentHost, "GET", kWealthBuyPage,
        [](const SandboxRequest&) { return webPagesHTML(webPagesWealthBuy()); });
    server.handle(HostRole::ContentHost, "GET", kNewsPage, [srv, memberLoginFor](const SandboxRequest&) {
        return webPagesHTML(webPagesPortal("资讯", "今日要闻 · 市场快讯",
            memberLoginFor(srv->baseURL(HostRole::ContentHost, true) + kTargetPage),
            srv->baseURL(HostRole::ContentHost, true) + kPayOrderPage));
    });
    server.handle(HostRole::ContentHost, "GET", kPayOrderPage, [](const SandboxRequest& request) {
        return webPagesHTML(webPagesPayOrder(webPagesOrderText(request.field("order"))));
    });
    server.handle(HostRole::ContentHost, "GET", kTargetPage, [srv](const SandboxRequest& request) {
        std::string ticket = request.field("ticket");
        auto row = srv->store().queryRow("SELECT alias FROM web_service_tickets WHERE st = ?", { ticket });
        bool signedIn = row["alias"].isString();
        std::string status = signedIn ? "会员已登录" : "会员未登录";
        return webPagesHTML("<html><head><title>" + status + R"PAGE(</title><script>
var shared = [];
function share(x) { shared.push(x); }
function setUp() {
  WebViewJavascriptBridge.callHandler('showRightButtons',
    { buttonItems: JSON.stringify({ callBacks: ['share'], params: ['100'], titles: ['分享'] }) });
}
window.addEventListener('load', setUp);
</script></head><body><p>)PAGE"
            + status + R"PAGE(</p>
<a href="javascript:WebViewJavascriptBridge.callHandler('openUnit', {unitName: 'TransferAccounts', data: ''})">转账</a>
</body></html>)PAGE");
    });

    server.handle(HostRole::Passport, "GET", kPassportLogin, [](const SandboxRequest&) {
        return webPagesHTML("<html><head><title>统一登录</title></head><body><p>请登录</p></body></html>");
    });
    server.handle(HostRole::Passport, "GET", kPassportTrustLogin, [srv](const SandboxRequest& request) {
        std::string target = request.field("targetUrl");
        std::string alias = webPagesAliasOfSession(srv->store(), request.cookie("JSESSIONID"));
        if (alias.empty())
            return SandboxReply::redirect(srv->baseURL(HostRole::Passport, true) + kPassportLogin
                + "?service=" + platform::net::URL::percentEncode(target, platform::net::URL::kUnreserved));
        if (request.field("sysCode") == "tessaro")
            webPagesGiveCustomerNumber(srv->store(), alias);
        std::string st = webPagesIssue(srv->store(), alias, target);
        return SandboxReply::redirect(
            target + (target.find('?') == std::string::npos ? "?" : "&") + "ticket=" + st);
    });
    server.handle(HostRole::BackEnd, "GET", kFinishTrustLogin, [](const SandboxRequest&) {
        return webPagesHTML("<html><head><title>登录完成</title></head><body><p>登录完成</p></body></html>");
    });

    server.handle(HostRole::MemberPassport, "", kMemberLogin, [srv](const SandboxRequest& request) {
        if (request.field("viewType") != "json")
            return webPagesHTML(
                "<html><head><title>会员登录</title></head><body><p>特萨罗会员登录</p></body></html>");
        auto& store = srv->store();
        std::string alias = webPagesAliasOfTicket(store, request.field("ticket"));
        if (alias.empty())
            return SandboxReply::json(
                platform::Value::dictionary({ { "res_code", "1" }, { "errorCode", "badCredentials" } }));
        if (!webPagesIsBound(store, alias))
            return SandboxReply::json(platform::Value::dictionary(
                { { "res_code", "1" }, { "errorCode", "trustLoginUserNotBinding" } }));
        std::string target = request.field("targetUrl");
        std::string st = webPagesIssue(store, alias, target);
        return SandboxReply::json(platform::Value::dictionary({ { "res_code", "0" },
            { "service", platform::net::URL::percentEncode(target, platform::net::URL::kUnreserved) },
            { "st", st } }));
    });
}

void WebPagesRole::setBound(SandboxServer& server, const std::string& alias, bool bound)
{
    server.store().execute(
        "INSERT OR REPLACE INTO web_trust_bindings(alias, bound) VALUES(?,?)", { alias, bound ? 1 : 0 });
}

bool WebPagesRole::isServiceTicket(SandboxServer& server, const std::string& ticket)
{
    return server.store()
        .queryRow("SELECT alias FROM web_service_tickets WHERE st = ?", { ticket })["alias"]
        .isString();
}

} // namespace sandbox
