#include "Platform/Net/HTTPTransport.h"

#include "Platform/Net/HeaderText.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLProtocol.h"
#include "Platform/Net/URLSessionConfiguration.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

namespace platform::net {

namespace {

constexpr long kTLSCertNotYetValid = 9;             // X509_V_ERR_CERT_NOT_YET_VALID
constexpr long kTLSCertHasExpired = 10;             // X509_V_ERR_CERT_HAS_EXPIRED

bool isLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}


long urlErrorCodeFor(CURLcode code, long verifyResult) {
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL: return URLError::UnsupportedURL;
    case CURLE_URL_MALFORMAT: return URLError::BadURL;
    case CURLE_COULDNT_RESOLVE_HOST: return URLError::CannotFindHost;
    case CURLE_COULDNT_RESOLVE_PROXY: return URLError::DNSLookupFailed;
    case CURLE_COULDNT_CONNECT: return URLError::CannotConnectToHost;
    case CURLE_OPERATION_TIMEDOUT: return URLError::TimedOut;
    case CURLE_TOO_MANY_REDIRECTS: return URLError::HTTPTooManyRedirects;
    case CURLE_WEIRD_SERVER_REPLY: return URLError::BadServerResponse;
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return URLError::NetworkConnectionLost;
    case CURLE_BAD_CONTENT_ENCODING: return URLError::CannotDecodeRawData;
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
    case CURLE_FILESIZE_EXCEEDED: return URLError::ResourceUnavailable;
    default: return URLError::Unknown;
    }
}

class TransportProtocol;

} // namespace

struct HTTPTransport::Impl {
    CURLM* multi = nullptr;
    std::thread thread;
    std::thread::id threadId;
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
    std::atomic<bool> stopping { false };
    // Transfers in the multi handle; the protocol objects stay alive while listed.
    std::map<CURL*, std::shared_ptr<TransportProtocol>> active;
    // Extra CA file -> a bundle of the system's authorities plus it (transport thread only).
    std::map<std::string, std::string> caBundles;

    void loop();
    void runTasks();
    void finish(CURL* easy, CURLcode result);
    void checkTimeouts();
    std::string caBundleFor(const std::string& extraFile);
};

namespace {

// The transport's state, reached by its protocols on the transport thread.
HTTPTransport::Impl* gImpl = nullptr;

// One request over the network.
class TransportProtocol final : public URLProtocol {
public:
    TransportProtocol(const URLRequest& request, std::shared_ptr<URLProtocolClient> client,
        const URLSessionConfiguration& configuration)
        : URLProtocol(request, std::move(client))
        , cookieStorage_(configuration.httpCookieStorage())
        , sendCookies_(configuration.httpShouldSetCookies() && request.httpShouldHandleCookies())
        , acceptCookies_(configuration.httpCookieAcceptPolicy() != HTTPCookieStorage::AcceptPolicy::Never
              && request.httpShouldHandleCookies())
        , caFile_(configuration.additionalCAFile())
        , timeout_(request.hasTimeoutInterval() ? request.timeoutInterval() : configuration.timeoutIntervalForRequest()) {
    }

    ~TransportProtocol() override { release(); }

    void startLoading() override;
    void stopLoading() override;

    void begin(HTTPTransport::Impl& impl);
    void fail(long code, std::string message = {});
    void complete(CURLcode result);
    bool timedOut(double now) const { return timeout_ > 0 && now - lastActivity_ >= timeout_; }
    void release();

    static size_t onHeader(char* buffer, size_t size, size_t count, void* self);
    static size_t onWrite(char* buffer, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t ulTotal, curl_off_t ulNow);

    CURL* easy() const { return easy_; }
    bool isStopped() const { return stopped_; }

private:
    void touch() { lastActivity_ = Clock::current().monotonic(); }
    void headersComplete();
    std::optional<URLRequest> redirectRequest() const;

    std::shared_ptr<HTTPCookieStorage> cookieStorage_;
    bool sendCookies_;
    bool acceptCookies_;
    std::string caFile_;
    double timeout_;
    double lastActivity_ = 0;
    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    bool stopped_ = false;
    bool ended_ = false;

    // The reply head being read (reset for each interim reply).
    int status_ = 0;
    std::string httpVersion_;
    std::vector<std::pair<std::string, std::string>> rawHeaders_;
    std::shared_ptr<HTTPURLResponse> response_;
    bool redirecting_ = false;
    curl_off_t uploaded_ = 0;
};

void TransportProtocol::startLoading() {
    auto self = std::static_pointer_cast<TransportProtocol>(shared_from_this());
    HTTPTransport::shared().post([self] {
        if (!self->stopped_)
            self->begin(*gImpl);
    });
}

void TransportProtocol::stopLoading() {
    auto self = std::static_pointer_cast<TransportProtocol>(shared_from_this());
    HTTPTransport::shared().post([self] {
        self->stopped_ = true;
        if (CURL* easy = self->easy()) {
            auto it = gImpl->active.find(easy);
            if (it != gImpl->active.end()) {
                curl_multi_remove_handle(gImpl->multi, easy);
                gImpl->active.erase(it);
            }
        }
        self->release();
    });
}

void TransportProtocol::release() {
    if (easy_) {
        curl_easy_cleanup(easy_);
        easy_ = nullptr;
    }
    if (headerList_) {
        curl_slist_free_all(headerList_);
        headerList_ = nullptr;
    }
}

void TransportProtocol::fail(long code, std::string message) {
    if (ended_ || stopped_)
        return;
    ended_ = true;
    client()->didFailWithError(*this, URLError(code, std::move(message), request().url()));
}

size_t TransportProtocol::onHeader(char* buffer, size_t size, size_t count, void* opaque) {
    auto* self = static_cast<TransportProtocol*>(opaque);
    size_t length = size * count;
    if (self->stopped_ || self->ended_)
        return length;
    self->touch();
    std::string_view line(buffer, length);
    if (line.rfind("HTTP/", 0) == 0) {
        self->rawHeaders_.clear();
        self->status_ = 0;
        auto space = line.find(' ');
        self->httpVersion_ = trimmedASCII(line.substr(0, space));
        if (space != std::string_view::npos)
            self->status_ = std::atoi(std::string(line.substr(space + 1, 3)).c_str());
        return length;
    }
    std::string text = trimmedASCII(line);
    if (text.empty()) {
        if (self->status_ >= 200)
            self->headersComplete();
        return length;
    }
    auto colon = text.find(':');
    if (colon != std::string::npos)
        self->rawHeaders_.emplace_back(trimmedASCII(std::string_view(text).substr(0, colon)),
            trimmedASCII(std::string_view(text).substr(colon + 1)));
    return length;
}

void TransportProtocol::headersComplete() {
    HTTPHeaderFields fields;
    std::vector<std::string> setCookies;
    for (const auto& [name, value] : rawHeaders_) {
        fields.add(name, value);
        if (HTTPHeaderFields::namesEqual(name, "Set-Cookie"))
            setCookies.push_back(value);
    }
    if (acceptCookies_ && cookieStorage_ && !setCookies.empty())
        cookieStorage_->setCookiesFromHeaders(setCookies, request().url());
    response_ = std::make_shared<HTTPURLResponse>(request().url(), status_, httpVersion_, std::move(fields));
    bool redirectStatus = status_ == 301 || status_ == 302 || status_ == 303 || status_ == 307 || status_ == 308;
    if (redirectStatus && response_->allHeaderFields().contains("Location") && request().httpMethod() != "HEAD") {
        redirecting_ = true;
        return;
    }
    client()->didReceiveResponse(*this, response_, URLProtocolClient::CacheStoragePolicy::Allowed);
}

size_t TransportProtocol::onWrite(char* buffer, size_t size, size_t count, void* opaque) {
    auto* self = static_cast<TransportProtocol*>(opaque);
    size_t length = size * count;
    if (self->stopped_ || self->ended_)
        return length;
    self->touch();
    if (self->redirecting_ || length == 0)
        return length;
    self->client()->didLoadData(*self, Data(buffer, buffer + length));
    return length;
}

int TransportProtocol::onProgress(void* opaque, curl_off_t, curl_off_t, curl_off_t ulTotal, curl_off_t ulNow) {
    auto* self = static_cast<TransportProtocol*>(opaque);
    if (self->stopped_ || self->ended_)
        return 0;
    if (ulNow > self->uploaded_) {
        self->touch();
        curl_off_t sent = ulNow - self->uploaded_;
        self->uploaded_ = ulNow;
        curl_off_t total = ulTotal > 0 ? ulTotal : static_cast<curl_off_t>(self->request().httpBody().size());
        self->client()->didSendBodyData(*self, sent, ulNow, total);
    }
    return 0;
}

std::optional<URLRequest> TransportProtocol::redirectRequest() const {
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
    // Credentials never follow a redirect to another host.
    if (target->host() != request().url().host())
        next.mutableHTTPHeaderFields().remove("Authorization");
    next.mutableHTTPHeaderFields().remove("Cookie");
    return next;
}

void TransportProtocol::complete(CURLcode result) {
    if (stopped_ || ended_)
        return;
    if (result != CURLE_OK) {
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
    ended_ = true;
    if (redirecting_) {
        auto next = redirectRequest();
        if (!next) {
            ended_ = false;
            fail(URLError::RedirectToNonExistentLocation);
            return;
        }
        client()->wasRedirected(*this, *next, response_);
        return;
    }
    client()->didFinishLoading(*this);
}

void TransportProtocol::begin(HTTPTransport::Impl& impl) {
    touch();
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
    auto& reachability = Reachability::shared();
    if (reachability.hasSetStatus() && !reachability.isReachable() && !isLoopbackHost(url.host())) {
        fail(URLError::NotConnectedToInternet);
        return;
    }
    easy_ = curl_easy_init();
    if (!easy_) {
        fail(URLError::Unknown);
        return;
    }
    curl_easy_setopt(easy_, CURLOPT_URL, url.absoluteString().c_str());
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy_, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy_, CURLOPT_TCP_KEEPALIVE, 1L);
    if (!caFile_.empty()) {
        std::string bundle = impl.caBundleFor(caFile_);
        curl_easy_setopt(easy_, CURLOPT_CAINFO, bundle.c_str());
    }
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &TransportProtocol::onHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &TransportProtocol::onWrite);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &TransportProtocol::onProgress);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);

    const std::string& method = req.httpMethod();
    const Data& body = req.httpBody();
    if (method == "HEAD") {
        curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
    } else if (method == "GET" && body.empty()) {
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    } else {
        bool sendsBody = !body.empty() || method == "POST" || method == "PUT" || method == "PATCH";
        if (sendsBody) {
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body.empty() ? "" : reinterpret_cast<const char*>(body.data()));
        }
        if (method != "POST")
            curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    bool hasCookieHeader = false;
    for (const auto& [name, value] : req.allHTTPHeaderFields()) {
        if (HTTPHeaderFields::namesEqual(name, "Cookie"))
            hasCookieHeader = true;
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        headerList_ = curl_slist_append(headerList_, line.c_str());
    }
    if (sendCookies_ && cookieStorage_ && !hasCookieHeader) {
        if (auto cookies = cookieStorage_->cookieHeaderForURL(url))
            headerList_ = curl_slist_append(headerList_, ("Cookie: " + *cookies).c_str());
    }
    // The platform sends the body at once instead of waiting for "100 Continue".
    headerList_ = curl_slist_append(headerList_, "Expect:");
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);

    auto self = std::static_pointer_cast<TransportProtocol>(shared_from_this());
    impl.active[easy_] = self;
    curl_multi_add_handle(impl.multi, easy_);
}

} // namespace

std::string HTTPTransport::Impl::caBundleFor(const std::string& extraFile) {
    auto found = caBundles.find(extraFile);
    if (found != caBundles.end())
        return found->second;
    std::string systemBundle;
    if (auto* info = curl_version_info(CURLVERSION_NOW); info && info->cainfo)
        systemBundle = info->cainfo;
    if (systemBundle.empty() || !std::filesystem::exists(systemBundle))
        systemBundle = "/etc/ssl/certs/ca-certificates.crt";
    std::ostringstream contents;
    if (std::ifstream in(systemBundle, std::ios::binary); in)
        contents << in.rdbuf() << "\n";
    if (std::ifstream in(extraFile, std::ios::binary); in)
        contents << in.rdbuf() << "\n";
    std::error_code error;
    auto folder = std::filesystem::temp_directory_path(error) / ("platform-net-ca-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder, error);
    auto path = folder / ("bundle-" + std::to_string(caBundles.size()) + ".pem");
    if (std::ofstream out(path, std::ios::binary | std::ios::trunc); out)
        out << contents.str();
    caBundles[extraFile] = path.string();
    return path.string();
}

void HTTPTransport::Impl::runTasks() {
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex);
        ready.swap(tasks);
    }
    for (auto& task : ready)
        task();
}

void HTTPTransport::Impl::finish(CURL* easy, CURLcode result) {
    auto it = active.find(easy);
    if (it == active.end())
        return;
    auto protocol = it->second;
    curl_multi_remove_handle(multi, easy);
    active.erase(it);
    protocol->complete(result);
}

void HTTPTransport::Impl::checkTimeouts() {
    if (active.empty())
        return;
    double now = Clock::current().monotonic();
    std::vector<std::shared_ptr<TransportProtocol>> expired;
    for (const auto& [easy, protocol] : active) {
        if (protocol->timedOut(now))
            expired.push_back(protocol);
    }
    for (auto& protocol : expired) {
        curl_multi_remove_handle(multi, protocol->easy());
        active.erase(protocol->easy());
        protocol->fail(URLError::TimedOut);
    }
}

void HTTPTransport::Impl::loop() {
    while (!stopping) {
        runTasks();
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE)
                finish(message->easy_handle, message->data.result);
        }
        checkTimeouts();
        runTasks();
        // Wakes for socket activity, a posted task, or at least every 50 ms for the time-outs.
        curl_multi_poll(multi, nullptr, 0, 50, nullptr);
    }
    for (auto& [easy, protocol] : active)
        curl_multi_remove_handle(multi, easy);
    active.clear();
}

HTTPTransport::HTTPTransport()
    : impl_(std::make_unique<Impl>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Made before the thread starts, so they outlive it at exit.
    (void)Clock::current();
    (void)HTTPCookieStorage::sharedPointer();
    (void)Reachability::shared();
    impl_->multi = curl_multi_init();
    // As the platform does, at most a few connections per host; further requests wait for one.
    curl_multi_setopt(impl_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
    gImpl = impl_.get();
    impl_->thread = std::thread([impl = impl_.get()] { impl->loop(); });
    impl_->threadId = impl_->thread.get_id();
}

HTTPTransport::~HTTPTransport() {
    impl_->stopping = true;
    curl_multi_wakeup(impl_->multi);
    if (impl_->thread.joinable())
        impl_->thread.join();
    curl_multi_cleanup(impl_->multi);
    gImpl = nullptr;
}

HTTPTransport& HTTPTransport::shared() {
    static HTTPTransport transport;
    return transport;
}

void HTTPTransport::post(std::function<void()> task) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->tasks.push_back(std::move(task));
    }
    curl_multi_wakeup(impl_->multi);
}

bool HTTPTransport::isTransportThread() const {
    return std::this_thread::get_id() == impl_->threadId;
}

std::shared_ptr<URLProtocol> HTTPTransport::createProtocol(const URLRequest& request,
    std::shared_ptr<URLProtocolClient> client, const URLSessionConfiguration& configuration) {
    return std::make_shared<TransportProtocol>(request, std::move(client), configuration);
}

} // namespace platform::net
