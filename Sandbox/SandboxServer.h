#pragma once

#include "Platform/Net/URLSessionConfiguration.h"
#include "Sandbox/HostRole.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {

class WalletKeyPair;

// The stand-in of the servers the client talks to: for every host role an HTTP and an HTTPS server on
// 127.0.0.1, each on an ephemeral port, in this process. The HTTPS servers use a certificate of the
// sandbox's own test CA, so a client verifies TLS for real by trusting that CA for the sandbox's
// addresses (trustedAuthority()).
//
// Handlers are registered per role and path (exact, or a prefix ending in "*"), for one method or all.
// Every request is logged, parsed, before any handler or fault runs. Faults can be set per role and
// path: a delay before answering, a dropped connection, an HTML or non-JSON body, a status code, an
// empty body. Handlers run on the servers' worker threads and must be thread-safe.
class SandboxStore;
struct SandboxRouteTable;

class SandboxServer {
public:
    using Handler = std::function<SandboxReply(const SandboxRequest&)>;

    struct Fault {
        enum class Kind { Delay, DropConnection, HTMLBody, NonJSONBody, Status, EmptyBody };
        Kind kind = Kind::Delay;
        double delaySeconds = 0; // Delay: wait this long, then answer as usual
        int status = 500; // Status: the handler's reply with this status
        int times = -1; // how many requests it hits; -1 for all
    };

    struct Options {
        // Where the test CA and server certificate are kept; empty for a fresh temporary folder that
        // is removed at stop.
        std::string certificateFolder;
        bool https = true;
        // Most workers per host role; made as connections come and gone after a quiet while.
        int workerThreads = 16;
        // The file of the roles' shared SQLite store; empty keeps it in memory.
        std::string storePath;
        // The log keeps the newest this many requests.
        std::size_t logCapacity = 1000;
        // A logged request keeps this many bytes of its body, of each file part and of each form field
        // (and its JSON only when the body was not cut); handlers always see the whole request.
        std::size_t loggedBodyBytes = 64 * 1024;
        // A request body past this many bytes is refused with 413 before any handler runs.
        std::size_t payloadMaxBytes = 4 * 1024 * 1024;
    };

    SandboxServer();
    explicit SandboxServer(Options options);
    ~SandboxServer();
    SandboxServer(const SandboxServer&) = delete;
    SandboxServer& operator=(const SandboxServer&) = delete;

    // Binds and starts every server. False with `error` when something could not start.
    [[nodiscard]] bool start(std::string* error = nullptr);
    // start() in two halves, for a host that goes on meanwhile: beginStart() binds every server's
    // socket and reads (or makes) the certificate, so the ports and the authority's file are there
    // when it returns, and makes the servers themselves (a TLS context each) on threads of their own.
    // A client may connect at once: its connection waits in the backlog until its server accepts.
    // finishStart() waits for the servers; false with `error` when one could not start (then all
    // are stopped). stop() waits for them as well.
    [[nodiscard]] bool beginStart(std::string* error = nullptr);
    [[nodiscard]] bool finishStart(std::string* error = nullptr);
    void stop();
    // While held, a request that comes is logged (and its observer called) and then waits, until
    // releaseRequests() or stop(), before its handler is looked up and run: a host installs its
    // handlers and demo data meanwhile, and every request is answered as if it had come after.
    void holdRequests();
    void releaseRequests();
    bool isRunning() const;

    int port(HostRole role, bool secure = false) const;
    // "http://127.0.0.1:PORT" (or https), without a trailing slash.
    std::string baseURL(HostRole role, bool secure = false) const;
    // The test CA's PEM file.
    std::string caFile() const;
    // The test CA, trusted for the HTTPS servers' addresses only ("127.0.0.1:PORT" and
    // "localhost:PORT"), for URLSessionConfiguration::addTrustedAuthority. Empty before start().
    platform::net::URLSessionConfiguration::TrustedAuthority trustedAuthority() const;

    // The back end's wallet RSA key pair: made on first use and kept in the certificate folder, so a
    // sandbox started again on the same folder keeps its key (in memory only without a folder).
    std::shared_ptr<const WalletKeyPair> walletKeys() const;

    // Registers the one handler of a path (exact, or a prefix ending in "*"); method "" for every
    // method. A path has one handler: a registration for a path already taken for an overlapping
    // method is refused, reported on stderr and kept in refusedRegistrations(), and false.
    bool handle(HostRole role, std::string method, std::string path, Handler handler);
    // The one handler of one operation at a shared path: requests whose "service" field is `service`.
    // The path's own handler (handle()) answers the services nobody claimed.
    bool handleService(
        HostRole role, std::string method, std::string path, std::string service, Handler handler);
    // The handler registered for exactly this role, method, path and service; empty when none.
    Handler handlerFor(HostRole role, const std::string& method, const std::string& path,
        const std::string& service = std::string()) const;
    // The registrations refused since the last removeHandlers(); start() fails while there are any.
    std::vector<std::string> refusedRegistrations() const;
    // What is registered, in the order of registering.
    struct Registration {
        HostRole role;
        std::string method; // "" for every method
        std::string path;
        std::string service; // "" for the path's own handler
        std::string owner; // what setInstaller() named when it was registered
    };
    std::vector<Registration> registrations() const;
    // Names what registers from now on (a role), for the table of who answers what; "" for none.
    void setInstaller(std::string name);
    void removeHandlers();
    // removeHandlers(), then the roles every server starts with again (content images, static
    // resources, payment server, collection): a shared server's fresh start between tests.
    void resetHandlers();

    // The state every role keeps (Sandbox/Store/SandboxStore.h); tests reset() it for a fresh start.
    SandboxStore& store() const;

    void setFault(HostRole role, std::string path, Fault fault);
    void clearFault(HostRole role, const std::string& path);
    void clearFaults();

    // The log of received requests, oldest first: the newest Options::logCapacity, bodies cut to
    // Options::loggedBodyBytes.
    std::vector<SandboxRequest> receivedRequests() const;
    std::vector<SandboxRequest> receivedRequests(HostRole role, const std::string& path) const;
    std::optional<SandboxRequest> lastRequest(HostRole role, const std::string& path) const;
    std::size_t requestCount() const;
    void clearLog();
    // Called on the serving thread after each request is logged, before its handler runs, so a test
    // waiting on the log can be woken instead of looking again on a timer. Empty for none.
    void setRequestObserver(std::function<void()> observer);

    struct Impl;

private:
    // Only a test replaces a registered handler (Tests/Sandbox/HandlerOverride.h): the back end never
    // does, so a path answers the same whichever roles are installed.
    friend struct HandlerOverride;
    SandboxRouteTable& routeTable() const;
    // The first half of a start, its servers made on `serverMakers` threads.
    bool begin(std::size_t serverMakers, std::string* error);

    std::unique_ptr<Impl> impl_;
};

} // namespace sandbox
