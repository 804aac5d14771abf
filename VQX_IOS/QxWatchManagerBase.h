#pragma once

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/QxAppUsePeriod.h"
#include "VQX_IOS/QxLog.h"
#include "VQX_IOS/QxWatchSession.h"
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

namespace platform {
class DispatchQueue;
}

// What both watch managers do alike around their core: the shared instance, the page counter of their
// stream, the foreground periods and the app's activation, the session starts on the work queue, the
// timers and the background task. `Manager` names the manager (its resetSession, addWatchRecord,
// changeAppVersionInfo and upload timer are called), `StartAndEnd` the record of a foreground period,
// `kFirstPageID` the counter at launch. What each stream sends and keeps stays with its manager.
template <class Manager, class StartAndEnd, std::int32_t kFirstPageID> class QxWatchManagerBase {
public:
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
    template <class System> bool startNewSessionAfterAbsence(System& source, System& copy)
    {
        if (!isTimeNeedToUpLoadSystemInfo(backGroundTime_))
            return false;
        auto& info = QXIOSSystemInfo::shareInstance();
        info.setIsAppIDEmpty(info.IsAppUUIDEmpty());
        manager().changeAppVersionInfo();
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
};
