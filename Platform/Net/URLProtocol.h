#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/Net/URLProtocolClass.h"
#include "Platform/Net/URLProtocolClient.h"
#include "Platform/Net/URLRequest.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {

// One load of one request by a protocol of the URL-loading chain. For each request the loading system
// asks the classes in order (the session configuration's list, then the process-wide list, newest
// registration first, then the HTTP transport) and makes an instance of the first that accepts it.
// startLoading and stopLoading run on the loading system's protocol queue; the instance reports to its
// client from any thread. stopLoading comes after the load ended or when it is cancelled; a protocol
// reports nothing after it.
//
// A protocol that passes requests on (a capture protocol) sets a mark on its copy of the request with
// setProperty, loads the copy through a session of its own, and refuses marked requests in
// canInitWithRequest, so the copy goes on down the chain.
class URLProtocol : public std::enable_shared_from_this<URLProtocol> {
public:
    URLProtocol(URLRequest request, std::shared_ptr<URLProtocolClient> client);
    virtual ~URLProtocol() = default;

    const URLRequest& request() const { return request_; }
    const std::shared_ptr<URLProtocolClient>& client() const { return client_; }

    virtual void startLoading() = 0;
    virtual void stopLoading() = 0;

    // Request marks.
    static Value propertyForKey(std::string_view key, const URLRequest& request);
    static void setProperty(std::string key, Value value, URLRequest& request);
    static void removePropertyForKey(std::string_view key, URLRequest& request);

    // The name registry: a class defined under its name can then be listed by name.
    static void defineClass(std::shared_ptr<URLProtocolClass> protocolClass);
    template <class P> static std::shared_ptr<URLProtocolClass> defineClass(std::string name)
    {
        auto protocolClass = std::make_shared<URLProtocolClassOf<P>>(std::move(name));
        defineClass(protocolClass);
        return protocolClass;
    }
    // nullptr when no class of that name is defined.
    static std::shared_ptr<URLProtocolClass> classNamed(std::string_view name);

    // The process-wide list, asked for the requests of every session after its own list.
    // A class registered later is asked first. Registering a listed class again moves it first.
    static bool registerClass(std::string_view name);
    static void registerClass(std::shared_ptr<URLProtocolClass> protocolClass);
    static void unregisterClass(std::string_view name);
    static void unregisterClass(const std::shared_ptr<URLProtocolClass>& protocolClass);
    static std::vector<std::shared_ptr<URLProtocolClass>> registeredClasses();
    static bool hasRegisteredClasses();

private:
    URLRequest request_;
    std::shared_ptr<URLProtocolClient> client_;
};

} // namespace platform::net
