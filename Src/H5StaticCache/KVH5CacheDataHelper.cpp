/*
 * Keeps the package index in memory and on disk: two arrays of records read from JSON files, and a
 * URL map derived from the local one. Loading reads the arrays first and then builds the map,
 * because the map is computed from the records and the folders they name. Saving goes the other
 * way, from the array to its file, and the caller then rebuilds the map. The arrays can be dropped
 * and read again while the map goes on answering page requests. Two separate mutexes guard the
 * local array and the map pointer, and no method holds both at once.
 */
#include "Src/H5StaticCache/KVH5CacheDataHelper.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Src/H5StaticCache/KVCacheFileManager.h"
#include "Src/H5StaticCache/Model/KVStaticResourceDTO.h"

#include <algorithm>

using platform::Value;

KVH5CacheDataHelper& KVH5CacheDataHelper::sharedInstance()
{
    // Allocated once and never deleted, so callbacks that arrive while the process exits still
    // find a live object. The constructor runs inside this initialisation, so nothing reached from
    // load() may call sharedInstance().
    static KVH5CacheDataHelper* instance = new KVH5CacheDataHelper();
    return *instance;
}

std::shared_ptr<platform::DispatchQueue> KVH5CacheDataHelper::workQueue()
{
    static std::shared_ptr<platform::DispatchQueue> queue
        = platform::DispatchQueue::createSerial("com.plumora.h5staticcache");
    return queue;
}

KVH5CacheDataHelper::KVH5CacheDataHelper()
{
    load();
}

void KVH5CacheDataHelper::load()
{
    // Reset first, since both arrays are about to be filled from disk and ensureArraysLoaded()
    // then has nothing to do.
    arraysCleared_ = false;
    maxVersionArray_ = readMaxVersionArray();
    {
        std::lock_guard lock(sourceInfoLock_);
        sourceInfoArray_ = readSourceInfoArray();
    }
    // Called after the lock's scope has closed: updateStaticResList() takes sourceInfoLock_
    // itself, and std::mutex cannot be locked twice by one thread.
    updateStaticResList();
}

void KVH5CacheDataHelper::reload()
{
    // On the cache's queue, after any step still queued there.
    workQueue()->sync([this] {
        {
            std::lock_guard lock(mapLock_);
            // The old map must go explicitly, because load() leaves it in place when the newly
            // read index is empty.
            sourceURLDic_.reset();
        }
        load();
    });
}

std::string KVH5CacheDataHelper::indexPath(const char* fileName)
{
    return KVCacheFileManager::rootPath() + "/" + fileName;
}

KVH5CacheDataHelper::Records KVH5CacheDataHelper::readRecords(const std::string& path)
{
    Records records;
    // A file that cannot be read, or whose top level is no array, gives an empty list, so callers
    // cannot tell it from an empty index.
    auto object = KVCacheFileManager::readObjectFromFile(path);
    if (!object || !object->isArray())
        return records;
    for (const Value& element : object->arrayItems()) {
        if (!element.isDictionary())
            continue;
        records.push_back(CommonDTO::dtoFromDic<KVStaticResourceDTO>(element));
    }
    return records;
}

KVH5CacheDataHelper::Records KVH5CacheDataHelper::readSourceInfoArray() const
{
    return readRecords(indexPath(kResourceInfoFileName));
}

KVH5CacheDataHelper::Records KVH5CacheDataHelper::readMaxVersionArray() const
{
    return readRecords(indexPath(kMaxVersionListFileName));
}

std::shared_ptr<const Value> KVH5CacheDataHelper::sourceURLDic() const
{
    std::lock_guard lock(mapLock_);
    return sourceURLDic_;
}

void KVH5CacheDataHelper::updateStaticResList()
{
    // Built in a local value and published at the end. A package "news" with address U and files
    // a.html and b.js gives U -> "news" and "news" -> ["a.html", "b.js"].
    Value map = Value::dictionary();
    {
        std::lock_guard lock(sourceInfoLock_);
        if (sourceInfoArray_.empty())
            return;
        for (const auto& record : sourceInfoArray_) {
            // Flag "1" keeps both the addresses and the file list out of the map, so
            // dataWithSourceId() serves nothing of the package until a finished download clears
            // the flag and the map is rebuilt.
            if (KVStaticResourceDTO::equals(record->sourceForceFlag(), "1"))
                continue;
            // A record whose identifier cannot name a folder maps nothing: its pages load from the network.
            if (!record->sourceId() || !KVCacheFileManager::isSafeName(*record->sourceId()))
                continue;
            const std::string& sourceId = *record->sourceId();
            for (const Value& entry : record->urlList().arrayItems()) {
                const Value& url = entry["resourceUrl"];
                if (url.isString() && !url.string().empty() && !isNullLikeValue(url))
                    map.set(url.string(), sourceId);
            }
            // An unlistable folder adds no file list, although the package's addresses above are
            // already mapped.
            if (auto names = fileNameArrayWithSourceId(sourceId)) {
                Value list = Value::array();
                for (auto& name : *names)
                    list.append(std::move(name));
                map.set(sourceId, std::move(list));
            }
        }
    }
    auto snapshot = std::make_shared<const Value>(std::move(map));
    // Only the pointer swap happens under mapLock_, so readers never wait for the folder listing.
    std::lock_guard lock(mapLock_);
    sourceURLDic_ = std::move(snapshot);
}

std::optional<std::vector<std::string>> KVH5CacheDataHelper::fileNameArrayWithSourceId(
    const std::string& sourceId)
{
    if (!KVCacheFileManager::isSafeName(sourceId))
        return std::nullopt;
    return KVCacheFileManager::fileNameArrayWithDirectory(KVCacheFileManager::rootPath() + "/" + sourceId);
}

std::optional<platform::Data> KVH5CacheDataHelper::dataWithSourceId(
    const std::string& sourceId, const std::string& fileName)
{
    // Only names the map lists (entries directly inside the folder, never "." or "..") are read, so no
    // file name from a page request can reach outside its package.
    if (!KVCacheFileManager::isSafeName(sourceId) || fileName.empty())
        return std::nullopt;
    // This shared pointer must outlive `names` and `items`, which refer into the snapshot; another
    // thread may publish a new map meanwhile.
    auto map = sharedInstance().sourceURLDic();
    if (!map)
        return std::nullopt;
    const Value& names = (*map)[sourceId];
    const auto& items = names.arrayItems();
    const bool listed = std::any_of(
        items.begin(), items.end(), [&fileName](const Value& name) { return name.string() == fileName; });
    if (!listed)
        return std::nullopt;
    return KVCacheFileManager::readDataFromFile(
        KVCacheFileManager::rootPath() + "/" + sourceId + "/" + fileName);
}

bool KVH5CacheDataHelper::saveSourceInfoArray()
{
    auto& helper = sharedInstance();
    Value list = Value::array();
    {
        std::lock_guard lock(helper.sourceInfoLock_);
        for (const auto& record : helper.sourceInfoArray_)
            list.append(record->generateDict());
    }
    // After clearMemoryData() the array is empty too, and writing it would wipe the index on disk.
    if (list.size() == 0)
        return true;
    if (!KVCacheFileManager::saveFileWithData(
            platform::dataFromString(list.toJSON()), kResourceInfoFileName, KVCacheFileManager::rootPath()))
        return false;
    platform::NotificationCenter::defaultCenter().post(kStaticResourceChangedNotification);
    return true;
}

bool KVH5CacheDataHelper::saveMaxVersionArray()
{
    auto& helper = sharedInstance();
    Value list = Value::array();
    for (const auto& record : helper.maxVersionArray_)
        list.append(record->generateDict());
    return KVCacheFileManager::saveFileWithData(
        platform::dataFromString(list.toJSON()), kMaxVersionListFileName, KVCacheFileManager::rootPath());
}

bool KVH5CacheDataHelper::saveEmptySourceInfo()
{
    auto& helper = sharedInstance();
    if (!KVCacheFileManager::saveFileWithData(
            platform::dataFromString("[]"), kResourceInfoFileName, KVCacheFileManager::rootPath()))
        return false;
    {
        // Done only after the file was written, so a failed write keeps the old map, and before
        // the post, so observers already find the empty one.
        std::lock_guard lock(helper.mapLock_);
        helper.sourceURLDic_ = std::make_shared<const Value>(Value::dictionary());
    }
    platform::NotificationCenter::defaultCenter().post(kStaticResourceChangedNotification);
    return true;
}

void KVH5CacheDataHelper::clearMemoryData()
{
    auto& helper = sharedInstance();
    {
        std::lock_guard lock(helper.sourceInfoLock_);
        helper.sourceInfoArray_.clear();
    }
    helper.maxVersionArray_.clear();
    // Marks the arrays as dropped on purpose, which an empty array alone could not show.
    helper.arraysCleared_ = true;
}

void KVH5CacheDataHelper::ensureArraysLoaded()
{
    // Without a preceding drop the arrays stay as they are: running downloads hold pointers to
    // these very records, and a fresh read would replace them with other objects.
    if (!arraysCleared_)
        return;
    arraysCleared_ = false;
    maxVersionArray_ = readMaxVersionArray();
    std::lock_guard lock(sourceInfoLock_);
    sourceInfoArray_ = readSourceInfoArray();
}
