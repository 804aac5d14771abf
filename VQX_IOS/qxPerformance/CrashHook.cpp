#include "VQX_IOS/qxPerformance/CrashHook.h"

#include "VQX_IOS/qxPerformance/Qx_Pf_ApplicationSessionInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashCustomInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashExtraInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashInfo.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "VQX_IOS/QxLog.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_SystemInfo.h"

#include "Platform/Device/CrashReporter.h"
#include "Platform/Foundation/KeyedArchive.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/UserDefaults.h"

#include <algorithm>

void CrashHook::startAgent()
{
    systemInfo_ = Qx_Pf_SystemInfo::shareInstance()->description();
    saveSystemInfo();
    auto& reporter = platform::device::CrashReporter::sharedReporter();
    if (reporter.hasPendingCrashReport())
        handleCrashReport();
    else
        manager_.removeCrashContext(manager_.crashContextAtStart());
    std::string error;
    if (!reporter.enable(&error))
        QxLog::log("Warning: Could not enable crash reporter: " + error);
}

void CrashHook::saveSystemInfo()
{
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject(platform::Value(platform::KeyedArchive::archive(platform::Value(systemInfo_))),
        Qx_Pf_Info::kCrashSystemInfoKey);
    defaults.synchronize();
}

std::string CrashHook::generateUUID()
{
    return platform::SecureRandom::uuidString();
}

void CrashHook::handleCrashReport()
{
    auto& reporter = platform::device::CrashReporter::sharedReporter();
    std::string error;
    auto data = reporter.loadPendingCrashReport(&error);
    if (!data) {
        QxLog::log("无法加载奔溃日志: " + error);
        reporter.purgePendingCrashReport();
        return;
    }
    auto report = platform::device::CrashReporter::parse(*data, &error);
    if (!report) {
        QxLog::log("无法解析崩溃日志");
        reporter.purgePendingCrashReport();
        return;
    }
    std::string text = platform::device::CrashReporter::format(*report, generateUUID());
    QxLog::log("奔溃日志:" + text);
    addCrashHook(text);
    reporter.purgePendingCrashReport();
}

std::shared_ptr<Qx_Pf_CrashInfo> CrashHook::addCrashHook(const std::string& report)
{
    auto crash = std::make_shared<Qx_Pf_CrashInfo>();

    // The crashed run's context as the manager found it: this run may have written over the live
    // entries since.
    const auto& context = manager_.crashContextAtStart();
    const auto& allPages = context.pageTrack;
    std::vector<std::string> pages(allPages.begin(),
        allPages.begin() + static_cast<std::ptrdiff_t>(std::min(allPages.size(), kPageTrackCount)));
    const auto& allSessions = context.appSessions;
    Qx_Pf_Info::List sessions(allSessions.begin(), allSessions.begin() + (allSessions.empty() ? 0 : 1));
    const auto& extras = context.extras;
    const auto& notes = context.notes;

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
    qxPfWatchManager::CrashContext used;
    used.pageTrack = pages;
    used.appSessions = sessions;
    used.extras = extras;
    used.notes = notes;
    manager_.removeCrashContext(used);
    return crash;
}
