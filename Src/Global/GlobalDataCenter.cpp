/*
 * Holds the run's switches and a touch flag in one instance created on first use. The switch list
 * is swapped and copied under a mutex, and the queries then work on their copied pointer; the
 * activity map and the touch flag take no lock.
 */
#include "Src/Global/GlobalDataCenter.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"

GlobalDataCenter& GlobalDataCenter::defaultCenter()
{
    static GlobalDataCenter instance;
    return instance;
}

std::shared_ptr<QavSwitchDTO> GlobalDataCenter::qavSwitchDTO() const
{
    std::lock_guard lock(mutex_);
    return qavSwitchDTO_;
}

void GlobalDataCenter::setQavSwitchDTO(std::shared_ptr<QavSwitchDTO> switches)
{
    std::lock_guard lock(mutex_);
    qavSwitchDTO_ = std::move(switches);
}

bool GlobalDataCenter::isSwitchOn(const std::shared_ptr<AppsSwitch>& entry)
{
    return !entry || entry->moduleStatus() != "close";
}

bool GlobalDataCenter::isModuleOn(const std::string& key) const
{
    // The copied pointer keeps this list alive through the lookup even if another thread replaces
    // it meanwhile.
    auto switches = qavSwitchDTO();
    return !switches || isSwitchOn(switches->switchForKey(key));
}

bool GlobalDataCenter::isHtmlCacheOpen() const
{
    auto switches = qavSwitchDTO();
    // The default is the reverse of isModuleOn(): without a list or an entry the cache counts as
    // closed.
    if (!switches || !switches->htmlCacheDto())
        return false;
    return switches->htmlCacheDto()->moduleStatus() == AppsSwitch::kOpenStatus;
}

void GlobalDataCenter::setActivitySwitchMap(std::shared_ptr<const platform::Value> map)
{
    if (map == activitySwitchMap_)
        return;
    // Stored before the post, so an observer that reads the map on being notified finds the new
    // one.
    activitySwitchMap_ = std::move(map);
    platform::NotificationCenter::defaultCenter().post(kActivitySwitchDidChange);
}

void GlobalDataCenter::setIsMultiTouch(bool)
{
    isMultiTouch_ = true;
    // Each raise starts its own 0.8-s timer, as a one-shot timer per call does.
    platform::RunLoop::main().addTimer(
        kMultiTouchGuard, false, [] { GlobalDataCenter::defaultCenter().setMultiTouchEvent(); });
}

void GlobalDataCenter::setMultiTouchEvent()
{
    isMultiTouch_ = false;
}
