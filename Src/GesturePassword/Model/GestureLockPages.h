#pragma once

// The lock pages' click reports, which the fingerprint offer shares, live with the app-wide helpers.
#include "Src/Global/DeviceLock/DeviceLockClick.h"
// The set page's interface, which the login reaches without this feature.
#include "Src/Global/DeviceLock/KVGestureSettingPage.h"

// What the set page needs of the security settings page, which lives above it: that page reloads its
// table when the set page returns to it.
class KVSecuritySettingsPage {
public:
    virtual ~KVSecuritySettingsPage() = default;
    virtual void reloadSecurityTable() = 0;
};
