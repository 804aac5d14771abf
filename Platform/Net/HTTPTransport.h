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

// The last link of the URL-loading chain: HTTP and HTTPS over libcurl. One multi handle serves every
// session of the process, on the main thread: a source on GLib's default main context watches curl's
// sockets and its next deadline, so the main loop's own wait serves the transfers and a request and its
// reply cost no hop to a thread of the transport's own. The main loop is also the loading system's
// protocol queue: protocols of the chain start and stop there, so a protocol must not block in them,
// and nothing on the main thread may wait for a reply without turning its loop. A load started on
// another thread is handed to the main loop.
//
// Server certificates are always verified against the system's authorities plus those of the
// configuration that are trusted for the request's host (given in memory). Plain HTTP goes only to
// loopback and to the configuration's exception hosts. A request with a header field that holds a line
// break or NUL is not sent. A reply's decoded body past its limit ends the transfer. A load fails with the
// time-out code after its time-out passes on platform::Clock's monotonic time with no reply bytes arriving.
// Redirects are not followed here: they are reported to the client, which sends the next request down the
// chain again.
//
// With no transfer open the source watches nothing and has no deadline, so nothing wakes. The request
// time-outs are timers of the main loop (the manual clock fires them when it moves); curl's own
// deadlines are the source's ready time, in real time. Each transfer counts as background work of the
// run loops from start to end, so a test's loop under the manual clock waits for its reply instead of
// moving time. Easy handles are kept for reuse; connections stay in the multi handle's cache and TLS
// sessions in a share of every transfer, so a new connection to a host already met resumes its
// session; the transfers that come for a host while its first connection makes its handshake wait for
// that connection's session, so that their own connections resume it too. Time-outs, the transfer
// list and the task's client cost no allocation per request once the first requests have run.
class HTTPTransport {
public:
    static HTTPTransport& shared();

    // Runs a task on the main loop (the transport's), after those already posted.
    void post(std::function<void()> task);
    bool isTransportThread() const;
    // Runs `task` now, or, inside a transfer's step (one of curl's callbacks), once the step is over,
    // after what it handed on before. What a reply hands on may then start the next load itself.
    static void afterTransportStep(std::function<void()> task);
    // Whether this thread is inside a transfer's step now (afterTransportStep would wait).
    static bool isInTransportStep();
    // What a finished load leaves behind (its task, its completion block and what they hold), let go
    // on the main thread when the main context next prepares to wait instead of now: the caller's next
    // request goes out first, and these objects are destroyed while the server works on it. Elsewhere
    // than on the main thread it is let go at once.
    static void releaseBeforeWait(std::function<void()> held);
    // How often the transport's source was dispatched (a socket ready or curl's deadline due).
    std::uint64_t wakeCount() const;
    // Transfers open now (in the multi handle, or waiting for their host's first session).
    std::size_t activeTransferCount() const;
    // Whether the transport sleeps with nothing to do (no transfer open, so no socket watched and no
    // deadline); it waits for nothing, as the transport's wait is the main loop's. For tests that count
    // wake-ups from then on.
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
