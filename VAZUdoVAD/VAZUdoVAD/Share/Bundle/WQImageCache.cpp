/*
 * Serves lookups, stores and clearing from one map, each method holding the same lock for its
 * whole access to the map.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/WQImageCache.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Net/URLRequest.h"

std::shared_ptr<platform::gfx::Image> WQImageCache::cachedImageForRequest(
    const platform::net::URLRequest& request) const
{
    std::lock_guard lock(mutex_);
    auto found = images_.find(request.url().absoluteString());
    return found == images_.end() ? nullptr : found->second;
}

void WQImageCache::cacheImage(
    const std::shared_ptr<platform::gfx::Image>& image, const platform::net::URLRequest* request)
{
    if (!image || !request || request->url().absoluteString().empty())
        return;
    std::lock_guard lock(mutex_);
    // Storing again under the same URL replaces the earlier image, so two stores for one URL count
    // as 1.
    images_[request->url().absoluteString()] = image;
}

void WQImageCache::removeAllObjects()
{
    std::lock_guard lock(mutex_);
    images_.clear();
}

std::size_t WQImageCache::count() const
{
    std::lock_guard lock(mutex_);
    return images_.size();
}
