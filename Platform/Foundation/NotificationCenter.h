#pragma once

#include "Platform/Foundation/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

// One posted notification: its name, the object that posted it, and its user info (a dictionary, or
// the null value when there is none).
struct Notification {
    std::string name;
    // The sender, when it is shared-owned and the poster hands it along; observers may cast it back.
    std::shared_ptr<void> object;
    // The sender's identity, for object filters (object.get() when the object is given).
    const void* sender = nullptr;
    Value userInfo;
};

// A registration, for removing one observer. A default token names no observer.
struct ObserverToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const ObserverToken&) const = default;
};

// The process-wide post office for notifications. Delivery is synchronous on the posting thread, in
// the order observers registered; observers added during a delivery get the next post, and observers
// removed during a delivery are not called any more. An observer bound to an owner is skipped and
// dropped once its owner is gone, and its owner stays alive while it is being called.
// Thread-safe; callbacks run without the center's lock held.
class NotificationCenter {
public:
    using Callback = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // Observes `name` (empty: every name) from `sender` (nullptr: from anyone).
    ObserverToken addObserver(std::string name, const void* sender, Callback callback);
    // The same, bound to an owner: the owner's identity is kept for removeObserver(owner).
    ObserverToken addObserver(
        const std::weak_ptr<void>& owner, std::string name, const void* sender, Callback callback);

    void removeObserver(ObserverToken token);
    // Every observer bound to `owner`.
    void removeObserver(const void* owner);
    // The observers bound to `owner` for `name` (and `sender`, when not nullptr).
    void removeObserver(const void* owner, const std::string& name, const void* sender = nullptr);

    void post(std::string name, std::shared_ptr<void> object = nullptr, Value userInfo = {});
    // Posts with the sender's identity only (a sender that is not shared-owned, or one in its destructor).
    void post(std::string name, const void* sender, Value userInfo = {});
    void post(const Notification& notification);

    // How many observers are registered now (gone owners included until a post drops them).
    std::size_t observerCount() const;

private:
    struct Observer {
        std::string name;
        const void* sender;
        bool owned;
        std::weak_ptr<void> owner;
        const void* ownerId;
        std::shared_ptr<Callback> callback;
    };

    bool isRegistered(std::uint64_t id) const;
    ObserverToken add(Observer observer);

    mutable std::mutex mutex_;
    std::map<std::uint64_t, Observer> observers_; // by id: registration order
    std::uint64_t nextId_ = 1;
};

} // namespace platform
