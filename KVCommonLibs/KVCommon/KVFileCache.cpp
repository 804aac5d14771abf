/*
 * Stores data as files in one directory, with a property-list table that maps each key to its
 * expiry date, or to -1 for no expiry. After construction the path and the table are used only on
 * one serial queue: reads wait for it and saves and removals are queued, so a read sees the saves
 * the same thread made before it. Work already on that queue must not call the waiting methods, as
 * it would wait for itself. Expired files are deleted at start and when the application
 * terminates.
 */
#include "KVCommonLibs/KVCommon/KVFileCache.h"

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Application.h"

using platform::FileManager;
using platform::Value;

namespace {

// An entry of -1 is not a date and so never expires. An expiry equal to the current time already
// counts as expired.
bool isExpiredEntry(const Value& entry)
{
    return entry.isDate()
        && entry.date().timeIntervalSinceReferenceDate()
        <= platform::Date::now().timeIntervalSinceReferenceDate();
}

} // namespace

KVFileCache& KVFileCache::sharedInstance()
{
    static std::shared_ptr<KVFileCache> instance = create(platform::Home::caches() + "/KVCache/");
    return *instance;
}

std::shared_ptr<KVFileCache> KVFileCache::create(std::string cachePath)
{
    auto cache = std::shared_ptr<KVFileCache>(new KVFileCache(std::move(cachePath)));
    // start() needs weak_from_this, which works only once a shared_ptr owns the object, so it
    // cannot be called from the constructor.
    cache->start();
    return cache;
}

KVFileCache::KVFileCache(std::string cachePath)
    : ioQueue_(platform::DispatchQueue::createSerial("com.kv.KVFileCache"))
    , path_(std::move(cachePath))
{
    // File paths are made by plain joining, so "/a/b" must become "/a/b/" first.
    if (!path_.empty() && path_.back() != '/')
        path_ += '/';
}

KVFileCache::~KVFileCache()
{
    if (terminateToken_)
        platform::NotificationCenter::defaultCenter().removeObserver(terminateToken_);
    // Work still queued holds no reference to the cache: it runs now, while the cache exists.
    ioQueue_->sync([] {});
}

void KVFileCache::start()
{
    // The observer holds only a weak reference; a strong one would keep the cache alive, and the
    // destructor that removes the observer would never run.
    std::weak_ptr<KVFileCache> weak = weak_from_this();
    terminateToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::ui::ApplicationWillTerminateNotification, nullptr, [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                self->cleanDisk();
        });
    // This is the first block on the queue, so later calls find the table loaded. A missing or
    // unreadable table becomes an empty one, and files without an entry then count as not cached.
    ioQueue_->async([this] {
        auto bytes = FileManager::contentsAtPath(path_ + kTableFileName);
        auto table = bytes ? platform::PropertyList::read(*bytes) : std::nullopt;
        cacheDictionary_ = table && table->isDictionary() ? *table : Value::dictionary();
    });
    // Queued after the load, since the expiry dates come from the table.
    cleanDisk();
}

// A key is used directly as a file name, so only ASCII letters, digits, dot, underscore and hyphen
// pass: "user-1.json" is accepted, "a/b" is not. The table's own name is refused because saving
// under it would overwrite the table.
bool KVFileCache::isSafeKey(const std::string& key)
{
    if (key.empty() || key == "." || key == ".." || key == kTableFileName)
        return false;
    for (unsigned char c : key) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || c == '.' || c == '_' || c == '-';
        if (!allowed)
            return false;
    }
    return true;
}

std::string KVFileCache::cachePath() const
{
    std::string path;
    ioQueue_->sync([&] { path = path_; });
    return path;
}

void KVFileCache::setCachePath(std::string path)
{
    ioQueue_->sync([&] { path_ = std::move(path); });
}

// Returns an empty string for a refused key. Otherwise the directory is created if needed, so the
// caller can write there, but the path does not mean that the file exists.
std::string KVFileCache::cachePathForKey(const std::string& key)
{
    if (!isSafeKey(key))
        return {};
    std::string result;
    ioQueue_->sync([&] {
        if (!FileManager::fileExists(path_))
            (void)FileManager::createDirectory(path_, true, 0700);
        result = pathOnQueue(key);
    });
    return result;
}

// Needs an unexpired entry and the file itself, because removal and cleaning delete files but
// leave their entries. Call it only on the queue.
bool KVFileCache::hasCachedOnQueue(const std::string& key) const
{
    if (!cacheDictionary_.contains(key))
        return false;
    return !isExpiredEntry(cacheDictionary_[key]) && FileManager::fileExists(pathOnQueue(key));
}

bool KVFileCache::hasCached(const std::string& key)
{
    if (!isSafeKey(key))
        return false;
    bool cached = false;
    ioQueue_->sync([&] { cached = hasCachedOnQueue(key); });
    return cached;
}

std::optional<platform::Data> KVFileCache::dataForKey(const std::string& key)
{
    if (!isSafeKey(key))
        return std::nullopt;
    std::optional<platform::Data> data;
    // The check and the read share one block, so no queued save or removal can come between them.
    ioQueue_->sync([&] {
        if (hasCachedOnQueue(key))
            data = FileManager::contentsAtPath(pathOnQueue(key));
    });
    return data;
}

void KVFileCache::saveData(const std::optional<platform::Data>& data, const std::string& key)
{
    saveData(data, key, kDefaultCacheAge);
}

// The age is in seconds, and exactly -1 means no expiry. An age of 60 saved at 12:00:00 expires at
// 12:01:00; an age of 0 has expired by the time it is read. Missing data is ignored and leaves
// what is stored under the key.
void KVFileCache::saveData(const std::optional<platform::Data>& data, const std::string& key, double cacheAge)
{
    if (!data || !isSafeKey(key))
        return;
    // The age counts from the call, not from when the queue gets to the write.
    const Value entry = cacheAge == -1
        ? Value(-1)
        : Value(platform::Date::fromTimeIntervalSinceReferenceDate(
            platform::Date::now().timeIntervalSinceReferenceDate() + cacheAge));
    // The block carries its own copies of the bytes and key, because it runs after the caller has
    // gone on.
    ioQueue_->async([this, bytes = *data, key, entry] {
        (void)FileManager::createDirectory(path_, true, 0700);
        if (!FileManager::writeAtomically(pathOnQueue(key), bytes, 0600)) {
            // A failed write leaves no file, so the key is not cached.
            (void)FileManager::removeItem(pathOnQueue(key));
        }
        // The entry is set even after a failed write; hasCachedOnQueue also asks for the file, so
        // the key still reads as not cached.
        cacheDictionary_.set(key, entry);
        // The whole table is rewritten at each save, so the expiry dates are on disk for the next
        // start.
        writeTableOnQueue();
    });
}

void KVFileCache::writeTableOnQueue() const
{
    (void)FileManager::writeAtomically(
        path_ + kTableFileName, platform::PropertyList::write(cacheDictionary_), 0600);
}

void KVFileCache::removeDataForKey(const std::string& key)
{
    if (!isSafeKey(key))
        return;
    // Only the file goes; the entry stays in the table and has no effect without it.
    ioQueue_->async([this, key] { (void)FileManager::removeItem(pathOnQueue(key)); });
}

void KVFileCache::clearDisk()
{
    ioQueue_->async([this] {
        // The table in memory is emptied along with the directory, or the next save would write
        // the old keys back to disk.
        cacheDictionary_ = Value::dictionary();
        (void)FileManager::removeItem(path_);
        (void)FileManager::createDirectory(path_, true, 0700);
    });
}

void KVFileCache::cleanOnQueue()
{
    for (const auto& [key, entry] : cacheDictionary_.dictionaryItems()) {
        // Keys loaded from the table file did not pass through saveData in this run, so they are
        // checked before they become a path to delete.
        if (isExpiredEntry(entry) && isSafeKey(key))
            (void)FileManager::removeItem(pathOnQueue(key));
    }
}

void KVFileCache::cleanDisk()
{
    ioQueue_->async([this] { cleanOnQueue(); });
}

void KVFileCache::clearDiskWithCompletionBlock(std::function<void()> completion)
{
    // Deletes expired files only and keeps the rest. The completion, if given, is posted to the
    // main run loop after the cleaning, not run on the queue.
    ioQueue_->async([this, completion = std::move(completion)] {
        cleanOnQueue();
        if (completion)
            platform::RunLoop::main().post(completion);
    });
}

std::uint64_t KVFileCache::cacheSize()
{
    std::uint64_t size = 0;
    ioQueue_->sync([&] {
        // Walks the whole tree, so the table file is counted too; a directory that cannot be
        // listed gives 0.
        for (const auto& relative :
            FileManager::subpathsOfDirectory(path_).value_or(std::vector<std::string> {})) {
            const std::string full = path_ + relative;
            if (!FileManager::isDirectory(full))
                size += FileManager::fileSize(full).value_or(0);
        }
    });
    return size;
}

std::size_t KVFileCache::cacheCount()
{
    std::size_t count = 0;
    ioQueue_->sync([&] {
        // Counts paths rather than keys: two saved files and the table give 3, and expired files
        // count until they are cleaned.
        count = FileManager::subpathsOfDirectory(path_).value_or(std::vector<std::string> {}).size();
    });
    return count;
}
