#pragma once

#include "Platform/Foundation/Data.h"

#include <cstdint>
#include <memory>

namespace platform::net {

class URLError;
class URLProtocol;
class URLRequest;
class URLResponse;

// What a URL protocol reports about its load. Callable from any thread, in this order: at most one
// response (or one redirect, which ends the load), data, then exactly one of finish or failure.
class URLProtocolClient {
public:
    enum class CacheStoragePolicy { Allowed, AllowedInMemoryOnly, NotAllowed };

    virtual ~URLProtocolClient() = default;
    virtual void didReceiveResponse(
        URLProtocol& protocol, std::shared_ptr<const URLResponse> response, CacheStoragePolicy policy)
        = 0;
    virtual void didLoadData(URLProtocol& protocol, const Data& data) = 0;
    // The load answered with a redirect to `newRequest`; the loading system asks the chain again for it.
    virtual void wasRedirected(URLProtocol& protocol, const URLRequest& newRequest,
        std::shared_ptr<const URLResponse> redirectResponse)
        = 0;
    virtual void didFinishLoading(URLProtocol& protocol) = 0;
    virtual void didFailWithError(URLProtocol& protocol, const URLError& error) = 0;
    // Upload progress of the request body.
    virtual void didSendBodyData(URLProtocol& /*protocol*/, std::int64_t /*bytesSent*/,
        std::int64_t /*totalBytesSent*/, std::int64_t /*totalBytesExpected*/)
    {
    }
};

} // namespace platform::net
