#pragma once

#include "Platform/Foundation/Value.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class AppsSwitch;
class QavSwitchDTO;

// The application-wide data of the run: the server switch list once the launch's switch-list request
// has answered (never stored on disk, so absent before that reply and for the whole run when it fails;
// every switch then reads as on), the activity switches and a short-lived touch guard. There is only
// the one instance of defaultCenter(). The switch list is thread-safe (the package update reads it off
// the main thread); the activity switches and the touch guard are main-thread only.
class GlobalDataCenter {
public:
    static GlobalDataCenter& defaultCenter();
    GlobalDataCenter(const GlobalDataCenter&) = delete;
    GlobalDataCenter& operator=(const GlobalDataCenter&) = delete;

    std::shared_ptr<QavSwitchDTO> qavSwitchDTO() const;
    void setQavSwitchDTO(std::shared_ptr<QavSwitchDTO> switches);

    // The module of the reply key is on: no list, no record for it, or any status but "close".
    bool isModuleOn(const std::string& key) const;
    static bool isSwitchOn(const std::shared_ptr<AppsSwitch>& entry);
    // The "htmlCache" entry's moduleStatus is "open".
    bool isHtmlCacheOpen() const;

    // Activity switches by name. Setting another object (by identity) posts
    // "KVActivitySwitchDidChange" with no object; the same object again posts nothing.
    const std::shared_ptr<const platform::Value>& activitySwitchMap() const { return activitySwitchMap_; }
    void setActivitySwitchMap(std::shared_ptr<const platform::Value> map);

    // Raised by any call, lowered 0.8 s of the clock later.
    bool isMultiTouch() const { return isMultiTouch_; }
    void setIsMultiTouch(bool ignored);

    static constexpr const char* kActivitySwitchDidChange = "KVActivitySwitchDidChange";
    static constexpr double kMultiTouchGuard = 0.8;

private:
    GlobalDataCenter() = default;
    void setMultiTouchEvent();

    mutable std::mutex mutex_;
    std::shared_ptr<QavSwitchDTO> qavSwitchDTO_;
    std::shared_ptr<const platform::Value> activitySwitchMap_;
    bool isMultiTouch_ = false;
};
