#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform::gfx {
class Image;
}
namespace platform::net {
class URLRequest;
}

// The component's memory cache of decoded remote images, keyed by the request URL's absolute text,
// without count or cost limits. Emptied on a memory warning and when a cashier closes. Thread-safe.
class WQImageCache {
public:
    std::shared_ptr<platform::gfx::Image> cachedImageForRequest(
        const platform::net::URLRequest& request) const;
    // Stores only an image with a request that has a URL.
    void cacheImage(
        const std::shared_ptr<platform::gfx::Image>& image, const platform::net::URLRequest* request);
    void removeAllObjects();
    std::size_t count() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<platform::gfx::Image>> images_;
};
