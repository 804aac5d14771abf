#pragma once

#include "Platform/Foundation/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// One announced change of an observable property.
struct KeyValueChange {
    std::string key;
    Value oldValue;
    Value newValue;
};

// A registration, for removing one observer. A default token names no observer.
struct ObservationToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const ObservationToken&) const = default;
};

// Observable properties: a class derives from this and announces, from its setters, each change of a
// named value with the old and the new value (as Values: a point as {"x", "y"}, a number, a text ...).
// Observers register for a key and are called synchronously on the thread that changed the value, in
// the order they registered; observers added or removed during a delivery take effect for the next
// change, except that a removed observer is not called any more. An observer bound to an owner is
// skipped and dropped once its owner is gone.
//
// Setting a property to the value it already has still announces a change, as the platform does;
// a class that wants no announcement then overrides notifiesUnchangedValue(key) to answer false.
// Copies start with no observers.
class KeyValueObserving {
public:
    using Observer = std::function<void(const KeyValueChange&)>;

    ObservationToken addObserver(std::string key, Observer observer);
    ObservationToken addObserver(const std::weak_ptr<void>& owner, std::string key, Observer observer);
    void removeObserver(ObservationToken token);
    // Every observer bound to `owner`, or only those of `key`.
    void removeObserver(const void* owner);
    void removeObserver(const void* owner, const std::string& key);
    bool hasObservers(const std::string& key) const;

    // Announces that `key` changed from `oldValue` to `newValue`.
    void didChangeValue(const std::string& key, const Value& oldValue, const Value& newValue);

protected:
    KeyValueObserving();
    KeyValueObserving(const KeyValueObserving&);
    KeyValueObserving& operator=(const KeyValueObserving&);
    virtual ~KeyValueObserving();

    // Whether a change to the value the property already had is announced (true by default).
    virtual bool notifiesUnchangedValue(const std::string& key) const;

private:
    struct Observers;
    std::shared_ptr<Observers> observers_; // shared with a delivery in progress, which may outlive the object
};

} // namespace platform
