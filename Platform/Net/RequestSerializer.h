#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/Net/HTTPHeaderFields.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLRequest.h"

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace platform::net {

class MultipartFormData;

// The HTTP client package's request serializer: builds requests with its header fields, time-out and
// cache policy, and puts parameters (a dictionary) in form encoding: into the query string for GET,
// HEAD and DELETE, into an "application/x-www-form-urlencoded" body for the other methods.
// Dictionary keys are written in ascending order; a nested dictionary becomes "key[sub]=...", an
// array "key[]=..."; numbers are written as the platform prints them; a null value writes the key alone.
class RequestSerializer {
public:
    RequestSerializer() = default;
    virtual ~RequestSerializer() = default;

    const HTTPHeaderFields& httpRequestHeaders() const { return headers_; }
    // An empty optional removes the field.
    void setValueForHTTPHeaderField(std::optional<std::string> value, std::string_view name);

    double timeoutInterval() const { return timeout_; }
    void setTimeoutInterval(double seconds) { timeout_ = seconds; }
    URLRequest::CachePolicy cachePolicy() const { return cachePolicy_; }
    void setCachePolicy(URLRequest::CachePolicy policy) { cachePolicy_ = policy; }
    // Methods whose parameters go into the query ("GET", "HEAD", "DELETE").
    const std::set<std::string>& httpMethodsEncodingParametersInURI() const { return queryMethods_; }
    void setHTTPMethodsEncodingParametersInURI(std::set<std::string> methods)
    {
        queryMethods_ = std::move(methods);
    }

    // nullopt (with `error`: the bad-URL code) when the address is no URL.
    std::optional<URLRequest> requestWithMethod(const std::string& method, const std::string& urlString,
        const Value& parameters, URLError* error = nullptr) const;
    // A multipart POST-style request: the parameters as fields, then what `build` appends.
    std::optional<URLRequest> multipartFormRequestWithMethod(const std::string& method,
        const std::string& urlString, const Value& parameters,
        const std::function<void(MultipartFormData&)>& build, URLError* error = nullptr) const;

    // "a=1&b=%E4%B8%AD" for a dictionary of parameters.
    static std::string queryString(const Value& parameters);
    // The (name, value) pairs of the form encoding, flattened and ordered as written.
    static std::vector<std::pair<std::string, Value>> queryPairs(const Value& parameters);

protected:
    // Puts the parameters into a request whose method takes a body.
    virtual bool serializeBody(URLRequest& request, const Value& parameters, URLError* error) const;

private:
    HTTPHeaderFields headers_;
    // headers_ with the form's content type when they have none: a form request takes these as they
    // are, shared, instead of a copy of headers_ changed for each request.
    HTTPHeaderFields formHeaders_ { { "Content-Type", "application/x-www-form-urlencoded" } };
    double timeout_ = URLRequest::kDefaultTimeoutInterval;
    URLRequest::CachePolicy cachePolicy_ = URLRequest::CachePolicy::UseProtocolCachePolicy;
    std::set<std::string> queryMethods_ { "GET", "HEAD", "DELETE" };
};

} // namespace platform::net
