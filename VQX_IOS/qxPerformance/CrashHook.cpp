#include "VQX_IOS/qxPerformance/CrashHook.h"

#include "VQX_IOS/qxPerformance/Qx_Pf_ApplicationSessionInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashCustomInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashExtraInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashInfo.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include <algorithm>

std::shared_ptr<Qx_Pf_CrashInfo> CrashHook::addCrashHook(const std::string& report)
{
    auto crash = std::make_shared<Qx_Pf_CrashInfo>();

    auto allPages = manager_.dmpageTrackWatchRecordsQueueForCrash();
    std::vector<std::string> pages(allPages.begin(),
        allPages.begin() + static_cast<std::ptrdiff_t>(std::min(allPages.size(), kPageTrackCount)));
    auto allSessions = manager_.dmappSessionWatchRecordsQueueForCrash();
    Qx_Pf_Info::List sessions(allSessions.begin(), allSessions.begin() + (allSessions.empty() ? 0 : 1));
    auto extras = manager_.dmcrashExtraWatchRecordsQueue();
    auto notes = manager_.dmcrashCustomWatchRecordsQueue();

    if (auto extra
        = extras.empty() ? nullptr : std::dynamic_pointer_cast<Qx_Pf_CrashExtraInfo>(extras.front())) {
        crash->setOtherThread(extra->OtherThread());
        crash->setSystemLog(extra->SystemLog());
        crash->setPageCurrent(extra->currentPageName());
        crash->setFreeMemory(extra->freeMemory());
        crash->setFreeDisk(extra->freeDisk());
        crash->setFreeBattery(extra->freeBattery());
        crash->setCharging(extra->Charging());
        crash->setScreenOrientation(extra->ScreenOrientation());
    }
    if (!notes.empty()) {
        std::string text;
        for (const auto& note : notes) // newest first
            text += note->watchTime() + "@" + note->customCrashStr() + "\n";
        crash->setUserCustomLog(Qx_Pf_Info::base64forData(platform::dataFromString(text)));
    }
    crash->setWatchTime(qxPfWatchManager::getTime());
    crash->setCrashData(platform::dataFromString(report));
    if (auto session = sessions.empty()
            ? nullptr
            : std::dynamic_pointer_cast<Qx_Pf_ApplicationSessionInfo>(sessions.front())) {
        crash->setAppActiviTime(session->appActiviTime());
        crash->setCpu_sys_avg(session->cpu_sys_avg());
        crash->setCpu_app_avg(session->cpu_app_avg());
        crash->setMem_sys(session->mem_sys());
        crash->setMem_app_avg(session->mem_app_avg());
    }
    std::string track;
    for (const auto& page : pages) // each carries its own end mark
        track += page;
    crash->setPageTrack(track);

    manager_.addWatchRecord(crash);
    manager_.removeArrayFromPageTrack(pages, sessions);
    manager_.removeCrashExtraInfo();
    manager_.removeCrashCustomInfo();
    return crash;
}
