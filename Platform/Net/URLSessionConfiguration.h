#pragma once

#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/Net/HTTPHeaderFields.h"
#include "Platform/Net/URLRequest.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::net {

class URLProtocolClass;

// The settings a URL session is made with; a value, copied into the session when it is made.
class URLSessionConfiguration {
public:
    // Shared cookie storage, 60 s request time-out, no extra protocols, at most 16 redirects.
    static URLSessionConfiguration defaultSessionConfiguration();
    // Like the default one but with a cookie storage of its own that nothing else sees.
    static URLSessionConfiguration ephemeralSessionConfiguration();

    // Header fields added to every request that does not set them itself.
    const HTTPHeaderFields& httpAdditionalHeaders() const { return additionalHeaders_; }
    void setHTTPAdditionalHeaders(HTTPHeaderFields headers) { additionalHeaders_ = std::move(headers); }

    // The time-out of a request that sets none of its own: seconds without progress.
    double timeoutIntervalForRequest() const { return timeoutForRequest_; }
    void setTimeoutIntervalForRequest(double seconds) { timeoutForRequest_ = seconds; }

    URLRequest::CachePolicy requestCachePolicy() const { return cachePolicy_; }
    void setRequestCachePolicy(URLRequest::CachePolicy policy) { cachePolicy_ = policy; }

    // Protocol classes asked before the process-wide list, in order.
    const std::vector<std::shared_ptr<URLProtocolClass>>& protocolClasses() const { return protocolClasses_; }
    void setProtocolClasses(std::vector<std::shared_ptr<URLProtocolClass>> classes)
    {
        protocolClasses_ = std::move(classes);
    }
    // Sets the list from class names; a name that is not defined ends the list there. Answers how
    // many classes were listed.
    std::size_t setProtocolClassNames(const std::vector<std::string>& names);

    const std::shared_ptr<HTTPCookieStorage>& httpCookieStorage() const { return cookieStorage_; }
    void setHTTPCookieStorage(std::shared_ptr<HTTPCookieStorage> storage)
    {
        cookieStorage_ = std::move(storage);
    }
    // Whether stored cookies are sent with requests.
    bool httpShouldSetCookies() const { return shouldSetCookies_; }
    void setHTTPShouldSetCookies(bool set) { shouldSetCookies_ = set; }
    // Whether cookies of replies are stored.
    HTTPCookieStorage::AcceptPolicy httpCookieAcceptPolicy() const { return acceptPolicy_; }
    void setHTTPCookieAcceptPolicy(HTTPCookieStorage::AcceptPolicy policy) { acceptPolicy_ = policy; }

    // Redirects followed for one task before it fails with the too-many-redirects code.
    int httpMaximumRedirects() const { return maximumRedirects_; }
    void setHTTPMaximumRedirects(int count) { maximumRedirects_ = count; }

    // Certificate authorities trusted besides the system's, each for the hosts it names only (a test
    // CA for the sandbox's loopback hosts). The certificates travel in memory to the TLS library;
    // nothing is written to disk. Server certificates are always verified; no setting turns that off.
    struct TrustedAuthority {
        // One or more CA certificates, PEM.
        std::string pem;
        // "host" (any port) or "host:port"; a host in brackets for IPv6 with a port ("[::1]:8443").
        // An authority without hosts is trusted for nothing.
        std::vector<std::string> hosts;

        bool appliesTo(const URL& url) const;
    };
    const std::vector<TrustedAuthority>& additionalTrustedAuthorities() const;
    void setAdditionalTrustedAuthorities(std::vector<TrustedAuthority> authorities);
    void addTrustedAuthority(TrustedAuthority authority);
    // The PEM text of every authority that applies to `url`, joined; empty when none does.
    std::string trustedAuthorityPEMForURL(const URL& url) const;
    // The authorities every default and ephemeral configuration made after it starts with (the app
    // host sets the sandbox's CA for the sandbox's hosts once, so sessions made deep inside
    // components, such as a capture protocol's own session, reach the sandbox too). Each stays
    // limited to its own hosts.
    static void setDefaultAdditionalTrustedAuthorities(std::vector<TrustedAuthority> authorities);
    static std::vector<TrustedAuthority> defaultAdditionalTrustedAuthorities();

    // Hosts that may be loaded over plain HTTP (the transport-security exception list); loopback
    // hosts always may. "example.com" names that host; ".example.com" it and every host under it. A
    // request or redirect to plain HTTP elsewhere fails with the transport-security code, unsent.
    const std::vector<std::string>& insecureHTTPExceptionDomains() const { return insecureHTTPDomains_; }
    void setInsecureHTTPExceptionDomains(std::vector<std::string> domains)
    {
        insecureHTTPDomains_ = std::move(domains);
    }
    bool allowsInsecureHTTPLoads(const URL& url) const;
    // The list every default and ephemeral configuration made after it starts with.
    static void setDefaultInsecureHTTPExceptionDomains(std::vector<std::string> domains);
    static std::vector<std::string> defaultInsecureHTTPExceptionDomains();

    // The most bytes a reply's decoded body may hold, counted while it arrives; past it the transfer
    // stops and the task fails with the data-length code. One limit for data and upload tasks (API
    // replies), one for download tasks; a negative limit is none.
    static constexpr std::int64_t kDefaultMaximumResponseBodyBytes = 8 * 1024 * 1024;
    static constexpr std::int64_t kDefaultMaximumDownloadBytes = 512 * 1024 * 1024;
    std::int64_t maximumResponseBodyBytes() const { return maximumResponseBodyBytes_; }
    void setMaximumResponseBodyBytes(std::int64_t bytes) { maximumResponseBodyBytes_ = bytes; }
    std::int64_t maximumDownloadBytes() const { return maximumDownloadBytes_; }
    void setMaximumDownloadBytes(std::int64_t bytes) { maximumDownloadBytes_ = bytes; }

private:
    void takeProcessDefaults();
    HTTPHeaderFields additionalHeaders_;
    double timeoutForRequest_ = URLRequest::kDefaultTimeoutInterval;
    URLRequest::CachePolicy cachePolicy_ = URLRequest::CachePolicy::UseProtocolCachePolicy;
    std::vector<std::shared_ptr<URLProtocolClass>> protocolClasses_;
    std::shared_ptr<HTTPCookieStorage> cookieStorage_;
    bool shouldSetCookies_ = true;
    HTTPCookieStorage::AcceptPolicy acceptPolicy_ = HTTPCookieStorage::AcceptPolicy::Always;
    int maximumRedirects_ = 16;
    // Shared between copies (a task copies its session's configuration); replaced, never changed.
    std::shared_ptr<const std::vector<TrustedAuthority>> authorities_;
    std::vector<std::string> insecureHTTPDomains_;
    std::int64_t maximumResponseBodyBytes_ = kDefaultMaximumResponseBodyBytes;
    std::int64_t maximumDownloadBytes_ = kDefaultMaximumDownloadBytes;
};

} // namespace platform::net
