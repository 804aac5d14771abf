#include "Sandbox/SandboxServer.h"

#include "Platform/Foundation/Thread.h"
#include "Sandbox/AcceptedSockets.h"
#include "Sandbox/Backend/Content/ContentImages.h"
#include "Sandbox/Backend/Static/BankIconRole.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/Backend/Monitoring/CollectionRole.h"
#include "Sandbox/Backend/Static/StaticResourceRole.h"
#include "Sandbox/ElasticTaskQueue.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Sandbox/SandboxRoutes.h"
#include "Sandbox/Store/SandboxStore.h"

#include "Platform/Net/HeaderText.h"

#include "Platform/Net/URL.h"
#include "Sandbox/TestCertificates.h"

#include <httplib.h>

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sandbox {

using platform::Value;
using platform::net::URL;

namespace {

// How long a connection may take to send a request, its first one or the next on a kept connection.
constexpr time_t kReadSeconds = 5;

// What every server answers from the start.
void installStandardRoles(SandboxServer& server)
{
    ContentImages::install(server);
    StaticResourceRole::install(server);
    BankIconRole::install(server);
    PaymentServer::install(server);
    CollectionRole::install(server);
}

using Route = SandboxRoute;

bool pathMatches(const std::string& pattern, const std::string& path)
{
    if (!pattern.empty() && pattern.back() == '*')
        return path.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return pattern == path;
}

Value parseFormText(std::string_view text)
{
    Value fields = Value::dictionary();
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('&', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view pair = text.substr(start, end - start);
        if (!pair.empty()) {
            auto equals = pair.find('=');
            std::string name = URL::percentDecode(pair.substr(0, equals), true);
            std::string value = equals == std::string_view::npos
                ? std::string()
                : URL::percentDecode(pair.substr(equals + 1), true);
            fields.set(std::move(name), Value(std::move(value)));
        }
        start = end + 1;
    }
    return fields;
}

struct Listener {
    HostRole role;
    bool secure;
    std::unique_ptr<httplib::Server> server;
    int port = 0;
    int socket = -1; // bound and listening, until its server takes it
    std::thread thread;
    bool accepting = false; // its accept loop runs (guarded by the server's startMutex)
};

// A server that takes a socket bound before it was made: the port is known before the slow part of
// a server, its TLS context, is made.
template <class Base> class BoundServer : public Base {
public:
    using Base::Base;
    void takeSocket(int socket) { this->svr_sock_ = socket; }
};

// A socket listening on 127.0.0.1 at a port of the system's choice, as the server would bind it
// (the address reusable, replies without Nagle's delay, which accepted sockets inherit); -1 with
// `error` set when there is none. Its backlog holds every connection a launch opens before the
// server accepts.
int bindLoopbackSocket(int& port, std::string* error)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const int yes = 1;
    if (socket < 0 || ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0
        || ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes) != 0
        || ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(socket, SOMAXCONN) != 0
        || ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (socket >= 0)
            ::close(socket);
        if (error)
            *error = "cannot bind a port on 127.0.0.1";
        return -1;
    }
    port = ntohs(address.sin_port);
    return socket;
}

} // namespace

struct SandboxServer::Impl {
    Options options;
    std::unique_ptr<SandboxStore> store;
    std::string certificateFolder;
    bool ownsCertificateFolder = false;
    // The certificate and key every TLS listener serves, read (or made) once per start.
    TestCertificates::Served identity;
    mutable std::mutex walletKeysMutex;
    mutable std::shared_ptr<const WalletKeyPair> walletKeys;
    std::vector<std::unique_ptr<Listener>> listeners;
    // The threads making the servers of a start, and what failed on them (by role).
    std::vector<std::thread> makers;
    std::array<std::string, kAllHostRoles.size()> makerErrors;
    bool running = false;

    SandboxRouteTable table;
    std::mutex& mutex = table.mutex;
    std::vector<Route>& routes = table.routes;
    std::vector<std::string>& refused = table.refused;
    std::string& installer = table.installer;
    std::map<std::pair<HostRole, std::string>, Fault> faults;
    // A bounded ring of the newest requests: a long run (a benchmark, the app host) keeps no more.
    std::deque<SandboxRequest> log;
    std::function<void()> requestObserver;

    // What answers `request` (with `mutex` held): the handler of its service when one is claimed
    // (and `services`), else its path's own. An exact path goes before a prefix, a longer prefix
    // before a shorter, so no answer depends on the order of installing.
    const Route* routeFor(const SandboxRequest& request, bool services) const
    {
        const std::string service = services ? request.field("service") : std::string();
        const Route* best = nullptr;
        auto better = [&](const Route& candidate) {
            if (!best)
                return true;
            if (candidate.service.empty() != best->service.empty())
                return !candidate.service.empty();
            const bool candidateExact = candidate.path.empty() || candidate.path.back() != '*';
            const bool bestExact = best->path.empty() || best->path.back() != '*';
            if (candidateExact != bestExact)
                return candidateExact;
            return candidate.path.size() > best->path.size();
        };
        for (const auto& route : routes)
            if (route.role == request.role && (route.method.empty() || route.method == request.method)
                && pathMatches(route.path, request.path)
                && (route.service.empty() || (services && route.service == service)) && better(route))
                best = &route;
        return best;
    }

    // stop() waits on this until every accept loop runs.
    std::mutex startMutex;
    std::condition_variable startSignal;

    // Delays and held requests wait on this, so stop() ends them at once.
    std::mutex stopMutex;
    std::condition_variable stopSignal;
    bool stopping = false;
    bool holding = false; // requests wait before their handler is looked up (holdRequests)

    void serve(HostRole role, bool secure, const httplib::Request& request, httplib::Response& response);
    SandboxRequest parse(HostRole role, bool secure, const httplib::Request& request) const;
    // The copy of a request the log keeps: large parts cut short.
    SandboxRequest logEntry(const SandboxRequest& request) const;
    // The server of a bound listener made, given its socket and accepting; false with `error` set.
    bool startListener(Listener& listener, std::string* error);
    // Waits for the makers; a listener left without a server closes its socket and is dropped (no
    // accept loop will run for it). The first failure, or empty.
    std::string awaitMakers();
};

SandboxRequest SandboxServer::Impl::parse(HostRole role, bool secure, const httplib::Request& request) const
{
    SandboxRequest parsed;
    parsed.role = role;
    parsed.secure = secure;
    parsed.method = request.method;
    std::string target = request.target.empty() ? request.path : request.target;
    auto question = target.find('?');
    parsed.path = URL::percentDecode(target.substr(0, question));
    if (question != std::string::npos) {
        parsed.query = target.substr(question + 1);
        parsed.queryFields = parseFormText(parsed.query);
    }
    for (const auto& [name, value] : request.headers)
        parsed.headers.add(name, value);
    parsed.body = request.body;
    std::string contentType = platform::net::lowercaseASCII(request.get_header_value("Content-Type"));
    if (contentType.rfind("application/x-www-form-urlencoded", 0) == 0) {
        parsed.formFields = parseFormText(request.body);
    } else if (contentType.find("json") != std::string::npos) {
        if (auto json = Value::fromJSON(request.body))
            parsed.json = *json;
    } else if (contentType.rfind("multipart/form-data", 0) == 0) {
        for (const auto& [name, part] : request.files) {
            if (part.filename.empty())
                parsed.formFields.set(name, Value(part.content));
            else
                parsed.files.push_back({ name, part.filename, part.content_type, part.content });
        }
    }
    return parsed;
}

SandboxRequest SandboxServer::Impl::logEntry(const SandboxRequest& request) const
{
    const std::size_t limit = options.loggedBodyBytes;
    SandboxRequest entry;
    entry.role = request.role;
    entry.secure = request.secure;
    entry.method = request.method;
    entry.path = request.path;
    entry.query = request.query;
    entry.headers = request.headers;
    entry.queryFields = request.queryFields;
    entry.body = request.body.substr(0, limit);
    const bool cut = request.body.size() > limit;
    if (!cut)
        entry.json = request.json;
    for (const auto& [name, value] : request.formFields.dictionaryItems()) {
        const std::string& text = value.string();
        entry.formFields.set(name, text.size() > limit ? platform::Value(text.substr(0, limit)) : value);
    }
    entry.files.reserve(request.files.size());
    for (const auto& file : request.files)
        entry.files.push_back({ file.name, file.fileName, file.contentType, file.content.substr(0, limit) });
    return entry;
}

void SandboxServer::Impl::serve(
    HostRole role, bool secure, const httplib::Request& request, httplib::Response& response)
{
    SandboxRequest parsed = parse(role, secure, request);
    std::function<void()> observer;
    {
        std::lock_guard lock(mutex);
        observer = requestObserver;
        log.push_back(logEntry(parsed));
        while (log.size() > std::max<std::size_t>(options.logCapacity, 1))
            log.pop_front();
    }
    if (observer)
        observer();
    // A held request goes on once the handlers installed meanwhile are there: it is answered as if it
    // had come then.
    {
        std::unique_lock lock(stopMutex);
        stopSignal.wait(lock, [this] { return !holding || stopping; });
    }
    Handler handler;
    std::optional<Fault> fault;
    {
        std::lock_guard lock(mutex);
        if (const Route* route = routeFor(parsed, true))
            handler = route->handler;
        auto found = faults.find({ role, parsed.path });
        if (found != faults.end()) {
            fault = found->second;
            if (found->second.times > 0 && --found->second.times == 0)
                faults.erase(found);
        }
    }
    if (fault && fault->kind == Fault::Kind::Delay) {
        std::unique_lock lock(stopMutex);
        stopSignal.wait_for(
            lock, std::chrono::duration<double>(fault->delaySeconds), [this] { return stopping; });
    }
    if (fault && fault->kind == Fault::Kind::DropConnection) {
        // The head goes out with a length, then the connection closes before any body byte.
        response.status = 200;
        response.set_content_provider(
            1024, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
    }
    const long long unseenBefore = SandboxStore::unseenWriteFailures();
    SandboxReply reply = handler ? handler(parsed) : SandboxReply::notFound();
    // A handler that went on past a failed write may answer as if it had succeeded; it is answered as
    // a failure of the server instead, never as a success of the operation.
    if (SandboxStore::unseenWriteFailures() != unseenBefore) {
        std::fprintf(stderr, "sandbox: a write of %s %s failed and was not looked at: %s\n",
            parsed.method.c_str(), parsed.path.c_str(), SandboxStore::lastFailedWrite().c_str());
        reply = SandboxReply::text("store write failed", "text/plain;charset=UTF-8", 500);
    }
    if (fault) {
        switch (fault->kind) {
        case Fault::Kind::HTMLBody:
            reply = SandboxReply::text(
                "<html><head><title>502 Bad Gateway</title></head><body>Bad Gateway</body></html>",
                "text/html");
            break;
        case Fault::Kind::NonJSONBody:
            reply = SandboxReply::text("this is not JSON {", "application/json");
            break;
        case Fault::Kind::Status:
            reply.status = fault->status;
            break;
        case Fault::Kind::EmptyBody:
            reply = SandboxReply::text("", "application/json");
            break;
        default:
            break;
        }
    }
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers)
        response.set_header(name.c_str(), value);
    for (const auto& cookie : reply.setCookies)
        response.headers.emplace("Set-Cookie", cookie);
    response.set_content(reply.body, reply.contentType.c_str());
}

bool SandboxServer::Impl::startListener(Listener& made, std::string* error)
{
    Listener* listener = &made;
    const HostRole role = made.role;
    const bool secure = made.secure;
    if (secure) {
        // Each context takes its own reference to the one certificate and key read at start.
        auto tls = std::make_unique<BoundServer<httplib::SSLServer>>(
            identity.certificate.get(), identity.key.get());
        // The key exchanges that are fast to compute. A client that offers a share of P-384 first (this
        // machine's OpenSSL default) is asked for one of X25519 instead: one more loopback round trip,
        // against two multiplications on a curve without a fast implementation on each side.
        if (tls->is_valid())
            SSL_CTX_set1_groups_list(tls->ssl_context(), "X25519:P-256");
        listener->server = std::move(tls);
    } else {
        listener->server = std::make_unique<BoundServer<httplib::Server>>();
    }
    if (!listener->server->is_valid()) {
        if (error)
            *error = "the HTTPS server could not load its certificate";
        return false;
    }
    int threads = options.workerThreads;
    // The server asks for its worker pool once it counts as running, just before it accepts: the
    // moment start() waits for.
    Listener* raw = listener;
    listener->server->new_task_queue = [this, raw, threads] {
        {
            std::lock_guard lock(startMutex);
            raw->accepting = true;
        }
        startSignal.notify_all();
        // Workers come with connections and go after a quiet while: an idle sandbox holds none.
        return new ElasticTaskQueue(static_cast<std::size_t>(threads));
    };
    // Replies go out at once (no Nagle delay). The server waits the keep-alive time for a connection's
    // first request as well as for the next: a client that is slow to send on a new connection (a
    // loaded machine) gets its whole read time, not a close with nothing answered, which it could not
    // tell from a lost connection. Idle kept connections hold their worker that long, so the pool
    // grows past them (stop() ends them at once).
    listener->server->set_tcp_nodelay(true);
    listener->server->set_keep_alive_max_count(1000);
    listener->server->set_keep_alive_timeout(kReadSeconds);
    listener->server->set_read_timeout(kReadSeconds);
    // The accept loop sleeps until a connection comes (stop() closes the socket, which wakes it),
    // instead of looking again ten times a second.
    listener->server->set_idle_interval(3600, 0);
    listener->server->set_payload_max_length(options.payloadMaxBytes);
    auto routeAll = [this, role, secure](const httplib::Request& request, httplib::Response& response) {
        serve(role, secure, request, response);
    };
    listener->server->Get(".*", routeAll);
    listener->server->Post(".*", routeAll);
    listener->server->Put(".*", routeAll);
    listener->server->Delete(".*", routeAll);
    listener->server->Patch(".*", routeAll);
    listener->server->Options(".*", routeAll);
    // The server closes the socket it took when it stops.
    if (secure)
        static_cast<BoundServer<httplib::SSLServer>&>(*listener->server).takeSocket(listener->socket);
    else
        static_cast<BoundServer<httplib::Server>&>(*listener->server).takeSocket(listener->socket);
    listener->socket = -1;
    httplib::Server* server = listener->server.get();
    listener->thread = std::thread([server] {
        platform::setCurrentThreadName("sandbox-listen");
        server->listen_after_bind();
    });
    return true;
}

std::string SandboxServer::Impl::awaitMakers()
{
    for (auto& maker : makers)
        maker.join();
    makers.clear();
    std::erase_if(listeners, [](const std::unique_ptr<Listener>& listener) {
        if (listener->thread.joinable())
            return false;
        if (listener->socket >= 0)
            ::close(listener->socket);
        return true;
    });
    std::string failure;
    for (auto& message : makerErrors) {
        if (failure.empty())
            failure = message;
        message.clear();
    }
    return failure;
}

SandboxServer::SandboxServer()
    : SandboxServer(Options {})
{
}

SandboxServer::SandboxServer(Options options)
    : impl_(std::make_unique<Impl>())
{
    impl_->options = std::move(options);
    impl_->store = std::make_unique<SandboxStore>(impl_->options.storePath);
    // Their tables go to disk in one commit.
    (void)impl_->store->transaction([this](SandboxStore&) {
        installStandardRoles(*this);
        return true;
    });
}

SandboxServer::~SandboxServer()
{
    stop();
}

// A caller that waits for the servers has them soonest with a thread per role; one that goes on
// meanwhile (see below) with two.
bool SandboxServer::start(std::string* error)
{
    return begin(kAllHostRoles.size(), error) && finishStart(error);
}

bool SandboxServer::beginStart(std::string* error)
{
    return begin(2, error);
}

bool SandboxServer::begin(std::size_t serverMakers, std::string* error)
{
    if (impl_->running)
        return true;
    if (auto refused = refusedRegistrations(); !refused.empty()) {
        if (error)
            *error = "a second handler for " + refused.front();
        return false;
    }
    {
        std::lock_guard lock(impl_->stopMutex);
        impl_->stopping = false;
    }
    impl_->certificateFolder = impl_->options.certificateFolder;
    if (impl_->options.https) {
        if (impl_->certificateFolder.empty()) {
            std::error_code fsError;
            std::string pattern
                = (std::filesystem::temp_directory_path(fsError) / "wallet-sandbox-XXXXXX").string();
            if (!::mkdtemp(pattern.data())) {
                if (error)
                    *error = "cannot make a certificate folder";
                return false;
            }
            impl_->certificateFolder = pattern;
            impl_->ownsCertificateFolder = true;
        }
        if (!TestCertificates::ensure(impl_->certificateFolder, error, impl_->identity))
            return false;
    }
    // The sockets listen from bind on, in the roles' order: a client may connect at once, and its
    // connection waits in the backlog until the accept loop runs.
    for (const HostRole role : kAllHostRoles) {
        for (const bool secure : { false, true }) {
            if (secure && !impl_->options.https)
                continue;
            auto listener = std::make_unique<Listener>();
            listener->role = role;
            listener->secure = secure;
            listener->socket = bindLoopbackSocket(listener->port, error);
            if (listener->socket < 0) {
                for (const auto& bound : impl_->listeners)
                    ::close(bound->socket);
                impl_->listeners.clear();
                return false;
            }
            impl_->listeners.push_back(std::move(listener));
        }
    }
    // A TLS listener's context takes most of a millisecond to make (the first a few more): the servers
    // are made on threads of their own, the roles taking turns. For a caller that goes on meanwhile
    // more threads finish sooner but cost it their start (some 0.15 ms each) and compete with it for
    // cores, for a wait it does not have: a host needs the servers only once its app has launched.
    impl_->running = true;
    const std::size_t perRole = impl_->options.https ? 2 : 1;
    for (std::size_t m = 0; m < serverMakers; ++m) {
        impl_->makers.emplace_back([this, m, perRole, serverMakers] {
            for (std::size_t i = m; i < kAllHostRoles.size(); i += serverMakers) {
                for (std::size_t k = 0; k < perRole; ++k) {
                    if (!impl_->startListener(*impl_->listeners[i * perRole + k], &impl_->makerErrors[i]))
                        break;
                }
            }
        });
    }
    // Only stop() needs the accept loops up (see there).
    return true;
}

bool SandboxServer::finishStart(std::string* error)
{
    const std::string failure = impl_->awaitMakers();
    if (failure.empty())
        return true;
    if (error)
        *error = failure;
    stop();
    return false;
}

void SandboxServer::stop()
{
    (void)impl_->awaitMakers();
    {
        std::lock_guard lock(impl_->stopMutex);
        impl_->stopping = true;
    }
    impl_->stopSignal.notify_all();
    // A server stopped before its accept loop runs would keep its thread, and the join below would
    // never return: each loop is waited for first (they start in a moment; start() does not wait).
    {
        std::unique_lock lock(impl_->startMutex);
        impl_->startSignal.wait(lock, [this] {
            for (const auto& listener : impl_->listeners) {
                if (!listener->accepting)
                    return false;
            }
            return true;
        });
    }
    std::vector<int> ports;
    for (auto& listener : impl_->listeners) {
        listener->server->stop();
        ports.push_back(listener->port);
    }
    // No connection comes any more; the kept ones end now, so stopping waits only for replies.
    if (!ports.empty())
        AcceptedSockets::shutDownReading(ports);
    for (auto& listener : impl_->listeners) {
        if (listener->thread.joinable())
            listener->thread.join();
    }
    impl_->listeners.clear();
    impl_->identity = {};
    impl_->running = false;
    if (impl_->ownsCertificateFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(impl_->certificateFolder, ignored);
        impl_->ownsCertificateFolder = false;
    }
}

void SandboxServer::holdRequests()
{
    std::lock_guard lock(impl_->stopMutex);
    impl_->holding = true;
}

void SandboxServer::releaseRequests()
{
    {
        std::lock_guard lock(impl_->stopMutex);
        impl_->holding = false;
    }
    impl_->stopSignal.notify_all();
}

bool SandboxServer::isRunning() const
{
    return impl_->running;
}

int SandboxServer::port(HostRole role, bool secure) const
{
    for (const auto& listener : impl_->listeners) {
        if (listener->role == role && listener->secure == secure)
            return listener->port;
    }
    return 0;
}

std::string SandboxServer::baseURL(HostRole role, bool secure) const
{
    return std::string(secure ? "https" : "http") + "://127.0.0.1:" + std::to_string(port(role, secure));
}

std::string SandboxServer::caFile() const
{
    return TestCertificates::caPath(impl_->certificateFolder);
}

SandboxStore& SandboxServer::store() const
{
    return *impl_->store;
}

std::shared_ptr<const WalletKeyPair> SandboxServer::walletKeys() const
{
    std::lock_guard lock(impl_->walletKeysMutex);
    if (!impl_->walletKeys) {
        const std::string& folder = impl_->options.certificateFolder;
        impl_->walletKeys
            = folder.empty() ? WalletKeyPair::generate() : WalletKeyPair::ensureWhenUsed(folder);
    }
    return impl_->walletKeys;
}

platform::net::URLSessionConfiguration::TrustedAuthority SandboxServer::trustedAuthority() const
{
    platform::net::URLSessionConfiguration::TrustedAuthority authority;
    if (impl_->certificateFolder.empty())
        return authority;
    if (std::FILE* file = std::fopen(caFile().c_str(), "rb")) {
        char buffer[4096];
        std::size_t count = 0;
        while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            authority.pem.append(buffer, count);
        std::fclose(file);
    }
    for (const auto& listener : impl_->listeners) {
        if (!listener->secure)
            continue;
        const std::string port = std::to_string(listener->port);
        authority.hosts.push_back("127.0.0.1:" + port);
        authority.hosts.push_back("localhost:" + port);
    }
    return authority;
}

bool SandboxServer::handle(HostRole role, std::string method, std::string path, Handler handler)
{
    return handleService(role, std::move(method), std::move(path), std::string(), std::move(handler));
}

bool SandboxServer::handleService(
    HostRole role, std::string method, std::string path, std::string service, Handler handler)
{
    std::lock_guard lock(impl_->mutex);
    for (const auto& route : impl_->routes) {
        if (!route.takes(role, method, path, service))
            continue;
        std::string what = std::string(hostRoleName(role)) + " " + (method.empty() ? "*" : method) + " "
            + path + (service.empty() ? std::string() : " service " + service);
        std::fprintf(stderr, "sandbox: refused a second handler for %s\n", what.c_str());
        impl_->refused.push_back(std::move(what));
        return false;
    }
    impl_->routes.push_back({ role, std::move(method), std::move(path), std::move(service),
        std::move(handler), impl_->installer });
    return true;
}

SandboxRouteTable& SandboxServer::routeTable() const
{
    return impl_->table;
}

void SandboxServer::setInstaller(std::string name)
{
    std::lock_guard lock(impl_->mutex);
    impl_->installer = std::move(name);
}

std::vector<std::string> SandboxServer::refusedRegistrations() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->refused;
}

std::vector<SandboxServer::Registration> SandboxServer::registrations() const
{
    std::lock_guard lock(impl_->mutex);
    std::vector<Registration> all;
    all.reserve(impl_->routes.size());
    for (const auto& route : impl_->routes)
        all.push_back({ route.role, route.method, route.path, route.service, route.owner });
    return all;
}

SandboxServer::Handler SandboxServer::handlerFor(
    HostRole role, const std::string& method, const std::string& path, const std::string& service) const
{
    std::lock_guard lock(impl_->mutex);
    for (const auto& route : impl_->routes)
        if (route.role == role && route.method == method && route.path == path && route.service == service)
            return route.handler;
    return {};
}

void SandboxServer::removeHandlers()
{
    std::lock_guard lock(impl_->mutex);
    impl_->routes.clear();
    impl_->refused.clear();
}

void SandboxServer::resetHandlers()
{
    removeHandlers();
    installStandardRoles(*this);
}

void SandboxServer::setFault(HostRole role, std::string path, Fault fault)
{
    std::lock_guard lock(impl_->mutex);
    impl_->faults[{ role, std::move(path) }] = fault;
}

void SandboxServer::clearFault(HostRole role, const std::string& path)
{
    std::lock_guard lock(impl_->mutex);
    impl_->faults.erase({ role, path });
}

void SandboxServer::clearFaults()
{
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
}

std::vector<SandboxRequest> SandboxServer::receivedRequests() const
{
    std::lock_guard lock(impl_->mutex);
    return { impl_->log.begin(), impl_->log.end() };
}

std::vector<SandboxRequest> SandboxServer::receivedRequests(HostRole role, const std::string& path) const
{
    std::lock_guard lock(impl_->mutex);
    std::vector<SandboxRequest> result;
    for (const auto& request : impl_->log) {
        if (request.role == role && request.path == path)
            result.push_back(request);
    }
    return result;
}

std::optional<SandboxRequest> SandboxServer::lastRequest(HostRole role, const std::string& path) const
{
    auto list = receivedRequests(role, path);
    if (list.empty())
        return std::nullopt;
    return list.back();
}

std::size_t SandboxServer::requestCount() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->log.size();
}

void SandboxServer::setRequestObserver(std::function<void()> observer)
{
    std::lock_guard lock(impl_->mutex);
    impl_->requestObserver = std::move(observer);
}

void SandboxServer::clearLog()
{
    std::lock_guard lock(impl_->mutex);
    impl_->log.clear();
}

} // namespace sandbox
