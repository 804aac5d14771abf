#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include "Platform/Foundation/Date.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class DispatchQueue;
}
class Qx_IOS_AppVersion;
class Qx_IOS_CombinationAllInfoToString;
class Qx_IOS_Location;
class Qx_IOS_SystemInfo;
class Qx_Pf_CrashCustomInfo;

// The single manager of the performance half, which also carries the MSA analytics stream. Records
// handed to it are filed on its own serial queue "qx_task_queue" into bounded newest-first queues,
// each stored under its user-defaults key after every change; the MSA stream's page, custom-event and
// app-use records go into the current combined record of the session instead. Records handed over
// before startPfWatch (or after stopPfWatch) are dropped.
//
// This part holds the intake of the records the façade makes (MSA records, page track, crash notes)
// and the MSA session bookkeeping. Every change of the queues runs on the serial queue, under a lock
// that the snapshot getters take too; the queues are stored after the lock is let go, so a getter
// never waits for the serial queue's work, on the main thread or anywhere. The page track and the
// crash notes are written to disk as soon as they are filed.
class qxPfWatchManager {
public:
    using CombinationQueue = std::vector<std::shared_ptr<Qx_IOS_CombinationAllInfoToString>>;

    static constexpr const char* kQueueLabel = "qx_task_queue";
    static constexpr const char* kPageTrackKey = "DmPageTrackInfo";
    static constexpr const char* kCrashCustomKey = "DmCrashCustomInfo";
    static constexpr const char* kCombinationKey = "DmVQXCombinationAllInfo";
    static constexpr const char* kVersionKey = "DmVersionInfo";
    static constexpr const char* kLocationKey = "DmLocationInfo";
    static constexpr int kMaxQueueCount = 500;
    static constexpr int kMaxListCount = 100;
    static constexpr int kMaxPageTrackCount = 10;
    static constexpr int kMaxCrashCustomCount = 100;

    static qxPfWatchManager& shareInstance();
    qxPfWatchManager();
    ~qxPfWatchManager();
    qxPfWatchManager(const qxPfWatchManager&) = delete;
    qxPfWatchManager& operator=(const qxPfWatchManager&) = delete;

    // 1 the performance collection host, anything else the pre-production host, for all nine endpoints.
    void setVQXServer(int server);
    struct Endpoints {
        std::string perfUrl, crashUrl, customUrl, samplingConfigUrl, qxCombinationDataUrl, RegistInfoUrl,
            dnsHijackUrl, webViewUrl, JSErrorUrl;
    };
    Endpoints endpoints() const;

    void setPfWebViewWatchOpen(bool open);
    bool isOpen() const { return isOpen_; }

    void startPfWatch();
    void stopPfWatch();

    // Files a record by its class; other classes and nil are ignored.
    void addWatchRecord(const std::shared_ptr<Qx_Pf_Info>& record);
    // Keeps the newest ten page-track strings for the crash reports.
    void addWatchRecordStr(const std::string& pageTrack);
    // The current page of the crash context ("time@page").
    void changePageName(const std::string& pageName);
    std::string currentPageName() const;
    void changeLoginInfoOfLogin(const std::string& loginName);
    void setLocationInfo();

    void ResetSessionIDAndSetSystemInfoToCombinationQueue();
    void ResetSessionIDAndSetSystemInfoToCombinationQueueForTimeOut();
    static bool isTimeNeedToUpLoadSystemInfo(const std::optional<platform::Date>& date);
    void useInfoStartCollecting();
    void useInfoEndCollecting();
    void didBecomeActiveCallBack();
    void didEnterBackgroundCallBack();

    // The MSA stream's page counter (process-wide, 1 at launch).
    static std::int32_t getPageID();
    static void setPageID(std::int32_t pageID);
    static std::string getTime();

    // Snapshots of the queues as filed so far; they do not wait for the serial queue. The records in
    // them are the live ones, which later filing may change: read them once the queue is idle.
    CombinationQueue dmVQXCombinationAllInfoWatchRecordsQueue() const;
    std::vector<std::shared_ptr<Qx_IOS_SystemInfo>> dmSystemInfoWatchRecordsQueue() const;
    std::vector<std::shared_ptr<Qx_IOS_AppVersion>> dmVQXAppVersionInfoWatchRecordsQueue() const;
    std::vector<std::shared_ptr<Qx_IOS_Location>> dmVQXLocationInfoWatchRecordsQueue() const;
    std::vector<std::string> dmpageTrackWatchRecordsQueueForCrash() const;
    std::vector<std::shared_ptr<Qx_Pf_CrashCustomInfo>> dmcrashCustomWatchRecordsQueue() const;
    void waitUntilFiled() const;
    // The serial queue the records are filed on; none before startPfWatch and after stopPfWatch.
    std::shared_ptr<platform::DispatchQueue> serialQueue() const;

private:
    struct Queues;
    enum PendingSave : unsigned {
        kSaveCombination = 1u << 0,
        kSaveVersion = 1u << 1,
        kSaveLocation = 1u << 2,
        kSavePageTrack = 1u << 3,
        kSaveCrashCustom = 1u << 4,
    };

    std::shared_ptr<platform::DispatchQueue> workQueue() const;
    // Runs the work on the serial queue under the lists lock, then stores what it changed.
    bool onQueue(std::function<void()> work) const;
    template <class Result> Result readLists(std::function<Result()> read) const;
    void flushSaves() const;

    void fileIntoCombination(const std::shared_ptr<Qx_Pf_Info>& record, const std::string& key);
    void resetSession(bool timeOut);
    void fileCombination(const std::shared_ptr<Qx_IOS_CombinationAllInfoToString>& combined);
    void changeAppVersionInfo();
    void changeLocationInfo();
    // Mark a queue to be stored once the current task has made its changes.
    void saveVQXCombinationAllInfo() const;
    void saveVersionInfo() const;
    void saveLocationInfo() const;
    void savePageTrackInfo() const;
    void saveCrashCustomInfo() const;

    mutable std::mutex mutex_;
    mutable std::mutex listsMutex_; // guards queues_: written on the serial queue, read anywhere
    mutable unsigned pendingSaves_ = 0; // serial queue only
    std::shared_ptr<platform::DispatchQueue> queue_;
    Endpoints endpoints_;
    std::atomic<bool> isOpen_ { true };
    std::unique_ptr<Queues> queues_;

    std::optional<std::pair<std::string, std::string>> appUse_; // app name, start time text
    long long startUptime_ = 0;
    long long endUptime_ = 0;
    double startWallClock_ = 0;
};
