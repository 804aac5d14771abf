#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Net/HTTPHeaderFields.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::net {
class URLSessionTask;
}

// The common library's general HTTP client. Every request gets a session of its own (the default
// configuration with the protocol list "KVURLProtocol", "NQSessionProtocol"), invalidated once its task
// has ended, so no header or content type of one request leaks into another. A form request that
// reloads ignoring local caches, with a 28 s time-out, `User-Agent` and `qavUserAgent` set to the agent
// text and then the caller's headers (which may replace those two); JSON replies, also of the types
// "text/plain", "text/html" and the caller's. Server certificates are always verified.
//
// Success gets the reply object and the response's header fields; a reply without an object fails with
// 601 and "系统繁忙，请稍后再试(N601)"; a transport failure gets the platform's code unchanged (negative)
// and the message with the host's tag, with the header fields when a response arrived. Exactly one
// callback runs, on the main queue, never inside the call. Called on the main thread.
class KVNetworkClient {
public:
    using Success = std::function<void(
        const platform::Value& responseObject, const platform::net::HTTPHeaderFields& responseHeaderFields)>;
    using Failure = std::function<void(long code, const std::string& message,
        const std::optional<platform::net::HTTPHeaderFields>& responseHeaderFields)>;

    // `allowInvalidCertificates` must be false: true is a programmer error, refused (logged, nothing
    // sent, failure with -1202) since no request of this system may skip certificate checks. Answers
    // the started task, or nothing when no request was sent (failure is then called).
    static std::shared_ptr<platform::net::URLSessionTask> sendRequest(const std::string& url,
        const std::string& requestMethod, const std::optional<platform::net::HTTPHeaderFields>& requestHeader,
        const std::optional<std::vector<std::string>>& responseHeader, bool allowInvalidCertificates,
        const std::optional<platform::Value>& parameters, Success success, Failure failure);

    // A multipart POST of the parameters and one file through a session of its own. The reply reaches
    // success unchanged; failure gets the platform's code as it is and the message without a tag.
    static std::shared_ptr<platform::net::URLSessionTask> uploadFileTo(const std::string& url,
        const platform::Value& parameters, const platform::Data& fileData, const std::string& name,
        const std::string& fileName, const std::string& mimeType,
        std::function<void(const platform::Value& responseObject)> success,
        std::function<void(long code, const std::string& message)> failure);
};
