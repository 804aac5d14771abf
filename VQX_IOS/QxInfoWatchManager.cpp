#include "VQX_IOS/QxInfoWatchManager.h"

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/QxLog.h"
#include "VQX_IOS/QxQueueStore.h"
#include "VQX_IOS/Qx_IOS_Location.h"
#include "VQX_IOS/VQXIOSSettings.h"
#include "VQX_IOS/VQx_IOS_AppStartAndEndInfo.h"
#include "VQX_IOS/VQx_IOS_AppVersion.h"
#include "VQX_IOS/VQx_IOS_CombinationAllInfoToString.h"
#include "VQX_IOS/VQx_IOS_CustomInfo.h"
#include "VQX_IOS/VQx_IOS_OrderInfo.h"
#include "VQX_IOS/VQx_IOS_PageInfo.h"
#include "VQX_IOS/VQx_IOS_RegisterInfo.h"
#include "VQX_IOS/VQx_IOS_SearchInfo.h"
#include "VQX_IOS/VQx_IOS_SystemInfo.h"
#include "VQX_IOS/VQx_IOS_VoiceSearchInfo.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DispatchQueue.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace {

constexpr const char* kSystemKey = "SystemKey";
constexpr const char* kVoiceKey = "VoiceKey";

std::atomic<std::int32_t> gPageID { 0 };
// Set when the app enters the background; cleared when a session record is filed.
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

struct QxInfoWatchManager::Lists {
    std::vector<std::shared_ptr<VQx_IOS_SystemInfo>> systemRecords;
    CombinationQueue combination;
    CombinationQueue combinationVoice;
    std::optional<std::vector<std::shared_ptr<VQx_IOS_AppVersion>>> versions;
    std::optional<std::vector<std::shared_ptr<Qx_IOS_Location>>> locations;
    std::optional<platform::Date> backGroundTime;
};

QxInfoWatchManager& QxInfoWatchManager::shareInstance()
{
    static QxInfoWatchManager* manager = new QxInfoWatchManager; // made once, thread-safely; never released
    return *manager;
}

QxInfoWatchManager::QxInfoWatchManager()
    : lists_(std::make_unique<Lists>())
{
    lists_->combination = QxQueueStore::load<VQx_IOS_CombinationAllInfoToString>(kCombinationKey)
                              .value_or(CombinationQueue {});
    lists_->combinationVoice = QxQueueStore::load<VQx_IOS_CombinationAllInfoToString>(kCombinationVoiceKey)
                                   .value_or(CombinationQueue {});
    lists_->versions = QxQueueStore::load<VQx_IOS_AppVersion>(kVersionKey);
    lists_->locations = QxQueueStore::load<Qx_IOS_Location>(kLocationKey);
}

QxInfoWatchManager::~QxInfoWatchManager()
{
    if (auto queue = workQueue())
        queue->drain();
}

void QxInfoWatchManager::setVQXServer(int server)
{
    auto& settings = VQXIOSSettings::shared();
    std::string host
        = VQXIOSSettings::baseURL(server == 1 ? settings.analyticsHost() : settings.analyticsTestHost());
    {
        std::lock_guard lock(mutex_);
        systemAndPageAndAppUrl_ = host + "/qx/phoneSDK3.gif";
        systemAndPageAndAppUrlOfVoice_ = host + "/qx/phoneSDK4.gif";
        qxConfigUrl_ = host + "/qx/phoneSDKConfig.gif";
    }
    if (server == 1)
        QxLog::log("Set Prd Server Successfully");
    else if (server == 0)
        QxLog::log("Set Sit Server Successfully");
    else
        QxLog::log("Automatically Set Sit Server Successfully");
}

std::string QxInfoWatchManager::systemAndPageAndAppUrl() const
{
    std::lock_guard lock(mutex_);
    return systemAndPageAndAppUrl_;
}

std::string QxInfoWatchManager::systemAndPageAndAppUrlOfVoice() const
{
    std::lock_guard lock(mutex_);
    return systemAndPageAndAppUrlOfVoice_;
}

std::string QxInfoWatchManager::qxConfigUrl() const
{
    std::lock_guard lock(mutex_);
    return qxConfigUrl_;
}

std::shared_ptr<platform::DispatchQueue> QxInfoWatchManager::serialQueue() const
{
    return workQueue();
}

std::shared_ptr<platform::DispatchQueue> QxInfoWatchManager::workQueue() const
{
    std::lock_guard lock(mutex_);
    return queue_;
}

bool QxInfoWatchManager::onQueue(std::function<void()> work) const
{
    auto queue = workQueue();
    if (!queue)
        return false;
    queue->async([this, work = std::move(work)] {
        {
            std::lock_guard lock(listsMutex_);
            work();
        }
        // Archiving and storing take long; readers need not wait for them, and the work queue is the
        // only writer, so the lists can be read here without the lock.
        flushSaves();
    });
    return true;
}

template <class Result> Result QxInfoWatchManager::readLists(std::function<Result()> read) const
{
    auto queue = workQueue();
    if (queue && queue->isCurrent())
        return read(); // the work queue is the only writer
    std::lock_guard lock(listsMutex_);
    return read();
}

void QxInfoWatchManager::startPfWatch()
{
    {
        std::lock_guard lock(mutex_);
        if (!queue_)
            queue_ = platform::DispatchQueue::createSerial(kQueueLabel);
    }
    onQueue([this] {
        if (!lists_->versions) {
            lists_->versions.emplace();
            addWatchRecord(std::make_shared<VQx_IOS_AppVersion>());
        }
        if (!lists_->locations) {
            lists_->locations.emplace();
            addWatchRecord(std::make_shared<Qx_IOS_Location>());
        }
    });
    isStart_ = true;
}

void QxInfoWatchManager::stopPfWatch()
{
    std::shared_ptr<platform::DispatchQueue> queue;
    {
        std::lock_guard lock(mutex_);
        queue = std::move(queue_);
        queue_.reset();
    }
    if (queue && !queue->isCurrent())
        queue->drain(); // what was handed over before the stop is still filed
    isStart_ = false;
}

void QxInfoWatchManager::addWatchRecord(const std::shared_ptr<Qx_Pf_Info>& record)
{
    if (!record || !workQueue())
        return;
    if (auto system = std::dynamic_pointer_cast<VQx_IOS_SystemInfo>(record)) {
        gInBackground = false;
        onQueue([this, system] {
            lists_->systemRecords.insert(lists_->systemRecords.begin(), system);
            changeAppVersionInfo();
            changeLocationInfo();
            resetSession(false);
        });
    } else if (std::dynamic_pointer_cast<VQx_IOS_PageInfo>(record)) {
        onQueue([this, record] { fileBehaviour(record, "PageKey"); });
    } else if (std::dynamic_pointer_cast<VQx_IOS_AppStartAndEndInfo>(record)) {
        // The uploads that follow an app use, under a background task, come with the upload channel.
        onQueue([this, record] { fileBehaviour(record, "UseKey"); });
    } else if (std::dynamic_pointer_cast<VQx_IOS_SearchInfo>(record)) {
        onQueue([this, record] { fileBehaviour(record, "SearchKey"); });
    } else if (std::dynamic_pointer_cast<VQx_IOS_RegisterInfo>(record)) {
        onQueue([this, record] { fileBehaviour(record, "RegisterKey"); });
    } else if (std::dynamic_pointer_cast<VQx_IOS_OrderInfo>(record)) {
        onQueue([this, record] { fileBehaviour(record, "OrderKey"); });
    } else if (std::dynamic_pointer_cast<VQx_IOS_CustomInfo>(record)) {
        onQueue([this, record] { fileBehaviour(record, "customKey"); });
    } else if (auto combined = std::dynamic_pointer_cast<VQx_IOS_CombinationAllInfoToString>(record)) {
        onQueue([this, combined] { fileCombination(combined); });
    } else if (auto version = std::dynamic_pointer_cast<VQx_IOS_AppVersion>(record)) {
        onQueue([this, version] {
            auto& versions = lists_->versions;
            if (!versions)
                versions.emplace();
            versions->insert(versions->begin(), version);
            QxQueueStore::trim(*versions, kMaxQueueCount);
            saveVersionInfo();
        });
    } else if (std::dynamic_pointer_cast<VQx_IOS_VoiceSearchInfo>(record)) {
        onQueue([this, record] { fileVoice(record); });
    } else if (auto location = std::dynamic_pointer_cast<Qx_IOS_Location>(record)) {
        onQueue([this, location] {
            auto& locations = lists_->locations;
            if (!locations)
                locations.emplace();
            locations->insert(locations->begin(), location);
            QxQueueStore::trim(*locations, kMaxQueueCount);
            saveLocationInfo();
        });
    }
}

void QxInfoWatchManager::refreshSystemCopy(VQx_IOS_SystemInfo& copy) const
{
    auto& info = QXIOSSystemInfo::shareInstance();
    if (info.VQXIOSIsCityPermission()) {
        copy.setCity(info.city());
        copy.setProvince(info.province());
        copy.setCurrentCoordinate2D(info.currentCoordinate2D());
    }
    copy.setNetworkType(info.NetStatus());
    copy.setSimOperators(info.Carrier());
    copy.setLoginUserId(info.userName());
}

void QxInfoWatchManager::fileBehaviour(const std::shared_ptr<Qx_Pf_Info>& record, const std::string& key)
{
    if (key == kVoiceKey)
        return; // voice records go only to the voice queue
    auto& queue = lists_->combination;
    if (queue.empty())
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
    // A full list starts a new combined record of the same session.
    auto system = std::dynamic_pointer_cast<VQx_IOS_SystemInfo>(head.record(kSystemKey));
    auto copy = system ? system->mutableCopy() : std::make_shared<VQx_IOS_SystemInfo>();
    refreshSystemCopy(*copy);
    copy->setOther3("-");
    copy->setLoginType(copy->loginUserId().empty() ? "G" : "R");
    copy->setMemberID(QXIOSSystemInfo::shareInstance().memberId());
    auto combined = std::make_shared<VQx_IOS_CombinationAllInfoToString>();
    combined->combinationDictionary().setRecord(kSystemKey, copy);
    combined->combinationDictionary().setList(
        key, std::make_shared<Qx_Pf_Info::List>(Qx_Pf_Info::List { record }));
    queue.insert(queue.begin(), combined);
    QxQueueStore::trim(queue, kMaxQueueCount);
    saveVQXCombinationAllInfo();
}

void QxInfoWatchManager::fileVoice(const std::shared_ptr<Qx_Pf_Info>& record)
{
    auto& queue = lists_->combinationVoice;
    if (queue.empty())
        return;
    auto& head = queue.front()->combinationDictionary();
    auto list = head.list(kVoiceKey);
    if (!list || list->empty()) {
        if (list)
            list->insert(list->begin(), record);
        else
            head.setList(kVoiceKey, std::make_shared<Qx_Pf_Info::List>(Qx_Pf_Info::List { record }));
        saveVQXCombinationAllInfoVice();
        return;
    }
    // One recording per combined record of the voice queue.
    auto system = std::dynamic_pointer_cast<VQx_IOS_SystemInfo>(head.record(kSystemKey));
    auto copy = system ? system->mutableCopy() : std::make_shared<VQx_IOS_SystemInfo>();
    refreshSystemCopy(*copy);
    copy->setOther3("-");
    copy->setLoginType(copy->loginUserId().empty() ? "G" : "R");
    copy->setMemberID(QXIOSSystemInfo::shareInstance().memberId());
    auto combined = std::make_shared<VQx_IOS_CombinationAllInfoToString>();
    combined->combinationDictionary().setRecord(kSystemKey, copy);
    combined->combinationDictionary().setList(
        kVoiceKey, std::make_shared<Qx_Pf_Info::List>(Qx_Pf_Info::List { record }));
    queue.insert(queue.begin(), combined);
    QxQueueStore::trim(queue, kMaxQueueCount);
    saveVQXCombinationAllInfoVice();
}

void QxInfoWatchManager::ResetSessionIDAndSetSystemInfoToCombinationQueue()
{
    onQueue([this] { resetSession(false); });
}

void QxInfoWatchManager::ResetSessionIDAndSetSystemInfoToCombinationQueueForTimeOut()
{
    onQueue([this] { resetSession(true); });
}

void QxInfoWatchManager::resetSession(bool timeOut)
{
    if (lists_->systemRecords.empty())
        return;
    auto source = lists_->systemRecords.front();
    setPageID(1);
    auto copy = source->mutableCopy();
    auto& info = QXIOSSystemInfo::shareInstance();
    refreshSystemCopy(*copy);
    if (!timeOut)
        copy->setADDataSource(info.aDDataSource());
    copy->setLoginType(copy->loginUserId().empty() ? "G" : "R");
    copy->setMemberID(info.memberId());
    if (!timeOut && isTimeNeedToUpLoadSystemInfo(lists_->backGroundTime)) {
        info.setIsAppIDEmpty(info.IsAppUUIDEmpty());
        changeAppVersionInfo();
        std::string sessionID = sessionIdentifierNow();
        copy->setSessionID(sessionID);
        source->setSessionID(sessionID);
        copy->setOther3(source->other3());
        lists_->backGroundTime.reset();
    }
    auto combined = std::make_shared<VQx_IOS_CombinationAllInfoToString>();
    combined->combinationDictionary().setRecord(kSystemKey, copy);
    // Filed in this same task rather than handed over again: records handed over right after the
    // session start must go into the new combined record, not be dropped or land in the old one.
    fileCombination(combined);
}

void QxInfoWatchManager::fileCombination(const std::shared_ptr<VQx_IOS_CombinationAllInfoToString>& combined)
{
    QxQueueStore::insertNewest(lists_->combination, combined, kMaxQueueCount);
    QxQueueStore::insertNewest(lists_->combinationVoice, combined->mutableCopy(), kMaxQueueCount);
    saveVQXCombinationAllInfo();
    saveVQXCombinationAllInfoVice();
}

bool QxInfoWatchManager::isTimeNeedToUpLoadSystemInfo(const std::optional<platform::Date>& date)
{
    return date && platform::Date::now().timeIntervalSince(*date) > 30.0;
}

void QxInfoWatchManager::changeAppVersionInfo()
{
    if (lists_->systemRecords.empty() || !lists_->versions || lists_->versions->empty())
        return;
    auto& system = *lists_->systemRecords.front();
    auto& version = *lists_->versions->front();
    auto& info = QXIOSSystemInfo::shareInstance();
    if (version.currentVersion() == system.appVersion()) {
        if (info.IsAppIDEmpty() && version.previousVersion() == "-") {
            system.setOther3("N");
            version.setPreviousVersion("");
        } else if (version.previousVersion() == "-") {
            system.setOther3("F");
            version.setPreviousVersion("");
        } else {
            system.setOther3("-");
        }
        info.BeforVersionOfApp(system.appVersion());
    } else {
        system.setAppVersionBeforeUpdate(version.currentVersion());
        system.setOther3(version.previousVersion() == "-" ? "S" : "U");
        info.BeforVersionOfApp(system.appVersion());
        version.setPreviousVersion(version.currentVersion());
    }
    version.setCurrentVersion(system.appVersion());
    saveVersionInfo();
}

void QxInfoWatchManager::changeLocationInfo()
{
    if (lists_->systemRecords.empty() || !lists_->locations || lists_->locations->empty())
        return;
    auto& system = *lists_->systemRecords.front();
    auto& location = *lists_->locations->front();
    if (!location.city().empty())
        system.setCity(location.city());
    if (!location.province().empty())
        system.setProvince(location.province());
    if (!location.currentCoordinate2D().empty())
        system.setCurrentCoordinate2D(location.currentCoordinate2D());
}

void QxInfoWatchManager::setLocationInfo()
{
    onQueue([this] {
        if (!lists_->locations || lists_->locations->empty())
            return;
        auto& info = QXIOSSystemInfo::shareInstance();
        auto& location = *lists_->locations->front();
        if (std::string city = info.city(); !city.empty())
            location.setCity(city);
        if (std::string province = info.province(); !province.empty())
            location.setProvince(province);
        if (std::string coordinate = info.currentCoordinate2D(); !coordinate.empty())
            location.setCurrentCoordinate2D(coordinate);
        saveLocationInfo();
    });
}

void QxInfoWatchManager::changeLoginInfoOfLogin(const std::string& loginName, const std::string& memberId)
{
    auto update = [loginName, memberId](CombinationQueue& queue) {
        if (queue.empty())
            return false;
        auto system = std::dynamic_pointer_cast<VQx_IOS_SystemInfo>(
            queue.front()->combinationDictionary().record(kSystemKey));
        if (!system)
            return false;
        system->setLoginUserId(loginName);
        system->setLoginType(loginName.empty() ? "G" : "R");
        system->setMemberID(memberId);
        return true;
    };
    onQueue([this, update] {
        if (update(lists_->combination))
            saveVQXCombinationAllInfo();
    });
    onQueue([this, update] {
        if (update(lists_->combinationVoice))
            saveVQXCombinationAllInfoVice();
    });
}

void QxInfoWatchManager::addAdvertiseSourceToSystemData(const std::string& source)
{
    auto update = [source](CombinationQueue& queue) {
        if (queue.empty())
            return false;
        auto system = std::dynamic_pointer_cast<VQx_IOS_SystemInfo>(
            queue.front()->combinationDictionary().record(kSystemKey));
        if (!system)
            return false;
        system->setADDataSource(source);
        return true;
    };
    onQueue([this, update] {
        if (update(lists_->combination))
            saveVQXCombinationAllInfo();
    });
    onQueue([this, update] {
        if (update(lists_->combinationVoice))
            saveVQXCombinationAllInfoVice();
    });
}

void QxInfoWatchManager::useInfoStartCollecting()
{
    auto& info = QXIOSSystemInfo::shareInstance();
    std::lock_guard lock(mutex_);
    startUptime_ = info.uptime();
    startWallClock_ = platform::Clock::current().now();
    appUse_ = std::make_pair(appNameForUse(), getTime());
}

void QxInfoWatchManager::useInfoEndCollecting()
{
    auto& info = QXIOSSystemInfo::shareInstance();
    std::string name = appNameForUse();
    std::shared_ptr<VQx_IOS_AppStartAndEndInfo> record;
    {
        std::lock_guard lock(mutex_);
        endUptime_ = info.uptime();
        if (!appUse_ || appUse_->first != name) {
            record = nullptr;
        } else {
            record = std::make_shared<VQx_IOS_AppStartAndEndInfo>();
            record->setWatchTime(getTime());
            record->setAppStartTime(appUse_->second);
            // A wall clock changed during the period would give a wrong start: take it from the uptime.
            double now = platform::Clock::current().now();
            double wall = std::fabs(now - startWallClock_);
            double up = std::fabs(static_cast<double>(endUptime_ - startUptime_));
            if (std::fabs(wall - up) > 20.0) {
                double start = now - static_cast<double>(endUptime_) + static_cast<double>(startUptime_);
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

void QxInfoWatchManager::didBecomeActiveCallBack()
{
    useInfoStartCollecting();
    if (gInBackground)
        ResetSessionIDAndSetSystemInfoToCombinationQueue();
}

void QxInfoWatchManager::didEnterBackgroundCallBack()
{
    gInBackground = true;
    platform::Date now = platform::Date::now();
    onQueue([this, now] { lists_->backGroundTime = now; });
    useInfoEndCollecting();
    QXIOSSystemInfo::shareInstance().setADDataSource("");
}

std::int32_t QxInfoWatchManager::getPageID()
{
    return gPageID;
}
void QxInfoWatchManager::setPageID(std::int32_t pageID)
{
    gPageID = pageID;
}

std::string QxInfoWatchManager::getTime()
{
    return Qx_Pf_Info::timeStampNow();
}

QxInfoWatchManager::CombinationQueue QxInfoWatchManager::QXCombinationAllInfoWatchRecordsQueue() const
{
    return readLists<CombinationQueue>([this] { return lists_->combination; });
}

QxInfoWatchManager::CombinationQueue QxInfoWatchManager::QXCombinationAllInfoWatchRecordsQueueVoice() const
{
    return readLists<CombinationQueue>([this] { return lists_->combinationVoice; });
}

std::vector<std::shared_ptr<VQx_IOS_SystemInfo>> QxInfoWatchManager::QXsystemInfoWatchRecordsQueue() const
{
    return readLists<std::vector<std::shared_ptr<VQx_IOS_SystemInfo>>>(
        [this] { return lists_->systemRecords; });
}

std::vector<std::shared_ptr<VQx_IOS_AppVersion>> QxInfoWatchManager::QXAppVersionInfoWatchRecordsQueue() const
{
    return readLists<std::vector<std::shared_ptr<VQx_IOS_AppVersion>>>(
        [this] { return lists_->versions.value_or(std::vector<std::shared_ptr<VQx_IOS_AppVersion>> {}); });
}

std::vector<std::shared_ptr<Qx_IOS_Location>> QxInfoWatchManager::QXLocationInfoWatchRecordsQueue() const
{
    return readLists<std::vector<std::shared_ptr<Qx_IOS_Location>>>(
        [this] { return lists_->locations.value_or(std::vector<std::shared_ptr<Qx_IOS_Location>> {}); });
}

void QxInfoWatchManager::waitUntilFiled() const
{
    // Filing can hand follow-up work to the queue (a session start files its combined record), so
    // wait until a pass finds nothing new.
    auto queue = workQueue();
    if (!queue || queue->isCurrent())
        return;
    queue->drain();
    queue->drain();
}

void QxInfoWatchManager::saveVQXCombinationAllInfo() const
{
    pendingSaves_ |= kSaveCombination;
}
void QxInfoWatchManager::saveVQXCombinationAllInfoVice() const
{
    pendingSaves_ |= kSaveCombinationVoice;
}
void QxInfoWatchManager::saveVersionInfo() const
{
    pendingSaves_ |= kSaveVersion;
}
void QxInfoWatchManager::saveLocationInfo() const
{
    pendingSaves_ |= kSaveLocation;
}

void QxInfoWatchManager::flushSaves() const
{
    const unsigned saves = std::exchange(pendingSaves_, 0u);
    if (saves & kSaveCombination)
        QxQueueStore::save(kCombinationKey, lists_->combination);
    if (saves & kSaveCombinationVoice)
        QxQueueStore::save(kCombinationVoiceKey, lists_->combinationVoice);
    if ((saves & kSaveVersion) && lists_->versions)
        QxQueueStore::save(kVersionKey, *lists_->versions);
    if ((saves & kSaveLocation) && lists_->locations)
        QxQueueStore::save(kLocationKey, *lists_->locations);
}
