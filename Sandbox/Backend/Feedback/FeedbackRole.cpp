#include "Sandbox/Backend/Feedback/FeedbackRole.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Net/URL.h"
#include "Sandbox/Backend/BackendCaller.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Feedback/HelpCentrePage.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <optional>
#include <string>

namespace sandbox {

namespace {

using platform::stringOnly;
using platform::Value;

constexpr const char* kFeedbackTables = R"SQL(
CREATE TABLE IF NOT EXISTS user_feedback(id INTEGER PRIMARY KEY AUTOINCREMENT, alias TEXT NOT NULL,
  customer_id TEXT, contact TEXT, useragent TEXT, content TEXT NOT NULL, created_at REAL);
)SQL";

constexpr long kLongestContent = 500;

SandboxReply fbFeedback(SandboxServer& server, BackendEnvelope& envelope, const SandboxRequest& request)
{
    SandboxStore& store = server.store();
    auto caller = BackendCaller::signedIn(store, envelope, request);
    if (!caller)
        return BackendEnvelope::sessionTimeout();
    if (request.field("service") != "feedback")
        return BackendCaller::coded(envelope, request, "0002", "服务不存在");
    const auto plain = BackendEnvelope::decrypt(request.field("data"), envelope.envelopeKey(request));
    const auto decoded
        = plain ? std::optional<std::string>(platform::net::URL::percentDecode(*plain)) : std::nullopt;
    const auto json
        = decoded && platform::Text::isValidUTF8(*decoded) ? Value::fromJSON(*decoded) : std::nullopt;
    if (!json || !json->isDictionary())
        return BackendCaller::coded(envelope, request, "0001", "数据格式错误");
    const std::string content = stringOnly(*json, "content");
    const long length = platform::Text::length(content);
    if (length == 0 || length > kLongestContent)
        return BackendCaller::coded(envelope, request, "0001", "反馈内容应为1至500个字");
    if (!store.execute(
            "INSERT INTO user_feedback(alias, customer_id, contact, useragent, content, created_at) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            { caller->alias, stringOnly(*json, "customerId"), stringOnly(*json, "contact"),
                stringOnly(*json, "useragent"), content, platform::Clock::current().now() }))
        return BackendCaller::coded(envelope, request, "9999", "系统繁忙，请稍后再试");
    return BackendCaller::coded(envelope, request, "0000", "提交成功");
}

const char* kDownloadPageHTML
    = R"HTML(<!DOCTYPE html><html><head><meta charset="utf-8"><title>下载普路摩钱包</title></head>
<body><h3>普路摩钱包</h3><p>扫码下载普路摩客户端，新人报道，专属豪礼！</p></body></html>)HTML";

const char* kProductPagesStyle = R"CSS(<meta name="viewport" content="width=device-width, initial-scale=1">
<style>
body { font-family: sans-serif; margin: 0; padding: 12px 16px; color: #333333; background: #ffffff; }
h1 { font-size: 20px; margin: 8px 0; color: #1f86ed; }
h2 { font-size: 16px; margin: 16px 0 6px; }
p { font-size: 15px; line-height: 22px; margin: 6px 0; }
.post { border-bottom: 1px solid #e8e8e8; padding: 10px 0; }
.time { color: #909090; font-size: 12px; }
a { display: block; margin: 10px 0; padding: 10px 12px; border-radius: 6px; background: #f4f6fa;
    color: #1f6fd6; text-decoration: none; font-size: 16px; }
</style>)CSS";

// The product's micro-blog page: its profile and its latest posts.
std::string fbWeiboPage()
{
    struct Post {
        const char* time;
        const char* text;
    };
    static const Post posts[] = {
        { "12月28日 10:00", "普路摩钱包新版上线：付款码支持离线付款，没有网络也能在门店付款。" },
        { "12月20日 18:30", "澄苑七日年化收益率 3.89%，零钱随存随取，还能直接用来付款和还信用卡。" },
        { "12月12日 09:00", "双十二拼手气红包来啦！发起红包邀请好友一起抢，手气最佳的朋友多得一份惊喜。" },
        { "12月01日 08:00", "生活缴费新增多个城市的水费、电费与燃气费，足不出户按时缴费。" },
    };
    std::string body
        = std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>普路摩钱包的微博</title>")
        + kProductPagesStyle
        + "</head><body><h1>@普路摩钱包</h1><p>普路摩钱包官方微博 · 关注 1,024 · 粉丝 268,000</p>\n";
    for (const auto& post : posts)
        body += std::string("<div class=\"post\"><p class=\"time\">") + post.time + "</p><p>" + post.text
            + "</p></div>\n";
    return body + "</body></html>\n";
}

// The product's website: what the wallet offers, and the way to the download page.
std::string fbWebsitePage(const SandboxServer& server)
{
    return std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>普路摩钱包官网</title>")
        + kProductPagesStyle
        + "</head><body><h1>普路摩钱包</h1><p>安全、便捷的个人支付与理财服务。</p>\n"
          "<h2>付款与转账</h2><p>付款码、扫一扫、转账到普路摩账户或银行卡，实时到账。</p>\n"
          "<h2>澄苑理财</h2><p>货币基金随存随取，收益每日可见；朔月让澄苑资产先买后付。</p>\n"
          "<h2>生活服务</h2><p>手机充值、水电燃气缴费、信用卡还款与校园一卡通充值。</p>\n"
          "<h2>资金安全</h2><p>账户资金由合作银行全程监管，实名认证与支付密码守护每一笔交易。</p>\n"
          "<a href=\""
        + server.baseURL(HostRole::StaticResources, true) + FeedbackRole::kDownloadPage
        + "\">下载普路摩客户端</a>\n</body></html>\n";
}

} // namespace

void FeedbackRole::defineTables(SandboxStore& store)
{
    store.defineTables(kTables, kFeedbackTables);
}

void FeedbackRole::install(SandboxServer& server, BackendEnvelope& envelope)
{
    defineTables(server.store());
    server.handle(
        HostRole::BackEnd, "POST", kFeedbackPath, [&server, &envelope](const SandboxRequest& request) {
            return fbFeedback(server, envelope, request);
        });
    auto page = [](const char* html) {
        return [html](const SandboxRequest&) { return SandboxReply::text(html, "text/html;charset=UTF-8"); };
    };
    server.handle(HostRole::StaticResources, "GET", kDownloadPage, page(kDownloadPageHTML));
    server.handle(HostRole::StaticResources, "GET", kHelpPage, [](const SandboxRequest& request) {
        return SandboxReply::text(helpCentrePage(request.field("helpType")), "text/html;charset=UTF-8");
    });
    const std::string weibo = fbWeiboPage();
    const std::string website = fbWebsitePage(server);
    server.handle(HostRole::ContentHost, "GET", kWeiboPage,
        [weibo](const SandboxRequest&) { return SandboxReply::text(weibo, "text/html;charset=UTF-8"); });
    server.handle(HostRole::ContentHost, "GET", kWebsitePage,
        [website](const SandboxRequest&) { return SandboxReply::text(website, "text/html;charset=UTF-8"); });
}

std::vector<Value> FeedbackRole::feedbackOf(SandboxStore& store, const std::string& alias)
{
    return store.query("SELECT * FROM user_feedback WHERE alias = ? ORDER BY id", { alias });
}

} // namespace sandbox
