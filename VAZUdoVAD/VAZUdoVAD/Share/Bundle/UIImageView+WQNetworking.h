#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class DispatchQueue;
}
namespace platform::gfx {
class Image;
}
namespace platform::net {
class URL;
class URLError;
class URLRequest;
class URLResponse;
class URLSessionConfiguration;
} // namespace platform::net
namespace platform::ui {
class ImageView;
}
class WQImageCache;

// Remote images of the component's views (bank logos and the like): a shared memory cache answers
// at once; a miss shows the placeholder and loads once through a session of its own (the component's
// session settings of type 1). The image view is held weakly: a view gone when the image arrives gets
// nothing and nothing is cached, while a success block still hears the image. Loads are not
// tied to the view: a second load does not cancel the first, the last to finish sets its image.
// Called on the main thread; blocks run on the main thread.

using WQImageSuccess = std::function<void(const platform::net::URLRequest* request,
    const std::shared_ptr<const platform::net::URLResponse>& response,
    const std::shared_ptr<platform::gfx::Image>& image)>;
using WQImageFailure = std::function<void(const platform::net::URLRequest* request,
    const std::shared_ptr<const platform::net::URLResponse>& response, const platform::net::URLError& error)>;

void setWQImageWithURL(
    const std::shared_ptr<platform::ui::ImageView>& imageView, const platform::net::URL& url);
// A request that ignores local cache data and accepts "image/*".
void setWQImageWithURL(const std::shared_ptr<platform::ui::ImageView>& imageView,
    const platform::net::URL& url, const std::shared_ptr<platform::gfx::Image>& placeholder);
void setWQImageWithURLRequest(const std::shared_ptr<platform::ui::ImageView>& imageView,
    const platform::net::URLRequest& request, const std::shared_ptr<platform::gfx::Image>& placeholder,
    WQImageSuccess success, WQImageFailure failure);

WQImageCache& wq_sharedImageCache();
platform::DispatchQueue& wq_sharedImageRequestOperationQueue();
// Empties the shared cache (a cashier's clean-up).
void removeImageCache();
// The settings of the image sessions: type 1 unless replaced (tests add the sandbox's authority).
void wq_setImageSessionConfiguration(std::optional<platform::net::URLSessionConfiguration> configuration);
