#pragma once

#include "Platform/Foundation/Data.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::gfx {
class Image;
} // namespace platform::gfx

namespace platform::net {
class URLSession;
class URLSessionConfiguration;
class URLSessionTask;
} // namespace platform::net

// Hears how a load it waits for ends, on the main thread.
class EGOImageLoaderObserver {
public:
    virtual ~EGOImageLoaderObserver() = default;
    virtual void imageLoaderDidLoad(const std::string& url, const platform::Data& data) = 0;
    virtual void imageLoaderDidFailToLoad(const std::string& url, const std::string& message) = 0;
};

// The shared loader of remote pictures: answers the data of a URL from its memory cache or its disk
// cache (Library/Caches/"EGOCache", one file per URL named by the MD5 of the URL text, so no part of
// a URL reaches a path), else loads it once however many views wait for it and tells each observer.
// Only HTTPS addresses are loaded, with the server's certificate verified; any other address fails.
// Data that is not a picture is not cached and counts as a failure. The disk cache's files are written
// without syncs: one that a crash left missing, empty or cut short (a JPEG or GIF without its end marker)
// reads as a miss. Main thread only.
class EGOImageLoader {
public:
    static EGOImageLoader& sharedImageLoader();

    // The cached data of the URL, at once; otherwise nothing, and the load starts (or is joined) with
    // the observer waiting for it.
    std::optional<platform::Data> dataForURL(
        const std::string& url, const std::weak_ptr<EGOImageLoaderObserver>& observer);
    std::optional<platform::Data> cachedDataForURL(const std::string& url);
    // The picture of the URL's data: the one decoded when the data was checked on its way into the
    // memory cache, while the cache holds that very data (so the views of one URL share one decoded
    // picture instead of decoding it each); else the data decoded now. Null when it is no picture.
    std::shared_ptr<platform::gfx::Image> imageForURL(const std::string& url, const platform::Data& data);
    bool hasLoadedImageURL(const std::string& url) const;
    bool isLoadingImageURL(const std::string& url) const;
    void removeObserver(const EGOImageLoaderObserver* observer, const std::string& url);
    void removeObserver(const EGOImageLoaderObserver* observer);

    // The file the URL's data is kept in.
    static std::string cachePathForURL(const std::string& url);
    // Where requests go: a configuration with the trusted CA of a test server, for one.
    void setSessionConfiguration(const platform::net::URLSessionConfiguration& configuration);
    // How many transfers were started (each URL once while it loads).
    std::size_t loadsStarted() const { return loadsStarted_; }
    // Forgets the memory cache; the disk cache too when asked.
    void clearCache(bool disk = false);
    // Cancels every load and forgets everything, the session included (a test's set-up).
    void reset();

    static constexpr std::size_t memoryCacheLimit = 64;

private:
    struct Pending {
        std::shared_ptr<platform::net::URLSessionTask> task;
        std::vector<std::weak_ptr<EGOImageLoaderObserver>> observers;
    };
    EGOImageLoader() = default;
    void startLoading(const std::string& url);
    struct Remembered {
        platform::Data data;
        std::shared_ptr<platform::gfx::Image> image;
    };
    void finish(const std::string& url, const platform::Data* data,
        std::shared_ptr<platform::gfx::Image> image, const std::string& message);
    void remember(
        const std::string& url, const platform::Data& data, std::shared_ptr<platform::gfx::Image> image);
    std::shared_ptr<platform::net::URLSession> session();

    std::map<std::string, Pending> pending_;
    std::map<std::string, Remembered> memory_;
    std::vector<std::string> memoryOrder_;
    std::shared_ptr<platform::net::URLSession> session_;
    std::shared_ptr<platform::net::URLSessionConfiguration> configuration_;
    std::size_t loadsStarted_ = 0;
    long generation_ = 0;
};
