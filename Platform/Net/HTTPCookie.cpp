#include "Platform/Net/HTTPCookie.h"

#include "Platform/Net/HeaderText.h"

#include <curl/curl.h>
#include <libpsl.h>

#include <arpa/inet.h>

#include <cctype>
#include <cstdlib>
#include <vector>

namespace platform::net {

namespace {

// The public suffix list: the newest of the installed list file and the library's built-in copy.
const psl_ctx_t* suffixList()
{
    static const psl_ctx_t* list = [] {
        const psl_ctx_t* latest = psl_latest(nullptr); // kept for the whole run
        return latest ? latest : psl_builtin();
    }();
    return list;
}

// A domain under which unrelated parties register names ("com", "co.uk", "github.io"); a label
// unknown to the list counts as a top-level domain.
bool isPublicSuffix(const std::string& domain)
{
    if (const psl_ctx_t* list = suffixList())
        return psl_is_public_suffix2(list, domain.c_str(), PSL_TYPE_ANY) != 0;
    return domain.find('.') == std::string::npos;
}

bool isIPAddress(std::string_view host)
{
    std::string text(host);
    unsigned char buffer[16];
    return inet_pton(AF_INET, text.c_str(), buffer) == 1 || inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

// The folder of the request path (RFC 6265 5.1.4).
std::string defaultPath(const URL& url)
{
    const std::string& path = url.path();
    if (path.empty() || path.front() != '/')
        return "/";
    auto slash = path.rfind('/');
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

} // namespace

HTTPCookie::HTTPCookie(std::string name, std::string value, std::string domain, std::string path,
    std::optional<Date> expiresDate, bool secure, bool httpOnly, bool hostOnly)
    : name_(std::move(name))
    , value_(std::move(value))
    , domain_(lowercaseASCII(std::move(domain)))
    , path_(path.empty() ? "/" : std::move(path))
    , expiresDate_(expiresDate)
    , secure_(secure)
    , httpOnly_(httpOnly)
    , hostOnly_(hostOnly)
{
    while (!domain_.empty() && domain_.front() == '.')
        domain_.erase(0, 1);
}

bool HTTPCookie::domainMatches(std::string_view host, std::string_view domain)
{
    std::string h = lowercaseASCII(std::string(host));
    std::string d = lowercaseASCII(std::string(domain));
    if (h == d)
        return true;
    if (isIPAddress(h) || d.empty() || h.size() <= d.size())
        return false;
    return h.compare(h.size() - d.size(), d.size(), d) == 0 && h[h.size() - d.size() - 1] == '.';
}

bool HTTPCookie::pathMatches(std::string_view requestPath, std::string_view cookiePath)
{
    std::string_view path = requestPath.empty() ? std::string_view("/") : requestPath;
    if (path == cookiePath)
        return true;
    if (path.substr(0, cookiePath.size()) != cookiePath)
        return false;
    return (!cookiePath.empty() && cookiePath.back() == '/') || path[cookiePath.size()] == '/';
}

bool HTTPCookie::matches(const URL& url) const
{
    if (secure_ && url.scheme() != "https")
        return false;
    bool hostOK = hostOnly_ ? lowercaseASCII(url.host()) == domain_ : domainMatches(url.host(), domain_);
    return hostOK && pathMatches(url.path(), path_);
}

bool HTTPCookie::sameIdentity(const HTTPCookie& other) const
{
    return name_ == other.name_ && domain_ == other.domain_ && path_ == other.path_;
}

std::optional<HTTPCookie> HTTPCookie::fromSetCookieHeader(std::string_view header, const URL& url, Date now)
{
    // A control character (tab aside) ignores the whole line, as browsers do: such a value would
    // otherwise reach the Cookie header of later requests.
    for (unsigned char c : header) {
        if ((c < 0x20 && c != '\t') || c == 0x7f)
            return std::nullopt;
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= header.size()) {
        auto semicolon = header.find(';', start);
        if (semicolon == std::string_view::npos)
            semicolon = header.size();
        parts.push_back(std::string(header.substr(start, semicolon - start)));
        start = semicolon + 1;
    }
    if (parts.empty())
        return std::nullopt;
    auto equals = parts[0].find('=');
    if (equals == std::string::npos)
        return std::nullopt;
    std::string name = trimmedASCII(std::string_view(parts[0]).substr(0, equals));
    std::string value = trimmedASCII(std::string_view(parts[0]).substr(equals + 1));
    if (name.empty() || url.host().empty())
        return std::nullopt;

    std::optional<Date> expires;
    std::optional<Date> maxAgeExpiry;
    std::string domain;
    std::string path;
    bool secure = false;
    bool httpOnly = false;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& attribute = parts[i];
        auto eq = attribute.find('=');
        std::string key = lowercaseASCII(trimmedASCII(std::string_view(attribute).substr(0, eq)));
        std::string attributeValue = eq == std::string::npos
            ? std::string()
            : trimmedASCII(std::string_view(attribute).substr(eq + 1));
        if (key == "expires") {
            time_t when = curl_getdate(attributeValue.c_str(), nullptr);
            if (when != -1)
                expires = Date::fromTimeIntervalSince1970(static_cast<double>(when));
        } else if (key == "max-age") {
            char* end = nullptr;
            long long seconds = std::strtoll(attributeValue.c_str(), &end, 10);
            if (!attributeValue.empty() && end && *end == '\0')
                maxAgeExpiry = seconds <= 0 ? Date::fromTimeIntervalSince1970(0)
                                            : now.addingTimeInterval(static_cast<double>(seconds));
        } else if (key == "domain") {
            // An empty Domain is ignored (an earlier one stays in force). Only one leading dot is
            // dropped: "..example.org" names no host, so no request host matches it.
            if (attributeValue.empty())
                continue;
            domain = lowercaseASCII(attributeValue);
            if (domain.front() == '.')
                domain.erase(0, 1);
        } else if (key == "path") {
            path = attributeValue;
        } else if (key == "secure") {
            secure = true;
        } else if (key == "httponly") {
            httpOnly = true;
        }
    }
    bool hostOnly = domain.empty();
    if (hostOnly) {
        domain = lowercaseASCII(url.host());
    } else if (!domainMatches(url.host(), domain)) {
        return std::nullopt; // a server may not set cookies for another site
    } else if (!isIPAddress(domain) && isPublicSuffix(domain)) {
        // A cookie for a whole suffix would reach every site under it. Only a host that is itself
        // listed may name itself, and then the cookie stays with that host.
        if (domain != lowercaseASCII(url.host()))
            return std::nullopt;
        hostOnly = true;
    }
    if (path.empty() || path.front() != '/')
        path = defaultPath(url);
    std::optional<Date> expiry = maxAgeExpiry ? maxAgeExpiry : expires;
    return HTTPCookie(std::move(name), std::move(value), std::move(domain), std::move(path), expiry, secure,
        httpOnly, hostOnly);
}

} // namespace platform::net
