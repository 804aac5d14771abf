#pragma once

#include "Platform/Net/HTTPCookie.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::net {

// The cookie jar: filled from replies, read for requests, and shared by every session by default
// (and by the web view). Expiry is judged on platform::Clock. Thread-safe: the transport thread writes
// to it while the main thread reads.
class HTTPCookieStorage {
public:
    enum class AcceptPolicy { Always, Never, OnlyFromMainDocumentDomain };

    HTTPCookieStorage() = default;
    static HTTPCookieStorage& shared();
    static std::shared_ptr<HTTPCookieStorage> sharedPointer();

    AcceptPolicy cookieAcceptPolicy() const;
    void setCookieAcceptPolicy(AcceptPolicy policy);

    // Stores a cookie, replacing one of the same name, domain and path; an expired cookie removes it.
    void setCookie(const HTTPCookie& cookie);
    // Stores the cookies of a reply's Set-Cookie values, received from `url`, under the accept policy.
    // From a plain-HTTP `url`, a cookie marked Secure is refused, as is one that would replace a stored
    // Secure cookie.
    void setCookiesFromHeaders(const std::vector<std::string>& setCookieValues, const URL& url);
    // Every live cookie, in storing order.
    std::vector<HTTPCookie> cookies() const;
    // The live cookies that go with a request to `url`, longer paths first.
    std::vector<HTTPCookie> cookiesForURL(const URL& url) const;
    // "a=1; b=2" for a request to `url`, or nullopt when no cookie goes with it.
    std::optional<std::string> cookieHeaderForURL(const URL& url) const;
    // The first live cookie of that name, or nullopt.
    std::optional<HTTPCookie> cookieNamed(std::string_view name) const;
    void deleteCookie(const HTTPCookie& cookie);
    void deleteAllCookies();

private:
    void removeExpiredLocked() const;
    mutable std::mutex mutex_;
    mutable std::vector<HTTPCookie> cookies_;
    AcceptPolicy policy_ = AcceptPolicy::Always;
};

} // namespace platform::net
