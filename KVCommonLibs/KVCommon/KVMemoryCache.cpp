#include "KVCommonLibs/KVCommon/KVMemoryCache.h"

#include "Platform/UI/Application.h"

KVMemoryCache& KVMemoryCache::sharedInstance()
{
    static std::shared_ptr<KVMemoryCache> instance = create("com.kv.KVMemoryCache");
    return *instance;
}

std::shared_ptr<KVMemoryCache> KVMemoryCache::create(std::string name)
{
    auto cache = std::shared_ptr<KVMemoryCache>(new KVMemoryCache(std::move(name)));
    cache->start();
    return cache;
}

KVMemoryCache::KVMemoryCache(std::string name)
    : name_(std::move(name))
{
}

KVMemoryCache::~KVMemoryCache()
{
    if (warningToken_)
        platform::NotificationCenter::defaultCenter().removeObserver(warningToken_);
}

void KVMemoryCache::start()
{
    std::weak_ptr<KVMemoryCache> weak = weak_from_this();
    warningToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::ui::ApplicationDidReceiveMemoryWarningNotification, nullptr,
        [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                self->clearMemory();
        });
}

bool KVMemoryCache::hasCached(const std::string& key) const
{
    std::lock_guard lock(mutex_);
    return memCache_.count(key) > 0;
}

KVMemoryCache::Object KVMemoryCache::objectForKey(const std::string& key) const
{
    std::lock_guard lock(mutex_);
    auto found = memCache_.find(key);
    return found == memCache_.end() ? nullptr : found->second;
}

void KVMemoryCache::saveObject(Object object, const std::string& key)
{
    if (!object || key.empty())
        return;
    std::lock_guard lock(mutex_);
    memCache_[key] = std::move(object);
}

void KVMemoryCache::removeObjectForKey(const std::string& key)
{
    std::lock_guard lock(mutex_);
    memCache_.erase(key);
}

void KVMemoryCache::clearMemory()
{
    // Objects are released outside the lock: a destructor may use the cache.
    std::unordered_map<std::string, Object> released;
    {
        std::lock_guard lock(mutex_);
        released.swap(memCache_);
    }
}
