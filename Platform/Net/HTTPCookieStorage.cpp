#include "Platform/Net/HTTPCookieStorage.h"

#include "Platform/Foundation/Clock.h"

#include <algorithm>

namespace platform::net {

namespace {

Date nowOnClock()
{
    return Date::fromTimeIntervalSince1970(Clock::current().now());
}

} // namespace

std::shared_ptr<HTTPCookieStorage> HTTPCookieStorage::sharedPointer()
{
    static std::shared_ptr<HTTPCookieStorage> storage = std::make_shared<HTTPCookieStorage>();
    return storage;
}

HTTPCookieStorage& HTTPCookieStorage::shared()
{
    return *sharedPointer();
}

HTTPCookieStorage::AcceptPolicy HTTPCookieStorage::cookieAcceptPolicy() const
{
    std::lock_guard lock(mutex_);
    return policy_;
}

void HTTPCookieStorage::setCookieAcceptPolicy(AcceptPolicy policy)
{
    std::lock_guard lock(mutex_);
    policy_ = policy;
}

void HTTPCookieStorage::removeExpiredLocked() const
{
    Date now = nowOnClock();
    cookies_.erase(std::remove_if(cookies_.begin(), cookies_.end(),
                       [&](const HTTPCookie& c) { return c.isExpired(now); }),
        cookies_.end());
}

void HTTPCookieStorage::setCookie(const HTTPCookie& cookie)
{
    std::lock_guard lock(mutex_);
    auto it = std::find_if(
        cookies_.begin(), cookies_.end(), [&](const HTTPCookie& c) { return c.sameIdentity(cookie); });
    if (cookie.isExpired(nowOnClock())) {
        if (it != cookies_.end())
            cookies_.erase(it);
        return;
    }
    if (it != cookies_.end())
        *it = cookie;
    else
        cookies_.push_back(cookie);
}

void HTTPCookieStorage::setCookiesFromHeaders(const std::vector<std::string>& setCookieValues, const URL& url)
{
    if (cookieAcceptPolicy() == AcceptPolicy::Never)
        return;
    Date now = nowOnClock();
    const bool secureOrigin = url.scheme() == "https";
    for (const auto& header : setCookieValues) {
        auto cookie = HTTPCookie::fromSetCookieHeader(header, url, now);
        if (!cookie)
            continue;
        if (!secureOrigin) {
            // Only a secure connection may set a Secure cookie, or replace one: otherwise anyone on
            // the path of a plain request could plant or overwrite what secure pages rely on.
            if (cookie->isSecure())
                continue;
            std::lock_guard lock(mutex_);
            const bool shadowsSecure = std::any_of(cookies_.begin(), cookies_.end(),
                [&](const HTTPCookie& stored) { return stored.isSecure() && stored.sameIdentity(*cookie); });
            if (shadowsSecure)
                continue;
        }
        setCookie(*cookie);
    }
}

std::vector<HTTPCookie> HTTPCookieStorage::cookies() const
{
    std::lock_guard lock(mutex_);
    removeExpiredLocked();
    return cookies_;
}

std::vector<HTTPCookie> HTTPCookieStorage::cookiesForURL(const URL& url) const
{
    std::vector<HTTPCookie> result;
    {
        std::lock_guard lock(mutex_);
        removeExpiredLocked();
        for (const auto& cookie : cookies_) {
            if (cookie.matches(url))
                result.push_back(cookie);
        }
    }
    std::stable_sort(result.begin(), result.end(),
        [](const HTTPCookie& a, const HTTPCookie& b) { return a.path().size() > b.path().size(); });
    return result;
}

std::optional<std::string> HTTPCookieStorage::cookieHeaderForURL(const URL& url) const
{
    auto list = cookiesForURL(url);
    if (list.empty())
        return std::nullopt;
    std::string header;
    for (const auto& cookie : list) {
        if (!header.empty())
            header += "; ";
        header += cookie.name() + "=" + cookie.value();
    }
    return header;
}

std::optional<HTTPCookie> HTTPCookieStorage::cookieNamed(std::string_view name) const
{
    std::lock_guard lock(mutex_);
    removeExpiredLocked();
    for (const auto& cookie : cookies_) {
        if (cookie.name() == name)
            return cookie;
    }
    return std::nullopt;
}

void HTTPCookieStorage::deleteCookie(const HTTPCookie& cookie)
{
    std::lock_guard lock(mutex_);
    cookies_.erase(std::remove_if(cookies_.begin(), cookies_.end(),
                       [&](const HTTPCookie& c) { return c.sameIdentity(cookie); }),
        cookies_.end());
}

void HTTPCookieStorage::deleteAllCookies()
{
    std::lock_guard lock(mutex_);
    cookies_.clear();
}

} // namespace platform::net
