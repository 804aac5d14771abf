#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Net/HTTPHeaderFields.h"
#include "Platform/Net/URL.h"

#include <optional>
#include <string>

namespace platform::net {

// A URL load request: a value, copied freely (a copy is the platform's mutable copy).
// Properties are marks that URL protocols set on a request (URLProtocol::setProperty) to know it again,
// for example the mark that a capture protocol sets on the request it sends on.
class URLRequest {
public:
    enum class CachePolicy {
        UseProtocolCachePolicy,
        ReloadIgnoringLocalCacheData,
        ReturnCacheDataElseLoad,
        ReturnCacheDataDontLoad,
    };
    static constexpr double kDefaultTimeoutInterval = 60.0;

    URLRequest() = default;
    explicit URLRequest(URL url)
        : url_(std::move(url))
    {
    }

    const URL& url() const { return url_; }
    void setURL(URL url) { url_ = std::move(url); }

    // "GET" unless set.
    const std::string& httpMethod() const { return method_; }
    void setHTTPMethod(std::string method) { method_ = std::move(method); }

    const HTTPHeaderFields& allHTTPHeaderFields() const { return headers_; }
    HTTPHeaderFields& mutableHTTPHeaderFields() { return headers_; }
    std::optional<std::string> valueForHTTPHeaderField(std::string_view name) const
    {
        return headers_.value(name);
    }
    void setValueForHTTPHeaderField(std::string value, std::string_view name)
    {
        headers_.set(name, std::move(value));
    }
    void addValueForHTTPHeaderField(std::string_view value, std::string_view name)
    {
        headers_.add(name, value);
    }

    const Data& httpBody() const { return body_; }
    void setHTTPBody(Data body) { body_ = std::move(body); }

    // Seconds without progress after which the load fails with the time-out code. A request that sets
    // none takes its session configuration's.
    double timeoutInterval() const { return timeout_.value_or(kDefaultTimeoutInterval); }
    bool hasTimeoutInterval() const { return timeout_.has_value(); }
    void setTimeoutInterval(double seconds) { timeout_ = seconds; }

    CachePolicy cachePolicy() const { return cachePolicy_; }
    void setCachePolicy(CachePolicy policy) { cachePolicy_ = policy; }

    // Whether stored cookies are sent with this request and cookies of its reply are stored.
    bool httpShouldHandleCookies() const { return handleCookies_; }
    void setHTTPShouldHandleCookies(bool handle) { handleCookies_ = handle; }

    // The marks of URL protocols; read and written through URLProtocol's class operations.
    const Value::Dictionary& properties() const { return properties_; }
    Value::Dictionary& mutableProperties() { return properties_; }

private:
    URL url_;
    std::string method_ = "GET";
    HTTPHeaderFields headers_;
    Data body_;
    std::optional<double> timeout_;
    CachePolicy cachePolicy_ = CachePolicy::UseProtocolCachePolicy;
    bool handleCookies_ = true;
    Value::Dictionary properties_;
};

} // namespace platform::net
