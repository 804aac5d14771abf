#include "VQX_IOS/QxInfoWatchManager.h"

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/QxLog.h"
#include "VQX_IOS/QxQueueStore.h"
#include "VQX_IOS/QxWatchSession.h"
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

#include "VQX_IOS/qxPerformance/QxCombinationDictionary.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_SystemInfo.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Net/HTTPSessionManager.h"
#include "Platform/Net/JSONRequestSerializer.h"
#include "Platform/Net/MultipartFormData.h"
#include "Platform/Net/URLError.h"
#include "Platform/UI/Application.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

#include <cmath>
#include <cstdio>
#include <utility>

namespace {

constexpr const char* kSystemKey = "SystemKey";
constexpr const char* kVoiceKey = "VoiceKey";

} // namespace

struct QxInfoWatchManager::Lists {
    CombinationQueue combination;
    CombinationQueue combinationVoice;
};

QxInfoWatchManager::QxInfoWatchManager()
    : QxWatchManagerBase(QxUploadCore::Options {
                             kQueueLabel,
                             1, // every task's changes are stored when it ends
                             kUploadInterval,
                             kBackgroundTaskSeconds,
                             [this] { flushSaves(); },
                             [this] { QxonUploadTimer(); },
                         },
        QxAppUsePeriod::StartCorrection::UptimeDifference)
    , lists_(std::make_unique<Lists>())
{
    lists_->combination = QxQueueStore::load<VQx_IOS_CombinationAllInfoToString>(kCombinationKey)
                              .value_or(CombinationQueue {});
    lists_->combinationVoice = QxQueueStore::load<VQx_IOS_CombinationAllInfoToString>(kCombinationVoiceKey)
                                   .value_or(CombinationQueue {});
    loadSessionLists();
}

QxInfoWatchManager::~QxInfoWatchManager()
{
    uploadCore_.shutdown();
    stopObservingApplication();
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
    QxWatchSession::logServerChoice(server);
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

void QxInfoWatchManager::startPfWatch()
{
    observeApplication();
    uploadCore_.openQueue();
    onQueue([this] { seedSessionLists(); });
    getQXInfoConfig();
    isStart_ = true;
    UploadTimmerStart();
}

void QxInfoWatchManager::stopPfWatch()
{
    uploadCore_.closeQueue();
    stopObservingApplication();
    isStart_ = false;
    stopUploadTimmer();
}

void QxInfoWatchManager::addWatchRecord(const std::shared_ptr<Qx_Pf_Info>& record)
{
    if (!record || !uploadCore_.workQueue())
        return;
    if (auto system = std::dynamic_pointer_cast<VQx_IOS_SystemInfo>(record)) {
        noteForeground();
        onQueue([this, system] {
            fileSystem(system);
            changeAppVersionInfo();
            changeLocationInfo();
            resetSession(false);
        });
    } else if (std::dynamic_pointer_cast<VQx_IOS_PageInfo>(record)) {
        onQueue([this, record] { fileBehaviour(record, "PageKey"); });
    } else if (std::dynamic_pointer_cast<VQx_IOS_AppStartAndEndInfo>(record)) {
        // The app is leaving the foreground: what it collected goes out under a background task.
        beginBackgroundUpdateTask();
        onQueue([this, record] { fileBehaviour(record, "UseKey"); });
        uploaVQXInformation();
        uploaVQXInformationOfVoice();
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
        onQueue([this, version] { fileVersion(version); });
    } else if (std::dynamic_pointer_cast<VQx_IOS_VoiceSearchInfo>(record)) {
        onQueue([this, record] { fileVoice(record); });
    } else if (auto location = std::dynamic_pointer_cast<Qx_IOS_Location>(record)) {
        onQueue([this, location] { fileLocation(location); });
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
    // Into the newest combined record's list; a full list starts a new combined record of the session.
    if (!QxWatchSession::fileIntoList(queue.front()->combinationDictionary(), key, record, kMaxListCount))
        startCombination(queue, record, key);
    markSave(kSaveCombination);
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
        markSave(kSaveCombinationVoice);
        return;
    }
    // One recording per combined record of the voice queue.
    startCombination(queue, record, kVoiceKey);
    markSave(kSaveCombinationVoice);
}

void QxInfoWatchManager::startCombination(
    CombinationQueue& queue, const std::shared_ptr<Qx_Pf_Info>& record, const std::string& key)
{
    auto& head = queue.front()->combinationDictionary();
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
}

void QxInfoWatchManager::resetSession(bool timeOut)
{
    if (sessionSystems().empty())
        return;
    auto source = sessionSystems().front();
    setPageID(1);
    auto copy = source->mutableCopy();
    auto& info = QXIOSSystemInfo::shareInstance();
    refreshSystemCopy(*copy);
    if (!timeOut)
        copy->setADDataSource(info.aDDataSource());
    copy->setLoginType(copy->loginUserId().empty() ? "G" : "R");
    copy->setMemberID(info.memberId());
    if (!timeOut && startNewSessionAfterAbsence(*source, *copy))
        copy->setOther3(source->other3());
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
    markSave(kSaveCombination);
    markSave(kSaveCombinationVoice);
}

void QxInfoWatchManager::classifyVersion(VQx_IOS_SystemInfo& system, VQx_IOS_AppVersion& version)
{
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
}

void QxInfoWatchManager::changeLoginInfoOfLogin(const std::string& loginName, const std::string& memberId)
{
    updateNewestSystems([loginName, memberId](VQx_IOS_SystemInfo& system) {
        system.setLoginUserId(loginName);
        system.setLoginType(loginName.empty() ? "G" : "R");
        system.setMemberID(memberId);
    });
}

void QxInfoWatchManager::addAdvertiseSourceToSystemData(const std::string& source)
{
    updateNewestSystems([source](VQx_IOS_SystemInfo& system) { system.setADDataSource(source); });
}

void QxInfoWatchManager::updateNewestSystems(std::function<void(VQx_IOS_SystemInfo&)> change)
{
    // The newest combined record of each queue, in a task of its own per queue.
    auto update = [change](CombinationQueue& queue) {
        if (queue.empty())
            return false;
        auto system = std::dynamic_pointer_cast<VQx_IOS_SystemInfo>(
            queue.front()->combinationDictionary().record(kSystemKey));
        if (!system)
            return false;
        change(*system);
        return true;
    };
    onQueue([this, update] {
        if (update(lists_->combination))
            markSave(kSaveCombination);
    });
    onQueue([this, update] {
        if (update(lists_->combinationVoice))
            markSave(kSaveCombinationVoice);
    });
}

void QxInfoWatchManager::didEnterBackgroundCallBack()
{
    noteBackground();
    stopUploadTimmer();
    QXIOSSystemInfo::shareInstance().setADDataSource("");
}

QxInfoWatchManager::CombinationQueue QxInfoWatchManager::QXCombinationAllInfoWatchRecordsQueue() const
{
    return uploadCore_.read([this] { return lists_->combination; });
}

QxInfoWatchManager::CombinationQueue QxInfoWatchManager::QXCombinationAllInfoWatchRecordsQueueVoice() const
{
    return uploadCore_.read([this] { return lists_->combinationVoice; });
}

void QxInfoWatchManager::flushSaves() const
{
    const unsigned saves = takeSaves();
    if (saves & kSaveCombination)
        QxQueueStore::save(kCombinationKey, lists_->combination);
    if (saves & kSaveCombinationVoice)
        QxQueueStore::save(kCombinationVoiceKey, lists_->combinationVoice);
}

// The outward half: configuration, uploads, timers, background task.

namespace {

// A batch size from the configuration reply: a present, non-negative integer, capped.
std::optional<int> classicBatchSize(const platform::Value& reply, const char* key, int cap)
{
    const platform::Value& value = reply[key];
    if (!value.isInteger())
        return std::nullopt;
    long long number = value.integerValue();
    if (number < 0)
        return std::nullopt;
    return static_cast<int>(std::min<long long>(number, cap));
}

// The part name of a recording: its title without the dot and the extension of its file.
std::string voicePartName(const std::string& title, const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    std::size_t cut = extension.empty() ? 0 : extension.size();
    if (title.size() > cut)
        return title.substr(0, title.size() - cut);
    return title;
}

// Only regular files inside the app's own data folder are read or deleted for a recording.
bool isOwnRegularFile(const std::string& path)
{
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)))
        return false;
    auto root = std::filesystem::weakly_canonical(platform::Home::root(), error);
    auto file = std::filesystem::weakly_canonical(path, error);
    if (error)
        return false;
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end();
}

} // namespace

void QxInfoWatchManager::observeApplication()
{
    stopObservingApplication();
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto alive = uploadCore_.lifetime();
    auto active = center.addObserver(platform::ui::ApplicationDidBecomeActiveNotification, nullptr,
        [this, alive](const platform::Notification&) {
            if (alive.alive())
                didBecomeActiveCallBack();
        });
    auto background = center.addObserver(platform::ui::ApplicationDidEnterBackgroundNotification, nullptr,
        [this, alive](const platform::Notification&) {
            if (alive.alive())
                didEnterBackgroundCallBack();
        });
    std::lock_guard lock(mutex_);
    observers_ = { active.id, background.id };
}

void QxInfoWatchManager::stopObservingApplication()
{
    std::vector<std::uint64_t> observers;
    {
        std::lock_guard lock(mutex_);
        observers.swap(observers_);
    }
    for (auto id : observers)
        platform::NotificationCenter::defaultCenter().removeObserver(platform::ObserverToken { id });
}

void QxInfoWatchManager::getQXInfoConfig()
{
    std::string url = qxConfigUrl();
    if (url.empty()) {
        QxLog::log("getQXInfoConfig: no server set");
        return;
    }
    uploadCore_.request(
        QxUploadCore::Method::Get, url, platform::Value(),
        [this](const platform::Value& reply) {
            auto parsed = reply.isData() ? platform::Value::fromJSON(reply.data()) : std::nullopt;
            platform::Value config = parsed ? *parsed : platform::Value();
            // Only present, readable sizes change the current ones.
            if (auto total = classicBatchSize(config, "totalSendItems", 20))
                totalSendItems_ = *total;
            if (auto voice = classicBatchSize(config, "voiceSendItems", 10))
                voiceSendItems_ = *voice;
            QxLog::log("getQXInfoConfig:totalSendItems=" + std::to_string(totalSendItems_.load())
                + ",voiceSendItems=" + std::to_string(voiceSendItems_.load()));
        },
        [](const platform::net::URLError& error) { QxLog::log(QxUploadCore::describeError(error)); });
}

QxInfoWatchManager::CombinationQueue QxInfoWatchManager::arrayWithArray(
    const CombinationQueue& list, std::int32_t count)
{
    return QxUploadCore::firstEntries(list, count);
}

void QxInfoWatchManager::uploaVQXInformation()
{
    uploadCore_.startUpload(uploading_, [this] {
        auto& queue = lists_->combination;
        if (queue.empty()) {
            uploading_ = false;
            return;
        }
        QxLog::log("uploaVQXInformation_QXCombinationAllInfoWatchRecordsQueue:" + std::to_string(queue.size())
            + "个");
        platform::Value::Array bodies;
        auto batch = QxUploadCore::takeCombinations("uploaVQXInformation",
            arrayWithArray(queue, totalSendItems_), Qx_Pf_Info::format_AllInfoToDictionaryOfQX, bodies);
        if (bodies.empty()) {
            batch->removeFrom(queue);
            markSave(kSaveCombination);
            QxLog::log("uploaVQXInformation:" + std::to_string(queue.size()) + "个");
            uploading_ = false;
            return;
        }
        QxUploadCore::Upload upload;
        upload.name = "uploaVQXInformation";
        upload.inFlight = &uploading_;
        upload.url = systemAndPageAndAppUrl();
        upload.body = platform::Value(std::move(bodies));
        upload.serializer = std::make_shared<platform::net::JSONRequestSerializer>();
        upload.removeSent = [this, batch] {
            batch->removeFrom(lists_->combination);
            markSave(kSaveCombination);
            QxLog::log("uploaVQXInformation:" + std::to_string(lists_->combination.size()) + "个");
        };
        uploadCore_.send(std::move(upload));
    });
}

void QxInfoWatchManager::uploaVQXInformationOfVoice()
{
    uploadCore_.startUpload(uploadingVoice_, [this] {
        auto& queue = lists_->combinationVoice;
        if (queue.empty()) {
            uploadingVoice_ = false;
            return;
        }
        QxLog::log("QXCombinationAllInfoWatchRecordsQueueVoice:" + std::to_string(queue.size()) + "个");
        platform::Value::Array bodies;
        auto batch = QxUploadCore::takeCombinations("uploaVQXInformationOfVoice",
            arrayWithArray(queue, voiceSendItems_), Qx_Pf_Info::format_AllInfoToDictionaryOfQX, bodies);
        if (bodies.empty()) {
            batch->removeFrom(queue);
            markSave(kSaveCombinationVoice);
            QxLog::log("uploaVQXInformationOfVoice:" + std::to_string(queue.size()) + "个");
            uploadingVoice_ = false;
            return;
        }
        std::vector<std::string> recordings; // path, title pairs
        for (const auto& entry : batch->entries) {
            for (const auto& [key, sent] : entry.sent) {
                if (key != kVoiceKey)
                    continue;
                for (const auto& record : sent) {
                    if (auto voiceRecord = std::dynamic_pointer_cast<VQx_IOS_VoiceSearchInfo>(record)) {
                        recordings.push_back(voiceRecord->voiceFilePath());
                        recordings.push_back(voiceRecord->voiceTitle());
                    }
                }
            }
        }
        QxUploadCore::Upload upload;
        upload.name = "uploaVQXInformationOfVoice";
        upload.inFlight = &uploadingVoice_;
        upload.url = systemAndPageAndAppUrlOfVoice();
        upload.body
            = platform::Value::dictionary({ { "qxData", QxHXAddtions::jsonStringWithArray(bodies) } });
        upload.serializer = std::make_shared<platform::net::RequestSerializer>();
        upload.parts = [recordings](platform::net::MultipartFormData& data) {
            for (std::size_t i = 0; i + 1 < recordings.size(); i += 2) {
                const std::string& path = recordings[i];
                const std::string& title = recordings[i + 1];
                if (!isOwnRegularFile(path))
                    continue; // a recording without its file is sent without it
                (void)data.appendFilePartFromPath(path, voicePartName(title, path), title, "audio/x-wav");
            }
        };
        upload.removeSent = [this, batch, recordings] {
            for (std::size_t i = 0; i + 1 < recordings.size(); i += 2) {
                if (!isOwnRegularFile(recordings[i]))
                    continue;
                std::error_code error;
                if (!std::filesystem::remove(recordings[i], error) && error)
                    QxLog::log("Unable to delete file: " + error.message());
            }
            batch->removeFrom(lists_->combinationVoice);
            markSave(kSaveCombinationVoice);
            QxLog::log(
                "uploaVQXInformationOfVoice:" + std::to_string(lists_->combinationVoice.size()) + "个");
        };
        uploadCore_.send(std::move(upload));
    });
}

void QxInfoWatchManager::QxonUploadTimer()
{
    uploaVQXInformation();
    uploaVQXInformationOfVoice();
    ResetSessionIDAndSetSystemInfoToCombinationQueueForTimeOut();
    UploadTimmerStart();
}
