#pragma once

#include "VQX_IOS/QxWatchManagerBase.h"
#include "VQX_IOS/Qx_IOS_AppStartAndEndInfo.h"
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
class Qx_Pf_ApplicationSessionInfo;
class Qx_Pf_CrashCustomInfo;
class Qx_Pf_CrashExtraInfo;
class ApplicationSessionHook;
class CrashHook;
class WebViewHook;

// The MSA stream's records of the session.
struct qxPfWatchRecords {
    using StartAndEnd = Qx_IOS_AppStartAndEndInfo;
    using System = Qx_IOS_SystemInfo;
    using Version = Qx_IOS_AppVersion;
};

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
class qxPfWatchManager : public QxWatchManagerBase<qxPfWatchManager, qxPfWatchRecords, 1> {
public:
    using CombinationQueue = std::vector<std::shared_ptr<Qx_IOS_CombinationAllInfoToString>>;

    static constexpr const char* kQueueLabel = "qx_task_queue";
    static constexpr const char* kPageTrackKey = "DmPageTrackInfo";
    static constexpr const char* kCrashCustomKey = "DmCrashCustomInfo";
    static constexpr const char* kCombinationKey = "DmVQXCombinationAllInfo";
    static constexpr const char* kVersionKey = "DmVersionInfo";
    static constexpr const char* kLocationKey = "DmLocationInfo";
    static constexpr const char* kHttpInvokeKey = "DmsaveHttpInvokeInfo";
    static constexpr const char* kPerfKey = "DmperfInfo";
    static constexpr const char* kCustomInfoKey = "DmcustomInfo";
    static constexpr const char* kDnsHijackKey = "DmDnsHijackIpInfo";
    static constexpr const char* kAppSessionKey = "DmApplicationSessionInfo";
    static constexpr const char* kCrashKey = "DmCrashInfo";
    static constexpr const char* kCrashExtraKey = "DmCrashInfoExtra";
    static constexpr const char* kAppSessionForCrashKey = "DmApplicationSessionInfoForCrash";
    // Posted once after each delivered crash batch.
    static constexpr const char* kUploadCrashInfoSuccess = "UploadCrashInfoSuccess";
    static constexpr int kMaxCrashCount = 100;
    static constexpr int kCrashBatchCount = 3;
    static constexpr const char* kWebViewKey = "DmWebViewInfo";
    static constexpr const char* kJSErrorKey = "DmJSErrorInfo";
    static constexpr int kMaxWebViewKeys = 20;
    static constexpr const char* kTidewatchEnableKey = "TidewatchEnable";
    static constexpr double kUploadInterval = 180.0;
    static constexpr double kBackgroundTaskSeconds = 30.0;
    static constexpr int kMaxQueueCount = 500;
    static constexpr int kMaxListCount = 100;
    static constexpr int kMaxPageTrackCount = 10;
    static constexpr int kMaxCrashCustomCount = 100;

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

    // The crash context: the latest device state and session sample of this run, kept on disk so a
    // crash reported at the next start carries them. The updates run on the serial queue in the order
    // they were made; the first entry of each list is the live one.
    void changeCrashExtraInfo(const std::shared_ptr<Qx_Pf_CrashExtraInfo>& extra);
    void changeAppSessionInfo(const std::shared_ptr<Qx_Pf_ApplicationSessionInfo>& session);
    void changeScreenOrientation(const std::string& orientation);
    void changeChargingState(const std::string& charging);
    void removeCrashExtraInfo();
    void removeCrashCustomInfo();
    void removeAlLArrayOfPageTrackAndAppSession();
    // Removes the given page-track strings and session records (by equality), once a crash used them.
    void removeArrayFromPageTrack(
        const std::vector<std::string>& pageTracks, const Qx_Pf_Info::List& appSessions);
    Qx_Pf_Info::List dmcrashExtraWatchRecordsQueue() const;
    // The crash context of the previous run as it was stored when this manager was made (copies):
    // a crash report handled later is built from it, not from what this run has stored meanwhile.
    struct CrashContext {
        std::vector<std::string> pageTrack; // newest first
        Qx_Pf_Info::List appSessions;
        Qx_Pf_Info::List extras;
        std::vector<std::shared_ptr<Qx_Pf_CrashCustomInfo>> notes;
    };
    const CrashContext& crashContextAtStart() const { return crashContextAtStart_; }
    // Removes what of `used` is still stored unchanged: the page visits and notes it holds, and the
    // session and device-state entries this run has not written over since.
    void removeCrashContext(const CrashContext& used);
    // The hooks this manager owns, made on first use.
    CrashHook& crashHook();
    ApplicationSessionHook& appSessionHook();
    WebViewHook& webViewHook();
    Qx_Pf_Info::List dmappSessionWatchRecordsQueueForCrash() const;
    void changeLoginInfoOfLogin(const std::string& loginName);

    // The MSA stream's register report (the session's system line to "/baseInfoSDK.gif"): the base
    // record once per run, each new session's copy. Only logged on failure.
    void RegisterSystermInfo(const std::vector<std::shared_ptr<Qx_IOS_SystemInfo>>& systems);
    void RegisterSystermInfoObject(const std::shared_ptr<Qx_IOS_SystemInfo>& system);
    void reportRegister();
    bool registerReported() const { return registerReported_; }
    // The MSA upload: the 10 newest combined records, oldest first, to "/msaSDK.gif"; records holding
    // only the system part are not sent but leave with the batch. The timed one first starts a new
    // combined record, so later records do not go to those being sent. One of each in flight.
    void uploadVQXInformationOfDriftmark();
    void uploaVQXInformationOfDriftmarkTimeout();
    // Province and city from the IP look-up service, with the four municipalities normalised.
    void getLocationOfProvinceAndCity();
    // Hosts of the register and MSA endpoints (a host without scheme is reached over HTTPS).
    void setRegisterUrl(const std::string& host);
    void setVQXUrl(const std::string& host);
    static constexpr int kMsaBatchCount = 10;

    void didEnterBackgroundCallBack();
    // What the uncaught-exception handler does before the process ends: the app use in progress is
    // filed and stored synchronously, waiting at most `waitSeconds` of real time for the serial queue
    // (and not at all when called on it). True when a record was filed.
    bool handleUncaughtException(double waitSeconds = 2.0);
    // Installs the handler (std::set_terminate) once per process; it calls the handler it replaced.
    static void installUncaughtExceptionHandler();

    // Sampling configuration: asked for once per start; the reply switches the HTTP capture and sets
    // what is collected and uploaded. Until a reply with sampling 1 arrives nothing is captured.
    void queryHttpSamplingConfig();
    // The draw of the custom-value share, 0 to 99; tests inject their own.
    static void setSamplingDraw(std::function<std::uint32_t()> draw);
    bool isHttpSampling() const { return isHttpSampling_; }
    void setIsHttpSampling(bool value) { isHttpSampling_ = value; }
    int ResourceSamplePercent() const { return ResourceSamplePercent_; }
    void setResourceSamplePercent(int value) { ResourceSamplePercent_ = value; }
    int NoResourceSamplePercent() const { return NoResourceSamplePercent_; }
    void setNoResourceSamplePercent(int value) { NoResourceSamplePercent_ = value; }
    bool isResourceSampling() const { return isResourceSampling_; }
    bool isNoResourceSampling() const { return isNoResourceSampling_; }
    int httpLatency() const { return httpLatency_; }
    bool CrashSamplePercent() const { return CrashSamplePercent_; }
    bool isCrashSampling() const { return isCrashSampling_; }
    bool isCustomSampling() const { return isCustomSampling_; }
    void setIsCustomSampling(bool value) { isCustomSampling_ = value; }
    bool isWebViewSampling() const { return isWebViewSampling_; }
    int webViewPercent() const { return webViewPercent_; }
    void setWebViewPercent(int value) { webViewPercent_ = value; }
    int wifiUpload() const { return wifiUpload_; }
    // The hook agents this part starts: how often each was started.
    int crashAgentStarts() const { return crashAgentStarts_; }
    int webViewHookStarts() const { return webViewHookStarts_; }

    // Uploads of the performance queues: the newest batch of each, a signed form body, removal of
    // exactly what was sent once the host took it. One request of each kind is in flight at a time.
    void uploadBaseInfo();
    void uploadCrashInfo();
    void uploadCustomInfo();
    void uploadDnsHijackIpInfo();
    void uploadWebViewInformation();
    void uploadJSErrorInfo();
    // The 180-second upload timer fired. The background task an app-session record holds while its
    // upload runs is ended by its 30-second timer, its expiration handler or the next activation.
    void QxonUploadTimer();

    Qx_Pf_Info::List dmurlWatchRecordsQueue() const;
    Qx_Pf_Info::List dmperfWatchRecordsQueue() const;
    Qx_Pf_Info::List dmcustomWatchRecordsQueue() const;
    Qx_Pf_Info::List dmdnsHijackIPWatchRecordsQueue() const;
    Qx_Pf_Info::List dmappSessionWatchRecordsQueue() const;
    Qx_Pf_Info::List dmcrashWatchRecordsQueue() const;
    Qx_Pf_Info::List dmWebViewDataWatchRecordsQueue() const;
    Qx_Pf_Info::List dmJSErrorWatchRecordsQueue() const;

    // Snapshots of the queues as filed so far; they do not wait for the serial queue. The records in
    // them are the live ones, which later filing may change: read them once the queue is idle.
    CombinationQueue dmVQXCombinationAllInfoWatchRecordsQueue() const;
    Systems dmSystemInfoWatchRecordsQueue() const { return systemsSnapshot(); }
    Versions dmVQXAppVersionInfoWatchRecordsQueue() const { return versionsSnapshot(); }
    Locations dmVQXLocationInfoWatchRecordsQueue() const { return locationsSnapshot(); }
    std::vector<std::string> dmpageTrackWatchRecordsQueueForCrash() const;
    std::vector<std::shared_ptr<Qx_Pf_CrashCustomInfo>> dmcrashCustomWatchRecordsQueue() const;

private:
    friend QxWatchManagerBase;
    struct Queues;
    // The queues this manager stores itself, marked with markSave().
    enum PendingSave : unsigned {
        kSaveCombination = kFirstOwnSave << 0,
        kSavePageTrack = kFirstOwnSave << 1,
        kSaveCrashCustom = kFirstOwnSave << 2,
    };

    void flushSaves() const;
    void filePerformance(
        const char* key, const std::shared_ptr<Qx_Pf_Info>& record, std::size_t maxCount = kMaxQueueCount);
    void addWebviewInfomationToWatchRecordsQueue(const std::string& key, const std::string& line);
    void applySamplingReply(const platform::Value& reply);
    void samplingFailed();
    void startCrashAgent();
    using BodyBuilder = std::function<Qx_Pf_Info::Body(const std::vector<Qx_Pf_Info::List>&)>;
    void uploadCombination(bool timed);
    void uploadQueues(const char* name, std::atomic<bool>& inFlight, const std::string& url,
        std::vector<std::pair<const char*, int>> batches, BodyBuilder build,
        std::function<void()> delivered = nullptr);

    void fileIntoCombination(const std::shared_ptr<Qx_Pf_Info>& record, const std::string& key);
    void resetSession(bool timeOut);
    void fileCombination(const std::shared_ptr<Qx_IOS_CombinationAllInfoToString>& combined);
    // The MSA rule of a version change: the earlier version and "&" with its code.
    void classifyVersion(Qx_IOS_SystemInfo& system, Qx_IOS_AppVersion& version);

    mutable std::mutex mutex_;
    Endpoints endpoints_;
    std::atomic<bool> isOpen_ { true };
    std::unique_ptr<Queues> queues_; // written on the serial queue under the core's lists lock
    mutable std::vector<const char*> pendingQueueSaves_; // serial queue only
    // A burst of records is stored once, at least every so many tasks while more keep coming.
    static constexpr unsigned kTasksPerStore = 64;

    std::atomic<bool> isHttpSampling_ { false };
    std::atomic<int> ResourceSamplePercent_ { 100 };
    std::atomic<int> NoResourceSamplePercent_ { 100 };
    std::atomic<bool> isResourceSampling_ { false };
    std::atomic<bool> isNoResourceSampling_ { false };
    std::atomic<int> httpLatency_ { 0 };
    std::atomic<bool> CrashSamplePercent_ { true };
    std::atomic<bool> isCrashSampling_ { false };
    std::atomic<bool> isCustomSampling_ { false };
    std::atomic<bool> isWebViewSampling_ { false };
    std::atomic<int> webViewPercent_ { 100 };
    std::atomic<int> wifiUpload_ { 0 };
    std::atomic<int> crashAgentStarts_ { 0 };
    std::atomic<int> webViewHookStarts_ { 0 };
    std::atomic<bool> baseInFlight_ { false };
    std::atomic<bool> crashInFlight_ { false };
    std::atomic<bool> customInFlight_ { false };
    std::atomic<bool> dnsInFlight_ { false };
    std::atomic<bool> webViewInFlight_ { false };
    std::atomic<bool> jsErrorInFlight_ { false };
    std::atomic<bool> msaInFlight_ { false };
    std::atomic<bool> msaTimedInFlight_ { false };
    std::atomic<bool> registerReported_ { false };
    CrashContext crashContextAtStart_;
    std::unique_ptr<CrashHook> crashHook_;
    std::unique_ptr<ApplicationSessionHook> appSessionHook_;
    std::unique_ptr<WebViewHook> webViewHook_;
    std::mutex hooksMutex_;
};
