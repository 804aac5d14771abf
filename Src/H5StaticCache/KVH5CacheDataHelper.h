#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class KVStaticResourceDTO;

namespace platform {
class DispatchQueue;
}

// The in-memory index of the web-page packages (one per process): the last version list
// ("max_versionList.json"), the local index ("resourceInfo.json") and the URL map through which the
// web container's URL interception decides which page requests it answers from a package.
//
// Every change of the two arrays and of the package folders runs on workQueue(), the cache's one
// serial queue (the download manager's steps run there). The URL map is published as an immutable
// snapshot: readers on any thread take the current one and never see a half-built map.
class KVH5CacheDataHelper {
public:
    using Records = std::vector<std::shared_ptr<KVStaticResourceDTO>>;
    // "kStaticResourceChangedNotification": posted (no object) after the local index was saved.
    static constexpr const char* kStaticResourceChangedNotification = "kStaticResourceChangedNotification";
    static constexpr const char* kResourceInfoFileName = "resourceInfo.json";
    static constexpr const char* kMaxVersionListFileName = "max_versionList.json";

    // The one index, made on first use; it reads both index files then.
    static KVH5CacheDataHelper& sharedInstance();
    // The serial queue of the package cache.
    static std::shared_ptr<platform::DispatchQueue> workQueue();

    // Forgets everything in memory, the URL map included, and reads the index files of the current
    // home again (a test's fresh home; the app host after it chose its home).
    void reload();

    // The last version list and the local index; the download manager works on these very arrays.
    Records& maxVersionArray() { return maxVersionArray_; }
    Records& sourceInfoArray() { return sourceInfoArray_; }

    // The URL map: page address -> sourceId, and sourceId -> array of the names directly inside the
    // package folder. Nothing until a map was first built.
    std::shared_ptr<const platform::Value> sourceURLDic() const;
    // Rebuilds the map from the local index; with an empty index the previous map stays.
    void updateStaticResList();

    Records readSourceInfoArray() const;
    Records readMaxVersionArray() const;

    // The names directly inside the package folder; nothing for an unsafe identifier or an unlistable
    // folder.
    static std::optional<std::vector<std::string>> fileNameArrayWithSourceId(const std::string& sourceId);
    // The bytes of a package's file, served only when the current URL map lists `fileName` for that
    // package; nothing otherwise.
    static std::optional<platform::Data> dataWithSourceId(
        const std::string& sourceId, const std::string& fileName);
    // Writes the local index and, when written, posts kStaticResourceChangedNotification. An empty
    // index writes nothing and answers YES.
    static bool saveSourceInfoArray();
    static bool saveMaxVersionArray();
    // After the update removed the last package: writes an empty local index, posts the change and
    // publishes an empty map, so neither the next launch nor the web container keeps the removed ones.
    static bool saveEmptySourceInfo();
    // Drops both arrays from memory; the URL map stays, so pages are still served.
    static void clearMemoryData();
    // After clearMemoryData, reads both arrays from the files again (a later update run in the same
    // process must start from the index on disk, not from nothing). On the cache's queue.
    void ensureArraysLoaded();

private:
    KVH5CacheDataHelper();
    void load();
    static Records readRecords(const std::string& path);
    static std::string indexPath(const char* fileName);

    Records maxVersionArray_;
    Records sourceInfoArray_;
    // Held while the local index is serialised, so a save never reads a half-changed array.
    mutable std::mutex sourceInfoLock_;
    bool arraysCleared_ = false;
    mutable std::mutex mapLock_;
    std::shared_ptr<const platform::Value> sourceURLDic_;
};
