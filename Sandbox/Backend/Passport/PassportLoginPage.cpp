/*
 * Answers a passport path with a login page or a chosen JSON value, with an optional flag header.
 * install registers a handler that calls reply on this object, so the object must outlive the
 * server's use of it.
 */
#include "Sandbox/Backend/Passport/PassportLoginPage.h"

#include "Sandbox/SandboxServer.h"

namespace sandbox {

void PassportLoginPage::install(SandboxServer& server, const std::string& path)
{
    server.handle(HostRole::Passport, "", path, [this](const SandboxRequest&) { return reply(); });
}

SandboxReply PassportLoginPage::reply() const
{
    std::optional<std::string> flag;
    std::optional<platform::Value> json;
    {
        // Flag and JSON are copied under one lock, so a reply never mixes two moments, and the
        // answer is built without holding it.
        std::lock_guard lock(mutex_);
        flag = flag_;
        json = json_;
    }
    SandboxReply answer = json
        ? SandboxReply::json(*json)
        : SandboxReply::text("<html><head><title>登录</title></head><body>请重新登录</body></html>",
            "text/html;charset=UTF-8");
    if (flag)
        answer.headers.set(kFlagHeader, *flag);
    return answer;
}

void PassportLoginPage::setLoginFlag(std::optional<std::string> value)
{
    std::lock_guard lock(mutex_);
    flag_ = std::move(value);
}

std::optional<std::string> PassportLoginPage::loginFlag() const
{
    std::lock_guard lock(mutex_);
    return flag_;
}

void PassportLoginPage::setJSONReply(std::optional<platform::Value> reply)
{
    std::lock_guard lock(mutex_);
    json_ = std::move(reply);
}

} // namespace sandbox
