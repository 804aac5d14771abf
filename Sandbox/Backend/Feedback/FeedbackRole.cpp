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
}

std::vector<Value> FeedbackRole::feedbackOf(SandboxStore& store, const std::string& alias)
{
    return store.query("SELECT * FROM user_feedback WHERE alias = ? ORDER BY id", { alias });
}

} // namespace sandbox
