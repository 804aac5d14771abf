#pragma once

#include "Platform/Foundation/NotificationCenter.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

// A key-to-object cache in memory that empties itself when the app receives a memory warning. Objects
// are held strongly until removed, cleared or the warning comes; there is no count or cost limit.
// Thread-safe.
class KVMemoryCache : public std::enable_shared_from_this<KVMemoryCache> {
public:
    using Object = std::shared_ptr<void>;

    static KVMemoryCache& sharedInstance();
    // A cache of its own (for a component or a test); it observes memory warnings too.
    static std::shared_ptr<KVMemoryCache> create(std::string name);
    ~KVMemoryCache();

    const std::string& name() const { return name_; }

    bool hasCached(const std::string& key) const;
    Object objectForKey(const std::string& key) const;
    template <class T> std::shared_ptr<T> objectForKey(const std::string& key) const
    {
        return std::static_pointer_cast<T>(objectForKey(key));
    }
    // Stores only when both the object and the key are present.
    void saveObject(Object object, const std::string& key);
    void removeObjectForKey(const std::string& key);
    void clearMemory();

private:
    explicit KVMemoryCache(std::string name);
    void start();

    std::string name_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Object> memCache_;
    platform::ObserverToken warningToken_;
};
