#pragma once

#include "KVCommonLibs/KVBase/Timer/KVTimerQueue.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

// The timer group every object has: one of the receiver's operations, named by `selector`, called
// after `interval` seconds (again every interval when `repeat`), through the shared KVTimerQueue.
// The receiver is held weakly; its identity is its most-derived address, so a destructor may cancel
// its own timers with stopAllTimers(this).

template <class T> const void* kvTimerIdentity(const T* object)
{
    if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<const void*>(object);
    else
        return static_cast<const void*>(object);
}

template <class T>
void startTimerWithInterval(const std::shared_ptr<T>& self, double interval, const std::string& selector,
    bool repeat, std::function<void(T&)> operation)
{
    KVTimerItem::Call call;
    if (operation) {
        call = [operation = std::move(operation)](
                   const std::shared_ptr<void>& target) { operation(*static_cast<T*>(target.get())); };
    }
    std::shared_ptr<void> target(self, const_cast<std::remove_const_t<T>*>(self.get()));
    KVTimerQueue::sharedInstance().scheduleTimeWithInterval(
        interval, target, kvTimerIdentity(self.get()), selector, repeat, std::move(call));
}

template <class T> void stopTimerWithSel(const T* self, const std::string& selector)
{
    KVTimerQueue::sharedInstance().cancelTimerOfTarget(kvTimerIdentity(self), selector);
}

template <class T> void stopAllTimers(const T* self)
{
    KVTimerQueue::sharedInstance().cancelTimerOfTarget(kvTimerIdentity(self));
}
