#pragma once

#include <functional>

// What the login and the other openers of the gesture set page need of it, which lives above them:
// the page is made by its class name in the page registry ("LockSettingViewController") and takes a
// completion block; the registration's success page marks the page as opened from there.
class KVGestureSettingPage {
public:
    virtual ~KVGestureSettingPage() = default;
    virtual void setPasswordCompletedBlock(std::function<void(bool success)> block) = 0;
    virtual void setIsFromRegisteView(bool value) = 0;
};
