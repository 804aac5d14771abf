#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Net/URLRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::net {
class HTTPURLResponse;
class URLError;
} // namespace platform::net

// The request side both network clients share: POST "<base>/<path>" with the body "data=" and the
// percent-encoded cipher text, both user-agent header fields, 30 s. Each request gets a session of its
// own (reloading, 30 s for request and resource) that is invalidated once its one task has ended. TLS
// is verified for every host; a host outside the settings' allow-list is refused before anything is
// sent. Completions arrive on the main queue. Main thread.
class WQRequestSender {
public:
    static constexpr double kTimeout = 30.0;
    static constexpr const char* kUserAgentHeader = "User-Agent";
    static constexpr const char* kQAVUserAgentHeader = "qavUserAgent";

    using Completion = std::function<void(const platform::Data& body,
        const std::shared_ptr<const platform::net::HTTPURLResponse>& response,
        const platform::net::URLError* error)>;

    // "%@/%@" of a base and a path.
    static std::string joinURL(const std::string& base, const std::string& path);
    // "data=" and the cipher text percent-encoded.
    static std::string formBody(const std::string& cipher);
    // "<executable>/<version> (<model>; iPhone iOS <system>; Scale/<scale>)" in ASCII; nothing when no
    // text could be made.
    static std::optional<std::string> userAgent();

    static platform::net::URLRequest makeRequest(const std::string& url, const std::string& method);
    // Sends the POST of the form body; exactly one completion call.
    static void post(const std::string& url, const std::string& cipher, Completion completion);
    static void send(platform::net::URLRequest request, Completion completion);
};
