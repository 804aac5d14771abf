/*
 * Keeps a mutex-guarded map of observers and hands a posted notification to those whose name and
 * sender filters match. Both registration forms end in add(), and the two short post() forms fill
 * in a Notification and pass it to the third. That one copies the matching entries under the lock,
 * releases it, and calls them through deliverToObservers, which asks isRegistered() before a call;
 * entries whose owner has gone are then removed. The mutex is not recursive, so callbacks must
 * neither run nor be destroyed while it is held.
 */
#include "Platform/Foundation/NotificationCenter.h"

#include "Platform/Foundation/ObserverDelivery.h"

#include <utility>
#include <vector>

namespace platform {

NotificationCenter& NotificationCenter::defaultCenter()
{
    // Never destroyed: objects that remove themselves in their destructors may outlive statics.
    static auto* center = new NotificationCenter;
    return *center;
}

NotificationCenter::NotificationCenter() = default;

NotificationCenter::~NotificationCenter() = default;

ObserverToken NotificationCenter::add(Observer observer)
{
    std::lock_guard lock(mutex_);
    const std::uint64_t id = nextId_++;
    observers_.emplace(id, std::move(observer));
    return ObserverToken { id };
}

ObserverToken NotificationCenter::addObserver(std::string name, const void* sender, Callback callback)
{
    return add(Observer {
        std::move(name), sender, false, {}, nullptr, std::make_shared<Callback>(std::move(callback)) });
}

ObserverToken NotificationCenter::addObserver(
    const std::weak_ptr<void>& owner, std::string name, const void* sender, Callback callback)
{
    // The address is kept beside the weak pointer, which cannot give it once the owner is gone;
    // this is how an owner can still remove its observers from its own destructor. An owner
    // already gone here leaves it null.
    const void* ownerId = owner.lock().get();
    return add(Observer {
        std::move(name), sender, true, owner, ownerId, std::make_shared<Callback>(std::move(callback)) });
}

void NotificationCenter::removeObserver(ObserverToken token)
{
    std::shared_ptr<Callback> dropped; // released outside the lock: it may own objects with destructors
    // Locals die in reverse order, so with the lock declared after `dropped` the mutex is free
    // before the callback is destroyed. Swapped, a destructor that calls the center would
    // deadlock.
    std::lock_guard lock(mutex_);
    auto found = observers_.find(token.id);
    if (found == observers_.end())
        return;
    dropped = std::move(found->second.callback);
    observers_.erase(found);
}

void NotificationCenter::removeObserver(const void* owner)
{
    // Entries registered with an owner already gone have a null ownerId and would all match here.
    if (!owner)
        return;
    std::vector<std::shared_ptr<Callback>> dropped;
    std::lock_guard lock(mutex_);
    for (auto it = observers_.begin(); it != observers_.end();) {
        if (it->second.owned && it->second.ownerId == owner) {
            dropped.push_back(std::move(it->second.callback));
            it = observers_.erase(it);
        } else {
            ++it;
        }
    }
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name, const void* sender)
{
    if (!owner)
        return;
    std::vector<std::shared_ptr<Callback>> dropped;
    std::lock_guard lock(mutex_);
    for (auto it = observers_.begin(); it != observers_.end();) {
        const Observer& o = it->second;
        // A given sender must equal the registered one, so an entry for any sender stays.
        if (o.owned && o.ownerId == owner && o.name == name && (!sender || o.sender == sender)) {
            dropped.push_back(std::move(it->second.callback));
            it = observers_.erase(it);
        } else {
            ++it;
        }
    }
}

bool NotificationCenter::isRegistered(std::uint64_t id) const
{
    std::lock_guard lock(mutex_);
    return observers_.count(id) != 0;
}

void NotificationCenter::post(std::string name, std::shared_ptr<void> object, Value userInfo)
{
    Notification notification;
    notification.name = std::move(name);
    // Read before the next line moves `object` away and leaves it null.
    notification.sender = object.get();
    notification.object = std::move(object);
    notification.userInfo = std::move(userInfo);
    post(notification);
}

void NotificationCenter::post(std::string name, const void* sender, Value userInfo)
{
    Notification notification;
    notification.name = std::move(name);
    notification.sender = sender;
    notification.userInfo = std::move(userInfo);
    post(notification);
}

void NotificationCenter::post(const Notification& notification)
{
    // Deliver to a snapshot, so callbacks may add and remove observers freely.
    std::vector<ObserverDelivery<Callback>> deliveries;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [id, o] : observers_) {
            if (!o.name.empty() && o.name != notification.name)
                continue;
            if (o.sender && o.sender != notification.sender)
                continue;
            // Sharing the callback keeps it alive even if it removes its own observer while
            // running.
            deliveries.push_back({ id, o.owned, o.owner, o.callback });
        }
    }
    // An observer removed by an earlier callback of this delivery is not called.
    const std::vector<std::uint64_t> gone = deliverToObservers(
        deliveries, [this](std::uint64_t id) { return isRegistered(id); }, notification);
    for (std::uint64_t id : gone)
        removeObserver(ObserverToken { id });
}

std::size_t NotificationCenter::observerCount() const
{
    std::lock_guard lock(mutex_);
    return observers_.size();
}

} // namespace platform
