#pragma once

#include "Platform/Net/URLProtocol.h"

#include <memory>
#include <mutex>
#include <string>

namespace platform::net {
class URLSession;
class URLSessionTask;
} // namespace platform::net

// The app's URL-protocol class: takes the web views' requests that belong to a downloaded web-page
// package (a listed page document, or any resource whose "Referer" is one) and answers them from the
// package files, the page's package first, then the common package "1"; otherwise it loads the
// marked request from the network itself and passes the answer through. Requests of the app's own
// clients (no web-view user agent) and marked requests are never taken.
class KVURLProtocol : public platform::net::URLProtocol {
public:
    static constexpr const char* kClassName = "KVURLProtocol";
    static constexpr const char* kHandledKey = "PlumoroURLProtocolHandledKey";
    static constexpr const char* kHandledValue = "YxxxqbwGQJVlxgbygkDbdbamvRdvhy";
    static constexpr const char* kCommonPackageId = "1";

    KVURLProtocol(
        const platform::net::URLRequest& request, std::shared_ptr<platform::net::URLProtocolClient> client);
    ~KVURLProtocol() override;

    // Defines the class under its name and registers it process-wide (once; later calls re-register).
    static void load();
    static void unregister();
    static bool canInitWithRequest(const platform::net::URLRequest& request);
    static platform::net::URLRequest canonicalRequestForRequest(const platform::net::URLRequest& request)
    {
        return request;
    }
    // Whether an agent text is a web view's ("^Mozilla.*Mac OS X.*", or exactly the agent registered for
    // the web views, which the web engine sends).
    static bool isWebViewUserAgent(const std::string& agent);

    void startLoading() override;
    void stopLoading() override;

    // The lower-cased path extension of an address text: what follows the last dot of its last path
    // component, a query included.
    static std::string pathExtensionOf(const std::string& address);
    static std::string mimeTypeForPath(const std::string& address);
    // The page key of a request: the address of a ".html"/".htm" document, else its "Referer".
    static std::string pageKeyOf(const platform::net::URLRequest& request);
    // The file key of a request's address (image marker added, URL-encoded).
    static std::string fileKeyOf(const std::string& absoluteAddress);
    // A package id or file key that can safely name a file: not empty, ".", ".." and without "/" or "\".
    static bool isPlainName(const std::string& name);

private:
    void loadLocalRes(std::shared_ptr<const platform::net::URLResponse> response, const platform::Data& data);
    void loadRemoteRes();

    platform::net::URLRequest markedRequest_;
    std::mutex lock_;
    std::shared_ptr<platform::net::URLSession> session_;
    std::shared_ptr<platform::net::URLSessionTask> task_;
    bool stopped_ = false;
};
