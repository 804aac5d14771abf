#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "VQX_IOS/qxPerformance/ApplicationSessionHook/ApplicationSessionHook.h"
#include "VQX_IOS/qxPerformance/CrashHook.h"
#include "VQX_IOS/qxPerformance/WebViewHook.h"

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/QxLog.h"
#include "VQX_IOS/QxQueueStore.h"
#include "VQX_IOS/QxWatchSession.h"
#include "VQX_IOS/Qx_IOS_AppStartAndEndInfo.h"
#include "VQX_IOS/Qx_IOS_AppVersion.h"
#include "VQX_IOS/Qx_IOS_CombinationAllInfoToString.h"
#include "VQX_IOS/Qx_IOS_CustomInfo.h"
#include "VQX_IOS/Qx_IOS_Location.h"
#include "VQX_IOS/Qx_IOS_PageInfo.h"
#include "VQX_IOS/Qx_IOS_SystemInfo.h"
#include "VQX_IOS/VQXIOSSettings.h"
#include "VQX_IOS/qxPerformance/KVWebViewRecords.h"
#include "VQX_IOS/qxPerformance/NQSessionProtocol.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_ApplicationSessionInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashCustomInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashExtraInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CustomInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_DNSIPISHijack.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_HttpInvokeInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_Perf_Info.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_SystemInfo.h"

#include "Platform/Device/Device.h"
#include "Platform/Foundation/KeyedArchive.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Net/HTTPSessionManager.h"
#include "Platform/Net/JSONRequestSerializer.h"
#include "Platform/Net/URLError.h"
#include "Platform/UI/Application.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/ValueText.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_set>
#include <utility>

namespace {

constexpr const char* kSystemKey = "SystemKey";

} // namespace

struct qxPfWatchManager::Queues {
    CombinationQueue combination;
    std::vector<std::string> pageTrack;
    std::vector<std::shared_ptr<Qx_Pf_CrashCustomInfo>> crashCustom;
    std::string currentPageName;
    // The performance queues by their user-defaults key, newest first.
    std::map<std::string, Qx_Pf_Info::List, std::less<>> performance;
};

namespace {

template <class Record> Qx_Pf_Info::List loadPerformanceQueue(const char* key)
{
    // Only the record type of the key reads back; anything else counts as missing.
    auto typed = QxQueueStore::load<Record>(key).value_or(std::vector<std::shared_ptr<Record>> {});
    return Qx_Pf_Info::List(typed.begin(), typed.end());
}

std::mutex gSamplingDrawMutex;
std::function<std::uint32_t()> gSamplingDraw;

std::uint32_t samplingDraw()
{
    std::lock_guard lock(gSamplingDrawMutex);
    if (gSamplingDraw)
        return gSamplingDraw() % 100;
    std::uint32_t value = 0;
    auto bytes = platform::SecureRandom::bytes(sizeof value);
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<unsigned char*>(&value));
    return value % 100;
}

} // namespace

void qxPfWatchManager::setSamplingDraw(std::function<std::uint32_t()> draw)
{
    std::lock_guard lock(gSamplingDrawMutex);
    gSamplingDraw = std::move(draw);
}

qxPfWatchManager::qxPfWatchManager()
    : QxWatchManagerBase(QxUploadCore::Options {
                             kQueueLabel,
                             kTasksPerStore,
                             kUploadInterval,
                             kBackgroundTaskSeconds,
                             [this] { flushSaves(); },
                             [this] { QxonUploadTimer(); },
                         },
        QxAppUsePeriod::StartCorrection::UptimeSpan)
    , queues_(std::make_unique<Queues>())
{
    auto& performance = queues_->performance;
    performance[kHttpInvokeKey] = loadPerformanceQueue<Qx_Pf_HttpInvokeInfo>(kHttpInvokeKey);
    if (QXIOSSystemInfo::shareInstance().IsAppUUIDForHttpEmpty()) {
        QxLog::log("IsAppUUIDForHttpEmpty");
        (void)QXIOSSystemInfo::shareInstance().UUIDForHttp();
        performance[kHttpInvokeKey].clear();
        QxQueueStore::save(kHttpInvokeKey, performance[kHttpInvokeKey]);
    }
    performance[kPerfKey] = loadPerformanceQueue<Qx_Pf_Perf_Info>(kPerfKey);
    performance[kCustomInfoKey] = loadPerformanceQueue<Qx_Pf_CustomInfo>(kCustomInfoKey);
    performance[kDnsHijackKey] = loadPerformanceQueue<Qx_Pf_DNSIPISHijack>(kDnsHijackKey);
    performance[kCrashKey] = loadPerformanceQueue<Qx_Pf_CrashInfo>(kCrashKey);
    performance[kCrashExtraKey] = loadPerformanceQueue<Qx_Pf_CrashExtraInfo>(kCrashExtraKey);
    performance[kAppSessionKey] = loadPerformanceQueue<Qx_Pf_ApplicationSessionInfo>(kAppSessionKey);
    performance[kAppSessionForCrashKey]
        = loadPerformanceQueue<Qx_Pf_ApplicationSessionInfo>(kAppSessionForCrashKey);
    performance[kWebViewKey] = loadPerformanceQueue<KVWebViewSaveDataStruct>(kWebViewKey);
    performance[kJSErrorKey] = loadPerformanceQueue<KVWebViewJSErrorDTO>(kJSErrorKey);
    queues_->crashCustom = QxQueueStore::load<Qx_Pf_CrashCustomInfo>(kCrashCustomKey)
                               .value_or(decltype(queues_->crashCustom) {});
    for (const auto& item : platform::UserDefaults::standard().arrayForKey(kPageTrackKey)) {
        if (item.isString())
            queues_->pageTrack.push_back(item.string());
    }
    queues_->combination = QxQueueStore::load<Qx_IOS_CombinationAllInfoToString>(kCombinationKey)
                               .value_or(CombinationQueue {});
    loadSessionLists();

    // Copies: this run's sampler changes the live entries of the stored lists in place.
    auto& context = crashContextAtStart_;
    context.pageTrack = queues_->pageTrack;
    for (const auto& record : performance[kAppSessionForCrashKey]) {
        if (auto session = std::dynamic_pointer_cast<Qx_Pf_ApplicationSessionInfo>(record))
            context.appSessions.push_back(std::make_shared<Qx_Pf_ApplicationSessionInfo>(*session));
    }
    for (const auto& record : performance[kCrashExtraKey]) {
        if (auto extra = std::dynamic_pointer_cast<Qx_Pf_CrashExtraInfo>(record))
            context.extras.push_back(std::make_shared<Qx_Pf_CrashExtraInfo>(*extra));
    }
    context.notes = queues_->crashCustom;
}

CrashHook& qxPfWatchManager::crashHook()
{
    std::lock_guard lock(hooksMutex_);
    if (!crashHook_)
        crashHook_ = std::make_unique<CrashHook>(*this);
    return *crashHook_;
}

WebViewHook& qxPfWatchManager::webViewHook()
{
    std::lock_guard lock(hooksMutex_);
    if (!webViewHook_)
        webViewHook_ = std::make_unique<WebViewHook>();
    return *webViewHook_;
}

ApplicationSessionHook& qxPfWatchManager::appSessionHook()
{
    std::lock_guard lock(hooksMutex_);
    if (!appSessionHook_)
        appSessionHook_ = std::make_unique<ApplicationSessionHook>(*this);
    return *appSessionHook_;
}

void qxPfWatchManager::removeCrashContext(const CrashContext& used)
{
    std::unordered_set<std::string> sessionLines, extraLines;
    for (const auto& session : used.appSessions)
        sessionLines.insert(session->description());
    for (const auto& extra : used.extras)
        extraLines.insert(extra->description());
    auto pages = used.pageTrack;
    auto notes = used.notes;
    onQueue([this, pages, notes, sessionLines, extraLines] {
        auto& track = queues_->pageTrack;
        std::size_t before = track.size();
        for (const auto& page : pages) {
            auto found = std::find(track.begin(), track.end(), page);
            if (found != track.end())
                track.erase(found);
        }
        if (track.size() != before)
            markSave(kSavePageTrack);
        auto& stored = queues_->crashCustom;
        before = stored.size();
        stored.erase(std::remove_if(stored.begin(), stored.end(),
                         [&notes](const auto& note) {
                             return std::find(notes.begin(), notes.end(), note) != notes.end();
                         }),
            stored.end());
        if (stored.size() != before)
            markSave(kSaveCrashCustom);
        auto dropUnchanged = [this](const char* key, const std::unordered_set<std::string>& lines) {
            auto& list = queues_->performance[key];
            std::size_t count = list.size();
            list.erase(std::remove_if(list.begin(), list.end(),
                           [&lines](const auto& record) { return lines.count(record->description()) > 0; }),
                list.end());
            if (list.size() != count)
                filePerformance(key, nullptr);
        };
        dropUnchanged(kAppSessionForCrashKey, sessionLines);
        dropUnchanged(kCrashExtraKey, extraLines);
    });
}

qxPfWatchManager::~qxPfWatchManager()
{
    uploadCore_.shutdown();
}

void qxPfWatchManager::setVQXServer(int server)
{
    auto& settings = VQXIOSSettings::shared();
    std::string base
        = VQXIOSSettings::baseURL(server == 1 ? settings.performanceHost() : settings.performancePreHost());
    {
        std::lock_guard lock(mutex_);
        endpoints_.perfUrl = base + "/perfSDK.gif";
        endpoints_.crashUrl = base + "/crashSDK.gif";
        endpoints_.customUrl = base + "/customSDK.gif";
        endpoints_.samplingConfigUrl = base + "/httpSampling.gif";
        endpoints_.qxCombinationDataUrl = base + "/msaSDK.gif";
        endpoints_.RegistInfoUrl = base + "/baseInfoSDK.gif";
        endpoints_.dnsHijackUrl = base + "/dnsHijacking.gif";
        endpoints_.webViewUrl = base + "/webviewSDK.gif";
        endpoints_.JSErrorUrl = base + "/jsErrorSDK.gif";
    }
    QxWatchSession::logServerChoice(server);
}

qxPfWatchManager::Endpoints qxPfWatchManager::endpoints() const
{
    std::lock_guard lock(mutex_);
    return endpoints_;
}

void qxPfWatchManager::setPfWebViewWatchOpen(bool open)
{
    isOpen_ = open;
}

void qxPfWatchManager::startPfWatch()
{
    uploadCore_.openQueue();
    if (this == &shareInstance())
        installUncaughtExceptionHandler();
    queryHttpSamplingConfig();
    // The session agent runs whatever the sampling reply says; its notifications come on the main thread.
    const auto alive = uploadCore_.lifetime();
    QxUploadCore::onMainThread([this, alive] {
        if (alive.alive())
            appSessionHook().startAgent();
    });
    onQueue([this] { seedSessionLists(); });
    UploadTimmerStart();
}

void qxPfWatchManager::stopPfWatch()
{
    uploadCore_.closeQueue();
    stopUploadTimmer();
    const auto alive = uploadCore_.lifetime();
    QxUploadCore::onMainThread([this, alive] {
        if (alive.alive()) {
            appSessionHook().stopAgent();
            crashHook().stopAgent();
            if (std::atof(platform::device::Device::current().systemVersion().c_str()) >= 9.0)
                webViewHook().stopHookAgent();
        }
    });
}

void qxPfWatchManager::addWatchRecord(const std::shared_ptr<Qx_Pf_Info>& record)
{
    if (!record || !uploadCore_.workQueue())
        return;
    if (std::dynamic_pointer_cast<Qx_Pf_ApplicationSessionInfo>(record)) {
        beginBackgroundUpdateTask();
        onQueue([this, record] {
            filePerformance(kAppSessionKey, record);
            uploadBaseInfo();
        });
    } else if (std::dynamic_pointer_cast<Qx_Pf_CrashInfo>(record)) {
        onQueue([this, record] {
            if (!CrashSamplePercent_)
                return; // crash reports are not collected on this device
            filePerformance(kCrashKey, record, kMaxCrashCount);
            uploadCrashInfo();
        });
    } else if (std::dynamic_pointer_cast<Qx_Pf_Perf_Info>(record)) {
        onQueue([this, record] { filePerformance(kPerfKey, record); });
    } else if (std::dynamic_pointer_cast<Qx_Pf_HttpInvokeInfo>(record)) {
        onQueue([this, record] { filePerformance(kHttpInvokeKey, record); });
    } else if (std::dynamic_pointer_cast<Qx_Pf_CustomInfo>(record)) {
        onQueue([this, record] { filePerformance(kCustomInfoKey, record); });
    } else if (std::dynamic_pointer_cast<Qx_Pf_DNSIPISHijack>(record)) {
        onQueue([this, record] { filePerformance(kDnsHijackKey, record); });
    } else if (auto ajax = std::dynamic_pointer_cast<KVWebViewAjaxRequestDTO>(record)) {
        std::string key = ajax->webViewKey;
        std::string line = ajax->description();
        QxLog::always("KVWebViewAjaxRequestDTO_appKey =" + key);
        if (key.empty()) {
            QxLog::log(line); // an ajax call of no known page is only logged
            return;
        }
        onQueue([this, key, line] { addWebviewInfomationToWatchRecordsQueue(key, line); });
    } else if (auto timing = std::dynamic_pointer_cast<KVWebViewPageTimingDTO>(record)) {
        std::string key = timing->webViewKey;
        if (key.empty())
            return;
        QxLog::always("KVWebViewPageTimingDTO_appKey =" + key);
        std::string line = timing->description();
        onQueue([this, key, line] { addWebviewInfomationToWatchRecordsQueue(key, line); });
    } else if (auto resource = std::dynamic_pointer_cast<KVWebViewResTimingDTO>(record)) {
        std::string key = resource->webViewKey;
        if (key.empty())
            return;
        std::string line = resource->description();
        onQueue([this, key, line] { addWebviewInfomationToWatchRecordsQueue(key, line); });
    } else if (std::dynamic_pointer_cast<KVWebViewSaveDataStruct>(record)) {
        onQueue([this, record] { filePerformance(kWebViewKey, record); });
    } else if (std::dynamic_pointer_cast<KVWebViewJSErrorDTO>(record)) {
        onQueue([this, record] { filePerformance(kJSErrorKey, record); });
    } else if (std::dynamic_pointer_cast<Qx_IOS_CustomInfo>(record)) {
        onQueue([this, record] { fileIntoCombination(record, "CustomKey"); });
    } else if (auto system = std::dynamic_pointer_cast<Qx_IOS_SystemInfo>(record)) {
        noteForeground();
        onQueue([this, system] {
            fileSystem(system);
            changeAppVersionInfo();
            changeLocationInfo();
            resetSession(false);
            if (!registerReported_.exchange(true))
                RegisterSystermInfo(sessionSystems());
        });
    } else if (std::dynamic_pointer_cast<Qx_IOS_PageInfo>(record)) {
        onQueue([this, record] { fileIntoCombination(record, "PageKey"); });
    } else if (std::dynamic_pointer_cast<Qx_IOS_AppStartAndEndInfo>(record)) {
        onQueue([this, record] {
            fileIntoCombination(record, "UseKey");
            uploadVQXInformationOfDriftmark();
        });
    } else if (auto combined = std::dynamic_pointer_cast<Qx_IOS_CombinationAllInfoToString>(record)) {
        onQueue([this, combined] { fileCombination(combined); });
    } else if (auto version = std::dynamic_pointer_cast<Qx_IOS_AppVersion>(record)) {
        onQueue([this, version] { fileVersion(version); });
    } else if (auto location = std::dynamic_pointer_cast<Qx_IOS_Location>(record)) {
        onQueue([this, location] { fileLocation(location); });
    } else if (auto note = std::dynamic_pointer_cast<Qx_Pf_CrashCustomInfo>(record)) {
        onQueue([this, note] {
            QxQueueStore::insertNewest(queues_->crashCustom, note, kMaxCrashCustomCount);
            markSave(kSaveCrashCustom);
        });
    }
}

void qxPfWatchManager::addWatchRecordStr(const std::string& pageTrack)
{
    onQueue([this, pageTrack] {
        QxQueueStore::insertNewest(queues_->pageTrack, pageTrack, kMaxPageTrackCount);
        markSave(kSavePageTrack);
    });
}

void qxPfWatchManager::changePageName(const std::string& pageName)
{
    // The crash context record that carries it comes with the session sampling; until then the manager
    // keeps the current page itself.
    onQueue([this, pageName] {
        queues_->currentPageName = pageName;
        auto& extras = queues_->performance[kCrashExtraKey];
        if (auto first
            = extras.empty() ? nullptr : std::dynamic_pointer_cast<Qx_Pf_CrashExtraInfo>(extras.front())) {
            first->setCurrentPageName(pageName);
            filePerformance(kCrashExtraKey, nullptr);
        }
    });
}

void qxPfWatchManager::changeCrashExtraInfo(const std::shared_ptr<Qx_Pf_CrashExtraInfo>& extra)
{
    if (!extra)
        return;
    // The queue keeps its own copy: the sampler goes on changing the record it handed over.
    auto copy = std::make_shared<Qx_Pf_CrashExtraInfo>(*extra);
    onQueue([this, copy] {
        auto& extras = queues_->performance[kCrashExtraKey];
        if (extras.empty()) {
            // The page the manager kept until the first device state came.
            if (copy->currentPageName().empty())
                copy->setCurrentPageName(queues_->currentPageName);
            filePerformance(kCrashExtraKey, copy);
            return;
        }
        auto first = std::dynamic_pointer_cast<Qx_Pf_CrashExtraInfo>(extras.front());
        if (!first)
            return;
        // The threads, the log and the current page stay as they are.
        first->setFreeMemory(copy->freeMemory());
        first->setFreeDisk(copy->freeDisk());
        first->setFreeBattery(copy->freeBattery());
        first->setCharging(copy->Charging());
        first->setScreenOrientation(copy->ScreenOrientation());
        filePerformance(kCrashExtraKey, nullptr);
    });
}

void qxPfWatchManager::changeAppSessionInfo(const std::shared_ptr<Qx_Pf_ApplicationSessionInfo>& session)
{
    if (!session || !uploadCore_.workQueue())
        return;
    QxLog::log("changeAppSessionInfo = " + session->description());
    auto copy = std::make_shared<Qx_Pf_ApplicationSessionInfo>(*session);
    onQueue([this, copy] {
        auto& sessions = queues_->performance[kAppSessionForCrashKey];
        if (sessions.empty()) {
            filePerformance(kAppSessionForCrashKey, copy, 1);
            return;
        }
        auto first = std::dynamic_pointer_cast<Qx_Pf_ApplicationSessionInfo>(sessions.front());
        if (!first)
            return;
        first->setWatchTime(copy->watchTime());
        first->setAppActiviTime(copy->appActiviTime());
        first->setAppBackgroundTime(copy->appBackgroundTime());
        first->setCpu_sys_avg(copy->cpu_sys_avg());
        first->setCpu_app_avg(copy->cpu_app_avg());
        first->setMem_sys(copy->mem_sys());
        first->setMem_app_avg(copy->mem_app_avg());
        filePerformance(kAppSessionForCrashKey, nullptr);
    });
}

void qxPfWatchManager::changeScreenOrientation(const std::string& orientation)
{
    onQueue([this, orientation] {
        auto& extras = queues_->performance[kCrashExtraKey];
        if (auto first
            = extras.empty() ? nullptr : std::dynamic_pointer_cast<Qx_Pf_CrashExtraInfo>(extras.front())) {
            first->setScreenOrientation(orientation);
            filePerformance(kCrashExtraKey, nullptr);
        }
    });
}

void qxPfWatchManager::changeChargingState(const std::string& charging)
{
    onQueue([this, charging] {
        auto& extras = queues_->performance[kCrashExtraKey];
        if (auto first
            = extras.empty() ? nullptr : std::dynamic_pointer_cast<Qx_Pf_CrashExtraInfo>(extras.front())) {
            first->setCharging(charging);
            filePerformance(kCrashExtraKey, nullptr);
        }
    });
}

void qxPfWatchManager::removeCrashExtraInfo()
{
    onQueue([this] {
        auto& extras = queues_->performance[kCrashExtraKey];
        if (!extras.empty()) {
            extras.clear();
            filePerformance(kCrashExtraKey, nullptr);
        }
    });
}

void qxPfWatchManager::removeCrashCustomInfo()
{
    onQueue([this] {
        if (!queues_->crashCustom.empty()) {
            queues_->crashCustom.clear();
            markSave(kSaveCrashCustom);
        }
    });
}

void qxPfWatchManager::removeAlLArrayOfPageTrackAndAppSession()
{
    onQueue([this] {
        if (!queues_->pageTrack.empty()) {
            queues_->pageTrack.clear();
            markSave(kSavePageTrack);
        }
        auto& sessions = queues_->performance[kAppSessionForCrashKey];
        if (!sessions.empty()) {
            sessions.clear();
            filePerformance(kAppSessionForCrashKey, nullptr);
        }
    });
}

void qxPfWatchManager::removeArrayFromPageTrack(
    const std::vector<std::string>& pageTracks, const Qx_Pf_Info::List& appSessions)
{
    onQueue([this, pageTracks, appSessions] {
        if (!pageTracks.empty()) {
            auto& track = queues_->pageTrack;
            track.erase(std::remove_if(track.begin(), track.end(),
                            [&pageTracks](const std::string& entry) {
                                return std::find(pageTracks.begin(), pageTracks.end(), entry)
                                    != pageTracks.end();
                            }),
                track.end());
            markSave(kSavePageTrack);
        }
        if (!appSessions.empty()) {
            // Equal records are the same session: same line.
            std::unordered_set<std::string> gone;
            for (const auto& session : appSessions) {
                if (session)
                    gone.insert(session->description());
            }
            auto& sessions = queues_->performance[kAppSessionForCrashKey];
            sessions.erase(std::remove_if(sessions.begin(), sessions.end(),
                               [&gone](const auto& session) {
                                   return session && gone.count(session->description()) > 0;
                               }),
                sessions.end());
            filePerformance(kAppSessionForCrashKey, nullptr);
        }
    });
}

Qx_Pf_Info::List qxPfWatchManager::dmcrashExtraWatchRecordsQueue() const
{
    return uploadCore_.read([this] { return queues_->performance.at(kCrashExtraKey); });
}

Qx_Pf_Info::List qxPfWatchManager::dmappSessionWatchRecordsQueueForCrash() const
{
    return uploadCore_.read([this] { return queues_->performance.at(kAppSessionForCrashKey); });
}

std::string qxPfWatchManager::currentPageName() const
{
    return uploadCore_.read([this] { return queues_->currentPageName; });
}

void qxPfWatchManager::fileIntoCombination(const std::shared_ptr<Qx_Pf_Info>& record, const std::string& key)
{
    auto& queue = queues_->combination;
    if (queue.empty() || sessionSystems().empty())
        return;
    auto& head = queue.front()->combinationDictionary();
    if (QxWatchSession::fileIntoList(head, key, record, kMaxListCount)) {
        markSave(kSaveCombination);
        return;
    }
    auto& info = QXIOSSystemInfo::shareInstance();
    auto system = std::dynamic_pointer_cast<Qx_IOS_SystemInfo>(head.record(kSystemKey));
    auto copy = system ? system->mutableCopy() : std::make_shared<Qx_IOS_SystemInfo>();
    if (info.VQXIOSIsCityPermission()) {
        copy->setCity(info.city());
        copy->setProvince(info.province());
        copy->setCurrentCoordinate2D(info.currentCoordinate2D());
    }
    copy->setAppID(info.appkey());
    copy->setNetworkType(info.NetStatus());
    copy->setSimOperators(info.Carrier());
    copy->setLoginUserId(info.userName());
    auto combined = std::make_shared<Qx_IOS_CombinationAllInfoToString>();
    combined->combinationDictionary().setRecord(kSystemKey, copy);
    combined->combinationDictionary().setList(
        key, std::make_shared<Qx_Pf_Info::List>(Qx_Pf_Info::List { record }));
    QxQueueStore::insertNewest(queue, combined, kMaxQueueCount);
    markSave(kSaveCombination);
}

void qxPfWatchManager::resetSession(bool timeOut)
{
    if (sessionSystems().empty())
        return;
    if (!timeOut)
        QxLog::log("ResetSessionIDAndSetSystemInfoToCombinationQueue");
    auto& info = QXIOSSystemInfo::shareInstance();
    auto base = sessionSystems().front();
    setPageID(1);
    auto copy = base->mutableCopy();
    copy->setAppID(info.appkey());
    copy->setNetworkType(info.NetStatus());
    copy->setSimOperators(info.Carrier());
    if (info.VQXIOSIsCityPermission()) {
        if (timeOut) {
            copy->setCity(info.city());
            copy->setProvince(info.province());
        }
        copy->setCurrentCoordinate2D(info.currentCoordinate2D());
    }
    if (!timeOut && startNewSessionAfterAbsence(*base, *copy)) {
        copy->setAppVersionBeforeUpdate(base->appVersionBeforeUpdate());
        RegisterSystermInfoObject(copy);
    }
    auto combined = std::make_shared<Qx_IOS_CombinationAllInfoToString>();
    combined->combinationDictionary().setRecord(kSystemKey, copy);
    // Filed in this same task: records handed over right after the session start belong to it.
    fileCombination(combined);
}

void qxPfWatchManager::fileCombination(const std::shared_ptr<Qx_IOS_CombinationAllInfoToString>& combined)
{
    QxQueueStore::insertNewest(queues_->combination, combined, kMaxQueueCount);
    markSave(kSaveCombination);
}

void qxPfWatchManager::classifyVersion(Qx_IOS_SystemInfo& system, Qx_IOS_AppVersion& version)
{
    auto& info = QXIOSSystemInfo::shareInstance();
    std::string code = "-";
    if (version.currentVersion() == system.appVersion()) {
        std::string before = system.appVersionBeforeUpdate();
        if (auto amp = before.find('&'); amp != std::string::npos)
            system.setAppVersionBeforeUpdate(before.substr(0, amp));
        if (info.IsAppIDEmpty() && version.previousVersion() == "-") {
            code = "N";
            version.setPreviousVersion("");
        } else if (version.previousVersion() == "-") {
            version.setPreviousVersion("");
            code = "F";
        }
        if (!version.previousVersion().empty())
            system.setAppVersionBeforeUpdate(version.previousVersion());
        system.setAppVersionBeforeUpdate(system.appVersionBeforeUpdate() + "&" + code);
        info.BeforVersionOfApp(system.appVersion());
    } else {
        system.setAppVersionBeforeUpdate(version.currentVersion());
        auto remembered = info.getBeforVersionOfApp();
        code = version.previousVersion() == "-" && remembered && !remembered->empty() ? "S" : "U";
        system.setAppVersionBeforeUpdate(system.appVersionBeforeUpdate() + "&" + code);
        info.BeforVersionOfApp(system.appVersion());
        version.setPreviousVersion(version.currentVersion());
    }
}

void qxPfWatchManager::changeLoginInfoOfLogin(const std::string& loginName)
{
    onQueue([this, loginName] {
        if (queues_->combination.empty())
            return;
        auto system = std::dynamic_pointer_cast<Qx_IOS_SystemInfo>(
            queues_->combination.front()->combinationDictionary().record(kSystemKey));
        if (!system)
            return;
        system->setLoginUserId(loginName);
        markSave(kSaveCombination);
    });
}

void qxPfWatchManager::didEnterBackgroundCallBack()
{
    noteBackground();
    // On cellular with the Wi-Fi rule the background sends nothing and the timer keeps its state.
    if (wifiUpload_ == 1 && QXIOSSystemInfo::shareInstance().NetStatus() != "wifi")
        return;
    uploadCrashInfo();
    uploadCustomInfo();
    uploadWebViewInformation();
    uploadJSErrorInfo();
    stopUploadTimmer();
}

qxPfWatchManager::CombinationQueue qxPfWatchManager::dmVQXCombinationAllInfoWatchRecordsQueue() const
{
    return uploadCore_.read([this] { return queues_->combination; });
}

std::vector<std::string> qxPfWatchManager::dmpageTrackWatchRecordsQueueForCrash() const
{
    return uploadCore_.read([this] { return queues_->pageTrack; });
}

std::vector<std::shared_ptr<Qx_Pf_CrashCustomInfo>> qxPfWatchManager::dmcrashCustomWatchRecordsQueue() const
{
    return uploadCore_.read([this] { return queues_->crashCustom; });
}

void qxPfWatchManager::flushSaves() const
{
    std::vector<const char*> queueSaves;
    queueSaves.swap(pendingQueueSaves_);
    for (const char* key : queueSaves) {
        auto found = queues_->performance.find(key);
        if (found != queues_->performance.end())
            QxQueueStore::save(key, found->second);
    }
    if (!queueSaves.empty())
        platform::UserDefaults::standard().synchronize(); // filed records reach the disk at once
    const unsigned saves = takeSaves();
    if (saves & kSaveCombination)
        QxQueueStore::save(kCombinationKey, queues_->combination);
    if (saves & kSaveCrashCustom)
        QxQueueStore::save(kCrashCustomKey, queues_->crashCustom);
    if (saves & kSavePageTrack) {
        platform::Value::Array items(queues_->pageTrack.begin(), queues_->pageTrack.end());
        platform::UserDefaults::standard().setObject(platform::Value(std::move(items)), kPageTrackKey);
    }
    // The page track and the crash notes are what a crash report carries, and a crash leaves no later
    // chance to write them: they reach the disk now. The other queues are written with the defaults.
    if (saves & (kSaveCrashCustom | kSavePageTrack))
        platform::UserDefaults::standard().synchronize();
}

// Performance queues, sampling configuration and uploads.

void qxPfWatchManager::filePerformance(
    const char* key, const std::shared_ptr<Qx_Pf_Info>& record, std::size_t maxCount)
{
    // Without a record only the save of the changed queue is marked.
    if (record)
        QxQueueStore::insertNewest(queues_->performance[key], record, maxCount);
    if (std::find(pendingQueueSaves_.begin(), pendingQueueSaves_.end(), key) == pendingQueueSaves_.end())
        pendingQueueSaves_.push_back(key);
}

Qx_Pf_Info::List qxPfWatchManager::dmurlWatchRecordsQueue() const
{
    return uploadCore_.read([this] { return queues_->performance.at(kHttpInvokeKey); });
}

Qx_Pf_Info::List qxPfWatchManager::dmperfWatchRecordsQueue() const
{
    return uploadCore_.read([this] { return queues_->performance.at(kPerfKey); });
}

Qx_Pf_Info::List qxPfWatchManager::dmcustomWatchRecordsQueue() const
{
    return uploadCore_.read([this] { return queues_->performance.at(kCustomInfoKey); });
}

Qx_Pf_Info::List qxPfWatchManager::dmdnsHijackIPWatchRecordsQueue() const
{
    return uploadCore_.read([this] { return queues_->performance.at(kDnsHijackKey); });
}

Qx_Pf_Info::List qxPfWatchManager::dmappSessionWatchRecordsQueue() const
{
    return uploadCore_.read([this] { return queues_->performance.at(kAppSessionKey); });
}

Qx_Pf_Info::List qxPfWatchManager::dmcrashWatchRecordsQueue() const
{
    return uploadCore_.read([this] { return queues_->performance.at(kCrashKey); });
}

void qxPfWatchManager::queryHttpSamplingConfig()
{
    std::string url = endpoints().samplingConfigUrl;
    auto body = Qx_Pf_Info::format_SampleConfig();
    platform::UserDefaults::standard().setObject(platform::Value(false), kTidewatchEnableKey);
    NQSessionProtocol::setEnabled(false);
    if (url.empty()) {
        samplingFailed();
        return;
    }
    uploadCore_.request(
        QxUploadCore::Method::Post, url, *body,
        [this](const platform::Value& reply) { applySamplingReply(reply); },
        [this](const platform::net::URLError& error) {
            QxLog::always("采样率" + QxUploadCore::describeError(error));
            samplingFailed();
        });
}

void qxPfWatchManager::samplingFailed()
{
    if (!QXIOSSystemInfo::shareInstance().IsCollectCrash()) {
        CrashSamplePercent_ = false;
        isCrashSampling_ = false;
    }
    startCrashAgent();
}

void qxPfWatchManager::startCrashAgent()
{
    ++crashAgentStarts_;
    crashHook().startAgent();
}

void qxPfWatchManager::applySamplingReply(const platform::Value& reply)
{
    QxLog::always("采样率==");
    auto parsed = reply.isData() ? platform::Value::fromJSON(reply.data()) : std::nullopt;
    if (parsed && parsed->isDictionary()) {
        const platform::Value& config = *parsed;
        auto integer = [&config](const char* key) -> long long {
            const platform::Value& value = config[key];
            return value.isNumber() ? value.integerValue() : 0;
        };
        long long sampling = integer("sampling");
        const platform::Value& ip = config["ip"];
        if (!(ip.isString() && ip.string() == "0.0.0.0"))
            QXIOSSystemInfo::shareInstance().setIPaddress(ip.isString() ? ip.string() : std::string());
        auto& info = QXIOSSystemInfo::shareInstance();
        if (sampling == 0) {
            if (NQSessionProtocol::isEnabled())
                NQSessionProtocol::setEnabled(false);
            isHttpSampling_ = false;
            ResourceSamplePercent_ = 0;
            NoResourceSamplePercent_ = 0;
            isResourceSampling_ = false;
            isNoResourceSampling_ = false;
            isCrashSampling_ = false;
            CrashSamplePercent_ = false;
            isCustomSampling_ = false;
            isWebViewSampling_ = false;
            webViewPercent_ = 0;
        } else if (sampling == 1) {
            if (!NQSessionProtocol::isEnabled())
                NQSessionProtocol::setEnabled(true);
            isHttpSampling_ = true;
            ResourceSamplePercent_ = static_cast<int>(integer("resratio"));
            NoResourceSamplePercent_ = static_cast<int>(integer("noresratio"));
            httpLatency_ = static_cast<int>(integer("httpLatency"));
            CrashSamplePercent_ = true;
            isCrashSampling_ = true;
            if (!info.IsCollectCrash()) {
                CrashSamplePercent_ = false;
                isCrashSampling_ = false;
            }
            auto share = static_cast<std::int32_t>(integer("customratio"));
            if (share <= 0)
                isCustomSampling_ = false;
            else if (share >= 100)
                isCustomSampling_ = true;
            else
                isCustomSampling_ = samplingDraw() <= static_cast<std::uint32_t>(share);
            if (webViewPercent_ == 0) {
                isWebViewSampling_ = false;
                QxLog::log("webview");
            } else {
                isWebViewSampling_ = true;
                QxLog::log("本地是否开启webView监控");
                bool nine = std::atof(platform::device::Device::current().systemVersion().c_str()) >= 9.0;
                if (isOpen_) {
                    webViewPercent_ = static_cast<int>(integer("webviewRatio"));
                    QxLog::log("webViewRatio = " + std::to_string(webViewPercent_.load()));
                    if (nine) {
                        QxLog::log("本地开关开启webView监控");
                        ++webViewHookStarts_;
                        webViewHook().startHookAgent();
                    }
                } else {
                    webViewPercent_ = 0;
                    if (nine)
                        QxLog::log("本地开关关闭webView监控");
                }
            }
        } else if (sampling == 2) {
            if (NQSessionProtocol::isEnabled())
                NQSessionProtocol::setEnabled(false);
            isHttpSampling_ = false;
            ResourceSamplePercent_ = 0;
            NoResourceSamplePercent_ = 0;
            isResourceSampling_ = false;
            isNoResourceSampling_ = false;
            CrashSamplePercent_ = true;
            isCrashSampling_ = true;
            webViewPercent_ = 0;
            if (!info.IsCollectCrash()) {
                CrashSamplePercent_ = false;
                isCrashSampling_ = false;
            }
            isCustomSampling_ = false;
        }
        wifiUpload_ = static_cast<int>(integer("uploadInWifi"));
    }
    startCrashAgent();
}

void qxPfWatchManager::uploadQueues(const char* name, std::atomic<bool>& inFlight, const std::string& url,
    std::vector<std::pair<const char*, int>> batches, BodyBuilder build, std::function<void()> delivered)
{
    if (url.empty())
        return;
    std::string label = name;
    uploadCore_.startUpload(inFlight, [this, label, &inFlight, url, batches, build, delivered] {
        // The batches are taken on the serial queue, so they never race with the filing.
        std::vector<Qx_Pf_Info::List> taken;
        bool any = false;
        for (const auto& [key, count] : batches) {
            const auto& queue = queues_->performance[key];
            taken.push_back(QxUploadCore::firstEntries(queue, count));
            any = any || !taken.back().empty();
            QxLog::log(label + "_" + key + ":" + std::to_string(queue.size()) + "个");
        }
        auto body = any ? build(taken) : std::nullopt;
        if (!body) {
            inFlight = false;
            return;
        }
        auto sent = std::make_shared<std::vector<Qx_Pf_Info::List>>(std::move(taken));
        QxUploadCore::Upload upload;
        upload.name = label;
        upload.inFlight = &inFlight;
        upload.url = url;
        upload.body = std::move(*body);
        upload.serializer = std::make_shared<platform::net::RequestSerializer>();
        upload.removeSent = [this, batches, sent, label] {
            for (std::size_t i = 0; i < batches.size(); ++i) {
                const auto& batch = (*sent)[i];
                if (batch.empty())
                    continue;
                std::unordered_set<const Qx_Pf_Info*> gone;
                for (const auto& record : batch)
                    gone.insert(record.get());
                auto& queue = queues_->performance[batches[i].first];
                queue.erase(std::remove_if(queue.begin(), queue.end(),
                                [&gone](const auto& record) { return gone.count(record.get()) > 0; }),
                    queue.end());
                pendingQueueSaves_.push_back(batches[i].first);
                QxLog::log(label + "_" + batches[i].first + ":" + std::to_string(queue.size()) + "个");
            }
        };
        upload.delivered = delivered;
        uploadCore_.send(std::move(upload));
    });
}

void qxPfWatchManager::uploadBaseInfo()
{
    if (!isHttpSampling_)
        return;
    uploadQueues("uploadBaseInfo", baseInFlight_, endpoints().perfUrl,
        { { kAppSessionKey, 20 }, { kHttpInvokeKey, 100 }, { kPerfKey, 100 } },
        [](const std::vector<Qx_Pf_Info::List>& taken) {
            return Qx_Pf_Info::format_qxBaseInfo(taken[0], taken[1], taken[2]);
        });
}

void qxPfWatchManager::uploadCrashInfo()
{
    if (!isCrashSampling_)
        return;
    uploadQueues(
        "uploadCrashInfo", crashInFlight_, endpoints().crashUrl, { { kCrashKey, kCrashBatchCount } },
        [](const std::vector<Qx_Pf_Info::List>& taken) { return Qx_Pf_Info::format_CrashInfo(taken[0]); },
        [] { platform::NotificationCenter::defaultCenter().post(kUploadCrashInfoSuccess); });
}

void qxPfWatchManager::uploadCustomInfo()
{
    if (!isCustomSampling_)
        return;
    uploadQueues("uploadCustomInfo", customInFlight_, endpoints().customUrl, { { kCustomInfoKey, 100 } },
        [](const std::vector<Qx_Pf_Info::List>& taken) { return Qx_Pf_Info::format_customInfo(taken[0]); });
}

void qxPfWatchManager::uploadDnsHijackIpInfo()
{
    uploadQueues("uploadDnsHijackIpInfo", dnsInFlight_, endpoints().dnsHijackUrl, { { kDnsHijackKey, 100 } },
        [](const std::vector<Qx_Pf_Info::List>& taken) {
            return Qx_Pf_Info::format_DnsIPHijackInfo(taken[0]);
        });
}

void qxPfWatchManager::QxonUploadTimer()
{
    uploadBaseInfo();
    // On cellular with the Wi-Fi rule only the base information goes, and the timer waits for the
    // next activation.
    if (wifiUpload_ == 1 && QXIOSSystemInfo::shareInstance().NetStatus() != "wifi")
        return;
    uploadCrashInfo();
    uploaVQXInformationOfDriftmarkTimeout();
    uploadCustomInfo();
    uploadWebViewInformation();
    uploadJSErrorInfo();
    UploadTimmerStart();
}

Qx_Pf_Info::List qxPfWatchManager::dmWebViewDataWatchRecordsQueue() const
{
    return uploadCore_.read([this] { return queues_->performance.at(kWebViewKey); });
}

Qx_Pf_Info::List qxPfWatchManager::dmJSErrorWatchRecordsQueue() const
{
    return uploadCore_.read([this] { return queues_->performance.at(kJSErrorKey); });
}

void qxPfWatchManager::addWebviewInfomationToWatchRecordsQueue(
    const std::string& key, const std::string& line)
{
    auto& queue = queues_->performance[kWebViewKey];
    auto head = queue.empty() ? nullptr : std::dynamic_pointer_cast<KVWebViewSaveDataStruct>(queue.front());
    if (head) {
        if (std::string* text = head->find(key)) {
            *text += text->empty() ? line : "$^$" + line;
            filePerformance(kWebViewKey, nullptr);
            return;
        }
        if (head->WebViewCombinationDictionary.size() < static_cast<std::size_t>(kMaxWebViewKeys)) {
            head->WebViewCombinationDictionary.emplace_back(key, line);
            filePerformance(kWebViewKey, nullptr);
            return;
        }
    }
    auto entry = std::make_shared<KVWebViewSaveDataStruct>();
    entry->WebViewCombinationDictionary.emplace_back(key, line);
    filePerformance(kWebViewKey, entry);
}

void qxPfWatchManager::uploadJSErrorInfo()
{
    uploadQueues("uploadJSErrorInfo", jsErrorInFlight_, endpoints().JSErrorUrl, { { kJSErrorKey, 100 } },
        [](const std::vector<Qx_Pf_Info::List>& taken) { return Qx_Pf_Info::format_JSErrorInfo(taken[0]); });
}

void qxPfWatchManager::uploadWebViewInformation()
{
    if (!isWebViewSampling_)
        return;
    std::string url = endpoints().webViewUrl;
    if (url.empty())
        return;
    uploadCore_.startUpload(webViewInFlight_, [this, url] {
        auto& queue = queues_->performance[kWebViewKey];
        if (queue.empty()) {
            QxLog::log("webView数据为空");
            webViewInFlight_ = false;
            return;
        }
        QxLog::log(
            "uploadWebViewInformation_dmWebViewDataWatchRecordsQueue:" + std::to_string(queue.size()) + "个");
        // What each entry held when sent, so texts that grew meanwhile keep their new part.
        using Sent = std::vector<std::pair<std::shared_ptr<KVWebViewSaveDataStruct>,
            std::vector<std::pair<std::string, std::string>>>>;
        auto sent = std::make_shared<Sent>();
        std::string joined;
        for (std::size_t i = 0; i < queue.size() && i < 5; ++i) {
            auto entry = std::dynamic_pointer_cast<KVWebViewSaveDataStruct>(queue[i]);
            if (!entry)
                continue;
            sent->emplace_back(entry, entry->WebViewCombinationDictionary);
            for (const auto& [key, text] : entry->WebViewCombinationDictionary) {
                if (text.empty())
                    continue;
                if (!joined.empty())
                    joined += "#@#";
                joined += text;
            }
        }
        auto body = Qx_Pf_Info::format_webViewInfo(joined);
        if (!body) {
            webViewInFlight_ = false;
            return;
        }
        QxUploadCore::Upload upload;
        upload.name = "uploadWebViewInformation";
        upload.inFlight = &webViewInFlight_;
        upload.url = url;
        upload.body = std::move(*body);
        upload.serializer = std::make_shared<platform::net::RequestSerializer>();
        upload.removeSent = [this, sent] {
            auto& queue = queues_->performance[kWebViewKey];
            QxLog::log("uploadWebViewInformation:" + std::to_string(queue.size()) + "个");
            for (const auto& [entry, texts] : *sent) {
                auto& now = entry->WebViewCombinationDictionary;
                for (const auto& [key, text] : texts) {
                    std::string* current = entry->find(key);
                    if (!current)
                        continue;
                    if (*current == text)
                        *current = {};
                    else if (current->rfind(text + "$^$", 0) == 0)
                        *current = current->substr(text.size() + 3);
                }
                now.erase(std::remove_if(
                              now.begin(), now.end(), [](const auto& pair) { return pair.second.empty(); }),
                    now.end());
                if (now.empty())
                    queue.erase(std::remove(queue.begin(), queue.end(), entry), queue.end());
            }
            filePerformance(kWebViewKey, nullptr);
        };
        uploadCore_.send(std::move(upload));
    });
}

namespace {

std::terminate_handler gPreviousTerminate = nullptr;

[[noreturn]] void qxPfTerminate()
{
    qxPfWatchManager::shareInstance().handleUncaughtException();
    if (gPreviousTerminate)
        gPreviousTerminate();
    std::abort();
}

} // namespace

void qxPfWatchManager::installUncaughtExceptionHandler()
{
    static std::once_flag installed;
    std::call_once(installed, [] { gPreviousTerminate = std::set_terminate(qxPfTerminate); });
}

bool qxPfWatchManager::handleUncaughtException(double waitSeconds)
{
    auto start = usePeriod_.takeStartWithoutWaiting();
    if (!start)
        return false;
    auto record = std::make_shared<Qx_IOS_AppStartAndEndInfo>();
    record->setWatchTime(getTime());
    record->setAppStartTime(*start);
    record->setAppEndTime(getTime());
    auto queue = uploadCore_.workQueue();
    if (!queue)
        return false;
    if (queue->isCurrent()) {
        // Ending on the serial queue itself: file right here; the lists lock may be this thread's own.
        std::unique_lock lists(uploadCore_.listsMutex(), std::try_to_lock);
        fileIntoCombination(record, "UseKey");
        flushSaves();
        platform::UserDefaults::standard().synchronize();
        return true;
    }
    struct Done {
        std::mutex mutex;
        std::condition_variable changed;
        bool filed = false;
    };
    auto done = std::make_shared<Done>();
    onQueue([this, record, done] {
        fileIntoCombination(record, "UseKey");
        markSave(kSaveCombination);
        std::lock_guard lock(done->mutex);
        done->filed = true;
        done->changed.notify_all();
    });
    std::unique_lock lock(done->mutex);
    bool filed = done->changed.wait_for(
        lock, std::chrono::duration<double>(waitSeconds), [&] { return done->filed; });
    if (filed) {
        // The store follows the filing in the same task; give it the same bounded time.
        queue->async([done] {
            std::lock_guard inner(done->mutex);
            done->filed = false;
            done->changed.notify_all();
        });
        done->changed.wait_for(
            lock, std::chrono::duration<double>(waitSeconds), [&] { return !done->filed; });
        platform::UserDefaults::standard().synchronize();
    }
    return filed;
}

void qxPfWatchManager::reportRegister()
{
    if (endpoints().RegistInfoUrl.empty())
        return;
    onQueue([this] {
        if (!sessionSystems().empty() && !registerReported_.exchange(true))
            RegisterSystermInfo(sessionSystems());
    });
}

void qxPfWatchManager::RegisterSystermInfo(const std::vector<std::shared_ptr<Qx_IOS_SystemInfo>>& systems)
{
    if (systems.empty() || !systems.front() || endpoints().RegistInfoUrl.empty())
        return;
    RegisterSystermInfoObject(systems.front()->mutableCopy());
}

void qxPfWatchManager::RegisterSystermInfoObject(const std::shared_ptr<Qx_IOS_SystemInfo>& system)
{
    std::string url = endpoints().RegistInfoUrl;
    if (!system || url.empty() || system->appID().empty())
        return;
    // The line writes the empty fields into the record: a copy of its own keeps the caller's as it is.
    auto copy = system->mutableCopy();
    auto body = Qx_Pf_Info::format_SystemInfoObject(*copy);
    if (!body)
        return;
    uploadCore_.request(
        QxUploadCore::Method::Post, url, *body,
        [](const platform::Value&) { QxLog::log("RegisterSystermInfo OK!!!!"); },
        [](const platform::net::URLError& error) {
            QxLog::log("RegisterSystermInfo_Error =" + QxUploadCore::describeError(error));
        });
}

void qxPfWatchManager::uploadVQXInformationOfDriftmark()
{
    uploadCombination(false);
}

void qxPfWatchManager::uploaVQXInformationOfDriftmarkTimeout()
{
    uploadCombination(true);
}

void qxPfWatchManager::uploadCombination(bool timed)
{
    std::string url = endpoints().qxCombinationDataUrl;
    auto& inFlight = timed ? msaTimedInFlight_ : msaInFlight_;
    if (url.empty())
        return;
    std::string name = timed ? "uploaVQXInformationOfDriftmarkTimeout" : "uploadVQXInformationOfDriftmark";
    uploadCore_.startUpload(inFlight, [this, timed, url, name, &inFlight] {
        auto& queue = queues_->combination;
        if (queue.empty()) {
            inFlight = false;
            return;
        }
        QxLog::log(
            std::string(timed ? "VQXCombinationAllInfoWatchRecordsQueue:"
                              : "uploadVQXInformationOfDriftmark_VQXCombinationAllInfoWatchRecordsQueue:")
            + std::to_string(queue.size()) + "个");
        CombinationQueue taken = QxUploadCore::firstEntries(queue, kMsaBatchCount);
        // New records go to a new combined record from here on.
        if (timed)
            resetSession(true);
        platform::Value::Array bodies;
        auto batch
            = QxUploadCore::takeCombinations(name, taken, Qx_Pf_Info::format_AllInfoToDictionary, bodies);
        if (bodies.empty()) {
            batch->removeFrom(queue);
            markSave(kSaveCombination);
            QxLog::log(name + ":" + std::to_string(queue.size()) + "个");
            inFlight = false;
            return;
        }
        QxUploadCore::Upload upload;
        upload.name = name;
        upload.inFlight = &inFlight;
        upload.url = url;
        upload.body = platform::Value(std::move(bodies));
        upload.serializer = std::make_shared<platform::net::JSONRequestSerializer>();
        upload.removeSent = [this, batch, name] {
            batch->removeFrom(queues_->combination);
            markSave(kSaveCombination);
            QxLog::log(name + ":" + std::to_string(queues_->combination.size()) + "个");
        };
        uploadCore_.send(std::move(upload));
    });
}

void qxPfWatchManager::setRegisterUrl(const std::string& host)
{
    {
        std::lock_guard lock(mutex_);
        endpoints_.RegistInfoUrl = VQXIOSSettings::baseURL(host) + "/baseInfoSDK.gif";
    }
    reportRegister();
}

void qxPfWatchManager::setVQXUrl(const std::string& host)
{
    std::lock_guard lock(mutex_);
    endpoints_.qxCombinationDataUrl = VQXIOSSettings::baseURL(host) + "/msaSDK.gif";
}

void qxPfWatchManager::getLocationOfProvinceAndCity()
{
    std::string url = VQXIOSSettings::baseURL(VQXIOSSettings::shared().ipLookupHost())
        + "/iplookup/iplookup.php?format=json";
    uploadCore_.request(
        QxUploadCore::Method::Get, url, platform::Value(),
        [this](const platform::Value& reply) {
            auto parsed
                = reply.isData() ? platform::Value::fromJSON(reply.data()) : std::optional<platform::Value>();
            if (!parsed && reply.isDictionary())
                parsed = reply;
            auto text = [&parsed](const char* key) {
                return parsed ? platform::stringOnly(*parsed, key) : std::string();
            };
            std::string province = text("province");
            std::string city = text("city");
            for (const char* municipality : { "北京", "上海", "天津", "重庆" }) {
                if (province == municipality || city == municipality) {
                    province = municipality;
                    city = municipality;
                }
            }
            auto& info = QXIOSSystemInfo::shareInstance();
            info.setProvince(province);
            info.setCity(city);
            setLocationInfo();
        },
        [](const platform::net::URLError& error) {
            QxLog::log("getLocationOfProvinceAndCity_Error =" + QxUploadCore::describeError(error));
        });
}
