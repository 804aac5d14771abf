#include "Platform/Net/LoopbackProxy.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Thread.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/Net/URLSession.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace platform::net {

namespace {

// A request's head and body past these is refused: a page has no business sending more through here
// than the URL loading would send for it.
constexpr std::size_t kMaximumHeadBytes = 64 * 1024;
constexpr std::size_t kMaximumBodyBytes = 64 * 1024 * 1024;
// How long a kept connection may stay silent before the proxy lets it go.
constexpr int kIdleSeconds = 60;
// Errors kept for the client to ask about; the oldest go first.
constexpr std::size_t kKeptErrors = 64;

std::string lowered(std::string_view text)
{
    std::string out(text);
    std::transform(
        out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Fields that belong to one hop, the proxy's own, or that the URL loading sets itself.
bool isHopField(std::string_view name)
{
    static const std::set<std::string> names { "connection", "proxy-connection", "keep-alive", "te",
        "trailer", "transfer-encoding", "upgrade", "proxy-authorization", "proxy-authenticate", "host",
        "content-length", "accept-encoding", "content-encoding" };
    return names.count(lowered(name)) > 0;
}

// The key an address's error is kept under: the parsed address without its fragment.
std::string errorKeyOf(const std::string& address)
{
    auto url = URL::parse(address);
    std::string text = url ? url->absoluteString() : address;
    if (auto hash = text.find('#'); hash != std::string::npos)
        text.resize(hash);
    return text;
}

// Set-Cookie values the transport folded into one field with ", ": split where a new cookie begins
// (a comma followed by a name and "=" before any ";"), not at the comma of an expiry date.
std::vector<std::string> splitSetCookie(std::string_view folded)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        if (folded[i] != ',')
            continue;
        std::string_view rest = folded.substr(i + 1);
        std::size_t end = rest.find_first_of(";,");
        std::string_view next = rest.substr(0, end);
        if (next.find('=') == std::string_view::npos)
            continue;
        std::string_view name = trimmed(next.substr(0, next.find('=')));
        if (name.empty() || name.find(' ') != std::string_view::npos)
            continue;
        out.emplace_back(trimmed(folded.substr(start, i - start)));
        start = i + 1;
    }
    out.emplace_back(trimmed(folded.substr(start)));
    out.erase(std::remove(out.begin(), out.end(), std::string()), out.end());
    return out;
}

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct ContextDeleter {
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Certificate = std::unique_ptr<X509, CertificateDeleter>;
using Context = std::unique_ptr<SSL_CTX, ContextDeleter>;

std::string pemOf(X509* certificate)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, certificate);
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    std::string out(data, std::size_t(size));
    BIO_free(bio);
    return out;
}

bool addExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension)
        return false;
    bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// A certificate for `subject`, signed by `issuerKey` (itself when no issuer is given).
Certificate makeCertificate(
    const std::string& subject, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, bool authority)
{
    Certificate certificate(X509_new());
    X509_set_version(certificate.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7f;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
    BN_free(number);
    // A day back covers a clock a little behind; the run is not expected to last a month.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -24 * 3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 30L * 24 * 3600);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(subject.c_str()), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : certificate.get();
    bool ok = true;
    if (authority) {
        ok = addExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:TRUE")
            && addExtension(certificate.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign")
            && addExtension(certificate.get(), signer, NID_subject_key_identifier, "hash");
    } else {
        in6_addr address6 {};
        in_addr address4 {};
        bool isAddress = ::inet_pton(AF_INET, subject.c_str(), &address4) == 1
            || ::inet_pton(AF_INET6, subject.c_str(), &address6) == 1;
        std::string alternative = (isAddress ? "IP:" : "DNS:") + subject;
        ok = addExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:FALSE")
            && addExtension(certificate.get(), signer, NID_ext_key_usage, "serverAuth")
            && addExtension(certificate.get(), signer, NID_subject_alt_name, alternative.c_str());
    }
    if (!ok || X509_sign(certificate.get(), issuerKey ? issuerKey : key, EVP_sha256()) == 0)
        return nullptr;
    return certificate;
}

Key makeKey()
{
    return Key(EVP_EC_gen("P-256"));
}

// One side of a client connection: the socket, and the TLS session once the client asked for one.
class ClientStream {
public:
    explicit ClientStream(int fd)
        : fd_(fd)
    {
    }
    ~ClientStream()
    {
        if (ssl_) {
            SSL_shutdown(ssl_);
            SSL_free(ssl_);
        }
    }
    bool startTLS(SSL_CTX* context)
    {
        ssl_ = SSL_new(context);
        if (!ssl_)
            return false;
        SSL_set_fd(ssl_, fd_);
        return SSL_accept(ssl_) == 1;
    }
    // Bytes read into `into` (appended); false at the end of the stream or an error.
    bool readSome(std::string& into)
    {
        char buffer[16 * 1024];
        if (ssl_) {
            int n = SSL_read(ssl_, buffer, sizeof buffer);
            if (n <= 0)
                return false;
            into.append(buffer, std::size_t(n));
            return true;
        }
        ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        into.append(buffer, std::size_t(n));
        return true;
    }
    bool writeAll(std::string_view data)
    {
        while (!data.empty()) {
            long n = ssl_ ? SSL_write(ssl_, data.data(), int(std::min<std::size_t>(data.size(), 1 << 20)))
                          : ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            data.remove_prefix(std::size_t(n));
        }
        return true;
    }
    bool secure() const { return ssl_ != nullptr; }

private:
    int fd_;
    SSL* ssl_ = nullptr;
};

struct ParsedRequest {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string body;
    bool close = false;

    std::optional<std::string> field(std::string_view name) const
    {
        for (const auto& [key, value] : fields) {
            if (lowered(key) == lowered(name))
                return value;
        }
        return std::nullopt;
    }
};

enum class ReadOutcome { Request, Ended, Malformed, TooLarge };

// Reads one request from the stream; bytes past it stay in `buffered` for the next.
ReadOutcome readRequest(ClientStream& stream, std::string& buffered, ParsedRequest& request)
{
    std::size_t headEnd;
    while ((headEnd = buffered.find("\r\n\r\n")) == std::string::npos) {
        if (buffered.size() > kMaximumHeadBytes)
            return ReadOutcome::TooLarge;
        if (!stream.readSome(buffered))
            return buffered.empty() ? ReadOutcome::Ended : ReadOutcome::Malformed;
    }
    if (headEnd > kMaximumHeadBytes)
        return ReadOutcome::TooLarge;
    std::string_view head(buffered.data(), headEnd);
    std::size_t lineEnd = head.find("\r\n");
    std::string_view line = head.substr(0, lineEnd);
    std::size_t first = line.find(' ');
    std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos)
        return ReadOutcome::Malformed;
    request = {};
    request.method = std::string(line.substr(0, first));
    request.target = std::string(line.substr(first + 1, second - first - 1));
    std::string_view version = line.substr(second + 1);
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return ReadOutcome::Malformed;
    request.close = version == "HTTP/1.0";
    std::string_view rest = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
    while (!rest.empty()) {
        std::size_t end = rest.find("\r\n");
        std::string_view fieldLine = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        std::size_t colon = fieldLine.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return ReadOutcome::Malformed;
        request.fields.emplace_back(std::string(trimmed(fieldLine.substr(0, colon))),
            std::string(trimmed(fieldLine.substr(colon + 1))));
    }
    buffered.erase(0, headEnd + 4);
    if (auto connection = request.field("Connection"))
        request.close = request.close || lowered(*connection).find("close") != std::string::npos;

    auto fill = [&](std::size_t size) {
        while (buffered.size() < size) {
            if (!stream.readSome(buffered))
                return false;
        }
        return true;
    };
    if (auto encoding = request.field("Transfer-Encoding"); encoding && lowered(*encoding) != "identity") {
        // Chunked: sizes in hexadecimal, each chunk followed by CRLF, a zero chunk, then trailers.
        for (;;) {
            std::size_t end;
            while ((end = buffered.find("\r\n")) == std::string::npos) {
                if (buffered.size() > 1024 || !stream.readSome(buffered))
                    return ReadOutcome::Malformed;
            }
            std::size_t size = 0;
            auto parsed = std::from_chars(buffered.data(), buffered.data() + end, size, 16);
            if (parsed.ec != std::errc())
                return ReadOutcome::Malformed;
            buffered.erase(0, end + 2);
            if (size == 0) {
                // Trailers, up to the empty line.
                std::size_t trailersEnd;
                while ((trailersEnd = buffered.find("\r\n")) != 0) {
                    if (trailersEnd != std::string::npos) {
                        buffered.erase(0, trailersEnd + 2);
                        continue;
                    }
                    if (buffered.size() > kMaximumHeadBytes || !stream.readSome(buffered))
                        return ReadOutcome::Malformed;
                }
                buffered.erase(0, 2);
                break;
            }
            if (request.body.size() + size > kMaximumBodyBytes)
                return ReadOutcome::TooLarge;
            if (!fill(size + 2))
                return ReadOutcome::Malformed;
            request.body.append(buffered, 0, size);
            buffered.erase(0, size + 2);
        }
    } else if (auto length = request.field("Content-Length")) {
        std::size_t size = 0;
        auto parsed = std::from_chars(length->data(), length->data() + length->size(), size);
        if (parsed.ec != std::errc() || parsed.ptr != length->data() + length->size())
            return ReadOutcome::Malformed;
        if (size > kMaximumBodyBytes)
            return ReadOutcome::TooLarge;
        if (!fill(size))
            return ReadOutcome::Malformed;
        request.body = buffered.substr(0, size);
        buffered.erase(0, size);
    }
    return ReadOutcome::Request;
}

std::string statusLine(int code, const std::string& reason)
{
    return "HTTP/1.1 " + std::to_string(code) + " " + reason + "\r\n";
}

std::string simpleReply(int code, const std::string& reason)
{
    return statusLine(code, reason) + "Content-Length: 0\r\nConnection: close\r\n\r\n";
}

// Splits "host:port" (or "[v6]:port") of a CONNECT request.
bool splitAuthority(const std::string& authority, std::string& host, int& port)
{
    std::size_t colon = authority.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    host = authority.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    auto parsed = std::from_chars(authority.data() + colon + 1, authority.data() + authority.size(), port);
    return parsed.ec == std::errc() && parsed.ptr == authority.data() + authority.size() && port > 0
        && port < 65536 && !host.empty();
}

// The session's delegate: a redirect stops at its reply, which goes back to the client to follow.
class StopAtRedirects : public URLSessionDelegate {
public:
    void willPerformHTTPRedirection(URLSession&, const std::shared_ptr<URLSessionTask>&,
        const std::shared_ptr<const HTTPURLResponse>&, const URLRequest&, RedirectHandler completion) override
    {
        completion(std::nullopt);
    }
};

} // namespace

struct LoopbackProxy::Impl {
    int listener = -1;
    int port = 0;
    int wakeRead = -1;
    int wakeWrite = -1;
    std::thread acceptor;

    Key key;
    Certificate authority;
    std::string authorityPEM;

    std::shared_ptr<DispatchQueue> queue;
    // The sessions of loads in flight, so that a stop can cancel them.
    std::set<std::shared_ptr<URLSession>> sessions;
    std::atomic<std::size_t> requests { 0 };

    std::mutex mutex;
    std::map<std::string, std::pair<Certificate, Context>> hosts;
    std::map<int, std::thread> connections;
    std::vector<std::thread> finished;
    std::vector<std::pair<std::string, URLError>> errors;
    bool stopping = false;

    ~Impl() { stop(); }

    void stop()
    {
        {
            std::lock_guard lock(mutex);
            if (stopping)
                return;
            stopping = true;
            for (auto& [fd, thread] : connections)
                ::shutdown(fd, SHUT_RDWR);
        }
        // Loads in flight end now (as cancelled), so no connection waits on one.
        std::set<std::shared_ptr<URLSession>> running;
        {
            std::lock_guard lock(mutex);
            running = sessions;
        }
        for (const auto& session : running)
            session->invalidateAndCancel();
        if (wakeWrite >= 0) {
            char byte = 0;
            (void)!::write(wakeWrite, &byte, 1);
        }
        if (acceptor.joinable())
            acceptor.join();
        std::map<int, std::thread> left;
        std::vector<std::thread> done;
        {
            std::lock_guard lock(mutex);
            left.swap(connections);
            done.swap(finished);
        }
        for (auto& [fd, thread] : left) {
            if (thread.joinable())
                thread.join();
        }
        for (auto& thread : done) {
            if (thread.joinable())
                thread.join();
        }
        for (int* fd : { &listener, &wakeRead, &wakeWrite }) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
    }

    // The TLS context that shows the host's certificate; made on first use.
    SSL_CTX* contextFor(const std::string& host, std::string* pem = nullptr)
    {
        std::lock_guard lock(mutex);
        auto found = hosts.find(host);
        if (found == hosts.end()) {
            Certificate certificate = makeCertificate(host, key.get(), authority.get(), key.get(), false);
            if (!certificate)
                return nullptr;
            Context context(SSL_CTX_new(TLS_server_method()));
            if (!context || SSL_CTX_use_certificate(context.get(), certificate.get()) != 1
                || SSL_CTX_use_PrivateKey(context.get(), key.get()) != 1
                || SSL_CTX_add1_chain_cert(context.get(), authority.get()) != 1)
                return nullptr;
            SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION);
            found = hosts.emplace(host, std::make_pair(std::move(certificate), std::move(context))).first;
        }
        if (pem)
            *pem = pemOf(found->second.first.get());
        return found->second.second.get();
    }

    void keepError(const std::string& address, const URLError& error)
    {
        std::lock_guard lock(mutex);
        std::string key = errorKeyOf(address);
        errors.erase(
            std::remove_if(errors.begin(), errors.end(), [&](const auto& e) { return e.first == key; }),
            errors.end());
        errors.emplace_back(key, error);
        if (errors.size() > kKeptErrors)
            errors.erase(errors.begin());
    }

    void acceptLoop()
    {
        for (;;) {
            pollfd fds[2] = { { listener, POLLIN, 0 }, { wakeRead, POLLIN, 0 } };
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (fds[1].revents)
                return;
            int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            // A reply goes out as its head and then its body: without this the second write waits for
            // the client's delayed acknowledgement of the first.
            int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            timeval idle { kIdleSeconds, 0 };
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
            std::lock_guard lock(mutex);
            if (stopping) {
                ::close(fd);
                return;
            }
            // Threads of connections that ended are joined here, so none is left behind for long.
            for (auto& thread : finished)
                thread.join();
            finished.clear();
            connections.emplace(fd, std::thread([this, fd] {
                setCurrentThreadName("proxy-conn");
                serve(fd);
            }));
        }
    }

    void serve(int fd)
    {
        {
            ClientStream stream(fd);
            std::string buffered;
            std::string secureHost;
            int securePort = 0;
            ParsedRequest request;
            for (;;) {
                ReadOutcome outcome = readRequest(stream, buffered, request);
                if (outcome == ReadOutcome::Ended)
                    break;
                if (outcome != ReadOutcome::Request) {
                    stream.writeAll(outcome == ReadOutcome::TooLarge ? simpleReply(413, "Payload Too Large")
                                                                     : simpleReply(400, "Bad Request"));
                    break;
                }
                if (request.method == "CONNECT") {
                    SSL_CTX* context = nullptr;
                    if (stream.secure() || !splitAuthority(request.target, secureHost, securePort)
                        || !(context = contextFor(secureHost))) {
                        stream.writeAll(simpleReply(400, "Bad Request"));
                        break;
                    }
                    if (!stream.writeAll("HTTP/1.1 200 Connection Established\r\n\r\n") || !buffered.empty()
                        || !stream.startTLS(context))
                        break;
                    continue;
                }
                std::string address;
                if (stream.secure()) {
                    if (request.target.empty() || request.target.front() != '/') {
                        stream.writeAll(simpleReply(400, "Bad Request"));
                        break;
                    }
                    bool v6 = secureHost.find(':') != std::string::npos;
                    address = "https://" + (v6 ? "[" + secureHost + "]" : secureHost)
                        + (securePort == 443 ? "" : ":" + std::to_string(securePort)) + request.target;
                } else {
                    // A plain request names its whole address; only http goes this way.
                    if (request.target.rfind("http://", 0) != 0) {
                        stream.writeAll(simpleReply(400, "Bad Request"));
                        break;
                    }
                    address = request.target;
                }
                if (request.field("Upgrade")) {
                    stream.writeAll(simpleReply(501, "Not Implemented"));
                    break;
                }
                if (!forward(stream, request, address) || request.close)
                    break;
            }
        }
        // A lingering close: the reply is sent before the socket goes, and what the client still sends
        // is read away, so the system does not reset the connection over a refusal the client has
        // yet to read. The client's end (or the idle time) ends the reading.
        ::shutdown(fd, SHUT_WR);
        char drain[4096];
        std::size_t drained = 0;
        ssize_t n;
        while (drained < kMaximumHeadBytes * 4 && (n = ::recv(fd, drain, sizeof drain, 0)) > 0)
            drained += std::size_t(n);
        std::lock_guard lock(mutex);
        ::close(fd);
        auto self = connections.find(fd);
        if (self != connections.end()) {
            finished.push_back(std::move(self->second));
            connections.erase(self);
        }
    }

    // Loads the request through the URL loading and writes its reply; false when the connection
    // cannot go on.
    bool forward(ClientStream& stream, const ParsedRequest& parsed, const std::string& address)
    {
        auto url = URL::parse(address);
        if (!url) {
            stream.writeAll(simpleReply(400, "Bad Request"));
            return false;
        }
        URLRequest request(*url);
        request.setHTTPMethod(parsed.method);
        // The client keeps its own cookies: it sends them, and takes the reply's itself.
        request.setHTTPShouldHandleCookies(false);
        for (const auto& [name, value] : parsed.fields) {
            if (!isHopField(name))
                request.setValueForHTTPHeaderField(value, name);
        }
        if (!parsed.body.empty() || parsed.field("Content-Length"))
            request.setHTTPBody(Data(parsed.body.begin(), parsed.body.end()));
        requests.fetch_add(1);

        struct Outcome {
            Data data;
            std::shared_ptr<const URLResponse> response;
            std::optional<URLError> error;
        };
        auto promise = std::make_shared<std::promise<Outcome>>();
        auto future = promise->get_future();
        // The configuration as it stands now: the trusted authorities and exception hosts may have
        // changed since the proxy started.
        std::shared_ptr<URLSession> session;
        {
            std::lock_guard lock(mutex);
            if (stopping)
                return false;
            session = URLSession::create(URLSessionConfiguration::defaultSessionConfiguration(),
                std::make_shared<StopAtRedirects>(), queue);
            sessions.insert(session);
        }
        auto task = session->dataTask(std::move(request),
            [promise](
                const Data& data, const std::shared_ptr<const URLResponse>& response, const URLError* error) {
                promise->set_value(
                    Outcome { data, response, error ? std::optional<URLError>(*error) : std::nullopt });
            });
        // Started on the main loop, as every other load: URL protocols (packaged pages, capture) are
        // asked there and keep their state on that thread.
        DispatchQueue::main().async([task] { task->resume(); });
        Outcome outcome = future.get();
        session->finishTasksAndInvalidate();
        {
            std::lock_guard lock(mutex);
            sessions.erase(session);
        }
        if (outcome.error || !outcome.response) {
            keepError(
                address, outcome.error.value_or(URLError(URLError::BadServerResponse, "no reply", url)));
            return false;
        }
        // A URL protocol may answer with a plain response (a packaged file): it goes out as a 200 of
        // its type.
        auto http = std::dynamic_pointer_cast<const HTTPURLResponse>(outcome.response);
        const int status = http ? http->statusCode() : 200;
        std::string head = statusLine(status, HTTPURLResponse::localizedStringForStatusCode(status));
        if (http) {
            for (const auto& [name, value] : http->allHeaderFields()) {
                if (isHopField(name))
                    continue;
                if (lowered(name) == "set-cookie") {
                    for (const auto& one : splitSetCookie(value))
                        head += name + ": " + one + "\r\n";
                    continue;
                }
                head += name + ": " + value + "\r\n";
            }
        } else if (!outcome.response->mimeType().empty()) {
            const auto& encoding = outcome.response->textEncodingName();
            head += "Content-Type: " + outcome.response->mimeType()
                + (encoding && !encoding->empty() ? "; charset=" + *encoding : std::string()) + "\r\n";
        }
        bool noBody = parsed.method == "HEAD" || status == 204 || status == 304;
        head += "Content-Length: " + std::to_string(noBody ? 0 : outcome.data.size()) + "\r\n";
        if (parsed.close)
            head += "Connection: close\r\n";
        head += "\r\n";
        if (!stream.writeAll(head))
            return false;
        return noBody
            || stream.writeAll(
                std::string_view(reinterpret_cast<const char*>(outcome.data.data()), outcome.data.size()));
    }
};

LoopbackProxy::LoopbackProxy(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl))
{
}

LoopbackProxy::~LoopbackProxy() = default;

std::shared_ptr<LoopbackProxy> LoopbackProxy::start(std::string* error)
{
    auto fail = [error](const std::string& why) {
        if (error)
            *error = why;
        return std::shared_ptr<LoopbackProxy>();
    };
    auto impl = std::make_unique<Impl>();
    impl->key = makeKey();
    if (!impl->key)
        return fail("no key for the proxy's authority");
    impl->authority = makeCertificate("Wallet local web proxy", impl->key.get(), nullptr, nullptr, true);
    if (!impl->authority)
        return fail("the proxy's authority could not be made");
    impl->authorityPEM = pemOf(impl->authority.get());

    impl->listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (impl->listener < 0
        || ::bind(impl->listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(impl->listener, 64) != 0
        || ::getsockname(impl->listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return fail(std::string("the proxy cannot listen: ") + std::strerror(errno));
    impl->port = ntohs(address.sin_port);
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC) != 0)
        return fail("no wake pipe for the proxy");
    impl->wakeRead = wake[0];
    impl->wakeWrite = wake[1];

    impl->queue = DispatchQueue::createSerial("LoopbackProxy");
    Impl* raw = impl.get();
    impl->acceptor = std::thread([raw] {
        setCurrentThreadName("proxy-accept");
        raw->acceptLoop();
    });
    return std::shared_ptr<LoopbackProxy>(new LoopbackProxy(std::move(impl)));
}

int LoopbackProxy::port() const
{
    return impl_->port;
}

std::string LoopbackProxy::address() const
{
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}

const std::string& LoopbackProxy::authorityPEM() const
{
    return impl_->authorityPEM;
}

std::string LoopbackProxy::certificatePEMForHost(const std::string& host)
{
    std::string pem;
    impl_->contextFor(host, &pem);
    return pem;
}

std::optional<URLError> LoopbackProxy::takeErrorFor(const std::string& address)
{
    std::lock_guard lock(impl_->mutex);
    const std::string key = errorKeyOf(address);
    auto& errors = impl_->errors;
    for (auto it = errors.rbegin(); it != errors.rend(); ++it) {
        if (it->first == key) {
            URLError error = it->second;
            errors.erase(std::next(it).base());
            return error;
        }
    }
    return std::nullopt;
}

std::size_t LoopbackProxy::requestCount() const
{
    return impl_->requests.load();
}

void LoopbackProxy::stop()
{
    impl_->stop();
}

} // namespace platform::net
