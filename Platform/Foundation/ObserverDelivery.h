#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// One observer's part of a delivery, copied from a registry under its lock so that the callbacks run
// outside it. Internal to the registries of Platform/Foundation (notifications, key-value observing).
template <typename Callback> struct ObserverDelivery {
    std::uint64_t id;
    bool owned; // the observer lives only as long as its owner
    std::weak_ptr<void> owner;
    std::shared_ptr<Callback> callback;
};

// Calls each delivery's callback with args, in order. An owned observer's owner is kept alive for its
// call; one whose owner is gone is not called and its id is answered, for the registry to remove.
// An observer that isRegistered(id) no longer knows (removed by an earlier callback) is skipped.
template <typename Callback, typename IsRegistered, typename... Args>
std::vector<std::uint64_t> deliverToObservers(const std::vector<ObserverDelivery<Callback>>& deliveries,
    const IsRegistered& isRegistered, const Args&... args)
{
    std::vector<std::uint64_t> gone;
    for (const auto& delivery : deliveries) {
        std::shared_ptr<void> keepOwner;
        if (delivery.owned) {
            keepOwner = delivery.owner.lock();
            if (!keepOwner) {
                gone.push_back(delivery.id);
                continue;
            }
        }
        if (!isRegistered(delivery.id))
            continue;
        if (*delivery.callback)
            (*delivery.callback)(args...);
    }
    return gone;
}

} // namespace platform
