#pragma once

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

// Click reports of the lock pages ("click", ["clickno"], [code]) to the monitoring façade, or to a
// recorder tests install.
void deviceLockClick(const std::string& code);
void setDeviceLockClickRecorder(std::function<void(const std::string& code)> recorder);

// The user-defaults mark of the fingerprint offer: "isGuideShow" under the login name.
void markTouchIDGuideShown();
