#pragma once

#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/Net/HTTPHeaderFields.h"
#include "Platform/Net/URLRequest.h"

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

    // A PEM file of certificate authorities trusted besides the system's (a test CA). Server
    // certificates are always verified; there is no setting that turns that off.
    const std::string& additionalCAFile() const { return caFile_; }
    void setAdditionalCAFile(std::string path) { caFile_ = std::move(path); }
    // The additional CA file of every default and ephemeral configuration made after it is set (the
    // app host and tests set the sandbox's test CA once, so sessions made deep inside components,
    // such as a capture protocol's own session, trust it too). Empty for none.
    static void setDefaultAdditionalCAFile(std::string path);
    static std::string defaultAdditionalCAFile();

private:
    HTTPHeaderFields additionalHeaders_;
    double timeoutForRequest_ = URLRequest::kDefaultTimeoutInterval;
    URLRequest::CachePolicy cachePolicy_ = URLRequest::CachePolicy::UseProtocolCachePolicy;
    std::vector<std::shared_ptr<URLProtocolClass>> protocolClasses_;
    std::shared_ptr<HTTPCookieStorage> cookieStorage_;
    bool shouldSetCookies_ = true;
    HTTPCookieStorage::AcceptPolicy acceptPolicy_ = HTTPCookieStorage::AcceptPolicy::Always;
    int maximumRedirects_ = 16;
    std::string caFile_;
};

} // namespace platform::net
