#pragma once

#include "VQX_IOS/QxWatchManagerBase.h"
#include "VQX_IOS/VQx_IOS_AppStartAndEndInfo.h"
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
namespace platform::net {
class HTTPSessionManager;
}
class Qx_IOS_Location;
class VQx_IOS_AppVersion;
class VQx_IOS_CombinationAllInfoToString;
class VQx_IOS_SystemInfo;

// The classic stream's records of the session.
struct QxInfoWatchRecords {
    using StartAndEnd = VQx_IOS_AppStartAndEndInfo;
    using System = VQx_IOS_SystemInfo;
    using Version = VQx_IOS_AppVersion;
};

// The manager of the classic analytics stream. The façade hands it behaviour records and session
// records; it files them, on its own serial queue "qx_pf_task_queue", into combined records (one per
// stretch of a session: the session's system record plus, per kind, a list of at most 100 records),
// keeps version and location bookkeeping, and stores every list under its user-defaults key after each
// change so nothing is lost across restarts. Records handed over before startPfWatch (or after
// stopPfWatch) are dropped.
//
// Every change of the lists runs on the serial queue, also the session starts that the app's
// activation triggers, under a lock that the snapshot getters take too; the lists are stored after
// the lock is let go, so a getter never waits for the queue's work, on the main thread or anywhere.
class QxInfoWatchManager : public QxWatchManagerBase<QxInfoWatchManager, QxInfoWatchRecords, 0> {
public:
    using CombinationQueue = std::vector<std::shared_ptr<VQx_IOS_CombinationAllInfoToString>>;

    static constexpr const char* kQueueLabel = "qx_pf_task_queue";
    static constexpr const char* kCombinationKey = "DQXCombinationAllInfo";
    static constexpr const char* kCombinationVoiceKey = "DQXCombinationAllInfoVoice";
    static constexpr const char* kVersionKey = "DQXVersionInfo";
    static constexpr const char* kLocationKey = "DQXLocationInfo";
    static constexpr int kMaxQueueCount = 500;
    static constexpr int kMaxListCount = 100;

    // A manager of its own (the shared one is made the same way); loads the stored lists.
    QxInfoWatchManager();
    ~QxInfoWatchManager();
    QxInfoWatchManager(const QxInfoWatchManager&) = delete;
    QxInfoWatchManager& operator=(const QxInfoWatchManager&) = delete;

    // 1 the production host, anything else the test host.
    void setVQXServer(int server);
    std::string systemAndPageAndAppUrl() const;
    std::string systemAndPageAndAppUrlOfVoice() const;
    std::string qxConfigUrl() const;

    void startPfWatch();
    void stopPfWatch();
    bool isStart() const { return isStart_; }

    // Files any record by its class; nothing happens without a work queue.
    void addWatchRecord(const std::shared_ptr<Qx_Pf_Info>& record);

    void changeLoginInfoOfLogin(const std::string& loginName, const std::string& memberId);
    void addAdvertiseSourceToSystemData(const std::string& source);

    void didEnterBackgroundCallBack();

    // The outward half: the configuration request, the uploads of both queues, the 180-second upload
    // timer and the background task that lets the background uploads finish. Requests answer on the
    // main run loop; the batches are taken and the delivered records removed on the work queue. One
    // request of each kind is in flight at a time.
    static constexpr double kUploadInterval = 180.0;
    static constexpr double kBackgroundTaskSeconds = 30.0;
    void getQXInfoConfig();
    void uploaVQXInformation();
    void uploaVQXInformationOfVoice();
    // The first n entries when n, as an unsigned number, is less than the length; else all of them.
    static CombinationQueue arrayWithArray(const CombinationQueue& list, std::int32_t count);
    void QxonUploadTimer();
    // Whether an upload of the queue is under way.
    bool isUploading() const { return uploading_; }
    bool isUploadingVoice() const { return uploadingVoice_; }

    int totalSendItems() const { return totalSendItems_; }
    int voiceSendItems() const { return voiceSendItems_; }

    // Snapshots of the lists as filed so far; they do not wait for the work queue. The records in them
    // are the live ones, which later filing may change: read them once the queue is idle.
    CombinationQueue QXCombinationAllInfoWatchRecordsQueue() const;
    CombinationQueue QXCombinationAllInfoWatchRecordsQueueVoice() const;
    Systems QXsystemInfoWatchRecordsQueue() const { return systemsSnapshot(); }
    Versions QXAppVersionInfoWatchRecordsQueue() const { return versionsSnapshot(); }
    Locations QXLocationInfoWatchRecordsQueue() const { return locationsSnapshot(); }

private:
    friend QxWatchManagerBase;
    struct Lists;
    // The lists this manager stores itself, marked with markSave().
    enum PendingSave : unsigned {
        kSaveCombination = kFirstOwnSave << 0,
        kSaveCombinationVoice = kFirstOwnSave << 1,
    };

    void flushSaves() const;

    void fileBehaviour(const std::shared_ptr<Qx_Pf_Info>& record, const std::string& key);
    void fileVoice(const std::shared_ptr<Qx_Pf_Info>& record);
    // A new combined record at the head of the queue: a refreshed copy of the head's system record
    // and a list of the one record under its key.
    void startCombination(
        CombinationQueue& queue, const std::shared_ptr<Qx_Pf_Info>& record, const std::string& key);
    // Changes the system record of the newest combined record of both queues and stores what changed.
    void updateNewestSystems(std::function<void(VQx_IOS_SystemInfo&)> change);
    void refreshSystemCopy(VQx_IOS_SystemInfo& copy) const;
    void resetSession(bool timeOut);
    void fileCombination(const std::shared_ptr<VQx_IOS_CombinationAllInfoToString>& combined);
    // The classic rule of a version change: "N", "F", "-", "S" or "U" in other3.
    void classifyVersion(VQx_IOS_SystemInfo& system, VQx_IOS_AppVersion& version);

    void observeApplication();
    void stopObservingApplication();

    mutable std::mutex mutex_; // guards the addresses and the observers
    std::string systemAndPageAndAppUrl_;
    std::string systemAndPageAndAppUrlOfVoice_;
    std::string qxConfigUrl_;
    std::atomic<bool> isStart_ { false };
    std::atomic<int> totalSendItems_ { 20 };
    std::atomic<int> voiceSendItems_ { 10 };
    std::unique_ptr<Lists> lists_; // changed only on the work queue once it exists, under its lock
    std::atomic<bool> uploading_ { false };
    std::atomic<bool> uploadingVoice_ { false };
    std::vector<std::uint64_t> observers_;
};
