/*
 * Decides which extra certificate authorities apply to a URL and which hosts may be loaded over
 * plain HTTP, and builds configurations from process-wide defaults. Those defaults sit behind one
 * mutex; takeProcessDefaults copies them into a configuration when a factory makes it, so later
 * changes leave existing configurations alone. Hosts are compared in lower case on both sides. The
 * authority list is shared between copies and replaced as a whole, never edited in place.
 */
#include "Platform/Net/URLSessionConfiguration.h"

#include "Platform/Net/HeaderText.h"
#include "Platform/Net/URLProtocol.h"

#include <mutex>

namespace platform::net {

namespace {

std::mutex gDefaultsMutex;
// Null stands for an empty list.
std::shared_ptr<const std::vector<URLSessionConfiguration::TrustedAuthority>> gDefaultAuthorities;
std::vector<std::string> gDefaultInsecureHTTPDomains;

// Splits "host", "host:port", "[v6]" or "[v6]:port" into a lower-case host and a port (0 for any).
// A bare IPv6 address (more than one colon) is a host without a port.
std::pair<std::string, int> splitAuthorityHost(std::string_view entry)
{
    // A port of -1 marks a malformed entry, which appliesTo skips. "[::1]:8443" gives "::1" and
    // 8443, "[::1]" gives "::1" and 0. "host:" and "host:0" both give -1, which keeps 0 free to
    // mean any port.
    std::string_view host = entry;
    std::string_view port;
    bool hasPort = false;
    if (!entry.empty() && entry.front() == '[') {
        const auto close = entry.find(']');
        if (close == std::string_view::npos)
            return { {}, -1 };
        host = entry.substr(1, close - 1);
        if (close + 1 < entry.size()) {
            if (entry[close + 1] != ':')
                return { {}, -1 };
            port = entry.substr(close + 2);
            hasPort = true;
        }
    } else if (const auto colon = entry.find(':');
               colon != std::string_view::npos && entry.find(':', colon + 1) == std::string_view::npos) {
        host = entry.substr(0, colon);
        port = entry.substr(colon + 1);
        hasPort = true;
    }
    int number = 0;
    if (hasPort) {
        for (char c : port) {
            // Testing the number before each further digit bounds it to 65535 * 10 + 9, so a long
            // run of digits cannot overflow. "70000" passes the loop and is rejected after it.
            if (c < '0' || c > '9' || number > 65535)
                return { {}, -1 };
            number = number * 10 + (c - '0');
        }
        if (number <= 0 || number > 65535)
            return { {}, -1 };
    }
    return { lowercaseASCII(std::string(host)), number };
}

} // namespace

bool URLSessionConfiguration::TrustedAuthority::appliesTo(const URL& url) const
{
    const std::string host = lowercaseASCII(url.host());
    // An empty entry splits into an empty host and port 0, which would otherwise match a URL
    // without a host.
    if (host.empty())
        return false;
    for (const auto& entry : hosts) {
        const auto [entryHost, entryPort] = splitAuthorityHost(entry);
        if (entryPort < 0 || entryHost != host)
            continue;
        if (entryPort == 0 || entryPort == url.effectivePort())
            return true;
    }
    return false;
}

const std::vector<URLSessionConfiguration::TrustedAuthority>&
URLSessionConfiguration::additionalTrustedAuthorities() const
{
    static const std::vector<TrustedAuthority> none;
    return authorities_ ? *authorities_ : none;
}

void URLSessionConfiguration::setAdditionalTrustedAuthorities(std::vector<TrustedAuthority> authorities)
{
    authorities_ = authorities.empty()
        ? nullptr
        : std::make_shared<const std::vector<TrustedAuthority>>(std::move(authorities));
}

void URLSessionConfiguration::addTrustedAuthority(TrustedAuthority authority)
{
    // Works on a copy because other configurations may share the current list; they keep the old
    // one.
    auto list = additionalTrustedAuthorities();
    list.push_back(std::move(authority));
    setAdditionalTrustedAuthorities(std::move(list));
}

std::string URLSessionConfiguration::trustedAuthorityPEMForURL(const URL& url) const
{
    std::string pem;
    for (const auto& authority : additionalTrustedAuthorities()) {
        if (authority.pem.empty() || !authority.appliesTo(url))
            continue;
        pem += authority.pem;
        // Ends each authority's text with a line break, so the next one's first line does not run
        // into it.
        if (pem.back() != '\n')
            pem += '\n';
    }
    return pem;
}

void URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities(
    std::vector<TrustedAuthority> authorities)
{
    // Built before locking, so the lock covers just the pointer's replacement.
    auto list = authorities.empty()
        ? nullptr
        : std::make_shared<const std::vector<TrustedAuthority>>(std::move(authorities));
    std::lock_guard lock(gDefaultsMutex);
    gDefaultAuthorities = std::move(list);
}

std::vector<URLSessionConfiguration::TrustedAuthority>
URLSessionConfiguration::defaultAdditionalTrustedAuthorities()
{
    std::lock_guard lock(gDefaultsMutex);
    return gDefaultAuthorities ? *gDefaultAuthorities : std::vector<TrustedAuthority> {};
}

bool URLSessionConfiguration::allowsInsecureHTTPLoads(const URL& url) const
{
    if (url.hasLoopbackHost())
        return true;
    const std::string host = lowercaseASCII(url.host());
    if (host.empty())
        return false;
    for (const auto& listed : insecureHTTPDomains_) {
        const std::string domain = lowercaseASCII(listed);
        if (domain.empty())
            continue;
        if (domain.front() != '.') {
            if (domain == host)
                return true;
            continue;
        }
        // ".example.com": the domain itself and every host under it.
        if (host == std::string_view(domain).substr(1))
            return true;
        // The leading dot takes part in the comparison: for ".example.com", "api.example.com"
        // matches from offset 3, while "badexample.com" does not match. The size test keeps the
        // subtraction from wrapping around.
        if (host.size() > domain.size()
            && host.compare(host.size() - domain.size(), domain.size(), domain) == 0)
            return true;
    }
    return false;
}

void URLSessionConfiguration::setDefaultInsecureHTTPExceptionDomains(std::vector<std::string> domains)
{
    std::lock_guard lock(gDefaultsMutex);
    gDefaultInsecureHTTPDomains = std::move(domains);
}

std::vector<std::string> URLSessionConfiguration::defaultInsecureHTTPExceptionDomains()
{
    std::lock_guard lock(gDefaultsMutex);
    return gDefaultInsecureHTTPDomains;
}

void URLSessionConfiguration::takeProcessDefaults()
{
    std::lock_guard lock(gDefaultsMutex);
    // Authorities are shared by pointer; the domain list is copied.
    authorities_ = gDefaultAuthorities;
    insecureHTTPDomains_ = gDefaultInsecureHTTPDomains;
}

URLSessionConfiguration URLSessionConfiguration::defaultSessionConfiguration()
{
    URLSessionConfiguration configuration;
    configuration.cookieStorage_ = HTTPCookieStorage::sharedPointer();
    configuration.takeProcessDefaults();
    return configuration;
}

URLSessionConfiguration URLSessionConfiguration::ephemeralSessionConfiguration()
{
    URLSessionConfiguration configuration;
    // Copies of this configuration copy the pointer, so sessions made from them share this one
    // storage.
    configuration.cookieStorage_ = std::make_shared<HTTPCookieStorage>();
    configuration.takeProcessDefaults();
    return configuration;
}

std::size_t URLSessionConfiguration::setProtocolClassNames(const std::vector<std::string>& names)
{
    // The former list is dropped first, so an unknown first name leaves it empty and answers 0. If
    // the second of three names is unknown, the first alone is listed and the answer is 1.
    protocolClasses_.clear();
    for (const auto& name : names) {
        auto protocolClass = URLProtocol::classNamed(name);
        if (!protocolClass)
            break;
        protocolClasses_.push_back(std::move(protocolClass));
    }
    return protocolClasses_.size();
}

} // namespace platform::net
