#pragma once

#include "Platform/Net/URLError.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace platform::net {

// An HTTP proxy on the loopback interface for a client with a network stack of its own (the web
// engine): every request it is sent is loaded through this process's URL loading, so the registered
// URL protocols answer it (packaged pages, the HTTP capture) and the session's trust, limits and
// redirect rules hold as for any other load. Redirects and cookies are the client's: a redirect reply
// goes back as it came, and the client's own Cookie header is sent instead of the shared storage's.
//
// HTTPS comes as CONNECT: the proxy ends the client's TLS itself, with a certificate for the host made
// by an authority of its own, made for this run and kept in memory only. The client trusts that
// authority for the proxied hosts only; the real server's certificate is checked by the URL loading.
// A load the URL loading fails closes the client's connection, and its error is kept for the address
// (errorFor), so the client can report the same error a direct load would.
//
// It runs on the main loop (GLib's default context), with no thread of its own: the HTTP server reads
// requests and writes replies there, and a reply's body goes out a piece at a time as the URL loading
// hands it over. Start, use and stop it on the main thread.
//
// Every request it forwards carries a Via entry of its own; a request that arrives with it has come
// back (an address whose name resolves to the proxy) and is refused, so no load goes round in a loop.
class LoopbackProxy {
public:
    // Client connections served at once. At the bound the proxy stops accepting; later connections
    // wait, unread, in the listening socket's queue (kListenBacklog long; past it the system lets the
    // client retry its connect) until one being served ends. The engine's network stack keeps at most
    // 17 connections open (6 a host), so a page never waits here in use, while a client that opens
    // connections without end holds no more sockets, tunnels and replies than this.
    static constexpr std::size_t kMaximumConnections = 32;
    static constexpr std::size_t kListenBacklog = 64;
    // A connection (or tunnel) that has not sent its request whole within this time is ended. The
    // engine sends its request as soon as its connection is open (one request a connection: each
    // reply ends its connection), so only a client that holds a connection unused waits this long;
    // its place within the bound is then given back. While a reply is loaded and written the URL
    // loading's own time-outs apply instead.
    static constexpr double kIdleSeconds = 30;

    // A proxy listening on 127.0.0.1 on a port of the system's choice; nullptr, with the reason, when
    // it cannot listen or make its authority.
    static std::shared_ptr<LoopbackProxy> start(std::string* error = nullptr);
    ~LoopbackProxy();
    LoopbackProxy(const LoopbackProxy&) = delete;
    LoopbackProxy& operator=(const LoopbackProxy&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>", the form proxy settings take.
    std::string address() const;
    // The run's authority, PEM.
    const std::string& authorityPEM() const;
    // The certificate (PEM) the proxy shows for a host, made on first use and kept for the run.
    std::string certificatePEMForHost(const std::string& host);

    // The error of the last failed load of an address, taken (asked once). Addresses are compared as
    // the client wrote them, without a fragment.
    std::optional<URLError> takeErrorFor(const std::string& address);
    // Requests handed to the URL loading so far.
    std::size_t requestCount() const;
    // Client connections being served now (those waiting in the listening queue not counted).
    std::size_t connectionCount() const;

    // Stops listening and ends every connection; loads in flight are cancelled.
    void stop();

    struct Impl;

private:
    explicit LoopbackProxy(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::net
