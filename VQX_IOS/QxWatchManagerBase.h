#pragma once

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/QxAppUsePeriod.h"
#include "VQX_IOS/QxLog.h"
#include "VQX_IOS/QxQueueStore.h"
#include "VQX_IOS/QxWatchSession.h"
#include "VQX_IOS/Qx_IOS_Location.h"
#include "VQX_IOS/qxPerformance/QxUploadCore.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include "Platform/Foundation/Date.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class DispatchQueue;
}

// What both watch managers do alike around their core: the shared instance, the page counter of their
// stream, the foreground periods and the app's activation, the session starts on the work queue, the
// session's system, version and location records with their storing, the timers and the background
// task. `Manager` names the manager (its resetSession, addWatchRecord and classifyVersion are called;
// its kVersionKey, kLocationKey and kMaxQueueCount used), `Records` its stream's record types
// (StartAndEnd, System, Version), `kFirstPageID` the counter at launch. What each stream sends and
// keeps besides stays with its manager.
template <class Manager, class Records, std::int32_t kFirstPageID> class QxWatchManagerBase {
    using StartAndEnd = typename Records::StartAndEnd;
    using System = typename Records::System;
    using Version = typename Records::Version;

public:
    using Systems = std::vector<std::shared_ptr<System>>;
    using Versions = std::vector<std::shared_ptr<Version>>;
    using Locations = std::vector<std::shared_ptr<Qx_IOS_Location>>;

    static Manager& shareInstance()
    {
        static Manager* manager = new Manager; // made once, thread-safely; never released
        return *manager;
    }

    // The page counter of the stream (process-wide).
    static std::int32_t getPageID() { return pageID_; }
    static void setPageID(std::int32_t pageID) { pageID_ = pageID; }
    // Now as "yyyyMMddHHmmssSSS".
    static std::string getTime() { return Qx_Pf_Info::timeStampNow(); }
    // True when the date is set and more than 30 seconds lie between it and now.
    static bool isTimeNeedToUpLoadSystemInfo(const std::optional<platform::Date>& date)
    {
        return QxWatchSession::isTimeNeedToUpLoadSystemInfo(date);
    }

    // Session starts, on the work queue: a new combined record for the current session (with a new
    // session ID when the app was away more than 30 seconds), or, after a timed upload, one that keeps
    // the session ID.
    void ResetSessionIDAndSetSystemInfoToCombinationQueue()
    {
        onQueue([this] { manager().resetSession(false); });
    }
    void ResetSessionIDAndSetSystemInfoToCombinationQueueForTimeOut()
    {
        onQueue([this] { manager().resetSession(true); });
    }

    // The app's foreground periods.
    void useInfoStartCollecting() { usePeriod_.start(getTime()); }
    void useInfoEndCollecting()
    {
        if (auto record = usePeriod_.template endRecord<StartAndEnd>(getTime()))
            manager().addWatchRecord(record);
        else
            QxLog::log("useInfoEndCollecting__Failure!");
    }
    void didBecomeActiveCallBack()
    {
        useInfoStartCollecting();
        if (inBackground_)
            ResetSessionIDAndSetSystemInfoToCombinationQueue();
        stopEndBackgroundUpdateTaskTimer();
        endBackgroundUpdateTask();
        UploadTimmerStart();
    }

    // The upload timer on the main run loop.
    void UploadTimmerStart() { uploadCore_.startUploadTimer(); }
    void stopUploadTimmer() { uploadCore_.stopUploadTimer(); }
    bool hasUploadTimer() const { return uploadCore_.hasUploadTimer(); }
    // The background task that lets the uploads finish once the app has left. Main thread.
    void endBackgroundUpdateTask() { uploadCore_.endBackgroundTask(); }
    void stopEndBackgroundUpdateTaskTimer() { uploadCore_.stopBackgroundTaskTimer(); }
    // The identifier of the open background task, 0 for none.
    long backgroundUpdateTask() const { return uploadCore_.backgroundTask(); }

    // The device's location into the newest stored location record, on the work queue.
    void setLocationInfo()
    {
        onQueue([this] {
            if (QxWatchSession::takeDeviceLocationIntoNewest(locations_))
                markSave(kSaveLocation);
        });
    }

    // Waits until every record handed over so far has been filed (filing may queue follow-up work).
    void waitUntilFiled() const { uploadCore_.waitUntilFiled(); }
    // The work queue the records are filed on; none before startPfWatch and after stopPfWatch.
    std::shared_ptr<platform::DispatchQueue> serialQueue() const { return uploadCore_.workQueue(); }

protected:
    QxWatchManagerBase(QxUploadCore::Options options, QxAppUsePeriod::StartCorrection correction)
        : usePeriod_(correction)
        , uploadCore_(std::move(options))
    {
    }
    ~QxWatchManagerBase() = default;
    QxWatchManagerBase(const QxWatchManagerBase&) = delete;
    QxWatchManagerBase& operator=(const QxWatchManagerBase&) = delete;

    // Runs on the work queue under the lists lock, then stores what the work changed; false (and
    // nothing run) when there is no queue.
    bool onQueue(std::function<void()> work) const { return uploadCore_.onQueue(std::move(work)); }
    void beginBackgroundUpdateTask() { uploadCore_.beginBackgroundTask(); }

    // The lists to store once the current task has made its changes: the base's two bits, then the
    // manager's own from kFirstOwnSave on. Work queue only.
    static constexpr unsigned kSaveVersion = 1u << 0;
    static constexpr unsigned kSaveLocation = 1u << 1;
    static constexpr unsigned kFirstOwnSave = 1u << 2;
    void markSave(unsigned lists) const { pendingSaves_ |= lists; }
    // Takes the marks, storing the version and location lists that are marked; the rest is the
    // manager's to store.
    unsigned takeSaves() const
    {
        const unsigned saves = std::exchange(pendingSaves_, 0u);
        if ((saves & kSaveVersion) && versions_)
            QxQueueStore::save(Manager::kVersionKey, *versions_);
        if ((saves & kSaveLocation) && locations_)
            QxQueueStore::save(Manager::kLocationKey, *locations_);
        return saves;
    }

    // The session's records. The system records come with the session starts, newest first; the
    // version and location lists are stored, and none until they were stored or seeded.
    void loadSessionLists()
    {
        versions_ = QxQueueStore::load<Version>(Manager::kVersionKey);
        locations_ = QxQueueStore::load<Qx_IOS_Location>(Manager::kLocationKey);
    }
    // On the work queue at the start: a list never stored gets its first record through the filing.
    void seedSessionLists()
    {
        auto file = [this](std::shared_ptr<Qx_Pf_Info> record) { manager().addWatchRecord(record); };
        QxWatchSession::seedList<Version>(versions_, file);
        QxWatchSession::seedList<Qx_IOS_Location>(locations_, file);
    }
    void fileSystem(const std::shared_ptr<System>& system) { systems_.insert(systems_.begin(), system); }
    void fileVersion(const std::shared_ptr<Version>& version)
    {
        if (!versions_)
            versions_.emplace();
        QxQueueStore::insertNewest(*versions_, version, Manager::kMaxQueueCount);
        markSave(kSaveVersion);
    }
    void fileLocation(const std::shared_ptr<Qx_IOS_Location>& location)
    {
        if (!locations_)
            locations_.emplace();
        QxQueueStore::insertNewest(*locations_, location, Manager::kMaxQueueCount);
        markSave(kSaveLocation);
    }
    // How this run's version relates to the stored one, into the newest system record (the stream's
    // rule, the manager's classifyVersion); the version record then holds this run's version.
    void changeAppVersionInfo()
    {
        System* system = newestSystem();
        Version* version = newestVersion();
        if (!system || !version)
            return;
        manager().classifyVersion(*system, *version);
        version->setCurrentVersion(system->appVersion());
        markSave(kSaveVersion);
    }
    // The newest location record's facts into the newest system record.
    void changeLocationInfo() { QxWatchSession::applyNewestLocation(locations_, systems_); }
    // The newest system and version records, when both are there (work queue).
    System* newestSystem() const { return systems_.empty() ? nullptr : systems_.front().get(); }
    Version* newestVersion() const
    {
        return versions_ && !versions_->empty() ? versions_->front().get() : nullptr;
    }
    const Systems& sessionSystems() const { return systems_; }
    // Snapshots for the getters; they do not wait for the work queue.
    Systems systemsSnapshot() const
    {
        return uploadCore_.read([this] { return systems_; });
    }
    Versions versionsSnapshot() const
    {
        return uploadCore_.read([this] { return versions_.value_or(Versions {}); });
    }
    Locations locationsSnapshot() const
    {
        return uploadCore_.read([this] { return locations_.value_or(Locations {}); });
    }

    // A system record filed: the app is in the foreground.
    void noteForeground() { inBackground_ = false; }
    // The app went to the background: the time is kept for the next activation's session rule and the
    // foreground period ends.
    void noteBackground()
    {
        inBackground_ = true;
        const platform::Date now = platform::Date::now();
        onQueue([this, now] { backGroundTime_ = now; });
        useInfoEndCollecting();
    }
    // On the work queue, at a session start that is not a timed one: when the app was away long enough,
    // a new session ID for the newest system record and its copy that starts the combined record, with
    // the version bookkeeping redone. True when a new session started.
    bool startNewSessionAfterAbsence(System& source, System& copy)
    {
        if (!isTimeNeedToUpLoadSystemInfo(backGroundTime_))
            return false;
        auto& info = QXIOSSystemInfo::shareInstance();
        info.setIsAppIDEmpty(info.IsAppUUIDEmpty());
        changeAppVersionInfo();
        const std::string sessionID = QxWatchSession::sessionIdentifierNow();
        copy.setSessionID(sessionID);
        source.setSessionID(sessionID);
        backGroundTime_.reset();
        return true;
    }

    // The current foreground period.
    QxAppUsePeriod usePeriod_;
    // The work queue, timers, background task and sending; the liveness of callbacks that outlive the
    // manager, which calls its shutdown() first in its destructor while its lists still exist.
    QxUploadCore uploadCore_;

private:
    Manager& manager() { return static_cast<Manager&>(*this); }

    static inline std::atomic<std::int32_t> pageID_ { kFirstPageID };
    // Set when the app enters the background; cleared when a system record is filed.
    std::atomic<bool> inBackground_ { false };
    std::optional<platform::Date> backGroundTime_; // work queue only
    // Written on the work queue under the core's lists lock.
    Systems systems_;
    std::optional<Versions> versions_;
    std::optional<Locations> locations_;
    mutable unsigned pendingSaves_ = 0; // work queue only
};
