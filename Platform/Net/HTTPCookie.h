#pragma once

#include "Platform/Foundation/Date.h"
#include "Platform/Net/URL.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::net {

// One cookie, as RFC 6265 defines it. A cookie without an expiry date is a session cookie.
// A host-only cookie (set without a Domain attribute) is sent to its exact host only.
class HTTPCookie {
public:
    HTTPCookie() = default;
    HTTPCookie(std::string name, std::string value, std::string domain, std::string path = "/",
        std::optional<Date> expiresDate = std::nullopt, bool secure = false, bool httpOnly = false,
        bool hostOnly = false);

    // Reads one Set-Cookie value received from `url`; nullopt when it is malformed, its Domain does not
    // cover the URL's host, or its Domain is a public suffix or top-level domain ("com", "co.uk") other
    // than the host itself. `now` dates a Max-Age.
    static std::optional<HTTPCookie> fromSetCookieHeader(std::string_view header, const URL& url, Date now);

    const std::string& name() const { return name_; }
    const std::string& value() const { return value_; }
    // Lower case, without a leading dot.
    const std::string& domain() const { return domain_; }
    const std::string& path() const { return path_; }
    const std::optional<Date>& expiresDate() const { return expiresDate_; }
    bool isSessionOnly() const { return !expiresDate_.has_value(); }
    bool isSecure() const { return secure_; }
    bool isHTTPOnly() const { return httpOnly_; }
    bool isHostOnly() const { return hostOnly_; }

    bool isExpired(Date now) const { return expiresDate_ && *expiresDate_ <= now; }
    // Whether this cookie goes with a request to `url` (domain, path and secure rules; not expiry).
    bool matches(const URL& url) const;
    // The same cookie slot: name, domain and path.
    bool sameIdentity(const HTTPCookie& other) const;

    static bool domainMatches(std::string_view host, std::string_view domain);
    static bool pathMatches(std::string_view requestPath, std::string_view cookiePath);

private:
    std::string name_;
    std::string value_;
    std::string domain_;
    std::string path_ = "/";
    std::optional<Date> expiresDate_;
    bool secure_ = false;
    bool httpOnly_ = false;
    bool hostOnly_ = false;
};

} // namespace platform::net
