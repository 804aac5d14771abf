#pragma once

#include "Platform/Net/URLRequest.h"

#include <memory>
#include <string>

namespace platform::net {

class URLProtocol;
class URLProtocolClient;

// A class of URL protocols: what the loading system asks before it makes an instance for a request.
// Classes are registered by name (URLProtocol::defineClass) and listed process-wide or per session
// configuration. URLProtocolClassOf<P> makes one from a protocol type with static class operations.
class URLProtocolClass {
public:
    virtual ~URLProtocolClass() = default;
    virtual std::string name() const = 0;
    virtual bool canInitWithRequest(const URLRequest& request) const = 0;
    virtual URLRequest canonicalRequestForRequest(const URLRequest& request) const;
    virtual std::shared_ptr<URLProtocol> create(
        const URLRequest& request, std::shared_ptr<URLProtocolClient> client) const = 0;
};

// The class object of protocol type P, which has
//   static bool canInitWithRequest(const URLRequest&);
//   static URLRequest canonicalRequestForRequest(const URLRequest&);   (optional)
//   P(const URLRequest&, std::shared_ptr<URLProtocolClient>);
template <class P> class URLProtocolClassOf final : public URLProtocolClass {
public:
    explicit URLProtocolClassOf(std::string name)
        : name_(std::move(name))
    {
    }
    std::string name() const override { return name_; }
    bool canInitWithRequest(const URLRequest& request) const override
    {
        return P::canInitWithRequest(request);
    }
    URLRequest canonicalRequestForRequest(const URLRequest& request) const override
    {
        if constexpr (requires { P::canonicalRequestForRequest(request); })
            return P::canonicalRequestForRequest(request);
        else
            return URLProtocolClass::canonicalRequestForRequest(request);
    }
    std::shared_ptr<URLProtocol> create(
        const URLRequest& request, std::shared_ptr<URLProtocolClient> client) const override
    {
        return std::make_shared<P>(request, std::move(client));
    }

private:
    std::string name_;
};

} // namespace platform::net
