#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageLoader.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageDecodeAhead.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLSession.h"
#include "Platform/Net/URLSessionConfiguration.h"

#include <algorithm>

using namespace platform;

namespace {

constexpr const char* kCacheFolder = "EGOCache";

bool isSecureAddress(const std::string& url)
{
    auto parsed = net::URL::parse(url);
    return parsed && parsed->scheme() == "https" && !parsed->host().empty();
}

// The cache's files are written without waiting for the disk, so after a crash of the system one may
// be empty or hold only the start of its picture, perhaps followed by zeros (a crash of the process
// leaves the old file or the new). The PNG and WebP decoders refuse a part (PNG's chunks carry their
// checksums and end with IEND, WebP's RIFF header gives its length); the JPEG and GIF ones draw what
// they have, so those count only when they end with their end marker (JPEG's end of image, GIF's
// trailer).
bool isWholePicture(const Data& data)
{
    switch (gfx::Image::formatOfData(data)) {
    case gfx::ImageFormat::JPEG:
        return data.size() >= 4 && data[data.size() - 2] == 0xFF && data.back() == 0xD9;
    case gfx::ImageFormat::GIF:
        return data.back() == 0x3B;
    default:
        return true;
    }
}

} // namespace

EGOImageLoader& EGOImageLoader::sharedImageLoader()
{
    static EGOImageLoader loader;
    return loader;
}

std::string EGOImageLoader::cachePathForURL(const std::string& url)
{
    return Home::caches() + "/" + kCacheFolder + "/" + md5HexDigest(url);
}

void EGOImageLoader::setSessionConfiguration(const net::URLSessionConfiguration& configuration)
{
    configuration_ = std::make_shared<net::URLSessionConfiguration>(configuration);
    if (session_)
        session_->finishTasksAndInvalidate();
    session_.reset();
}

std::shared_ptr<net::URLSession> EGOImageLoader::session()
{
    if (!session_)
        session_ = net::URLSession::create(
            configuration_ ? *configuration_ : net::URLSessionConfiguration::defaultSessionConfiguration());
    return session_;
}

bool EGOImageLoader::hasLoadedImageURL(const std::string& url) const
{
    return memory_.count(url) || FileManager::fileExists(cachePathForURL(url));
}

bool EGOImageLoader::isLoadingImageURL(const std::string& url) const
{
    return pending_.count(url) > 0;
}

std::optional<Data> EGOImageLoader::cachedDataForURL(const std::string& url)
{
    if (auto it = memory_.find(url); it != memory_.end())
        return it->second.data;
    const std::string path = cachePathForURL(url);
    auto data = FileManager::contentsAtPath(path);
    if (!data || !isWholePicture(*data))
        return std::nullopt;
    // The next launch decodes the cached pictures this one read ahead, while it starts.
    gfx::ImageDecodeAhead::noteDecodedFile(path);
    auto image = gfx::Image::imageWithData(*data);
    if (!image)
        return std::nullopt;
    remember(url, *data, std::move(image));
    return data;
}

std::shared_ptr<gfx::Image> EGOImageLoader::imageForURL(const std::string& url, const Data& data)
{
    if (auto it = memory_.find(url); it != memory_.end() && it->second.image && it->second.data == data)
        return it->second.image;
    return gfx::Image::imageWithData(data);
}

std::optional<Data> EGOImageLoader::dataForURL(
    const std::string& url, const std::weak_ptr<EGOImageLoaderObserver>& observer)
{
    if (auto cached = cachedDataForURL(url))
        return cached;
    auto& pending = pending_[url];
    auto wanted = observer.lock();
    bool known = std::any_of(pending.observers.begin(), pending.observers.end(),
        [&](const std::weak_ptr<EGOImageLoaderObserver>& o) { return o.lock() == wanted; });
    if (wanted && !known)
        pending.observers.push_back(observer);
    if (!pending.task)
        startLoading(url);
    return std::nullopt;
}

void EGOImageLoader::startLoading(const std::string& url)
{
    long generation = generation_;
    if (!isSecureAddress(url)) {
        // Pictures come over verified HTTPS only; the failure is told like any other, later.
        pending_[url].task = nullptr;
        RunLoop::main().post([this, url, generation] {
            if (generation == generation_)
                finish(url, nullptr, nullptr, "only https addresses are loaded");
        });
        return;
    }
    ++loadsStarted_;
    auto task = session()->dataTask(*net::URL::parse(url),
        [this, url, generation](const Data& data, const std::shared_ptr<const net::URLResponse>& response,
            const net::URLError* error) {
            if (generation != generation_)
                return;
            auto http = std::dynamic_pointer_cast<const net::HTTPURLResponse>(response);
            if (error) {
                finish(url, nullptr, nullptr, error->message());
            } else if (http && http->statusCode() != 200) {
                finish(url, nullptr, nullptr, "status " + std::to_string(http->statusCode()));
            } else if (auto image = gfx::Image::imageWithData(data)) {
                finish(url, &data, std::move(image), {});
            } else {
                finish(url, nullptr, nullptr, "not a picture");
            }
        });
    pending_[url].task = task;
    task->resume();
}

void EGOImageLoader::finish(
    const std::string& url, const Data* data, std::shared_ptr<gfx::Image> image, const std::string& message)
{
    auto it = pending_.find(url);
    if (it == pending_.end())
        return;
    auto observers = std::move(it->second.observers);
    pending_.erase(it);
    if (data) {
        remember(url, *data, std::move(image));
        // A cache needs no sync: a file lost or damaged by a crash of the system reads as a miss and
        // the picture is loaded again.
        const std::string path = cachePathForURL(url);
        // The next launch decodes the file ahead, and a download of the same bytes then takes it.
        if (FileManager::createDirectory(Home::caches() + "/" + kCacheFolder)
            && FileManager::writeAtomically(path, *data, 0644, FileManager::Sync::None))
            gfx::ImageDecodeAhead::noteDecodedFile(path);
    }
    for (auto& weakObserver : observers) {
        auto observer = weakObserver.lock();
        if (!observer)
            continue;
        if (data)
            observer->imageLoaderDidLoad(url, *data);
        else
            observer->imageLoaderDidFailToLoad(url, message);
    }
}

void EGOImageLoader::remember(const std::string& url, const Data& data, std::shared_ptr<gfx::Image> image)
{
    if (!memory_.count(url))
        memoryOrder_.push_back(url);
    memory_[url] = { data, std::move(image) };
    while (memoryOrder_.size() > memoryCacheLimit) {
        memory_.erase(memoryOrder_.front());
        memoryOrder_.erase(memoryOrder_.begin());
    }
}

void EGOImageLoader::removeObserver(const EGOImageLoaderObserver* observer, const std::string& url)
{
    auto it = pending_.find(url);
    if (it == pending_.end())
        return;
    auto& list = it->second.observers;
    list.erase(std::remove_if(list.begin(), list.end(),
                   [observer](const std::weak_ptr<EGOImageLoaderObserver>& o) {
                       auto locked = o.lock();
                       return !locked || locked.get() == observer;
                   }),
        list.end());
}

void EGOImageLoader::removeObserver(const EGOImageLoaderObserver* observer)
{
    for (auto& entry : pending_)
        removeObserver(observer, entry.first);
}

void EGOImageLoader::clearCache(bool disk)
{
    memory_.clear();
    memoryOrder_.clear();
    if (disk)
        (void)FileManager::removeItem(Home::caches() + "/" + kCacheFolder);
}

void EGOImageLoader::reset()
{
    ++generation_;
    for (auto& entry : pending_) {
        if (entry.second.task)
            entry.second.task->cancel();
    }
    pending_.clear();
    clearCache(false);
    if (session_)
        session_->invalidateAndCancel();
    session_.reset();
    configuration_.reset();
    loadsStarted_ = 0;
}
