#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Net/HTTPHeaderFields.h"
#include "Platform/Net/URL.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace platform::net {

// A URL load request: a value, copied freely (a copy is the platform's mutable copy). Copies share the
// header fields, body and marks until one of them changes them, so handing a request down the loading
// chain copies none of them.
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

    const HTTPHeaderFields& allHTTPHeaderFields() const { return payload().headers; }
    HTTPHeaderFields& mutableHTTPHeaderFields() { return mutablePayload().headers; }
    std::optional<std::string> valueForHTTPHeaderField(std::string_view name) const
    {
        return payload().headers.value(name);
    }
    void setValueForHTTPHeaderField(std::string value, std::string_view name)
    {
        mutablePayload().headers.set(name, std::move(value));
    }
    void addValueForHTTPHeaderField(std::string_view value, std::string_view name)
    {
        mutablePayload().headers.add(name, value);
    }

    const Data& httpBody() const { return payload().body; }
    void setHTTPBody(Data body) { mutablePayload().body = std::move(body); }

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
    const Value::Dictionary& properties() const { return payload().properties; }
    Value::Dictionary& mutableProperties() { return mutablePayload().properties; }

private:
    URL url_;
    std::string method_ = "GET";
    struct Payload {
        HTTPHeaderFields headers;
        Data body;
        Value::Dictionary properties;
    };
    static const Payload& emptyPayload()
    {
        static const Payload empty;
        return empty;
    }
    const Payload& payload() const { return payload_ ? *payload_ : emptyPayload(); }
    // This request's own payload, copied first when another request shares it.
    Payload& mutablePayload()
    {
        if (!payload_)
            payload_ = std::make_shared<Payload>();
        else if (payload_.use_count() != 1)
            payload_ = std::make_shared<Payload>(*payload_);
        else
            std::atomic_thread_fence(std::memory_order_acquire); // after the last other holder's reads
        return *payload_;
    }

    std::optional<double> timeout_;
    CachePolicy cachePolicy_ = CachePolicy::UseProtocolCachePolicy;
    bool handleCookies_ = true;
    std::shared_ptr<Payload> payload_;
};

} // namespace platform::net
