#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform::net {

class URLProtocol;
class URLProtocolClient;
class URLRequest;
class URLSessionConfiguration;

// The last link of the URL-loading chain: HTTP and HTTPS over libcurl. One multi handle on one
// transport thread serves every session of the process. That thread is also the loading system's
// protocol queue: protocols of the chain start and stop there, so a protocol must not block in them.
// The transport's own protocol may also start on the thread that resumes its task: while the transport
// thread is parked (no transfer, nothing due: it waits outside curl) the request is written from there
// at once (every curl call is made under one lock); while it is in curl the load is posted to it.
//
// Server certificates are always verified against the system's authorities plus those of the
// configuration that are trusted for the request's host (given in memory). Plain HTTP goes only to
// loopback and to the configuration's exception hosts. A request with a header field that holds a line
// break or NUL is not sent. A reply's decoded body past its limit ends the transfer. A load fails with the
// time-out code after its time-out passes on platform::Clock's monotonic time with no reply bytes arriving.
// Redirects are not followed here: they are reported to the client, which sends the next request down the
// chain again.
//
// While transfers are open the thread sleeps in curl_multi_poll until a socket is ready, curl's own
// next deadline, the next request time-out (a timer of the thread's run loop, so the manual clock
// fires it when it moves), or a post, which ends the wait with curl_multi_wakeup; with no transfer it
// is parked until a post (or a load sent from another thread). Each transfer counts as background
// work of the run loops from start to end, so a test's loop under the manual clock waits for its reply
// instead of moving time. Easy handles are kept for reuse;
// connections stay in the multi handle's cache. Time-outs, the transfer list and the task's client
// cost no allocation per request once the first requests have run.
class HTTPTransport {
public:
    static HTTPTransport& shared();

    // Runs a task on the transport thread, after those already posted. From the transport thread
    // itself it runs after the current step, without waking anything.
    void post(std::function<void()> task);
    bool isTransportThread() const;
    // Runs `task` now, or, inside a transfer's step (one of curl's callbacks), once the step is over,
    // after what it handed on before. Hands a reply on to another loop without making that loop's
    // thread wait for the transport's lock.
    static void afterTransportStep(std::function<void()> task);
    // How often the transport thread left its wait.
    std::uint64_t wakeCount() const;
    // Transfers in the multi handle now.
    std::size_t activeTransferCount() const;
    // Waits (in real time, at most `limitSeconds`) until the transport thread sleeps with nothing to
    // do: no transfer, no posted task and no deadline. For tests that count wake-ups from then on.
    bool waitUntilAsleep(double limitSeconds) const;

    // A protocol instance that loads `request` over the network with the configuration's cookie,
    // time-out, trust and transport-security settings. `startedAt`, when given, is the clock's
    // monotonic time the load began (its time-out runs from there); by default the time the transfer
    // starts. `maximumBodyBytes` limits the decoded reply body (-1 for none); by default the
    // configuration's limit for API replies.
    static std::shared_ptr<URLProtocol> createProtocol(const URLRequest& request,
        std::shared_ptr<URLProtocolClient> client, const URLSessionConfiguration& configuration,
        std::optional<double> startedAt = std::nullopt,
        std::optional<std::int64_t> maximumBodyBytes = std::nullopt);
    // True for a protocol made by createProtocol: it has nothing left to stop once it reported its end.
    static bool isTransportProtocol(const URLProtocol& protocol);

    ~HTTPTransport();
    HTTPTransport(const HTTPTransport&) = delete;
    HTTPTransport& operator=(const HTTPTransport&) = delete;

    struct Impl;

private:
    HTTPTransport();
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::net
