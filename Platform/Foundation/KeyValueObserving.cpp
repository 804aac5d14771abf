/*
 * Keeps the callbacks of one observable object in a registry behind a mutex and runs those of a
 * key when a change of it is announced. The add and remove methods edit that registry.
 * didChangeValue copies the matching entries under the lock, releases it, and hands the copy to
 * deliverToObservers together with a check that asks whether an id is still registered. The ids
 * that come back are then erased. Since the lock is not held during delivery, a callback can add
 * or remove observers without deadlock.
 */
#include "Platform/Foundation/KeyValueObserving.h"

#include "Platform/Foundation/ObserverDelivery.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

struct KeyValueObserving::Observers {
    struct Entry {
        std::string key;
        // Needed beside the weak pointer, because an owner that is gone and no owner at all both
        // lock to null.
        bool owned;
        std::weak_ptr<void> owner;
        // Kept for comparison only, never dereferenced. It still matches when the owner's own
        // destructor removes its observers, at which point the weak pointer no longer locks.
        const void* ownerId;
        std::shared_ptr<Observer> observer;
    };

    mutable std::mutex mutex;
    std::map<std::uint64_t, Entry> entries; // by id: registration order
    // Starts at 1 because 0 is the id of a default token. Ids are not reused, so an old token
    // cannot remove a newer observer.
    std::uint64_t nextId = 1;

    ObservationToken add(Entry entry)
    {
        std::lock_guard lock(mutex);
        const std::uint64_t id = nextId++;
        entries.emplace(id, std::move(entry));
        return ObservationToken { id };
    }

    template <typename Match> void removeIf(Match match)
    {
        // Declared before the lock, so it is destroyed after the mutex is released. Destroying a
        // callback runs the destructors of its captures, and one that removes an observer here
        // would otherwise deadlock.
        std::vector<std::shared_ptr<Observer>> dropped; // released outside the lock
        std::lock_guard lock(mutex);
        for (auto it = entries.begin(); it != entries.end();) {
            if (match(it->first, it->second)) {
                dropped.push_back(std::move(it->second.observer));
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }

    bool contains(std::uint64_t id) const
    {
        std::lock_guard lock(mutex);
        return entries.count(id) != 0;
    }
};

// The registry is made once and kept for the object's life, so a delivery never races its creation.
KeyValueObserving::KeyValueObserving()
    : observers_(std::make_shared<Observers>())
{
}

// Declaring the copy operations suppresses the implicit moves, so a moved object is copied as well
// and observers_ is never left null.
KeyValueObserving::KeyValueObserving(const KeyValueObserving&)
    : observers_(std::make_shared<Observers>())
{
}

KeyValueObserving& KeyValueObserving::operator=(const KeyValueObserving&)
{
    return *this; // observers watch an object, not its value: they stay where they are
}

KeyValueObserving::~KeyValueObserving() = default;

bool KeyValueObserving::notifiesUnchangedValue(const std::string&) const
{
    return true;
}

ObservationToken KeyValueObserving::addObserver(std::string key, Observer observer)
{
    return observers_->add(
        { std::move(key), false, {}, nullptr, std::make_shared<Observer>(std::move(observer)) });
}

ObservationToken KeyValueObserving::addObserver(
    const std::weak_ptr<void>& owner, std::string key, Observer observer)
{
    // An owner that has already expired gives null here. The removals by owner ignore null, so
    // such an entry goes through its token or after a delivery.
    const void* ownerId = owner.lock().get();
    return observers_->add(
        { std::move(key), true, owner, ownerId, std::make_shared<Observer>(std::move(observer)) });
}

void KeyValueObserving::removeObserver(ObservationToken token)
{
    observers_->removeIf([&](std::uint64_t id, const Observers::Entry&) { return id == token.id; });
}

void KeyValueObserving::removeObserver(const void* owner)
{
    if (!owner)
        return;
    observers_->removeIf(
        [&](std::uint64_t, const Observers::Entry& e) { return e.owned && e.ownerId == owner; });
}

void KeyValueObserving::removeObserver(const void* owner, const std::string& key)
{
    if (!owner)
        return;
    observers_->removeIf([&](std::uint64_t, const Observers::Entry& e) {
        return e.owned && e.ownerId == owner && e.key == key;
    });
}

// An entry whose owner is gone still counts until a delivery or a removal erases it.
bool KeyValueObserving::hasObservers(const std::string& key) const
{
    std::lock_guard lock(observers_->mutex);
    for (const auto& [id, entry] : observers_->entries) {
        if (entry.key == key)
            return true;
    }
    return false;
}

void KeyValueObserving::didChangeValue(const std::string& key, const Value& oldValue, const Value& newValue)
{
    if (oldValue == newValue && !notifiesUnchangedValue(key))
        return;
    // An observer may destroy the object; the registry and the change stay alive until the end.
    const std::shared_ptr<Observers> observers = observers_;
    // The copies share the callbacks, so an entry erased during delivery does not destroy the
    // function that is running.
    std::vector<ObserverDelivery<Observer>> deliveries;
    {
        std::lock_guard lock(observers->mutex);
        for (const auto& [id, entry] : observers->entries) {
            if (entry.key == key)
                deliveries.push_back({ id, entry.owned, entry.owner, entry.observer });
        }
    }
    if (deliveries.empty())
        return;
    const KeyValueChange change { key, oldValue, newValue };
    const std::vector<std::uint64_t> gone = deliverToObservers(
        deliveries, [&](std::uint64_t id) { return observers->contains(id); }, change);
    if (!gone.empty()) {
        observers->removeIf([&](std::uint64_t id, const Observers::Entry&) {
            return std::find(gone.begin(), gone.end(), id) != gone.end();
        });
    }
}

} // namespace platform
