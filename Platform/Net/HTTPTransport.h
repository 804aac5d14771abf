#pragma once

#include <functional>
#include <memory>

namespace platform::net {

class URLProtocol;
class URLProtocolClient;
class URLRequest;
class URLSessionConfiguration;

// The last link of the URL-loading chain: HTTP and HTTPS over libcurl. One multi handle on one
// transport thread serves every session of the process. That thread is also the loading system's
// protocol queue: protocols start and stop there, so a protocol must not block in them.
//
// Server certificates are always verified against the system's authorities plus the configuration's
// additional CA file. A load fails with the time-out code after its time-out passes on
// platform::Clock's monotonic time without any progress. Redirects are not followed here: they are
// reported to the client, which sends the next request down the chain again.
class HTTPTransport {
public:
    static HTTPTransport& shared();

    // Runs a task on the transport thread, after those already posted.
    void post(std::function<void()> task);
    bool isTransportThread() const;

    // A protocol instance that loads `request` over the network with the configuration's cookie,
    // time-out and certificate settings.
    static std::shared_ptr<URLProtocol> createProtocol(const URLRequest& request,
        std::shared_ptr<URLProtocolClient> client, const URLSessionConfiguration& configuration);

    ~HTTPTransport();
    HTTPTransport(const HTTPTransport&) = delete;
    HTTPTransport& operator=(const HTTPTransport&) = delete;

    struct Impl;

private:
    HTTPTransport();
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::net
