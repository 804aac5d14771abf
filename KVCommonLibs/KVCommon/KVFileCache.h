#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class DispatchQueue;
}

// A key-to-file cache on disk with an expiry time per key: each item is the file Caches/KVCache/<key>,
// and the entry table (key to expiry date, or -1 for never) is the property list "KVCache.plist" in the
// same folder, rewritten after every save. An entry whose date is not later than now is expired; its
// file is deleted at creation, at the app's termination and by cleanDisk().
//
// Every file and table access, reads included, runs on the cache's one serial queue, in call order:
// changes return before they are done, reads wait for the work queued before them. A key must be one
// safe file name ([A-Za-z0-9._-]+, not "." or "..", not the table's own name): any other key is
// refused and touches nothing. Thread-safe.
class KVFileCache : public std::enable_shared_from_this<KVFileCache> {
public:
    // The one cache of the app, in <Caches>/KVCache/, made on first use.
    static KVFileCache& sharedInstance();
    // A cache in a folder of its own (a path ending in "/"), for a component or a test.
    static std::shared_ptr<KVFileCache> create(std::string cachePath);
    ~KVFileCache();

    static constexpr double kDefaultCacheAge = 604800; // 7 days
    static constexpr const char* kTableFileName = "KVCache.plist";
    static bool isSafeKey(const std::string& key);

    std::string cachePath() const;
    void setCachePath(std::string path);
    // cachePath() followed by the key; creates the folder first when missing. Empty for an unsafe key.
    std::string cachePathForKey(const std::string& key);

    bool hasCached(const std::string& key);
    std::optional<platform::Data> dataForKey(const std::string& key);

    void saveData(const std::optional<platform::Data>& data, const std::string& key);
    // An age of -1 never expires.
    void saveData(const std::optional<platform::Data>& data, const std::string& key, double cacheAge);
    // Deletes the file; the entry stays in the table (the key then counts as not cached).
    void removeDataForKey(const std::string& key);
    // Empties the table and the folder.
    void clearDisk();
    // Deletes the files of expired entries; the entries stay.
    void cleanDisk();
    // The same pass, then `completion` on the main queue.
    void clearDiskWithCompletionBlock(std::function<void()> completion);

    std::uint64_t cacheSize();
    std::size_t cacheCount();

private:
    explicit KVFileCache(std::string cachePath);
    void start();
    // On the queue.
    bool hasCachedOnQueue(const std::string& key) const;
    void cleanOnQueue();
    void writeTableOnQueue() const;
    std::string pathOnQueue(const std::string& key) const { return path_ + key; }

    std::shared_ptr<platform::DispatchQueue> ioQueue_;
    std::string path_; // on the queue
    platform::Value cacheDictionary_; // on the queue
    platform::ObserverToken terminateToken_;
};
