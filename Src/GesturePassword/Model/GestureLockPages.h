#pragma once

// The lock pages' click reports, which the fingerprint offer shares, live with the app-wide helpers.
#include "Src/Global/DeviceLock/DeviceLockClick.h"

#include <functional>
#include <string>

// What the login and the shell need of the lock pages, which live above them: the set page is made
// by its class name in the page registry ("LockSettingViewController") and takes a completion block;
// the security settings page reloads its table when the set page returns to it.
class KVGestureSettingPage {
public:
    virtual ~KVGestureSettingPage() = default;
    virtual void setPasswordCompletedBlock(std::function<void(bool success)> block) = 0;
};

class KVSecuritySettingsPage {
public:
    virtual ~KVSecuritySettingsPage() = default;
    virtual void reloadSecurityTable() = 0;
};
