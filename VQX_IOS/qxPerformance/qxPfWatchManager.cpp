#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/QxLog.h"
#include "VQX_IOS/QxQueueStore.h"
#include "VQX_IOS/Qx_IOS_AppStartAndEndInfo.h"
#include "VQX_IOS/Qx_IOS_AppVersion.h"
#include "VQX_IOS/Qx_IOS_CombinationAllInfoToString.h"
#include "VQX_IOS/Qx_IOS_CustomInfo.h"
#include "VQX_IOS/Qx_IOS_Location.h"
#include "VQX_IOS/Qx_IOS_PageInfo.h"
#include "VQX_IOS/Qx_IOS_SystemInfo.h"
#include "VQX_IOS/VQXIOSSettings.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashCustomInfo.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/UserDefaults.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace {

constexpr const char* kSystemKey = "SystemKey";

std::atomic<std::int32_t> gPageID { 1 };
// Set when the app enters the background; cleared when a system record is filed.
std::atomic<bool> gInBackground { false };

std::string sessionIdentifierNow()
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", platform::Clock::current().now() * 1000.0);
    return buffer;
}

std::string appNameForUse()
{
    std::string name = QXIOSSystemInfo::shareInstance().AppName();
    return name.empty() ? "app" : name;
}

} // namespace

struct qxPfWatchManager::Queues {
    std::vector<std::shared_ptr<Qx_IOS_SystemInfo>> system;
    CombinationQueue combination;
    std::optional<std::vector<std::shared_ptr<Qx_IOS_AppVersion>>> versions;
    std::optional<std::vector<std::shared_ptr<Qx_IOS_Location>>> locations;
    std::vector<std::string> pageTrack;
    std::vector<std::shared_ptr<Qx_Pf_CrashCustomInfo>> crashCustom;
    std::string currentPageName;
    std::optional<platform::Date> backGroundTime;
};

qxPfWatchManager& qxPfWatchManager::shareInstance()
{
    static qxPfWatchManager* manager = new qxPfWatchManager; // made once, thread-safely; never released
    return *manager;
}

qxPfWatchManager::qxPfWatchManager()
    : queues_(std::make_unique<Queues>())
{
    queues_->crashCustom = QxQueueStore::load<Qx_Pf_CrashCustomInfo>(kCrashCustomKey)
                               .value_or(decltype(queues_->crashCustom) {});
    for (const auto& item : platform::UserDefaults::standard().arrayForKey(kPageTrackKey)) {
        if (item.isString())
            queues_->pageTrack.push_back(item.string());
    }
    queues_->combination = QxQueueStore::load<Qx_IOS_CombinationAllInfoToString>(kCombinationKey)
                               .value_or(CombinationQueue {});
    queues_->versions = QxQueueStore::load<Qx_IOS_AppVersion>(kVersionKey);
    queues_->locations = QxQueueStore::load<Qx_IOS_Location>(kLocationKey);
}

qxPfWatchManager::~qxPfWatchManager()
{
    if (auto queue = workQueue())
        queue->drain();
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
    if (server == 1)
        QxLog::log("Set Prd Server Successfully");
    else if (server == 0)
        QxLog::log("Set Sit Server Successfully");
    else
        QxLog::log("Automatically Set Sit Server Successfully");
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

std::shared_ptr<platform::DispatchQueue> qxPfWatchManager::serialQueue() const
{
    return workQueue();
}

std::shared_ptr<platform::DispatchQueue> qxPfWatchManager::workQueue() const
{
    std::lock_guard lock(mutex_);
    return queue_;
}

bool qxPfWatchManager::onQueue(std::function<void()> work) const
{
    auto queue = workQueue();
    if (!queue)
        return false;
    queue->async([this, work = std::move(work)] {
        {
            std::lock_guard lock(listsMutex_);
            work();
        }
        // Archiving and storing take long; readers need not wait for them, and the serial queue is the
        // only writer, so the lists can be read here without the lock.
        flushSaves();
    });
    return true;
}

template <class Result> Result qxPfWatchManager::readLists(std::function<Result()> read) const
{
    auto queue = workQueue();
    if (queue && queue->isCurrent())
        return read(); // the serial queue is the only writer
    std::lock_guard lock(listsMutex_);
    return read();
}

void qxPfWatchManager::startPfWatch()
{
    {
        std::lock_guard lock(mutex_);
        if (!queue_)
            queue_ = platform::DispatchQueue::createSerial(kQueueLabel);
    }
    // The sampling query, the hook agents, the exception handler and the upload timer start here once
    // the performance channel has them.
    onQueue([this] {
        if (!queues_->versions) {
            queues_->versions.emplace();
            addWatchRecord(std::make_shared<Qx_IOS_AppVersion>());
        }
        if (!queues_->locations) {
            queues_->locations.emplace();
            addWatchRecord(std::make_shared<Qx_IOS_Location>());
        }
    });
}

void qxPfWatchManager::stopPfWatch()
{
    std::shared_ptr<platform::DispatchQueue> queue;
    {
        std::lock_guard lock(mutex_);
        queue = std::move(queue_);
        queue_.reset();
    }
    if (queue && !queue->isCurrent())
        queue->drain();
}

void qxPfWatchManager::addWatchRecord(const std::shared_ptr<Qx_Pf_Info>& record)
{
    if (!record || !workQueue())
        return;
    if (std::dynamic_pointer_cast<Qx_IOS_CustomInfo>(record)) {
        onQueue([this, record] { fileIntoCombination(record, "CustomKey"); });
    } else if (auto system = std::dynamic_pointer_cast<Qx_IOS_SystemInfo>(record)) {
        gInBackground = false;
        onQueue([this, system] {
            queues_->system.insert(queues_->system.begin(), system);
            changeAppVersionInfo();
            changeLocationInfo();
            resetSession(false);
            // The once-per-run register report goes with the MSA upload channel.
        });
    } else if (std::dynamic_pointer_cast<Qx_IOS_PageInfo>(record)) {
        onQueue([this, record] { fileIntoCombination(record, "PageKey"); });
    } else if (std::dynamic_pointer_cast<Qx_IOS_AppStartAndEndInfo>(record)) {
        // The MSA upload that follows an app use comes with the upload channel.
        onQueue([this, record] { fileIntoCombination(record, "UseKey"); });
    } else if (auto combined = std::dynamic_pointer_cast<Qx_IOS_CombinationAllInfoToString>(record)) {
        onQueue([this, combined] { fileCombination(combined); });
    } else if (auto version = std::dynamic_pointer_cast<Qx_IOS_AppVersion>(record)) {
        onQueue([this, version] {
            if (!queues_->versions)
                queues_->versions.emplace();
            QxQueueStore::insertNewest(*queues_->versions, version, kMaxQueueCount);
            saveVersionInfo();
        });
    } else if (auto location = std::dynamic_pointer_cast<Qx_IOS_Location>(record)) {
        onQueue([this, location] {
            if (!queues_->locations)
                queues_->locations.emplace();
            QxQueueStore::insertNewest(*queues_->locations, location, kMaxQueueCount);
            saveLocationInfo();
        });
    } else if (auto note = std::dynamic_pointer_cast<Qx_Pf_CrashCustomInfo>(record)) {
        onQueue([this, note] {
            QxQueueStore::insertNewest(queues_->crashCustom, note, kMaxCrashCustomCount);
            saveCrashCustomInfo();
        });
    }
}

void qxPfWatchManager::addWatchRecordStr(const std::string& pageTrack)
{
    onQueue([this, pageTrack] {
        QxQueueStore::insertNewest(queues_->pageTrack, pageTrack, kMaxPageTrackCount);
        savePageTrackInfo();
    });
}

void qxPfWatchManager::changePageName(const std::string& pageName)
{
    // The crash context record that carries it comes with the session sampling; until then the manager
    // keeps the current page itself.
    onQueue([this, pageName] { queues_->currentPageName = pageName; });
}

std::string qxPfWatchManager::currentPageName() const
{
    return readLists<std::string>([this] { return queues_->currentPageName; });
}

void qxPfWatchManager::fileIntoCombination(const std::shared_ptr<Qx_Pf_Info>& record, const std::string& key)
{
    auto& queue = queues_->combination;
    if (queue.empty() || queues_->system.empty())
        return;
    auto& head = queue.front()->combinationDictionary();
    auto list = head.list(key);
    if (!list) {
        head.setList(key, std::make_shared<Qx_Pf_Info::List>(Qx_Pf_Info::List { record }));
        saveVQXCombinationAllInfo();
        return;
    }
    if (list->size() < static_cast<std::size_t>(kMaxListCount)) {
        list->insert(list->begin(), record);
        saveVQXCombinationAllInfo();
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
    saveVQXCombinationAllInfo();
}

void qxPfWatchManager::ResetSessionIDAndSetSystemInfoToCombinationQueue()
{
    onQueue([this] { resetSession(false); });
}

void qxPfWatchManager::ResetSessionIDAndSetSystemInfoToCombinationQueueForTimeOut()
{
    onQueue([this] { resetSession(true); });
}

void qxPfWatchManager::resetSession(bool timeOut)
{
    if (queues_->system.empty())
        return;
    if (!timeOut)
        QxLog::log("ResetSessionIDAndSetSystemInfoToCombinationQueue");
    auto& info = QXIOSSystemInfo::shareInstance();
    auto base = queues_->system.front();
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
    if (!timeOut && isTimeNeedToUpLoadSystemInfo(queues_->backGroundTime)) {
        info.setIsAppIDEmpty(info.IsAppUUIDEmpty());
        changeAppVersionInfo();
        std::string sessionID = sessionIdentifierNow();
        copy->setSessionID(sessionID);
        base->setSessionID(sessionID);
        copy->setAppVersionBeforeUpdate(base->appVersionBeforeUpdate());
        queues_->backGroundTime.reset();
        // The new session's register report goes with the MSA upload channel.
    }
    auto combined = std::make_shared<Qx_IOS_CombinationAllInfoToString>();
    combined->combinationDictionary().setRecord(kSystemKey, copy);
    // Filed in this same task: records handed over right after the session start belong to it.
    fileCombination(combined);
}

void qxPfWatchManager::fileCombination(const std::shared_ptr<Qx_IOS_CombinationAllInfoToString>& combined)
{
    QxQueueStore::insertNewest(queues_->combination, combined, kMaxQueueCount);
    saveVQXCombinationAllInfo();
}

bool qxPfWatchManager::isTimeNeedToUpLoadSystemInfo(const std::optional<platform::Date>& date)
{
    return date && platform::Date::now().timeIntervalSince(*date) > 30.0;
}

void qxPfWatchManager::changeAppVersionInfo()
{
    if (queues_->system.empty() || !queues_->system.front() || !queues_->versions
        || queues_->versions->empty())
        return;
    auto& system = *queues_->system.front();
    auto& version = *queues_->versions->front();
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
    version.setCurrentVersion(system.appVersion());
    saveVersionInfo();
}

void qxPfWatchManager::changeLocationInfo()
{
    if (queues_->system.empty() || !queues_->locations || queues_->locations->empty())
        return;
    auto& system = *queues_->system.front();
    auto& location = *queues_->locations->front();
    if (!location.city().empty())
        system.setCity(location.city());
    if (!location.province().empty())
        system.setProvince(location.province());
    if (!location.currentCoordinate2D().empty())
        system.setCurrentCoordinate2D(location.currentCoordinate2D());
}

void qxPfWatchManager::setLocationInfo()
{
    onQueue([this] {
        if (!queues_->locations || queues_->locations->empty())
            return;
        auto& info = QXIOSSystemInfo::shareInstance();
        auto& location = *queues_->locations->front();
        if (std::string city = info.city(); !city.empty())
            location.setCity(city);
        if (std::string province = info.province(); !province.empty())
            location.setProvince(province);
        if (std::string coordinate = info.currentCoordinate2D(); !coordinate.empty())
            location.setCurrentCoordinate2D(coordinate);
        saveLocationInfo();
    });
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
        saveVQXCombinationAllInfo();
    });
}

void qxPfWatchManager::useInfoStartCollecting()
{
    auto& info = QXIOSSystemInfo::shareInstance();
    std::lock_guard lock(mutex_);
    startUptime_ = info.uptime();
    startWallClock_ = platform::Clock::current().now();
    appUse_ = std::make_pair(appNameForUse(), getTime());
}

void qxPfWatchManager::useInfoEndCollecting()
{
    auto& info = QXIOSSystemInfo::shareInstance();
    std::string name = appNameForUse();
    std::shared_ptr<Qx_IOS_AppStartAndEndInfo> record;
    {
        std::lock_guard lock(mutex_);
        endUptime_ = info.uptime();
        if (appUse_ && appUse_->first == name) {
            record = std::make_shared<Qx_IOS_AppStartAndEndInfo>();
            record->setWatchTime(getTime());
            record->setAppStartTime(appUse_->second);
            double now = platform::Clock::current().now();
            double wall = std::fabs(now - startWallClock_);
            double up = std::fabs(static_cast<double>(endUptime_ - startUptime_));
            if (std::fabs(wall - up) > 20.0) {
                double start = now - up;
                record->setAppStartTime(Qx_Pf_Info::formatDate(
                    platform::Date::fromTimeIntervalSince1970(start), "yyyyMMddHHmmssSSS"));
            }
            record->setAppEndTime(record->watchTime());
            appUse_.reset();
        }
    }
    if (!record) {
        QxLog::log("useInfoEndCollecting__Failure!");
        return;
    }
    addWatchRecord(record);
}

void qxPfWatchManager::didBecomeActiveCallBack()
{
    useInfoStartCollecting();
    if (gInBackground)
        ResetSessionIDAndSetSystemInfoToCombinationQueue();
}

void qxPfWatchManager::didEnterBackgroundCallBack()
{
    gInBackground = true;
    platform::Date now = platform::Date::now();
    onQueue([this, now] { queues_->backGroundTime = now; });
    useInfoEndCollecting();
}

std::int32_t qxPfWatchManager::getPageID()
{
    return gPageID;
}
void qxPfWatchManager::setPageID(std::int32_t pageID)
{
    gPageID = pageID;
}
std::string qxPfWatchManager::getTime()
{
    return Qx_Pf_Info::timeStampNow();
}

qxPfWatchManager::CombinationQueue qxPfWatchManager::dmVQXCombinationAllInfoWatchRecordsQueue() const
{
    return readLists<CombinationQueue>([this] { return queues_->combination; });
}

std::vector<std::shared_ptr<Qx_IOS_SystemInfo>> qxPfWatchManager::dmSystemInfoWatchRecordsQueue() const
{
    return readLists<std::vector<std::shared_ptr<Qx_IOS_SystemInfo>>>([this] { return queues_->system; });
}

std::vector<std::shared_ptr<Qx_IOS_AppVersion>> qxPfWatchManager::dmVQXAppVersionInfoWatchRecordsQueue() const
{
    return readLists<std::vector<std::shared_ptr<Qx_IOS_AppVersion>>>(
        [this] { return queues_->versions.value_or(std::vector<std::shared_ptr<Qx_IOS_AppVersion>> {}); });
}

std::vector<std::shared_ptr<Qx_IOS_Location>> qxPfWatchManager::dmVQXLocationInfoWatchRecordsQueue() const
{
    return readLists<std::vector<std::shared_ptr<Qx_IOS_Location>>>(
        [this] { return queues_->locations.value_or(std::vector<std::shared_ptr<Qx_IOS_Location>> {}); });
}

std::vector<std::string> qxPfWatchManager::dmpageTrackWatchRecordsQueueForCrash() const
{
    return readLists<std::vector<std::string>>([this] { return queues_->pageTrack; });
}

std::vector<std::shared_ptr<Qx_Pf_CrashCustomInfo>> qxPfWatchManager::dmcrashCustomWatchRecordsQueue() const
{
    return readLists<std::vector<std::shared_ptr<Qx_Pf_CrashCustomInfo>>>(
        [this] { return queues_->crashCustom; });
}

void qxPfWatchManager::waitUntilFiled() const
{
    auto queue = workQueue();
    if (!queue || queue->isCurrent())
        return;
    queue->drain();
    queue->drain();
}

void qxPfWatchManager::saveVQXCombinationAllInfo() const
{
    pendingSaves_ |= kSaveCombination;
}
void qxPfWatchManager::saveCrashCustomInfo() const
{
    pendingSaves_ |= kSaveCrashCustom;
}
void qxPfWatchManager::saveVersionInfo() const
{
    pendingSaves_ |= kSaveVersion;
}
void qxPfWatchManager::saveLocationInfo() const
{
    pendingSaves_ |= kSaveLocation;
}
void qxPfWatchManager::savePageTrackInfo() const
{
    pendingSaves_ |= kSavePageTrack;
}

void qxPfWatchManager::flushSaves() const
{
    const unsigned saves = std::exchange(pendingSaves_, 0u);
    if (saves & kSaveCombination)
        QxQueueStore::save(kCombinationKey, queues_->combination);
    if ((saves & kSaveVersion) && queues_->versions)
        QxQueueStore::save(kVersionKey, *queues_->versions);
    if ((saves & kSaveLocation) && queues_->locations)
        QxQueueStore::save(kLocationKey, *queues_->locations);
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
