#pragma once

#include <functional>

// What the lock step of a first login asks of the device-lock features, which sit above the login
// (their pages sign in and out through it): the gesture feature answers whether the signed-in name
// still needs a gesture, the fingerprint feature whether its lock is still off and shows its offer.
// Each installs its answers when its pages are registered at launch; without the gesture feature a
// login has no lock step (the set page is not registered either), without the fingerprint feature no
// offer. Main thread.
class KVLoginLockStep {
public:
    using Question = std::function<bool()>;
    using Offer = std::function<void(std::function<void()> enabled)>;

    static void setGestureNeeded(Question needed);
    static void setTouchID(Question needed, Offer offer);

    // No usable gesture for the signed-in name; false without the gesture feature.
    static bool gestureNeeded();
    // The fingerprint lock is not on; true without the fingerprint feature.
    static bool touchIDNeeded();
    // The fingerprint offer where the device can read a finger; `enabled` runs once it is switched on.
    static void offerTouchID(std::function<void()> enabled);
};
