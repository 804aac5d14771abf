#include "Platform/Net/HTTPTransport.h"

#include "Platform/Net/HeaderText.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/ProxyEnvironment.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLProtocol.h"
#include "Platform/Net/URLSessionConfiguration.h"

#include <curl/curl.h>
#include <glib.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <typeinfo>
#include <vector>
#include <utility>

namespace platform::net {

namespace {

constexpr long kTLSCertNotYetValid = 9; // X509_V_ERR_CERT_NOT_YET_VALID
constexpr long kTLSCertHasExpired = 10; // X509_V_ERR_CERT_HAS_EXPIRED

// Head lines of one reply (interim ones included) past this many bytes end the transfer: a server
// cannot make the client hold an endless head.
constexpr std::size_t kMaximumHeadBytes = 256 * 1024;

bool isHTTPToken(std::string_view text)
{
    return HTTPHeaderFields::isValidName(text);
}

long urlErrorCodeFor(CURLcode code, long verifyResult)
{
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        return URLError::UnsupportedURL;
    case CURLE_URL_MALFORMAT:
        return URLError::BadURL;
    case CURLE_COULDNT_RESOLVE_HOST:
        return URLError::CannotFindHost;
    case CURLE_COULDNT_RESOLVE_PROXY:
        return URLError::DNSLookupFailed;
    case CURLE_COULDNT_CONNECT:
        return URLError::CannotConnectToHost;
    case CURLE_OPERATION_TIMEDOUT:
        return URLError::TimedOut;
    case CURLE_TOO_MANY_REDIRECTS:
        return URLError::HTTPTooManyRedirects;
    case CURLE_WEIRD_SERVER_REPLY:
        return URLError::BadServerResponse;
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return URLError::NetworkConnectionLost;
    case CURLE_BAD_CONTENT_ENCODING:
        return URLError::CannotDecodeRawData;
    case CURLE_PEER_FAILED_VERIFICATION:
        if (verifyResult == kTLSCertHasExpired)
            return URLError::ServerCertificateHasBadDate;
        if (verifyResult == kTLSCertNotYetValid)
            return URLError::ServerCertificateNotYetValid;
        // An unknown issuer, a self-signed certificate or a wrong name: the platform calls all untrusted.
        return URLError::ServerCertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return URLError::SecureConnectionFailed;
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CLIENTCERT:
        return URLError::ClientCertificateRejected;
    case CURLE_FILESIZE_EXCEEDED:
        return URLError::ResourceUnavailable;
    default:
        return URLError::Unknown;
    }
}

class TransportProtocol;

// Easy handles kept for the next transfer, at most this many.
constexpr std::size_t kHandlePoolSize = 16;

} // namespace

struct HTTPTransport::Impl {
    CURLM* multi = nullptr;
    // TLS sessions of every transfer: a new connection to a host already met resumes its session
    // instead of a full handshake. Used on the main thread only, so it needs no lock functions.
    CURLSH* share = nullptr;
    // The source on GLib's default main context that watches curl's sockets and its deadline: the
    // main loop's own wait serves the transfers, so a request and its reply cost no thread hop.
    GSource* source = nullptr;
    // The source's poll records, one per open socket of curl's. GLib reads their events at each turn,
    // so what curl asks to watch changes in place with no call to GLib, which would signal the
    // context's wake-up for every change: a kept connection is watched and let go once per request.
    // Let go, a record keeps its socket with no events (poll then reports only its error or hang-up);
    // it leaves the source when curl closes the socket.
    std::vector<std::unique_ptr<GPollFD>> slots;
    // curl's next deadline on GLib's monotonic time (microseconds), -1 for none; read by the source's
    // prepare at each turn.
    gint64 deadline = -1;
    // Every curl call is made on the main thread, under this lock (uncontended): curl's callbacks
    // hand what they post on after it (afterTransportStep), and a load started inside one of them
    // waits for the next turn.
    std::mutex curlMutex;
    std::atomic<std::uint64_t> wakes { 0 };
    std::atomic<std::size_t> activeCount { 0 };
    // Ready sockets of one dispatch (kept, so a dispatch costs no allocation).
    std::vector<std::pair<curl_socket_t, int>> ready;
    // Transfers in the multi handle; the protocol objects stay alive while listed.
    std::map<CURL*, std::shared_ptr<TransportProtocol>> active;
    // The list's node of the last transfer that ended, for the next one.
    std::map<CURL*, std::shared_ptr<TransportProtocol>>::node_type spareActiveNode;
    // Handles ready for reuse. A handle whose last transfer was a plain one (see TransportProtocol::begin)
    // keeps the options every transfer sets alike, so the next one sets only its own; any other is reset.
    struct PooledHandle {
        CURL* easy;
        bool configured;
    };
    std::vector<PooledHandle> pool;
    // The environment's proxies, read once when the transport starts.
    ProxyEnvironment proxies;
    // Handles of transfers curl completed, still in the multi handle: they leave it, and go back to
    // the pool once their transfer lets them go, when the main context next prepares to wait. A
    // completed transfer is inert in curl, so the reply reaches its caller, and the caller's next
    // request goes out, before that bookkeeping, which runs while the server works on the request.
    struct CompletedHandle {
        CURL* easy;
        bool released = false;
        bool plain = false;
    };
    std::vector<CompletedHandle> completed;
    // Left by finished loads, let go when the main context next prepares to wait (releaseBeforeWait).
    std::vector<std::function<void()>> released;
    // The header list of a transfer that ended, kept with its lines (each ending in NUL) for the next
    // transfer sending the same fields, which most requests of a session do; one transfer at a time
    // uses it.
    std::string cachedHeaderText;
    curl_slist* cachedHeaderList = nullptr;
    bool cachedHeaderListInUse = false;
    // The request fields and cookie line the kept list was made from (checked then): a transfer with
    // the same ones takes the list without checking or writing its lines again.
    HTTPHeaderFields cachedHeaderFields;
    std::optional<std::string> cachedCookies;

    // The authorities of one PEM text, decoded once: a connection given them adds these certificates
    // to its TLS context's store, which curl has set up with the system's folder, instead of parsing
    // the text and decoding the keys again (a third of a handshake's work on the client).
    struct TrustSet {
        // The system's folder, spelled for this set alone: curl reuses a connection or resumes a
        // session only for a transfer whose folder text is the same, so one verified with these
        // authorities never serves a transfer given others, nor one given none (which reads the
        // system's bundle file besides).
        std::string caPath;
        std::vector<X509*> certificates;
        std::vector<X509_CRL*> revocations;
        ~TrustSet();
    };
    // By PEM text; a set lives as long as the transport (a process has a few).
    std::map<std::string, std::unique_ptr<TrustSet>> trustSets;
    // curl's compiled-in certificate folder; empty when it has none, and then the authorities go to
    // each connection as PEM text.
    std::optional<std::string> systemCAPath;
    // The set for `pem`, made on first use; null when there is no system folder to spell.
    const TrustSet* trustSetFor(const std::string& pem, CURL* easy);
    // curl's hook into each new connection's TLS context: adds the transfer's authorities and marks
    // the context with the transfer's host, for its session's arrival.
    static CURLcode onTLSContext(CURL* easy, void* context, void* impl);

    // A host met over TLS (by name, port and authorities, as curl's session cache tells them apart).
    // Its first connection makes the full handshake; the transfers that come while it is being made
    // wait until its session arrives (with TLS 1.3 the server's ticket comes just ahead of the first
    // reply), its reply begins, that transfer ends or a short grace runs out, and then open their
    // connections, at most four to the host, each resuming the session: a burst of requests at launch
    // made each of four connections its own full handshake, certificate check and key exchange on the
    // main thread. The grace bounds what a stalled first connection costs the others: after it they
    // go with handshakes of their own, as they would have without the wait.
    struct TLSOrigin {
        CURL* opener = nullptr;
        // From then on transfers go to curl at once.
        bool open = false;
        std::vector<CURL*> waiting;
        TimerId grace = 0;
    };
    static constexpr double kOpenerGrace = 1.0;
    std::map<std::string, TLSOrigin> tlsOrigins;
    // Hosts whose session arrived inside curl's step: their waiting transfers go to curl after it.
    std::vector<TLSOrigin*> originsToOpen;
    TLSOrigin& tlsOriginFor(std::string_view host, int port, const std::string& authorities);
    void openOrigin(TLSOrigin& origin);
    void openOriginsDue();
    // Wraps curl's own callback for a context's new sessions.
    static int onNewSession(SSL* ssl, SSL_SESSION* session);

    bool onThread() const { return RunLoop::main().isCurrent(); }
    // With curlMutex held: lets curl move the transfers of `socket` (or, with CURL_SOCKET_TIMEOUT, those
    // whose deadline came) on, then ends what finished.
    void act(curl_socket_t socket, int events);
    void finishDone();
    // Calls curl again while its deadline is already due (curl lock held).
    void serveDueNow();
    // The source's turn: the ready sockets and a due deadline.
    void dispatch();
    bool deadlineDue(gint64 now) const { return deadline >= 0 && deadline <= now; }
    bool anySocketReady() const;
    static int onSocket(CURL* easy, curl_socket_t socket, int what, void* impl, void* socketData);
    static int onTimer(CURLM* multi, long timeoutMs, void* impl);
    static int onCloseSocket(void* impl, curl_socket_t socket);
    void dropSlot(std::size_t index);
    void finish(CURL* easy, CURLcode result);
    void add(CURL* easy, std::shared_ptr<TransportProtocol> protocol);
    // `completedByCurl`: curl reported the transfer done, so its handle may stay in the multi handle
    // until removeCompleted.
    void remove(CURL* easy, bool completedByCurl = false);
    // With curlMutex held: takes the completed handles out of the multi handle.
    void removeCompleted();
    // With curlMutex held: lets go what finished loads left (releaseBeforeWait).
    void releaseHeld();
    // `configured`: the handle still holds the options common to every transfer.
    CURL* acquireHandle(bool& configured);
    // `plain`: the transfer set nothing beyond the common options and those every transfer sets again.
    void releaseHandle(CURL* easy, bool plain);
    // The list for the lines of `text` (each ending in NUL): the kept one when it matches and is free.
    // `cached` tells which it is, for giving it back.
    curl_slist* headerListFor(std::string& text, bool& cached);
    void releaseHeaderList(curl_slist* list, std::string& text, bool cached, const HTTPHeaderFields& fields,
        std::optional<std::string>& cookies);
};

namespace {

// Set on a thread while it holds the transport's curl lock: curl must not be entered again from its
// own callbacks, so a load started there waits for the main loop's next turn.
thread_local bool tInCurl = false;
// Set once this thread's list below is gone. At the process's end the main thread's thread-local
// objects go before the static transport, whose end still fails what was loading under its lock. A
// flag without a destructor stays readable until the thread ends.
thread_local bool tAfterUnlockGone = false;
// What curl's callbacks hand on (a reply posted to the main loop, then the end of the transfer's
// background work, in that order) waits until the lock is let go, so that work may start the next
// load itself.
struct AfterUnlockTasks {
    std::vector<std::function<void()>> tasks;
    ~AfterUnlockTasks() { tAfterUnlockGone = true; }
};
thread_local AfterUnlockTasks tAfterUnlock;
// Set while a lock's end runs what was handed on.
thread_local bool tRunningAfterUnlock = false;
// The clock's time of the step this thread is in, read once (negative until read): the lines and
// pieces of one reply arrive in one step, and each counts as activity at the same time.
thread_local double tStepTime = -1;

double stepTime()
{
    if (tStepTime < 0)
        tStepTime = Clock::current().monotonic();
    return tStepTime;
}

struct CurlLock {
    explicit CurlLock(HTTPTransport::Impl& impl)
        : lock(impl.curlMutex)
    {
        tInCurl = true;
        tStepTime = -1;
    }
    ~CurlLock()
    {
        lock.unlock();
        tInCurl = false;
        // A task run below that takes the lock again (a reply's preparation starting the next load)
        // leaves what it hands on to the loop already running here, which runs it after that task.
        if (tRunningAfterUnlock || tAfterUnlockGone)
            return;
        tRunningAfterUnlock = true;
        // In order; a task may take the lock again, and what it hands on then runs after it.
        for (std::size_t i = 0; i < tAfterUnlock.tasks.size(); ++i) {
            auto task = std::move(tAfterUnlock.tasks[i]);
            task();
        }
        tAfterUnlock.tasks.clear();
        tRunningAfterUnlock = false;
    }
    std::unique_lock<std::mutex> lock;
};

} // namespace

namespace {

// The transport's state, reached by its protocols on the main thread.
HTTPTransport::Impl* gImpl = nullptr;

std::atomic<std::uint64_t> gNextTransferSerial { 1 };

// One request over the network. Every step runs on the main thread.
class TransportProtocol final : public URLProtocol {
public:
    TransportProtocol(const URLRequest& request, std::shared_ptr<URLProtocolClient> client,
        const URLSessionConfiguration& configuration, std::optional<double> startedAt,
        std::int64_t maximumBodyBytes)
        : URLProtocol(request, std::move(client))
        , cookieStorage_(configuration.httpCookieStorage())
        , sendCookies_(configuration.httpShouldSetCookies() && request.httpShouldHandleCookies())
        , acceptCookies_(configuration.httpCookieAcceptPolicy() != HTTPCookieStorage::AcceptPolicy::Never
              && request.httpShouldHandleCookies())
        , trustPEM_(configuration.trustedAuthorityPEMForURL(request.url()))
        , insecureHTTPAllowed_(configuration.allowsInsecureHTTPLoads(request.url()))
        , maximumBodyBytes_(maximumBodyBytes)
        , timeout_(request.hasTimeoutInterval() ? request.timeoutInterval()
                                                : configuration.timeoutIntervalForRequest())
        , startedAt_(startedAt)
    {
    }

    ~TransportProtocol() override
    {
        // Normally released on the main thread when the transfer ended; this is the fallback.
        if (easy_)
            curl_easy_cleanup(easy_);
        if (headerList_ && !headerListCached_)
            curl_slist_free_all(headerList_);
        if (inFlight_)
            RunLoop::endBackgroundWork();
    }

    void startLoading() override;
    void stopLoading() override;

    void begin(HTTPTransport::Impl& impl);
    void fail(long code, std::string message = {});
    void complete(CURLcode result);
    bool resendOnFreshConnection(CURLcode result);

    static size_t onHeader(char* buffer, size_t size, size_t count, void* self);
    static size_t onWrite(char* buffer, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t ulTotal, curl_off_t ulNow);

    CURL* easy() const { return easy_; }
    const HTTPTransport::Impl::TrustSet* trustSet() const { return trustSet_; }
    HTTPTransport::Impl::TLSOrigin* tlsOrigin() const { return tlsOrigin_; }
    std::uint64_t serial() const { return serial_; }
    bool isStopped() const { return stopped_; }
    // The time-out timer fired (curl lock held).
    void onTimeoutTimer();
    // The transport ends: the load is cancelled.
    void abandon()
    {
        if (ended_ || stopped_)
            return;
        ended_ = true;
        client()->didFailWithError(*this, URLError(URLError::Cancelled, {}, request().url()));
        endTransfer();
    }

private:
    void touch() { lastActivity_ = stepTime(); }
    void headersComplete();
    std::optional<URLRequest> redirectRequest() const;
    void armTimeout();
    // Gives the handle back and ends the background work; the transfer is out of the multi handle.
    void endTransfer();

    std::shared_ptr<HTTPCookieStorage> cookieStorage_;
    bool sendCookies_;
    bool acceptCookies_;
    // The extra authorities trusted for this request's host (PEM), empty for the system's only.
    std::string trustPEM_;
    // The transport's decoded copy of them for this transfer, if it has one.
    const HTTPTransport::Impl::TrustSet* trustSet_ = nullptr;
    // The TLS host this transfer goes to (none for plain HTTP).
    HTTPTransport::Impl::TLSOrigin* tlsOrigin_ = nullptr;
    bool insecureHTTPAllowed_;
    std::int64_t maximumBodyBytes_;
    double timeout_;
    std::optional<double> startedAt_;
    const std::uint64_t serial_ = gNextTransferSerial.fetch_add(1, std::memory_order_relaxed);
    double lastActivity_ = 0;
    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    // The lines of headerList_, each ending in NUL, and whether the list is the transport's kept one.
    std::string headerText_;
    bool headerListCached_ = false;
    // The cookie line the list carries, if any.
    std::optional<std::string> cookies_;
    TimerId timer_ = 0;
    bool inFlight_ = false;
    bool stopped_ = false;
    bool ended_ = false;
    // Sent once more after a kept connection was found closed.
    bool resent_ = false;
    // The handle's options are the common ones and this transfer's own that the next one sets again
    // (address, callbacks' data, a GET or a POST body, header list): it goes back without a reset.
    bool plain_ = true;

    // The reply head being read (reset for each interim reply).
    int status_ = 0;
    std::string httpVersion_;
    HTTPHeaderFields headerFields_;
    std::vector<std::string> setCookies_;
    std::shared_ptr<HTTPURLResponse> response_;
    bool redirecting_ = false;
    curl_off_t uploaded_ = 0;
    // Decoded body bytes of this link (a redirect's body included) and head bytes, against the limits.
    std::int64_t bodyBytes_ = 0;
    std::size_t headBytes_ = 0;
    bool bodyTooLarge_ = false;
    bool headTooLarge_ = false;
};

void TransportProtocol::startLoading()
{
    auto self = std::static_pointer_cast<TransportProtocol>(shared_from_this());
    (void)HTTPTransport::shared(); // made before its first load
    // Not from inside one of curl's callbacks (a completion that starts the next load), nor from
    // another thread: the main loop starts it on its next turn.
    if (tInCurl || !gImpl->onThread()) {
        HTTPTransport::shared().post([self] { self->startLoading(); });
        return;
    }
    CurlLock lock(*gImpl);
    if (stopped_ || ended_ || inFlight_)
        return;
    inFlight_ = true;
    RunLoop::beginBackgroundWork();
    begin(*gImpl);
    if (!easy_)
        return;
    // Sent now, from here: curl connects or takes a kept connection and writes the request.
    gImpl->act(CURL_SOCKET_TIMEOUT, 0);
    // Armed once the request is out, while the server works on it: its deadline is fixed by the
    // transfer's start, not by when it is set, and a transfer that already ended needs none.
    if (easy_ && !ended_ && !stopped_)
        armTimeout();
}

void TransportProtocol::stopLoading()
{
    auto self = std::static_pointer_cast<TransportProtocol>(shared_from_this());
    if (!gImpl->onThread() || tInCurl) {
        HTTPTransport::shared().post([self] { self->stopLoading(); });
        return;
    }
    CurlLock lock(*gImpl);
    if (stopped_)
        return;
    stopped_ = true;
    if (easy_)
        gImpl->remove(easy_);
    endTransfer();
}

void TransportProtocol::endTransfer()
{
    if (timer_) {
        RunLoop::main().cancelTimer(timer_);
        timer_ = 0;
    }
    if (easy_) {
        gImpl->releaseHandle(easy_, plain_);
        easy_ = nullptr;
    }
    if (headerList_) {
        gImpl->releaseHeaderList(
            headerList_, headerText_, headerListCached_, request().allHTTPHeaderFields(), cookies_);
        headerList_ = nullptr;
        headerListCached_ = false;
    }
    if (inFlight_) {
        inFlight_ = false;
        HTTPTransport::afterTransportStep([] { RunLoop::endBackgroundWork(); });
    }
}

void TransportProtocol::armTimeout()
{
    if (!(timeout_ > 0))
        return;
    // At the deadline itself, not at "now + what is left": the clock may move between reading it and
    // setting the timer, and the deadline must not move with it.
    const double deadline = lastActivity_ + timeout_;
    // The transfer is found again by its handle and serial number: two plain words fit in the task
    // without an allocation, and a handle reused by a later transfer does not match.
    auto fire = [easy = easy_, serial = serial_] {
        // Held here, and let go after the lock: timing out takes the transfer out of the list that
        // keeps it alive.
        std::shared_ptr<TransportProtocol> protocol;
        CurlLock lock(*gImpl);
        auto it = gImpl->active.find(easy);
        if (it == gImpl->active.end() || it->second->serial() != serial)
            return;
        protocol = it->second;
        protocol->onTimeoutTimer();
    };
    // On the main loop, whose wait ends for it (under the manual clock the clock's advance fires it).
    timer_ = RunLoop::main().addTimerAt(deadline, std::move(fire));
}

void TransportProtocol::onTimeoutTimer()
{
    timer_ = 0;
    if (stopped_ || ended_ || !easy_)
        return;
    // Progress since the timer was set moves the deadline on.
    if (Clock::current().monotonic() - lastActivity_ < timeout_ - 1e-9) {
        armTimeout();
        return;
    }
    gImpl->remove(easy_);
    fail(URLError::TimedOut);
}

void TransportProtocol::fail(long code, std::string message)
{
    if (ended_ || stopped_)
        return;
    ended_ = true;
    // The reply is posted on before the background work ends, so a waiting loop finds it.
    client()->didFailWithError(*this, URLError(code, std::move(message), request().url()));
    endTransfer();
}

size_t TransportProtocol::onHeader(char* buffer, size_t size, size_t count, void* opaque)
{
    auto* self = static_cast<TransportProtocol*>(opaque);
    size_t length = size * count;
    if (self->stopped_ || self->ended_)
        return length;
    self->touch();
    // The first connection's reply has begun: a session the server gives has come by now, and the
    // transfers waiting on the host need not wait for the rest of this one.
    if (HTTPTransport::Impl::TLSOrigin* origin = self->tlsOrigin_; origin && !origin->open) {
        origin->open = true;
        gImpl->originsToOpen.push_back(origin);
    }
    self->headBytes_ += length;
    if (self->headBytes_ > kMaximumHeadBytes) {
        self->headTooLarge_ = true;
        return 0; // ends the transfer
    }
    std::string_view line(buffer, length);
    if (line.rfind("HTTP/", 0) == 0) {
        self->headerFields_.clear();
        self->setCookies_.clear();
        self->headerFields_.reserve(8); // a usual reply's fields without growing
        self->status_ = 0;
        auto space = line.find(' ');
        self->httpVersion_ = trimmedASCII(line.substr(0, space));
        if (space != std::string_view::npos)
            self->status_ = std::atoi(std::string(line.substr(space + 1, 3)).c_str());
        return length;
    }
    const std::string_view text = trimmedASCIIView(line);
    if (text.empty()) {
        if (self->status_ >= 200)
            self->headersComplete();
        return length;
    }
    auto colon = text.find(':');
    if (colon != std::string_view::npos) {
        const std::string_view name = trimmedASCIIView(text.substr(0, colon));
        const std::string_view value = trimmedASCIIView(text.substr(colon + 1));
        self->headerFields_.add(name, value);
        if (HTTPHeaderFields::namesEqual(name, "Set-Cookie"))
            self->setCookies_.emplace_back(value);
    }
    return length;
}

void TransportProtocol::headersComplete()
{
    if (acceptCookies_ && cookieStorage_ && !setCookies_.empty())
        cookieStorage_->setCookiesFromHeaders(setCookies_, request().url());
    response_ = std::make_shared<HTTPURLResponse>(
        request().url(), status_, httpVersion_, std::exchange(headerFields_, HTTPHeaderFields()));
    bool redirectStatus
        = status_ == 301 || status_ == 302 || status_ == 303 || status_ == 307 || status_ == 308;
    if (redirectStatus && response_->allHeaderFields().contains("Location")
        && request().httpMethod() != "HEAD") {
        redirecting_ = true;
        return;
    }
    client()->didReceiveResponse(*this, response_, URLProtocolClient::CacheStoragePolicy::Allowed);
}

size_t TransportProtocol::onWrite(char* buffer, size_t size, size_t count, void* opaque)
{
    auto* self = static_cast<TransportProtocol*>(opaque);
    size_t length = size * count;
    if (self->stopped_ || self->ended_)
        return length;
    self->touch();
    // The limit is on what curl decoded, so a small compressed reply cannot grow past it in memory.
    self->bodyBytes_ += static_cast<std::int64_t>(length);
    if (self->maximumBodyBytes_ >= 0 && self->bodyBytes_ > self->maximumBodyBytes_) {
        self->bodyTooLarge_ = true;
        return 0; // ends the transfer at once
    }
    if (self->redirecting_ || length == 0)
        return length;
    // One buffer of the thread for every piece of every reply, so a piece costs no allocation; the
    // client copies what it keeps before curl's step goes on.
    thread_local Data tChunk;
    tChunk.resize(length);
    std::memcpy(tChunk.data(), buffer, length);
    self->client()->didLoadData(*self, tChunk);
    return length;
}

int TransportProtocol::onProgress(void* opaque, curl_off_t, curl_off_t, curl_off_t ulTotal, curl_off_t ulNow)
{
    auto* self = static_cast<TransportProtocol*>(opaque);
    if (self->stopped_ || self->ended_)
        return 0;
    // Sending is no progress for the time-out: it measures the wait for the server's bytes, so
    // under the manual clock only the clock and what arrived decide it, whenever the body went out.
    if (ulNow > self->uploaded_) {
        curl_off_t sent = ulNow - self->uploaded_;
        self->uploaded_ = ulNow;
        curl_off_t total = ulTotal > 0 ? ulTotal : static_cast<curl_off_t>(self->request().httpBody().size());
        self->client()->didSendBodyData(*self, sent, ulNow, total);
    }
    return 0;
}

std::optional<URLRequest> TransportProtocol::redirectRequest() const
{
    auto location = response_->allHeaderFields().value("Location");
    if (!location)
        return std::nullopt;
    auto target = URL::parse(*location, request().url());
    if (!target)
        return std::nullopt;
    URLRequest next = request();
    next.setURL(*target);
    // 301/302 after a POST and every 303 continue as a GET without the body, as browsers do.
    bool toGet = status_ == 303 || ((status_ == 301 || status_ == 302) && request().httpMethod() == "POST");
    if (toGet) {
        if (next.httpMethod() != "HEAD")
            next.setHTTPMethod("GET");
        next.setHTTPBody({});
        next.mutableHTTPHeaderFields().remove("Content-Type");
        next.mutableHTTPHeaderFields().remove("Content-Length");
    }
    // What may follow to the new address (credentials, the caller's cookies, the body) is the task's
    // redirect rule, the same for every protocol.
    return next;
}

void TransportProtocol::complete(CURLcode result)
{
    if (stopped_ || ended_)
        return;
    if (bodyTooLarge_) {
        fail(URLError::DataLengthExceedsMaximum,
            "The reply's body passed the limit of " + std::to_string(maximumBodyBytes_)
                + " bytes; the transfer was stopped.");
        return;
    }
    if (headTooLarge_) {
        fail(URLError::BadServerResponse,
            "The reply's head passed " + std::to_string(kMaximumHeadBytes)
                + " bytes; the transfer was stopped.");
        return;
    }
    if (result != CURLE_OK) {
        if (resendOnFreshConnection(result))
            return;
        long verify = 0;
        if (result == CURLE_PEER_FAILED_VERIFICATION)
            curl_easy_getinfo(easy_, CURLINFO_SSL_VERIFYRESULT, &verify);
        fail(urlErrorCodeFor(result, verify));
        return;
    }
    if (!response_) {
        fail(URLError::BadServerResponse);
        return;
    }
    if (redirecting_) {
        auto next = redirectRequest();
        if (!next) {
            fail(URLError::RedirectToNonExistentLocation);
            return;
        }
        ended_ = true;
        client()->wasRedirected(*this, *next, response_);
        endTransfer();
        return;
    }
    ended_ = true;
    client()->didFinishLoading(*this);
    endTransfer();
}

// A kept connection the server closed just as the request went out on it (its idle time-out racing
// the send): nothing was answered, so the server never acted on the request, and it goes once more on
// a new connection, as browsers do. A new connection that fails is the caller's error.
bool TransportProtocol::resendOnFreshConnection(CURLcode result)
{
    if (resent_ || status_ != 0 || headBytes_ > 0 || bodyBytes_ > 0 || !easy_)
        return false;
    if (result != CURLE_SEND_ERROR && result != CURLE_RECV_ERROR && result != CURLE_GOT_NOTHING)
        return false;
    long connects = -1;
    if (curl_easy_getinfo(easy_, CURLINFO_NUM_CONNECTS, &connects) != CURLE_OK || connects != 0)
        return false;
    resent_ = true;
    uploaded_ = 0;
    plain_ = false;
    curl_easy_setopt(easy_, CURLOPT_FRESH_CONNECT, 1L);
    // curl asks for a zero deadline for the added transfer, which the transport serves next.
    gImpl->add(easy_, std::static_pointer_cast<TransportProtocol>(shared_from_this()));
    return true;
}

void TransportProtocol::begin(HTTPTransport::Impl& impl)
{
    touch();
    if (startedAt_ && *startedAt_ < lastActivity_)
        lastActivity_ = *startedAt_;
    const URLRequest& req = request();
    const URL& url = req.url();
    if (!url.isValid() || url.host().empty()) {
        fail(URLError::BadURL);
        return;
    }
    if (url.scheme() != "http" && url.scheme() != "https") {
        fail(URLError::UnsupportedURL);
        return;
    }
    // A line break in a field or the method would let the caller's text start header lines of its
    // own (or a second request); such a request is not sent at all.
    const HTTPHeaderFields& fields = req.allHTTPHeaderFields();
    const bool keptFields = impl.cachedHeaderList && fields == impl.cachedHeaderFields;
    if (auto field = keptFields ? std::nullopt : fields.firstInvalidField()) {
        fail(URLError::BadURL,
            isHTTPToken(*field) ? "The value of the header field \"" + *field
                    + "\" holds a CR, LF or NUL character; the request was not sent."
                                : std::string("A header field name holds a character other than those of an "
                                              "HTTP token; the request was not sent."));
        return;
    }
    if (!isHTTPToken(req.httpMethod())) {
        fail(URLError::BadURL, "The request method is no HTTP token; the request was not sent.");
        return;
    }
    if (url.scheme() == "http" && !insecureHTTPAllowed_) {
        fail(URLError::AppTransportSecurityRequiresSecureConnection);
        return;
    }
    // A load whose time-out passed before it could start (the clock moved on while it waited) times
    // out without being sent, whenever the transport got to it. The step's time read above is now.
    if (timeout_ > 0 && stepTime() - lastActivity_ >= timeout_ - 1e-9) {
        fail(URLError::TimedOut);
        return;
    }
    auto& reachability = Reachability::shared();
    if (reachability.hasSetStatus() && !reachability.isReachable()
        && (reachability.offlineAppliesToLoopback() || !url.hasLoopbackHost())) {
        fail(URLError::NotConnectedToInternet);
        return;
    }
    bool configured = false;
    easy_ = impl.acquireHandle(configured);
    if (!easy_) {
        fail(URLError::Unknown);
        return;
    }
    if (!configured) {
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        // The first key share goes on the curve servers most often take; the system's default may put
        // P-384 first, which a server taking only X25519 or P-256 answers with a retry request, a
        // second round trip on every handshake. P-384 stays offered for servers that want it.
        curl_easy_setopt(easy_, CURLOPT_SSL_EC_CURVES, "X25519:P-256:P-384");
        curl_easy_setopt(easy_, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy_, CURLOPT_TCP_KEEPALIVE, 1L);
        curl_easy_setopt(easy_, CURLOPT_SHARE, impl.share);
        // Its socket leaves the main context's poll before it closes (the connection may close long
        // after this transfer, in another's turn or at exit).
        curl_easy_setopt(easy_, CURLOPT_CLOSESOCKETFUNCTION, &HTTPTransport::Impl::onCloseSocket);
        curl_easy_setopt(easy_, CURLOPT_CLOSESOCKETDATA, &impl);
        curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &TransportProtocol::onHeader);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &TransportProtocol::onWrite);
        curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &TransportProtocol::onProgress);
        curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy_, CURLOPT_SSL_CTX_FUNCTION, &HTTPTransport::Impl::onTLSContext);
        curl_easy_setopt(easy_, CURLOPT_SSL_CTX_DATA, &impl);
        curl_easy_setopt(easy_, CURLOPT_NOPROXY, impl.proxies.noProxy.c_str());
    }
    // Set, even to none, so curl does not look the environment up again for this transfer.
    curl_easy_setopt(easy_, CURLOPT_PROXY, impl.proxies.forScheme(url.scheme()).c_str());
    curl_easy_setopt(easy_, CURLOPT_URL, url.absoluteString().c_str());
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    trustSet_ = nullptr;
    if (!trustPEM_.empty() && url.scheme() == "https") {
        // In memory, in place of the system's bundle file; the system's certificate folder still
        // counts. Connections are reused only by transfers given the same authorities, so a session
        // without them never rides on a connection verified with them.
        trustSet_ = impl.trustSetFor(trustPEM_, easy_);
        if (trustSet_) {
            curl_easy_setopt(easy_, CURLOPT_CAINFO, static_cast<char*>(nullptr));
            curl_easy_setopt(easy_, CURLOPT_CAPATH, trustSet_->caPath.c_str());
        } else {
            curl_blob blob { trustPEM_.data(), trustPEM_.size(), CURL_BLOB_COPY };
            curl_easy_setopt(easy_, CURLOPT_CAINFO_BLOB, &blob);
        }
        plain_ = false;
    }
    tlsOrigin_ = url.scheme() == "https"
        ? &impl.tlsOriginFor(url.host(), url.effectivePort(), trustSet_ ? trustSet_->caPath : trustPEM_)
        : nullptr;

    const std::string& method = req.httpMethod();
    const Data& body = req.httpBody();
    if (method == "HEAD") {
        curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
        plain_ = false;
    } else if (method == "GET" && body.empty()) {
        // Also takes back a kept handle's last POST.
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    } else {
        bool sendsBody = !body.empty() || method == "POST" || method == "PUT" || method == "PATCH";
        if (sendsBody) {
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(
                easy_, CURLOPT_POSTFIELDS, body.empty() ? "" : reinterpret_cast<const char*>(body.data()));
        } else {
            // A kept handle's last POST would otherwise send its body again, from memory that
            // transfer has let go of.
            curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
        }
        if (method != "POST") {
            curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method.c_str());
            plain_ = false;
        }
    }

    std::optional<std::string> cookies;
    if (sendCookies_ && cookieStorage_ && !fields.contains("Cookie"))
        cookies = cookieStorage_->cookieHeaderForURL(url);
    if (keptFields && !impl.cachedHeaderListInUse && cookies == impl.cachedCookies) {
        impl.cachedHeaderListInUse = true;
        headerListCached_ = true;
        headerList_ = impl.cachedHeaderList;
    } else {
        // Built in a buffer of the thread; kept by the transfer only when the kept list does not match.
        thread_local std::string tHeaderText;
        std::string& text = tHeaderText;
        text.clear();
        auto addLine = [&text](std::string_view name, std::string_view separator, std::string_view value) {
            text.append(name);
            text.append(separator);
            text.append(value);
            text.push_back('\0');
        };
        // curl sends "Name;" as a field with an empty value ("Name:" would remove the field).
        for (const auto& [name, value] : fields)
            addLine(name, value.empty() ? ";" : ": ", value);
        if (cookies)
            addLine("Cookie", ": ", *cookies);
        // The platform sends the body at once instead of waiting for "100 Continue".
        addLine("Expect:", {}, {});
        headerList_ = impl.headerListFor(text, headerListCached_);
        if (!headerListCached_)
            headerText_.swap(text);
    }
    cookies_ = std::move(cookies);
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);

    impl.add(easy_, std::static_pointer_cast<TransportProtocol>(shared_from_this()));
    // curl connects or takes a kept connection and writes the request in the step that follows.
}

} // namespace

namespace {

// curl's callback for new sessions, the same for every context it makes.
int (*gCurlNewSession)(SSL*, SSL_SESSION*) = nullptr;

int tlsOriginIndex()
{
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

} // namespace

HTTPTransport::Impl::TrustSet::~TrustSet()
{
    for (X509* certificate : certificates)
        X509_free(certificate);
    for (X509_CRL* revocation : revocations)
        X509_CRL_free(revocation);
}

const HTTPTransport::Impl::TrustSet* HTTPTransport::Impl::trustSetFor(const std::string& pem, CURL* easy)
{
    if (!systemCAPath) {
        char* folder = nullptr;
        curl_easy_getinfo(easy, CURLINFO_CAPATH, &folder);
        systemCAPath = folder ? std::string(folder) : std::string();
    }
    if (systemCAPath->empty())
        return nullptr;
    auto found = trustSets.find(pem);
    if (found != trustSets.end())
        return found->second.get();
    // The folder once more for each set, each spelled apart by its number in bits ("/." a one, "//" a
    // zero), a name of the same folder to the TLS library.
    auto set = std::make_unique<TrustSet>();
    set->caPath = *systemCAPath;
    for (std::size_t number = trustSets.size() + 1; number > 0; number >>= 1)
        set->caPath += (number & 1) ? "/." : "//";
    // What curl read from the text: its certificates and revocation lists. A text with no certificate
    // fails each connection, as curl's own reading would.
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    STACK_OF(X509_INFO)* infos = bio ? PEM_X509_INFO_read_bio(bio, nullptr, nullptr, nullptr) : nullptr;
    for (int i = 0; infos && i < sk_X509_INFO_num(infos); ++i) {
        X509_INFO* info = sk_X509_INFO_value(infos, i);
        if (info->x509 && X509_up_ref(info->x509) == 1)
            set->certificates.push_back(info->x509);
        if (info->crl && X509_CRL_up_ref(info->crl) == 1)
            set->revocations.push_back(info->crl);
    }
    if (infos)
        sk_X509_INFO_pop_free(infos, X509_INFO_free);
    BIO_free(bio);
    return trustSets.emplace(pem, std::move(set)).first->second.get();
}

CURLcode HTTPTransport::Impl::onTLSContext(CURL* easy, void* context, void* opaque)
{
    auto* impl = static_cast<Impl*>(opaque);
    auto* tls = static_cast<SSL_CTX*>(context);
    auto it = impl->active.find(easy);
    if (it == impl->active.end())
        return CURLE_OK;
    if (TLSOrigin* origin = it->second->tlsOrigin()) {
        SSL_CTX_set_ex_data(tls, tlsOriginIndex(), origin);
        auto curlsOwn = SSL_CTX_sess_get_new_cb(tls);
        if (curlsOwn && curlsOwn != &Impl::onNewSession) {
            gCurlNewSession = curlsOwn;
            SSL_CTX_sess_set_new_cb(tls, &Impl::onNewSession);
        }
    }
    const TrustSet* set = it->second->trustSet();
    if (!set)
        return CURLE_OK;
    if (set->certificates.empty())
        return CURLE_SSL_CACERT_BADFILE;
    X509_STORE* store = SSL_CTX_get_cert_store(tls);
    for (X509* certificate : set->certificates) {
        if (X509_STORE_add_cert(store, certificate) != 1)
            return CURLE_SSL_CACERT_BADFILE;
    }
    for (X509_CRL* revocation : set->revocations) {
        if (X509_STORE_add_crl(store, revocation) != 1)
            return CURLE_SSL_CACERT_BADFILE;
    }
    return CURLE_OK;
}

HTTPTransport::Impl::TLSOrigin& HTTPTransport::Impl::tlsOriginFor(
    std::string_view host, int port, const std::string& authorities)
{
    // Looked up in a buffer of the thread, so a host met before costs no allocation.
    thread_local std::string tKey;
    tKey.assign(host);
    tKey += ':';
    tKey += std::to_string(port);
    tKey += '\n';
    tKey += authorities;
    auto found = tlsOrigins.find(tKey);
    if (found != tlsOrigins.end())
        return found->second;
    return tlsOrigins[tKey];
}

void HTTPTransport::Impl::openOrigin(TLSOrigin& origin)
{
    origin.open = true;
    if (origin.grace) {
        RunLoop::main().cancelTimer(origin.grace);
        origin.grace = 0;
    }
    auto waiting = std::move(origin.waiting);
    origin.waiting.clear();
    for (CURL* easy : waiting)
        curl_multi_add_handle(multi, easy);
}

void HTTPTransport::Impl::openOriginsDue()
{
    if (originsToOpen.empty())
        return;
    auto due = std::move(originsToOpen);
    originsToOpen.clear();
    for (TLSOrigin* origin : due)
        openOrigin(*origin);
}

int HTTPTransport::Impl::onNewSession(SSL* ssl, SSL_SESSION* session)
{
    // curl keeps the session in the share first, so a connection opened after this resumes it.
    const int kept = gCurlNewSession ? gCurlNewSession(ssl, session) : 0;
    auto* origin = static_cast<TLSOrigin*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), tlsOriginIndex()));
    if (origin && !origin->open && gImpl) {
        origin->open = true;
        gImpl->originsToOpen.push_back(origin);
    }
    return kept;
}

void HTTPTransport::Impl::add(CURL* easy, std::shared_ptr<TransportProtocol> protocol)
{
    TLSOrigin* origin = protocol->tlsOrigin();
    if (spareActiveNode) {
        spareActiveNode.key() = easy;
        spareActiveNode.mapped() = std::move(protocol);
        active.insert(std::move(spareActiveNode));
        spareActiveNode = {};
    } else {
        active[easy] = std::move(protocol);
    }
    activeCount.store(active.size());
    if (origin && !origin->open) {
        if (origin->opener) {
            origin->waiting.push_back(easy);
            return;
        }
        origin->opener = easy;
        origin->grace = RunLoop::main().addTimerAt(Clock::current().monotonic() + kOpenerGrace, [origin] {
            if (!gImpl)
                return;
            CurlLock lock(*gImpl);
            origin->grace = 0;
            if (!origin->open)
                gImpl->openOrigin(*origin);
        });
    }
    curl_multi_add_handle(multi, easy);
}

void HTTPTransport::Impl::remove(CURL* easy, bool completedByCurl)
{
    auto it = active.find(easy);
    if (it == active.end())
        return;
    TLSOrigin* origin = it->second->tlsOrigin();
    auto waited = origin ? std::find(origin->waiting.begin(), origin->waiting.end(), easy)
                         : std::vector<CURL*>::iterator();
    if (origin && waited != origin->waiting.end())
        origin->waiting.erase(waited);
    else if (completedByCurl)
        completed.push_back(CompletedHandle { easy });
    else
        curl_multi_remove_handle(multi, easy);
    auto node = active.extract(it);
    activeCount.store(active.size());
    node.mapped().reset();
    if (!spareActiveNode)
        spareActiveNode = std::move(node);
    // The first connection's transfer ended before a session came (a server without tickets, a
    // failed handshake): the others go as they would have.
    if (origin && origin->opener == easy) {
        origin->opener = nullptr;
        openOrigin(*origin);
    }
}

CURL* HTTPTransport::Impl::acquireHandle(bool& configured)
{
    if (pool.empty()) {
        configured = false;
        return curl_easy_init();
    }
    const PooledHandle handle = pool.back();
    pool.pop_back();
    configured = handle.configured;
    return handle.easy;
}

void HTTPTransport::Impl::releaseHeld()
{
    // Taken first: a destructor may leave more, for the next turn.
    std::vector<std::function<void()>> held;
    held.swap(released);
    held.clear();
    if (released.empty())
        released.swap(held); // keeps the list's memory for the next ones
}

void HTTPTransport::Impl::removeCompleted()
{
    // Taken first: a handle let go below goes to the pool, not back into this list.
    std::vector<CompletedHandle> done;
    done.swap(completed);
    for (const auto& handle : done) {
        curl_multi_remove_handle(multi, handle.easy);
        // One its transfer still holds goes to the pool when that transfer lets it go.
        if (handle.released)
            releaseHandle(handle.easy, handle.plain);
    }
    done.clear();
    if (completed.empty())
        completed.swap(done); // keeps the list's memory for the next ones
}

void HTTPTransport::Impl::releaseHandle(CURL* easy, bool plain)
{
    for (auto& handle : completed) {
        if (handle.easy == easy) {
            handle.released = true;
            handle.plain = plain;
            return;
        }
    }
    if (pool.size() >= kHandlePoolSize) {
        curl_easy_cleanup(easy);
        return;
    }
    // Otherwise options go back to their defaults; either way the connection stays in the multi
    // handle's cache.
    if (!plain)
        curl_easy_reset(easy);
    pool.push_back(PooledHandle { easy, plain });
}

curl_slist* HTTPTransport::Impl::headerListFor(std::string& text, bool& cached)
{
    if (cachedHeaderList && !cachedHeaderListInUse && text == cachedHeaderText) {
        cachedHeaderListInUse = true;
        cached = true;
        return cachedHeaderList;
    }
    cached = false;
    curl_slist* list = nullptr;
    for (std::size_t at = 0; at < text.size(); at = text.find('\0', at) + 1)
        list = curl_slist_append(list, text.c_str() + at);
    return list;
}

void HTTPTransport::Impl::releaseHeaderList(curl_slist* list, std::string& text, bool cached,
    const HTTPHeaderFields& fields, std::optional<std::string>& cookies)
{
    if (cached) {
        cachedHeaderListInUse = false;
        return;
    }
    if (cachedHeaderListInUse) {
        curl_slist_free_all(list);
        return;
    }
    // The newest list is kept: a session's fields change seldom, and then stay changed.
    if (cachedHeaderList)
        curl_slist_free_all(cachedHeaderList);
    cachedHeaderList = list;
    cachedHeaderText.swap(text);
    cachedHeaderFields = fields;
    cachedCookies = std::move(cookies);
}

void HTTPTransport::Impl::finish(CURL* easy, CURLcode result)
{
    auto it = active.find(easy);
    if (it == active.end())
        return;
    auto protocol = it->second;
    // A failed transfer may go again on a fresh connection, which adds its handle back at once.
    remove(easy, result == CURLE_OK);
    protocol->complete(result);
}

void HTTPTransport::Impl::finishDone()
{
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE)
            finish(message->easy_handle, message->data.result);
    }
}

void HTTPTransport::Impl::act(curl_socket_t socket, int events)
{
    int running = 0;
    curl_multi_socket_action(multi, socket, events, &running);
    serveDueNow();
    finishDone();
}

void HTTPTransport::Impl::serveDueNow()
{
    // curl often asks to be called again at once (a deadline of zero: a kept connection taken, the
    // request written) to move a transfer on; served here, that costs no turn of the main loop. A few
    // rounds at most, the rest in the loop's next turn.
    // Transfers that waited for a session which came in the step just made start here too.
    constexpr int kRounds = 4;
    openOriginsDue();
    for (int round = 0; round < kRounds && deadline >= 0 && deadline <= g_get_monotonic_time(); ++round) {
        deadline = -1;
        int running = 0;
        curl_multi_socket_action(multi, CURL_SOCKET_TIMEOUT, 0, &running);
        openOriginsDue();
    }
}

namespace {

struct CurlSource {
    GSource source;
    HTTPTransport::Impl* impl;
};

HTTPTransport::Impl& implOf(GSource* source)
{
    return *reinterpret_cast<CurlSource*>(source)->impl;
}

gboolean curlSourcePrepare(GSource* source, gint* timeout)
{
    auto& impl = implOf(source);
    // Not from inside curl's own step (a loop turned from one of its callbacks): a later turn does it.
    // Under the lock, so what a destructor starts or stops waits for the loop's next turn.
    if ((!impl.completed.empty() || !impl.released.empty()) && !tInCurl) {
        CurlLock lock(impl);
        impl.removeCompleted();
        impl.releaseHeld();
    }
    *timeout = -1;
    if (impl.deadline < 0)
        return FALSE;
    const gint64 now = g_source_get_time(source);
    if (impl.deadlineDue(now)) {
        *timeout = 0;
        return TRUE;
    }
    const gint64 left = (impl.deadline - now + 999) / 1000;
    *timeout = static_cast<gint>(std::min<gint64>(left, std::numeric_limits<gint>::max()));
    return FALSE;
}

gboolean curlSourceCheck(GSource* source)
{
    auto& impl = implOf(source);
    return impl.anySocketReady() || impl.deadlineDue(g_source_get_time(source));
}

gboolean curlSourceDispatch(GSource* source, GSourceFunc, gpointer)
{
    implOf(source).dispatch();
    return G_SOURCE_CONTINUE;
}

GSourceFuncs gCurlSourceFuncs { curlSourcePrepare, curlSourceCheck, curlSourceDispatch, nullptr, nullptr,
    nullptr };

constexpr gushort kSeenConditions = G_IO_IN | G_IO_OUT | G_IO_ERR | G_IO_HUP | G_IO_NVAL;

} // namespace

bool HTTPTransport::Impl::anySocketReady() const
{
    for (const auto& slot : slots) {
        if (slot->revents & kSeenConditions)
            return true;
    }
    return false;
}

void HTTPTransport::Impl::dispatch()
{
    // Not inside curl's own step (a loop turned from one of its callbacks): that step ends first.
    if (tInCurl)
        return;
    wakes.fetch_add(1, std::memory_order_relaxed);
    CurlLock lock(*this);
    // Read first: curl's calls below may stop watching a socket or watch new ones.
    ready.clear();
    for (std::size_t i = 0; i < slots.size();) {
        GPollFD& slot = *slots[i];
        const gushort seen = slot.revents;
        slot.revents = 0;
        if (slot.events == 0) {
            // A kept connection no transfer watches: its error or hang-up is curl's to find when it
            // next takes the connection; polled on, it would end every wait at once.
            if (seen & (G_IO_ERR | G_IO_HUP | G_IO_NVAL)) {
                dropSlot(i);
                continue;
            }
            ++i;
            continue;
        }
        int events = 0;
        if (seen & G_IO_IN)
            events |= CURL_CSELECT_IN;
        if (seen & G_IO_OUT)
            events |= CURL_CSELECT_OUT;
        if (seen & (G_IO_ERR | G_IO_HUP | G_IO_NVAL))
            events |= CURL_CSELECT_ERR;
        if (events)
            ready.emplace_back(slot.fd, events);
        ++i;
    }
    const bool due = deadlineDue(g_source_get_time(source));
    if (due)
        deadline = -1;
    for (const auto& [socket, events] : ready) {
        int running = 0;
        curl_multi_socket_action(multi, socket, events, &running);
    }
    if (due) {
        int running = 0;
        curl_multi_socket_action(multi, CURL_SOCKET_TIMEOUT, 0, &running);
    }
    serveDueNow();
    finishDone();
}

void HTTPTransport::Impl::dropSlot(std::size_t index)
{
    g_source_remove_poll(source, slots[index].get());
    slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(index));
}

int HTTPTransport::Impl::onSocket(CURL*, curl_socket_t socket, int what, void* opaque, void*)
{
    auto* impl = static_cast<Impl*>(opaque);
    GPollFD* found = nullptr;
    for (const auto& slot : impl->slots) {
        if (slot->fd == socket) {
            found = slot.get();
            break;
        }
    }
    gushort events = 0;
    if (what != CURL_POLL_REMOVE) {
        if (what & CURL_POLL_IN)
            events |= G_IO_IN;
        if (what & CURL_POLL_OUT)
            events |= G_IO_OUT;
    }
    if (!found) {
        if (what == CURL_POLL_REMOVE)
            return 0;
        impl->slots.push_back(std::make_unique<GPollFD>(GPollFD { socket, events, 0 }));
        g_source_add_poll(impl->source, impl->slots.back().get());
        return 0;
    }
    found->events = events;
    return 0;
}

int HTTPTransport::Impl::onCloseSocket(void* opaque, curl_socket_t socket)
{
    auto* impl = static_cast<Impl*>(opaque);
    for (std::size_t i = 0; i < impl->slots.size(); ++i) {
        if (impl->slots[i]->fd == socket) {
            impl->dropSlot(i);
            break;
        }
    }
    return ::close(socket);
}

int HTTPTransport::Impl::onTimer(CURLM*, long timeoutMs, void* opaque)
{
    auto* impl = static_cast<Impl*>(opaque);
    // curl's own deadlines are in real time (connect, its retries), whatever the platform's clock;
    // the request time-outs are timers of the main loop on that clock. Read by the source's prepare
    // at the loop's next turn: curl is only called on the main thread, never while it polls.
    impl->deadline = timeoutMs < 0 ? -1 : g_get_monotonic_time() + gint64(timeoutMs) * 1000;
    return 0;
}

HTTPTransport::HTTPTransport()
    : impl_(std::make_unique<Impl>())
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Made before the transport, so they outlive it at exit.
    (void)RunLoop::main();
    (void)Clock::current();
    (void)HTTPCookieStorage::sharedPointer();
    (void)Reachability::shared();
    Impl* impl = impl_.get();
    impl->proxies = ProxyEnvironment::read();
    impl->multi = curl_multi_init();
    // As the platform does on the phone, at most four connections per host; further requests wait for
    // a kept one, which on a near server costs less than a new connection's TLS handshake (a burst of
    // requests at launch opened six to a host, each with its full handshake).
    curl_multi_setopt(impl->multi, CURLMOPT_MAX_HOST_CONNECTIONS, 4L);
    curl_multi_setopt(impl->multi, CURLMOPT_SOCKETFUNCTION, &Impl::onSocket);
    curl_multi_setopt(impl->multi, CURLMOPT_SOCKETDATA, impl);
    curl_multi_setopt(impl->multi, CURLMOPT_TIMERFUNCTION, &Impl::onTimer);
    curl_multi_setopt(impl->multi, CURLMOPT_TIMERDATA, impl);
    impl->share = curl_share_init();
    curl_share_setopt(impl->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    impl->source = g_source_new(&gCurlSourceFuncs, sizeof(CurlSource));
    reinterpret_cast<CurlSource*>(impl->source)->impl = impl;
    g_source_set_name(impl->source, "http transport");
    // GLib blocks a source that may not recurse while it dispatches, taking its sockets out of the
    // context's poll and putting them back after, and each putting back signals the context's wake-up:
    // a write and an empty turn for every socket at every dispatch. The dispatch guards itself.
    g_source_set_can_recurse(impl->source, TRUE);
    g_source_attach(impl->source, g_main_context_default());
    gImpl = impl;
}

HTTPTransport::~HTTPTransport()
{
    Impl* impl = impl_.get();
    {
        // Whatever is still loading answers with the cancel code.
        CurlLock lock(*impl);
        std::vector<std::shared_ptr<TransportProtocol>> left;
        for (auto& [easy, protocol] : impl->active)
            left.push_back(protocol);
        for (auto& protocol : left) {
            impl->remove(protocol->easy());
            protocol->abandon();
        }
        impl->removeCompleted();
        impl->releaseHeld();
    }
    for (const auto& handle : impl->pool)
        curl_easy_cleanup(handle.easy);
    impl->pool.clear();
    if (impl->cachedHeaderList)
        curl_slist_free_all(impl->cachedHeaderList);
    impl->cachedHeaderList = nullptr;
    curl_multi_cleanup(impl->multi);
    curl_share_cleanup(impl->share);
    g_source_destroy(impl->source);
    g_source_unref(impl->source);
    impl->slots.clear();
    gImpl = nullptr;
}

void HTTPTransport::releaseBeforeWait(std::function<void()> held)
{
    if (gImpl && gImpl->onThread())
        gImpl->released.push_back(std::move(held));
}

HTTPTransport& HTTPTransport::shared()
{
    static HTTPTransport transport;
    return transport;
}

void HTTPTransport::post(std::function<void()> task)
{
    RunLoop::main().post(std::move(task));
}

bool HTTPTransport::isInTransportStep()
{
    return tInCurl;
}

void HTTPTransport::afterTransportStep(std::function<void()> task)
{
    if (!tInCurl) {
        task();
        return;
    }
    // The process is ending (see tAfterUnlockGone): what would run after the lock is dropped, as the
    // main loop that would serve it has ended too.
    if (!tAfterUnlockGone)
        tAfterUnlock.tasks.push_back(std::move(task));
}

bool HTTPTransport::isTransportThread() const
{
    return impl_->onThread();
}

bool HTTPTransport::waitUntilAsleep(double) const
{
    // The main loop's wait is the transport's: with no transfer open its source watches nothing and
    // has no deadline, so there is nothing to wait for (and the main thread could not wait for itself).
    return impl_->activeCount.load() == 0;
}

std::uint64_t HTTPTransport::wakeCount() const
{
    return impl_->wakes.load();
}

std::size_t HTTPTransport::activeTransferCount() const
{
    return impl_->activeCount.load();
}

std::shared_ptr<URLProtocol> HTTPTransport::createProtocol(const URLRequest& request,
    std::shared_ptr<URLProtocolClient> client, const URLSessionConfiguration& configuration,
    std::optional<double> startedAt, std::optional<std::int64_t> maximumBodyBytes)
{
    return std::make_shared<TransportProtocol>(request, std::move(client), configuration, startedAt,
        maximumBodyBytes.value_or(configuration.maximumResponseBodyBytes()));
}

bool HTTPTransport::isTransportProtocol(const URLProtocol& protocol)
{
    // The class is final: its exact type answers without a walk of the class hierarchy.
    return typeid(protocol) == typeid(TransportProtocol);
}

} // namespace platform::net
