#include "Platform/Net/LoopbackProxy.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/Net/URLSession.h"

#include <arpa/inet.h>
#include <libsoup/soup.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace platform::net {

namespace {

// A request body past this is refused unread: a page has no business sending more through here than
// the URL loading would send for it. (A head past 64 KB is the HTTP server's own limit: it ends the
// connection unanswered.)
constexpr std::size_t kMaximumBodyBytes = 64 * 1024 * 1024;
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
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Certificate = std::unique_ptr<X509, CertificateDeleter>;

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

std::string keyPEMOf(EVP_PKEY* key)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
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

int remotePortOf(GSocketAddress* address)
{
    return G_IS_INET_SOCKET_ADDRESS(address) ? g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(address))
                                             : -1;
}

// A refusal of a request whose body is not to be read: written on the connection, which then ends.
void refuseUnread(SoupServerMessage* message)
{
    GIOStream* stream = soup_server_message_steal_connection(message);
    if (!stream)
        return;
    static const char reply[]
        = "HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    g_output_stream_write_all(
        g_io_stream_get_output_stream(stream), reply, sizeof reply - 1, nullptr, nullptr, nullptr);
    g_io_stream_close(stream, nullptr, nullptr);
    g_object_unref(stream);
}

// A refusal sent before anything is loaded; the connection ends after it.
void refuse(SoupServerMessage* message, guint status)
{
    soup_server_message_set_status(message, status, nullptr);
    soup_message_headers_replace(soup_server_message_get_response_headers(message), "Connection", "close");
}

// One request carried to the URL loading: its reply goes out to the client as it comes.
struct Forward {
    SoupServerMessage* message = nullptr;
    std::string address;
    bool noBody = false;
    bool replied = false;
    // The client went away, or the proxy stopped: nothing more is written.
    bool gone = false;
    gulong finishedHandler = 0;
    std::shared_ptr<URLSessionTask> task;

    ~Forward()
    {
        if (message) {
            if (finishedHandler)
                g_signal_handler_disconnect(message, finishedHandler);
            g_object_unref(message);
        }
    }
};

// The reply is written, or the client went away before it was whole (the load is then not worth
// finishing): the message, and the connection it holds, are let go.
void onForwardFinished(SoupServerMessage* message, gpointer data)
{
    auto* forward = static_cast<Forward*>(data);
    g_signal_handler_disconnect(message, forward->finishedHandler);
    forward->finishedHandler = 0;
    forward->message = nullptr;
    if (!forward->gone) {
        forward->gone = true;
        if (forward->task)
            forward->task->cancel();
    }
    g_object_unref(message);
}

} // namespace

struct LoopbackProxy::Impl {
    GSocketService* service = nullptr;
    SoupServer* server = nullptr;
    int port = 0;

    Key key;
    Certificate authority;
    std::string authorityPEM;
    std::string keyPEM;

    // Live client connections (their sockets), by the client's port on the loopback.
    std::map<GSocketConnection*, int> live;
    // The local and remote addresses of each live connection, by the client's port.
    std::map<int, std::pair<GSocketAddress*, GSocketAddress*>> addresses;
    // The timer that ends a connection waiting for a request, by the client's port.
    std::map<int, TimerId> idleTimers;
    // The Via entry every forwarded request carries: a request that comes back with it has looped
    // (an address that names the proxy in a way the proxy cannot see).
    std::string viaMark;
    // The host and port each TLS tunnel was opened for, by the client's port on the loopback.
    std::map<int, std::pair<std::string, int>> tunnels;
    // Loads in flight, so that a stop can cancel them.
    std::set<std::shared_ptr<Forward>> forwards;
    std::set<std::shared_ptr<URLSession>> sessions;
    std::size_t requests = 0;

    std::mutex mutex;
    std::map<std::string, std::pair<Certificate, GTlsCertificate*>> hosts;
    std::vector<std::pair<std::string, URLError>> errors;
    bool stopping = false;
    // False once stopped: the URL loading's last calls about a cancelled load may come after.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    ~Impl()
    {
        stop();
        for (auto& [host, pair] : hosts)
            g_object_unref(pair.second);
        if (server)
            g_object_unref(server);
        if (service)
            g_object_unref(service);
    }

    void stop()
    {
        if (stopping)
            return;
        stopping = true;
        *alive = false;
        if (service) {
            g_socket_service_stop(service);
            g_socket_listener_close(G_SOCKET_LISTENER(service));
        }
        for (const auto& [clientPort, timer] : idleTimers)
            RunLoop::main().cancelTimer(timer);
        idleTimers.clear();
        // Loads in flight end now (as cancelled); their replies are not written.
        auto running = forwards;
        for (const auto& forward : running) {
            forward->gone = true;
            if (forward->task)
                forward->task->cancel();
        }
        forwards.clear();
        for (const auto& session : sessions)
            session->invalidateAndCancel();
        sessions.clear();
        if (server)
            soup_server_disconnect(server);
        // Tunnels whose TLS the client has yet to start are the proxy's own, not the server's.
        for (const auto& [connection, clientPort] : std::map<GSocketConnection*, int>(live))
            g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
    }

    // The certificate the proxy shows for a host, with its key and the authority's; made on first use.
    GTlsCertificate* certificateFor(const std::string& host, std::string* pem = nullptr)
    {
        std::lock_guard lock(mutex);
        auto found = hosts.find(host);
        if (found == hosts.end()) {
            Certificate certificate = makeCertificate(host, key.get(), authority.get(), key.get(), false);
            if (!certificate)
                return nullptr;
            const std::string chain = pemOf(certificate.get()) + keyPEM + authorityPEM;
            GTlsCertificate* tls
                = g_tls_certificate_new_from_pem(chain.c_str(), gssize(chain.size()), nullptr);
            if (!tls)
                return nullptr;
            found = hosts.emplace(host, std::make_pair(std::move(certificate), tls)).first;
        }
        if (pem)
            *pem = pemOf(found->second.first.get());
        return found->second.second;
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

    // A new client connection, served at once. At the bound the proxy stops accepting: later ones wait
    // in the listening socket's queue, unread, holding nothing here, until one being served ends.
    static gboolean onIncoming(GSocketService*, GSocketConnection* connection, GObject*, gpointer self)
    {
        auto* impl = static_cast<Impl*>(self);
        if (impl->stopping)
            return FALSE;
        // A reply goes out as its head and then its body: without this the second write waits for the
        // client's delayed acknowledgement of the first.
        g_socket_set_option(g_socket_connection_get_socket(connection), IPPROTO_TCP, TCP_NODELAY, 1, nullptr);
        impl->serve(G_SOCKET_CONNECTION(g_object_ref(connection)));
        if (impl->live.size() >= kMaximumConnections)
            g_socket_service_stop(impl->service);
        return TRUE;
    }

    // Hands the connection (the proxy's reference to it) to the HTTP server; it counts as live until
    // the last reference to the socket goes, tunnel included.
    void serve(GSocketConnection* connection)
    {
        GSocketAddress* local = g_socket_connection_get_local_address(connection, nullptr);
        GSocketAddress* remote = g_socket_connection_get_remote_address(connection, nullptr);
        const int clientPort = remotePortOf(remote);
        live.emplace(connection, clientPort);
        addresses[clientPort]
            = { G_SOCKET_ADDRESS(g_object_ref(local)), G_SOCKET_ADDRESS(g_object_ref(remote)) };
        g_object_weak_ref(G_OBJECT(connection), &Impl::onConnectionGone, this);
        // Before the server reads: it may read a whole request at once.
        waitForRequest(clientPort);
        soup_server_accept_iostream(server, G_IO_STREAM(connection), local, remote, nullptr);
        if (local)
            g_object_unref(local);
        if (remote)
            g_object_unref(remote);
        g_object_unref(connection);
    }

    static void onConnectionGone(gpointer self, GObject* gone)
    {
        auto* impl = static_cast<Impl*>(self);
        auto* connection = reinterpret_cast<GSocketConnection*>(gone);
        auto found = impl->live.find(connection);
        if (found != impl->live.end()) {
            impl->tunnels.erase(found->second);
            impl->stopWaiting(found->second);
            auto pair = impl->addresses.find(found->second);
            if (pair != impl->addresses.end()) {
                g_object_unref(pair->second.first);
                g_object_unref(pair->second.second);
                impl->addresses.erase(pair);
            }
            impl->live.erase(found);
        }
        if (!impl->stopping && impl->live.size() < kMaximumConnections
            && !g_socket_service_is_active(impl->service))
            g_socket_service_start(impl->service);
    }

    // A connection (or tunnel) that has not sent its request whole within kIdleSeconds is ended.
    void waitForRequest(int clientPort)
    {
        stopWaiting(clientPort);
        if (stopping)
            return;
        idleTimers[clientPort]
            = RunLoop::main().addTimer(LoopbackProxy::kIdleSeconds, false, [this, alive = alive, clientPort] {
                  if (!*alive)
                      return;
                  idleTimers.erase(clientPort);
                  auto found = std::find_if(live.begin(), live.end(),
                      [clientPort](const auto& one) { return one.second == clientPort; });
                  // The server sees the socket closed and lets the connection go.
                  if (found != live.end())
                      g_io_stream_close(G_IO_STREAM(found->first), nullptr, nullptr);
              });
    }

    void stopWaiting(int clientPort)
    {
        auto timer = idleTimers.find(clientPort);
        if (timer == idleTimers.end())
            return;
        RunLoop::main().cancelTimer(timer->second);
        idleTimers.erase(timer);
    }

    static void onRequestRead(SoupServer*, SoupServerMessage* message, gpointer self)
    {
        static_cast<Impl*>(self)->stopWaiting(remotePortOf(soup_server_message_get_remote_address(message)));
        // Refused by the server before any handler (a target it cannot serve): the connection ends
        // after the refusal, as after the proxy's own.
        if (soup_server_message_get_status(message) != 0)
            soup_message_headers_replace(
                soup_server_message_get_response_headers(message), "Connection", "close");
    }

    // Before the body is read: a body past the limit is refused unread.
    static void onHeaders(SoupServer*, SoupServerMessage* message, const char*, GHashTable*, gpointer)
    {
        SoupMessageHeaders* headers = soup_server_message_get_request_headers(message);
        if (soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH
            && std::uint64_t(soup_message_headers_get_content_length(headers)) > kMaximumBodyBytes)
            refuseUnread(message);
    }

    static void onRequest(SoupServer*, SoupServerMessage* message, const char*, GHashTable*, gpointer self)
    {
        static_cast<Impl*>(self)->handle(message);
    }

    void handle(SoupServerMessage* message)
    {
        if (soup_server_message_get_status(message) != 0)
            return;
        if (stopping) {
            drop(message);
            return;
        }
        const std::string method = soup_server_message_get_method(message);
        GUri* uri = soup_server_message_get_uri(message);
        const int clientPort = remotePortOf(soup_server_message_get_remote_address(message));
        auto tunnel = tunnels.find(clientPort);
        const bool secure = tunnel != tunnels.end();
        if (method == "CONNECT") {
            startTunnel(message, uri, clientPort, secure);
            return;
        }
        std::string address;
        if (secure) {
            const auto& [host, hostPort] = tunnel->second;
            const char* query = g_uri_get_query(uri);
            bool v6 = host.find(':') != std::string::npos;
            address = "https://" + (v6 ? "[" + host + "]" : host)
                + (hostPort == 443 ? "" : ":" + std::to_string(hostPort)) + g_uri_get_path(uri)
                + (query ? "?" + std::string(query) : std::string());
        } else {
            // A plain request names an http address, and not the proxy's own: that would come back here.
            const char* host = g_uri_get_host(uri);
            const std::string name = host ? host : "";
            const bool self = (name == "127.0.0.1" || name == "localhost" || name == "::1")
                && g_uri_get_port(uri) == port;
            if (g_strcmp0(g_uri_get_scheme(uri), "http") != 0 || name.empty() || self) {
                refuse(message, SOUP_STATUS_BAD_REQUEST);
                return;
            }
            char* text = g_uri_to_string(uri);
            address = text;
            g_free(text);
        }
        SoupMessageHeaders* headers = soup_server_message_get_request_headers(message);
        const char* via = soup_message_headers_get_list(headers, "Via");
        if (via && std::string_view(via).find(viaMark) != std::string_view::npos) {
            refuse(message, SOUP_STATUS_BAD_REQUEST);
            return;
        }
        if (soup_message_headers_get_one(headers, "Upgrade")) {
            refuse(message, SOUP_STATUS_NOT_IMPLEMENTED);
            return;
        }
        SoupMessageBody* body = soup_server_message_get_request_body(message);
        if (std::size_t(body->length) > kMaximumBodyBytes) {
            refuse(message, SOUP_STATUS_REQUEST_ENTITY_TOO_LARGE);
            return;
        }
        forward(message, address, method);
    }

    struct Start {
        Impl* impl;
        GTlsCertificate* certificate;
        int clientPort;
        std::string host;
        int hostPort;
        GSocketAddress* local;
        GSocketAddress* remote;
    };

    // The client read the CONNECT answer: the connection is the tunnel's now, TLS first.
    static void onTunnelAnswered(SoupServerMessage* message, gpointer data)
    {
        auto* start = static_cast<Start*>(data);
        Impl* impl = start->impl;
        GIOStream* plain = soup_server_message_steal_connection(message);
        if (!plain || impl->stopping) {
            if (plain) {
                g_io_stream_close(plain, nullptr, nullptr);
                g_object_unref(plain);
            }
            return;
        }
        GIOStream* tls = g_tls_server_connection_new(plain, start->certificate, nullptr);
        if (!tls) {
            g_io_stream_close(plain, nullptr, nullptr);
            g_object_unref(plain);
            return;
        }
        impl->tunnels[start->clientPort] = { start->host, start->hostPort };
        impl->waitForRequest(start->clientPort);
        soup_server_accept_iostream(impl->server, tls, start->local, start->remote, nullptr);
        g_object_unref(tls);
        g_object_unref(plain);
    }

    // CONNECT host:port: the proxy answers, then ends the client's TLS itself over the same connection,
    // with a certificate for the host.
    void startTunnel(SoupServerMessage* message, GUri* uri, int clientPort, bool secure)
    {
        const char* host = g_uri_get_host(uri);
        const int hostPort = g_uri_get_port(uri);
        GTlsCertificate* certificate = nullptr;
        if (secure || !host || !*host || hostPort <= 0 || hostPort >= 65536
            || !(certificate = certificateFor(host))) {
            refuse(message, SOUP_STATUS_BAD_REQUEST);
            return;
        }
        soup_server_message_set_status(message, SOUP_STATUS_OK, "Connection Established");
        auto ref = [](GSocketAddress* address) {
            return address ? G_SOCKET_ADDRESS(g_object_ref(address)) : nullptr;
        };
        auto* start = new Start { this, certificate, clientPort, host, hostPort,
            ref(addresses[clientPort].first), ref(addresses[clientPort].second) };
        g_signal_connect_data(
            message, "wrote-body", G_CALLBACK(&Impl::onTunnelAnswered), start,
            [](gpointer data, GClosure*) {
                auto* start = static_cast<Start*>(data);
                g_clear_object(&start->local);
                g_clear_object(&start->remote);
                delete start;
            },
            GConnectFlags(0));
    }

    // Ends the client's connection with no reply, as a failed load would end a direct one.
    static void drop(SoupServerMessage* message)
    {
        GIOStream* stream = soup_server_message_steal_connection(message);
        if (stream) {
            g_io_stream_close(stream, nullptr, nullptr);
            g_object_unref(stream);
        }
    }

    void forward(SoupServerMessage* message, const std::string& address, const std::string& method);
    void finish(const std::shared_ptr<Forward>& forward, const std::shared_ptr<URLSession>& session)
    {
        forwards.erase(forward);
        sessions.erase(session);
        session->finishTasksAndInvalidate();
    }
};

namespace {

// The session's delegate for one forwarded request: the reply's head, then its body a piece at a
// time as the URL loading hands it over; a redirect stops at its reply, which the client follows.
class StreamToClient final : public URLSessionDelegate {
public:
    StreamToClient(LoopbackProxy::Impl* impl, std::shared_ptr<Forward> forward)
        : impl_(impl)
        , alive_(impl->alive)
        , forward_(std::move(forward))
    {
    }

    // The redirect's reply is the client's reply; the URL loading does not read a redirect's body, so
    // it goes out with none.
    void willPerformHTTPRedirection(URLSession&, const std::shared_ptr<URLSessionTask>&,
        const std::shared_ptr<const HTTPURLResponse>& response, const URLRequest&,
        RedirectHandler completion) override
    {
        Forward& f = *forward_;
        if (*alive_ && !f.gone && response) {
            f.noBody = true;
            writeHead(*response);
        }
        completion(std::nullopt);
    }

    void didReceiveResponse(URLSession&, const std::shared_ptr<URLSessionTask>&,
        const std::shared_ptr<const URLResponse>& response, ResponseHandler completion) override
    {
        Forward& f = *forward_;
        if (!*alive_ || f.gone) {
            completion(ResponseDisposition::Cancel);
            return;
        }
        writeHead(*response);
        completion(ResponseDisposition::Allow);
    }

    void didReceiveData(URLSession&, const std::shared_ptr<URLSessionTask>&, const Data& data) override
    {
        Forward& f = *forward_;
        if (!*alive_ || f.gone || f.noBody || data.empty())
            return;
        soup_message_body_append(
            soup_server_message_get_response_body(f.message), SOUP_MEMORY_COPY, data.data(), data.size());
        soup_server_message_unpause(f.message);
    }

    void didCompleteWithError(
        URLSession& session, const std::shared_ptr<URLSessionTask>&, const URLError* error) override
    {
        auto forward = forward_;
        Forward& f = *forward;
        if (!*alive_) {
            f.task.reset();
            return;
        }
        if (!f.gone) {
            if (error || !f.replied) {
                if (error)
                    impl_->keepError(f.address, *error);
                else
                    impl_->keepError(
                        f.address, URLError(URLError::BadServerResponse, "no reply", URL::parse(f.address)));
                f.gone = true;
                Impl::drop(f.message);
            } else {
                if (!f.noBody)
                    soup_message_body_complete(soup_server_message_get_response_body(f.message));
                soup_server_message_unpause(f.message);
            }
        }
        f.gone = true;
        f.task.reset();
        impl_->finish(forward, session.shared_from_this());
    }

private:
    using Impl = LoopbackProxy::Impl;

    // The reply's status and fields; its body follows as the URL loading hands it over.
    void writeHead(const URLResponse& response)
    {
        Forward& f = *forward_;
        // A URL protocol may answer with a plain response (a packaged file): it goes out as a 200 of
        // its type.
        const auto* http = dynamic_cast<const HTTPURLResponse*>(&response);
        const int status = http ? http->statusCode() : 200;
        soup_server_message_set_status(
            f.message, guint(status), HTTPURLResponse::localizedStringForStatusCode(status).c_str());
        SoupMessageHeaders* headers = soup_server_message_get_response_headers(f.message);
        if (http) {
            for (const auto& [name, value] : http->allHeaderFields()) {
                if (isHopField(name))
                    continue;
                if (lowered(name) == "set-cookie") {
                    for (const auto& one : splitSetCookie(value))
                        soup_message_headers_append(headers, name.c_str(), one.c_str());
                    continue;
                }
                soup_message_headers_append(headers, name.c_str(), value.c_str());
            }
        } else if (!response.mimeType().empty()) {
            const auto& encoding = response.textEncodingName();
            const std::string type = response.mimeType()
                + (encoding && !encoding->empty() ? "; charset=" + *encoding : std::string());
            soup_message_headers_replace(headers, "Content-Type", type.c_str());
        }
        f.noBody = f.noBody || status == 204 || status == 304;
        SoupMessageBody* body = soup_server_message_get_response_body(f.message);
        // What was written is let go: the body is never whole in memory here.
        soup_message_body_set_accumulate(body, FALSE);
        if (f.noBody) {
            soup_message_headers_set_content_length(headers, 0);
            soup_message_body_complete(body);
        } else {
            // The length the server gave may be of the encoded body; the client gets the decoded one.
            soup_message_headers_set_encoding(headers, SOUP_ENCODING_CHUNKED);
        }
        // One request a connection: the server, handed connections it did not accept itself, ends each
        // after its reply (and would not let go of a kept one the client closes), so the client is
        // told not to keep it.
        soup_message_headers_replace(headers, "Connection", "close");
        f.replied = true;
        soup_server_message_unpause(f.message);
    }

    LoopbackProxy::Impl* impl_;
    std::shared_ptr<bool> alive_;
    std::shared_ptr<Forward> forward_;
};

} // namespace

// Loads the request through the URL loading; the message waits (paused) for the reply.
void LoopbackProxy::Impl::forward(
    SoupServerMessage* message, const std::string& address, const std::string& method)
{
    auto url = URL::parse(address);
    if (!url) {
        refuse(message, SOUP_STATUS_BAD_REQUEST);
        return;
    }
    URLRequest request(*url);
    request.setHTTPMethod(method);
    // The client keeps its own cookies: it sends them, and takes the reply's itself.
    request.setHTTPShouldHandleCookies(false);
    SoupMessageHeaders* headers = soup_server_message_get_request_headers(message);
    soup_message_headers_foreach(
        headers,
        [](const char* name, const char* value, gpointer into) {
            if (!isHopField(name))
                static_cast<URLRequest*>(into)->setValueForHTTPHeaderField(value, name);
        },
        &request);
    const char* via = soup_message_headers_get_list(headers, "Via");
    request.setValueForHTTPHeaderField(via ? std::string(via) + ", " + viaMark : viaMark, "Via");
    SoupMessageBody* body = soup_server_message_get_request_body(message);
    if (body->length > 0 || soup_message_headers_get_one(headers, "Content-Length")) {
        GBytes* bytes = soup_message_body_flatten(body);
        gsize size = 0;
        const auto* data = static_cast<const std::uint8_t*>(g_bytes_get_data(bytes, &size));
        request.setHTTPBody(Data(data, data + size));
        g_bytes_unref(bytes);
    }
    ++requests;

    auto f = std::make_shared<Forward>();
    f->message = SOUP_SERVER_MESSAGE(g_object_ref(message));
    f->address = address;
    f->noBody = method == "HEAD";
    // The client went away before its reply was whole: the load is not worth finishing.
    f->finishedHandler = g_signal_connect_data(
        message, "finished", G_CALLBACK(&onForwardFinished), f.get(), nullptr, GConnectFlags(0));
    // The configuration as it stands now: the trusted authorities and exception hosts may have changed
    // since the proxy started. The delegate's calls come on the main loop, where the server runs.
    auto session = URLSession::create(
        URLSessionConfiguration::defaultSessionConfiguration(), std::make_shared<StreamToClient>(this, f));
    sessions.insert(session);
    forwards.insert(f);
    f->task = session->dataTask(std::move(request));
    soup_server_message_pause(message);
    f->task->resume();
}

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
    impl->keyPEM = keyPEMOf(impl->key.get());
    unsigned char mark[8];
    RAND_bytes(mark, sizeof mark);
    impl->viaMark = "1.1 wallet-proxy-";
    for (unsigned char byte : mark) {
        static const char digits[] = "0123456789abcdef";
        impl->viaMark += digits[byte >> 4];
        impl->viaMark += digits[byte & 15];
    }

    // Both on the main loop's context: the server's reads and writes, and the accepting.
    impl->server = soup_server_new(nullptr, nullptr);
    soup_server_add_early_handler(impl->server, nullptr, &Impl::onHeaders, impl.get(), nullptr);
    soup_server_add_handler(impl->server, nullptr, &Impl::onRequest, impl.get(), nullptr);
    g_signal_connect(impl->server, "request-read", G_CALLBACK(&Impl::onRequestRead), impl.get());
    impl->service = g_socket_service_new();
    // Connections past the bound wait in this queue; the engine opens fewer than this at once.
    g_socket_listener_set_backlog(G_SOCKET_LISTENER(impl->service), int(LoopbackProxy::kListenBacklog));
    GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
    GSocketAddress* wanted = g_inet_socket_address_new(loopback, 0);
    g_object_unref(loopback);
    GSocketAddress* bound = nullptr;
    GError* listenError = nullptr;
    gboolean listening = g_socket_listener_add_address(G_SOCKET_LISTENER(impl->service), wanted,
        G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP, nullptr, &bound, &listenError);
    g_object_unref(wanted);
    if (!listening) {
        std::string why
            = std::string("the proxy cannot listen: ") + (listenError ? listenError->message : "");
        g_clear_error(&listenError);
        return fail(why);
    }
    impl->port = remotePortOf(bound);
    g_object_unref(bound);
    g_signal_connect(impl->service, "incoming", G_CALLBACK(&Impl::onIncoming), impl.get());
    g_socket_service_start(impl->service);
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
    impl_->certificateFor(host, &pem);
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
    return impl_->requests;
}

std::size_t LoopbackProxy::connectionCount() const
{
    return impl_->live.size();
}

void LoopbackProxy::stop()
{
    impl_->stop();
}

} // namespace platform::net
