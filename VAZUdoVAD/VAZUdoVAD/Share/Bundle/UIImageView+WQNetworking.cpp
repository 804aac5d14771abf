#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImageView+WQNetworking.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/WQImageCache.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQURLSeesionConfigurationFactory.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/Net/URLSession.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"

#include <mutex>

using namespace platform;

namespace {

std::mutex wqImageConfigurationMutex;
std::optional<net::URLSessionConfiguration> wqImageConfiguration;

net::URLSessionConfiguration wqImageSessionConfiguration()
{
    std::lock_guard lock(wqImageConfigurationMutex);
    if (wqImageConfiguration)
        return *wqImageConfiguration;
    return WQURLSeesionConfigurationFactory::urlSeesionConfigurationWithType(1).value_or(
        net::URLSessionConfiguration::defaultSessionConfiguration());
}

// An animated image stays as it is; any other gets the screen's scale.
std::shared_ptr<gfx::Image> wqDecodeImage(const Data& data, double scale)
{
    auto image = gfx::Image::imageWithData(data, 1.0);
    if (!image || !image->images().empty())
        return image;
    return image->imageWithScale(scale);
}

} // namespace

WQImageCache& wq_sharedImageCache()
{
    static WQImageCache* cache = [] {
        auto* made = new WQImageCache();
        // Memory warnings arrive on the main thread; the cache is emptied there.
        NotificationCenter::defaultCenter().addObserver(ui::ApplicationDidReceiveMemoryWarningNotification,
            nullptr, [made](const Notification&) { made->removeAllObjects(); });
        return made;
    }();
    return *cache;
}

DispatchQueue& wq_sharedImageRequestOperationQueue()
{
    return DispatchQueue::global();
}

void removeImageCache()
{
    wq_sharedImageCache().removeAllObjects();
}

void wq_setImageSessionConfiguration(std::optional<net::URLSessionConfiguration> configuration)
{
    std::lock_guard lock(wqImageConfigurationMutex);
    wqImageConfiguration = std::move(configuration);
}

void setWQImageWithURL(const std::shared_ptr<ui::ImageView>& imageView, const net::URL& url)
{
    setWQImageWithURL(imageView, url, nullptr);
}

void setWQImageWithURL(const std::shared_ptr<ui::ImageView>& imageView, const net::URL& url,
    const std::shared_ptr<gfx::Image>& placeholder)
{
    net::URLRequest request(url);
    request.setCachePolicy(net::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData);
    request.setValueForHTTPHeaderField("image/*", "Accept");
    setWQImageWithURLRequest(imageView, request, placeholder, nullptr, nullptr);
}

void setWQImageWithURLRequest(const std::shared_ptr<ui::ImageView>& imageView, const net::URLRequest& request,
    const std::shared_ptr<gfx::Image>& placeholder, WQImageSuccess success, WQImageFailure failure)
{
    if (auto cached = wq_sharedImageCache().cachedImageForRequest(request)) {
        if (success)
            success(nullptr, nullptr, cached);
        else if (imageView)
            imageView->setImage(cached);
        return;
    }
    if (placeholder && imageView)
        imageView->setImage(placeholder);

    std::weak_ptr<ui::ImageView> weakView = imageView;
    double scale = ui::Screen::mainScreen().scale();
    auto configuration = wqImageSessionConfiguration();
    // The operation starts on the shared queue; its outcome is handled on the main thread.
    wq_sharedImageRequestOperationQueue().async([weakView, request, success, failure, scale, configuration] {
        auto session = net::URLSession::create(configuration);
        auto task = session->dataTask(request,
            [weakView, request, success, failure, scale](const Data& data,
                const std::shared_ptr<const net::URLResponse>& response, const net::URLError* error) {
                if (error) {
                    if (failure)
                        failure(&request, response, *error);
                    return;
                }
                if (data.empty())
                    return;
                // Looked up here, on the main thread, so the view is never released elsewhere.
                auto view = weakView.lock();
                auto image = wqDecodeImage(data, scale);
                if (!image)
                    return;
                if (success)
                    success(&request, response, image);
                else if (view)
                    view->setImage(image);
                if (view)
                    wq_sharedImageCache().cacheImage(image, &request);
            });
        task->resume();
        session->finishTasksAndInvalidate();
    });
}
