/*
 * Turns the app's calls into analytics records and hands them to two managers: QxInfoWatchManager
 * for the classic stream, qxPfWatchManager for the MSA and performance records. The module flags
 * in QXIOSSystemInfo decide which stream a call feeds. A page visit takes two calls: entry parks a
 * half-filled record in shared, locked state, and exit under the same name completes and files it.
 * Other events are built and filed in one call, stamped with the stream's current page number
 * where they carry one. The constructor reads the flags once to start the managers, so the module
 * choice has to be made before the first sharedInstance().
 */
#include "VQX_IOS/VQXIOSKVDataCollection.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CustomInfo.h"

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/QxInfoWatchManager.h"
#include "VQX_IOS/QxLog.h"
#include "VQX_IOS/QxWatchSession.h"
#include "VQX_IOS/Qx_IOS_CustomInfo.h"
#include "VQX_IOS/Qx_IOS_PageInfo.h"
#include "VQX_IOS/Qx_IOS_SystemInfo.h"
#include "VQX_IOS/VQx_IOS_CustomInfo.h"
#include "VQX_IOS/VQx_IOS_OrderInfo.h"
#include "VQX_IOS/VQx_IOS_PageInfo.h"
#include "VQX_IOS/VQx_IOS_RegisterInfo.h"
#include "VQX_IOS/VQx_IOS_SearchInfo.h"
#include "VQX_IOS/VQx_IOS_SystemInfo.h"
#include "VQX_IOS/VQx_IOS_VoiceSearchInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashCustomInfo.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/ValueText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

// The open page visits of both streams and the marks of the last MSA entry and exit. The app reports
// pages from its main thread, but other threads may report too, so they are kept under one lock.
struct OpenVisits {
    std::mutex mutex;
    // Keyed by page name, so a name has at most one open visit in a stream.
    std::unordered_map<std::string, std::shared_ptr<VQx_IOS_PageInfo>> classic;
    std::unordered_map<std::string, std::shared_ptr<Qx_IOS_PageInfo>> msa;
    // Uptime and wall clock both count seconds here; PagesOutCollection compares their differences
    // directly.
    long long uptimeAtEntry = 0;
    double wallClockAtEntry = 0;
    long long uptimeAtExit = 0;
};

OpenVisits& openVisits()
{
    // Left on the heap for the life of the process, so a thread that reports a page during
    // shutdown does not meet a destroyed mutex.
    static OpenVisits* visits = new OpenVisits;
    return *visits;
}

QXIOSSystemInfo& info()
{
    return QXIOSSystemInfo::shareInstance();
}

// "first$@$second$@$...": an absent or empty element is written as "null".
std::string joinedElements(const platform::Value& list)
{
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string element = platform::textOrDescription(list[i]);
        if (i > 0)
            text.append("$@$");
        text.append(element.empty() ? "null" : element);
    }
    return text;
}

std::string pathExtension(const std::string& path)
{
    // The directory part is cut off first so that a dot in a folder name is not taken for an
    // extension: "/a.b/clip" gives an empty text, "/a.b/clip.wav" gives "wav". A name whose only
    // dot comes first, such as ".clip", has no extension either.
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    return name.substr(dot + 1);
}

platform::Data fileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {}; // a file that cannot be read counts as no bytes
    return platform::Data(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The clock-style time of the page track: always the calendar year ("yyyy", never the week year).
std::string pageTrackTimeNow()
{
    return Qx_Pf_Info::formatDate(platform::Date::now(), "yyyy-MM-dd HH:mm:ss");
}

} // namespace

VQXIOSKVDataCollection::VQXIOSKVDataCollection()
{
    {
        // Visits opened before the collector was made are dropped; a later exit for one of them
        // finds nothing and files nothing.
        std::lock_guard lock(openVisits().mutex);
        openVisits().classic.clear();
        openVisits().msa.clear();
    }
    auto& systemInfo = info();
    // The flag is taken before UUID() is called, so it tells the state found at start and not the
    // one which that call leaves behind.
    systemInfo.setIsAppIDEmpty(systemInfo.IsAppUUIDEmpty());
    if (systemInfo.IsAppIDEmpty())
        (void)systemInfo.UUID(); // the identifier exists before any record is made
    // The classic manager is started only when its stream is on, while the performance manager
    // below is started whatever the flags say.
    if (systemInfo.IsContainVQX())
        QxInfoWatchManager::shareInstance().startPfWatch();
    qxPfWatchManager::shareInstance().startPfWatch();
}

VQXIOSKVDataCollection& VQXIOSKVDataCollection::sharedInstance()
{
    static VQXIOSKVDataCollection* shared = new VQXIOSKVDataCollection; // made once, thread-safely
    return *shared;
}

void VQXIOSKVDataCollection::setLogOpenOrClose(bool open)
{
    // The stored key marks the closed state: opening removes it, so an app that never called this
    // has the same setting as one that opened the log.
    auto& defaults = platform::UserDefaults::standard();
    if (open)
        defaults.removeObjectForKey(QxLog::kSwitchKey);
    else
        defaults.setObject(platform::Value("YES"), QxLog::kSwitchKey);
    defaults.synchronize();
}

// The caller has to keep the returned future: one from std::async waits in its destructor until
// the task ends, so dropping it would turn this into a blocking call.
std::future<void> VQXIOSKVDataCollection::readStoredRecordsAhead()
{
    // Each manager is made once, whichever thread asks first; the others wait for it.
    return std::async(std::launch::async, [] {
        (void)qxPfWatchManager::shareInstance();
        if (info().IsContainVQX())
            (void)QxInfoWatchManager::shareInstance();
    });
}

void VQXIOSKVDataCollection::setVQXServer(int server)
{
    // Asking for the classic manager creates it, so it is left alone while its stream is off.
    if (info().IsContainVQX())
        QxInfoWatchManager::shareInstance().setVQXServer(server);
    qxPfWatchManager::shareInstance().setVQXServer(server);
}

void VQXIOSKVDataCollection::setPfWebViewWatchOpen(bool open)
{
    qxPfWatchManager::shareInstance().setPfWebViewWatchOpen(open);
}

void VQXIOSKVDataCollection::SetSwitchOfModule(int module)
{
    // Each known code sets both flags, so nothing of an earlier choice remains; another number
    // leaves both as they are. The flags are read again at each event, but no manager is started
    // from here.
    switch (module) {
    case 0:
        info().setIsContainVQX(false);
        info().setIsContainMSA(false);
        break;
    case 1:
        info().setIsContainVQX(true);
        info().setIsContainMSA(true);
        break;
    case 2:
        info().setIsContainVQX(true);
        info().setIsContainMSA(false);
        break;
    case 3:
        info().setIsContainVQX(false);
        info().setIsContainMSA(true);
        break;
    default:
        break;
    }
}

void VQXIOSKVDataCollection::SetIsCollectCrashInfomation(bool collect)
{
    info().setIsCollectCrash(collect);
}
void VQXIOSKVDataCollection::SetAppKey(const std::string& appKey)
{
    info().setAppkey(appKey);
}
void VQXIOSKVDataCollection::SetAppType(const std::string& appType)
{
    info().setAppType(appType);
}

void VQXIOSKVDataCollection::startWithAppkey(
    const std::string& appKey, const std::string& channel, const std::string& advertiseID)
{
    auto& systemInfo = info();
    if (!systemInfo.IsContainVQX())
        return;
    systemInfo.setAppNameStr(appKey);
    // The lookup is requested before the record is filled, yet the record takes whatever place is
    // known by the time the getters below are called; unknown parts go in as they are returned.
    systemInfo.GetLocation();
    systemInfo.setVQXIOSIsCityPermission(true);
    auto record = std::make_shared<VQx_IOS_SystemInfo>();
    record->setSessionID(QxWatchSession::sessionIdentifierNow());
    record->setAppID(appKey);
    record->setProvince(systemInfo.province());
    record->setCity(systemInfo.city());
    record->setChannelName(channel);
    record->setCurrentCoordinate2D(systemInfo.currentCoordinate2D());
    record->setAdID(advertiseID);
    // Without a type set through SetAppType the record keeps the value its constructor gave it.
    if (std::string type = systemInfo.appType(); !type.empty())
        record->setAppType(type);
    record->setADDataSource(systemInfo.aDDataSource());
    systemInfo.setChannelName(channel);
    // Filed last, when both the record and the shared device facts hold the new channel.
    QxInfoWatchManager::shareInstance().addWatchRecord(record);
}

// The variant for an app that knows its place: no location lookup is started and the record gets
// no coordinate here.
void VQXIOSKVDataCollection::startWithAppkey(const std::string& appKey, const std::string& channel,
    const std::string& province, const std::string& cityName, const std::string& advertiseID)
{
    auto& systemInfo = info();
    if (!systemInfo.IsContainVQX())
        return;
    systemInfo.setAppNameStr(appKey);
    auto record = std::make_shared<VQx_IOS_SystemInfo>();
    record->setSessionID(QxWatchSession::sessionIdentifierNow());
    record->setAppID(appKey);
    record->setChannelName(channel);
    record->setProvince(province);
    record->setCity(cityName);
    record->setAdID(advertiseID);
    if (std::string type = systemInfo.appType(); !type.empty())
        record->setAppType(type);
    record->setADDataSource(systemInfo.aDDataSource());
    // The given place also becomes the device's known place, from which
    // QxWatchSession::takeDeviceLocation later fills stored location records.
    systemInfo.setProvince(province);
    systemInfo.setCity(cityName);
    systemInfo.setChannelName(channel);
    QxInfoWatchManager::shareInstance().addWatchRecord(record);
}

void VQXIOSKVDataCollection::DmstartSystemInfoCollection(
    const std::string& appKey, const std::string& channel)
{
    auto& systemInfo = info();
    if (!systemInfo.IsContainMSA())
        return;
    systemInfo.GetLocation();
    systemInfo.setVQXIOSIsCityPermission(true);
    std::string sessionID = QxWatchSession::sessionIdentifierNow();
    // The MSA stream stores the channel without surrounding white space, both in the record and in
    // the shared facts; the classic start keeps it as given.
    std::string trimmed = platform::Text::trimmed(channel);
    systemInfo.setAppNameStr(appKey);
    // The constructor fills appID from the device information's app key, not from the appKey
    // argument, so SetAppKey has to run before this call for its key to be in the record.
    auto record = std::make_shared<Qx_IOS_SystemInfo>();
    record->setSessionID(sessionID);
    record->setChannelName(trimmed);
    systemInfo.setChannelName(trimmed);
    qxPfWatchManager::shareInstance().addWatchRecord(record);
}

void VQXIOSKVDataCollection::DmstartSystemInfoCollection(const std::string& appKey,
    const std::string& channel, const std::string& province, const std::string& cityName)
{
    auto& systemInfo = info();
    if (!systemInfo.IsContainMSA())
        return;
    systemInfo.setAppNameStr(appKey);
    std::string sessionID = QxWatchSession::sessionIdentifierNow();
    std::string trimmed = platform::Text::trimmed(channel);
    auto record = std::make_shared<Qx_IOS_SystemInfo>();
    record->setSessionID(sessionID);
    record->setChannelName(trimmed);
    // The given place goes into this record alone; the shared device facts are not changed, unlike
    // in the classic variant.
    record->setProvince(province);
    record->setCity(cityName);
    systemInfo.setChannelName(trimmed);
    qxPfWatchManager::shareInstance().addWatchRecord(record);
}

void VQXIOSKVDataCollection::SetADDataSource(const std::string& source, const std::string& utm_medium,
    const std::string& utm_content, const std::string& utm_campaign, const std::string& utm_term)
{
    if (!info().IsContainVQX())
        return;
    // An empty part becomes one space so that five parts are always there to split: source "web"
    // and campaign "may" alone give "web*@* *@* *@*may*@* ".
    auto part = [](const std::string& value) { return value.empty() ? std::string(" ") : value; };
    std::string text = part(source) + "*@*" + part(utm_medium) + "*@*" + part(utm_content) + "*@*"
        + part(utm_campaign) + "*@*" + part(utm_term);
    // Kept in the shared facts for system records of later starts, then passed to the manager for
    // the system data it already holds.
    info().setADDataSource(text);
    QxInfoWatchManager::shareInstance().addAdvertiseSourceToSystemData(text);
}

std::string VQXIOSKVDataCollection::getTime()
{
    return Qx_Pf_Info::timeStampNow();
}

void VQXIOSKVDataCollection::PagesInCollection(const std::string& pageName)
{
    if (pageName.empty()) {
        QxLog::log("Haven't this page.");
        return;
    }
    auto& systemInfo = info();
    auto& visits = openVisits();
    if (systemInfo.IsContainVQX()) {
        auto visit = std::make_shared<VQx_IOS_PageInfo>();
        // The half-filled visit stays in the map until PagesOutCollection adds the exit facts;
        // nothing reaches the manager at entry.
        visit->setPageName(pageName);
        visit->setPageInTime(getTime());
        std::lock_guard lock(visits.mutex);
        visits.classic[pageName] = visit; // an open visit of the same name is replaced, never filed
    }
    if (systemInfo.IsContainMSA()) {
        long long uptime = systemInfo.uptime();
        auto visit = std::make_shared<Qx_IOS_PageInfo>();
        visit->setPageName(pageName);
        visit->setPageInTime(getTime());
        std::lock_guard lock(visits.mutex);
        // Uptime and wall clock are noted together so that the exit can tell whether the clock was
        // changed in between.
        visits.uptimeAtEntry = uptime;
        visits.wallClockAtEntry = platform::Clock::current().now();
        visits.msa[pageName] = visit;
    }
    // The page track is written whatever the module flags say, even when neither stream opened a
    // visit.
    std::string time = pageTrackTimeNow();
    auto& performance = qxPfWatchManager::shareInstance();
    // The track entry ends with ";" to part it from the next one, while the current page name
    // below is the same text without it.
    performance.addWatchRecordStr(time + "@" + pageName + ";");
    performance.changePageName(time + "@" + pageName);
}

void VQXIOSKVDataCollection::PagesOutCollection(const std::string& pageName)
{
    if (pageName.empty()) {
        QxLog::log("Haven't enter this page before.");
        return;
    }
    auto& systemInfo = info();
    auto& visits = openVisits();
    if (systemInfo.IsContainVQX()) {
        std::shared_ptr<VQx_IOS_PageInfo> visit;
        {
            // The lock covers just the lookup and removal; the record is completed and filed after
            // it is released, so manager code never runs under it.
            std::lock_guard lock(visits.mutex);
            // An exit without a matching entry, or a second exit for one entry, finds nothing and
            // files nothing.
            if (auto found = visits.classic.find(pageName); found != visits.classic.end()) {
                visit = found->second;
                visits.classic.erase(found);
            }
        }
        if (visit) {
            visit->setWatchTime(getTime());
            visit->setPageOutTime(getTime());
            // The visit takes the current number and only then is the counter advanced. Orders,
            // searches and registrations made while the page was open read the same counter
            // without advancing it, so they share the visit's number: with the counter at 7 they
            // and the visit carry "7", and the next page gets "8".
            std::int32_t pageID = QxInfoWatchManager::getPageID();
            visit->setPageID(std::to_string(pageID));
            QxInfoWatchManager::setPageID(pageID + 1);
            QxInfoWatchManager::shareInstance().addWatchRecord(visit);
        }
    }
    if (systemInfo.IsContainMSA()) {
        std::shared_ptr<Qx_IOS_PageInfo> visit;
        long long uptimeAtEntry = 0;
        double wallClockAtEntry = 0;
        long long uptimeAtExit = 0;
        {
            std::lock_guard lock(visits.mutex);
            if (auto found = visits.msa.find(pageName); found != visits.msa.end()) {
                visit = found->second;
                visits.msa.erase(found);
                // Noted only for a visit that was found, and copied with the entry marks into
                // locals because the shared ones may change once the lock is released.
                visits.uptimeAtExit = systemInfo.uptime();
                uptimeAtEntry = visits.uptimeAtEntry;
                wallClockAtEntry = visits.wallClockAtEntry;
                uptimeAtExit = visits.uptimeAtExit;
            }
        }
        if (visit) {
            visit->setWatchTime(getTime());
            double now = platform::Clock::current().now();
            // A wall clock set during the visit would give a wrong entry time: take it from the uptime.
            double wall = std::fabs(now - wallClockAtEntry);
            double up = std::fabs(static_cast<double>(uptimeAtExit - uptimeAtEntry));
            // With entry at clock 1000 and uptime 500, and exit at clock 4660 and uptime 560, the
            // clock says 3660 seconds and the uptime 60. The gap of 3600 exceeds 20, so entry
            // becomes 4660 - 560 + 500 = 4600, which is 60 seconds before the exit. A gap of 20 or
            // less keeps the time stamped at entry.
            if (std::fabs(wall - up) > 20.0) {
                double entry = now - static_cast<double>(uptimeAtExit) + static_cast<double>(uptimeAtEntry);
                visit->setPageInTime(Qx_Pf_Info::formatDate(
                    platform::Date::fromTimeIntervalSince1970(entry), "yyyyMMddHHmmssSSS"));
            }
            // Reuses the stamp taken above, so filing time and exit time are the same text.
            visit->setPageOutTime(visit->watchTime());
            // The MSA stream counts its pages by its own manager's counter, apart from the classic
            // one.
            std::int32_t pageID = qxPfWatchManager::getPageID();
            visit->setPageID(std::to_string(pageID));
            qxPfWatchManager::setPageID(pageID + 1);
            qxPfWatchManager::shareInstance().addWatchRecord(visit);
        }
    }
}

void VQXIOSKVDataCollection::CustomEventCollection(
    const std::string& eventID, const platform::Value& keyArray, const platform::Value& valueArray)
{
    // A copy, because the classic branch may replace an empty identifier with "null", and the MSA
    // call below then receives that text too.
    std::string event = eventID;
    if (info().IsContainVQX()) {
        std::string pageID = std::to_string(QxInfoWatchManager::getPageID());
        // The lists are checked only while the classic stream is on; with it off they are not
        // looked at and the event goes straight to the MSA part.
        if (!keyArray.isArray() || !valueArray.isArray() || keyArray.size() == 0 || valueArray.size() == 0
            || keyArray.size() != valueArray.size())
            return; // unusable lists record nothing in either stream
        if (event.empty())
            event = "null";
        // The page number travels as one more pair, with key "id". Event "buy" with key "color"
        // and value "red" on page 7 gives "buy|color$@$id|red$@$7".
        std::string keys = joinedElements(keyArray) + "$@$id";
        std::string values = joinedElements(valueArray) + "$@$" + pageID;
        auto record = std::make_shared<VQx_IOS_CustomInfo>();
        record->setCustomString(event + "|" + keys + "|" + values);
        QxInfoWatchManager::shareInstance().addWatchRecord(record);
    }
    if (info().IsContainMSA())
        DmCustomInfoCollection(platform::Value(event), "");
}

void VQXIOSKVDataCollection::DmCustomInfoCollection(
    const platform::Value& eventID, const std::string& eventName)
{
    if (!info().IsContainMSA())
        return;
    std::string event;
    std::string name = platform::Text::trimmed(eventName);
    // A string is trimmed, and one of nothing but white space is dropped without a log line; a
    // number is taken by its description. Other kinds are logged and dropped.
    if (eventID.isString()) {
        event = platform::Text::trimmed(eventID.string());
        if (event.empty())
            return;
    } else if (eventID.isNumber()) {
        event = eventID.description();
    } else {
        QxLog::log("CustomInfoCollection_Class is not NSString or NSNumber.");
        return;
    }
    auto record = std::make_shared<Qx_IOS_CustomInfo>();
    record->setWatchTime(getTime());
    record->setEventID(event);
    record->setEventName(name);
    // Type and value are the same for each event of this call; the identifier and name alone tell
    // events apart.
    record->setValueType("N");
    record->setValue("1");
    if (!record->eventID().empty())
        qxPfWatchManager::shareInstance().addWatchRecord(record);
}

void VQXIOSKVDataCollection::OrderNumCollection(
    const std::string& orderSerial, const std::string& productCode)
{
    if (!info().IsContainVQX())
        return;
    // Both texts are required; with one of them missing nothing is recorded beyond the log line.
    if (orderSerial.empty() || productCode.empty()) {
        QxLog::log("Haven't user Order.");
        return;
    }
    auto record = std::make_shared<VQx_IOS_OrderInfo>();
    record->setWatchTime(getTime());
    record->setOrderSerial(orderSerial);
    record->setPageID(std::to_string(QxInfoWatchManager::getPageID()));
    record->setProductCode(productCode);
    QxInfoWatchManager::shareInstance().addWatchRecord(record);
}

void VQXIOSKVDataCollection::RegisterNameCollection(const std::string& registerName)
{
    if (!info().IsContainVQX())
        return;
    if (registerName.empty()) {
        QxLog::log("Haven't user Register.");
        return;
    }
    auto record = std::make_shared<VQx_IOS_RegisterInfo>();
    record->setWatchTime(getTime());
    record->setRegisterName(registerName);
    // Reads the page counter without advancing it, so the registration belongs to the page that is
    // open now.
    record->setPageID(std::to_string(QxInfoWatchManager::getPageID()));
    QxInfoWatchManager::shareInstance().addWatchRecord(record);
}

void VQXIOSKVDataCollection::LoginNameCollection(const std::string& userName, const std::string& memberID)
{
    // The login is stored in the shared facts before the managers are told, and whatever the
    // module flags say.
    info().setUserName(userName);
    info().setMemberId(memberID);
    if (info().IsContainVQX())
        QxInfoWatchManager::shareInstance().changeLoginInfoOfLogin(userName, memberID);
    // The performance manager is told the user name only; the member identifier goes to the shared
    // facts and the classic manager.
    qxPfWatchManager::shareInstance().changeLoginInfoOfLogin(userName);
}

void VQXIOSKVDataCollection::SearchInfoCollection(const std::string& searchKey, long long resultCount,
    const std::string& searchStyle, const std::string& zssearchType, const std::string& zskeyWord,
    const std::string& tgsearchType, const std::string& tgkeyword)
{
    // A search without a key is dropped silently, while a search with zero results is recorded
    // with count "0".
    if (!info().IsContainVQX() || searchKey.empty())
        return;
    auto record = std::make_shared<VQx_IOS_SearchInfo>();
    record->setSearchKey(searchKey);
    record->setWatchTime(getTime());
    record->setSearchCount(std::to_string(resultCount));
    record->setSearchType(searchStyle);
    record->setZssearchType(zssearchType);
    record->setZskeyWord(zskeyWord);
    record->setTgsearchType(tgsearchType);
    record->setTgkeyword(tgkeyword);
    record->setPageID(std::to_string(QxInfoWatchManager::getPageID()));
    QxInfoWatchManager::shareInstance().addWatchRecord(record);
}

void VQXIOSKVDataCollection::VoiceSearchInfoCollection(
    const std::string& voiceText, const std::string& voiceFilePath)
{
    // Both the recognised text and the path are needed; the path is only checked for being
    // non-empty, not for naming a readable file.
    if (!info().IsContainVQX() || voiceText.empty() || voiceFilePath.empty())
        return;
    auto record = std::make_shared<VQx_IOS_VoiceSearchInfo>();
    record->setWatchTime(getTime());
    // The title is the digest of the content with the file's extension, so equal recordings of one
    // type get equal titles wherever they lie. The whole file is read on the calling thread. An
    // unreadable one is digested as no bytes, and a path without an extension leaves a title that
    // ends in ".".
    record->setVoiceTitle(Qx_Pf_Info::md5Data(fileBytes(voiceFilePath)) + "." + pathExtension(voiceFilePath));
    record->setVoiceText(voiceText);
    record->setVoiceFilePath(voiceFilePath);
    QxInfoWatchManager::shareInstance().addWatchRecord(record);
}

void VQXIOSKVDataCollection::DmCrashCustomInfoCollection(const std::string& note)
{
    long length = platform::Text::length(note);
    // Notes of 1 to 199 units, as Text::length counts them, are filed; an empty one or one of 200
    // and more is dropped without a log line. No module flag is consulted.
    if (length == 0 || length >= 200)
        return;
    auto record = std::make_shared<Qx_Pf_CrashCustomInfo>();
    record->setWatchTime(pageTrackTimeNow());
    record->setCustomCrashStr(note);
    qxPfWatchManager::shareInstance().addWatchRecord(record);
}

std::string VQXIOSKVDataCollection::customValueType(int type)
{
    // Numbers outside 2 to 5 count as "biz", so an unknown type is filed and not refused. The
    // result also steers customValueText, which encodes texts of type "error".
    switch (type) {
    case 2:
        return "info";
    case 3:
        return "error";
    case 4:
        return "ipcc";
    case 5:
        return "dnshk";
    default:
        return "biz";
    }
}

namespace {

// The shortest text that reads back as the same number: 1.5 "1.5", 2.0 "2".
std::string customNumberText(const platform::Value& number)
{
    // Whole numbers skip the conversion to double, which could not hold each 64-bit value exactly.
    if (number.isInteger())
        return std::to_string(number.integerValue());
    double value = number.doubleValue();
    char buffer[64];
    // to_chars writes no terminating zero, so the text is built from the start of the buffer to
    // the returned end.
    auto [end, failed] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // The fallback writes six decimals, so its text need not read back as the same number.
    if (failed != std::errc())
        return std::to_string(value);
    return std::string(buffer, end);
}

} // namespace

std::optional<std::string> VQXIOSKVDataCollection::customValueText(
    const std::string& type, const platform::Value& value, std::string* why)
{
    // Failure is an empty optional with the reason in *why; the caller may pass null when it
    // doesn't want the reason, and on success *why is left untouched.
    auto reject = [why](const char* reason) -> std::optional<std::string> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (value.isNull())
        return reject("value is null");
    if (value.isString()) {
        // Only "error" texts are base64 encoded, which keeps line breaks and the separators used
        // below out of the value. An empty string is accepted, unlike an empty dictionary.
        if (type == "error")
            return Qx_Pf_Info::base64forData(platform::dataFromString(value.string()));
        return value.string();
    }
    // Tested before numbers so that a boolean becomes "1" or "0" however isNumber() classes it.
    // Inside a dictionary it is written "true" or "false" instead.
    if (value.isBool())
        return std::string(value.boolValue() ? "1" : "0");
    if (value.isNumber())
        return customNumberText(value);
    // Arrays and bare dates end here; a date is accepted only as an entry of a dictionary.
    if (!value.isDictionary())
        return reject("value not support");
    std::string text;
    // Each entry becomes key, value and a kind letter joined by ":", with "#$#" between entries.
    // Visited in this order, n = 2, ok = true and s = "x" give "n:2:D#$#ok:true:B#$#s:x:S".
    for (const auto& [entryKey, entry] : value.dictionaryItems()) {
        std::string part;
        if (entry.isString())
            part = (type == "error" ? Qx_Pf_Info::base64forData(platform::dataFromString(entry.string()))
                                    : entry.string())
                + ":S";
        else if (entry.isBool())
            part = std::string(entry.boolValue() ? "true" : "false") + ":B";
        else if (entry.isNumber())
            part = customNumberText(entry) + ":D";
        else if (entry.isDate())
            part = Qx_Pf_Info::formatDate(entry.date(), "yyyyMMddHHmmssSSS") + ":T";
        else
            continue; // entries of other kinds are left out
        // The separator depends on the text written so far, not on the entry's position, so
        // skipped entries leave no doubled or leading "#$#".
        if (!text.empty())
            text += "#$#";
        text += entryKey + ":" + part;
    }
    // Reached by an empty dictionary and by one whose entries were all of kinds left out above.
    if (text.empty())
        return reject("value is empty");
    return text;
}

bool VQXIOSKVDataCollection::Qx_Pf_CustomInfo_Upload(
    int type, const std::string& key, const platform::Value& value)
{
    std::string valueType = customValueType(type);
    auto warn
        = [](const std::string& reason) { QxLog::log("Warnning: Qx_Pf_CustomInfo_Upload - " + reason); };
    if (key.empty()) {
        warn("key is null or empty");
        return false;
    }
    std::string why;
    auto text = customValueText(valueType, value, &why);
    if (!text) {
        warn(why);
        return false;
    }
    auto& manager = qxPfWatchManager::shareInstance();
    // Sampling is asked after the checks, so a bad key or value is logged even on a device that is
    // not sampled. False therefore means either refused or not sampled, and only the first leaves
    // a log line.
    if (!manager.isCustomSampling())
        return false;
    auto record = std::make_shared<Qx_Pf_CustomInfo>();
    record->setValueType(valueType);
    record->setKey(key);
    record->setValue(*text);
    record->setWatchTime(getTime());
    manager.addWatchRecord(record);
    return true;
}

bool VQXIOSKVDataCollection::Qx_Pf_CustomInfo_Upload(
    int type, const std::string& key, const platform::Value& value, bool notControlledBySampling)
{
    // With the flag false the sampled variant does the whole job, its log wording included.
    if (!notControlledBySampling)
        return Qx_Pf_CustomInfo_Upload(type, key, value);
    std::string valueType = customValueType(type);
    auto warn = [](const std::string& reason) {
        QxLog::log("Warnning: Qx_Pf_CustomInfo_UploadIsNotControlBySample - " + reason);
    };
    // The same checks as in the sampled variant, but under another name in the log, so a warning
    // shows which of the two paths refused the value.
    if (key.empty()) {
        warn("key is null or empty");
        return false;
    }
    std::string why;
    auto text = customValueText(valueType, value, &why);
    if (!text) {
        warn(why);
        return false;
    }
    auto record = std::make_shared<Qx_Pf_CustomInfo>();
    record->setValueType(valueType);
    record->setKey(key);
    record->setValue(*text);
    record->setWatchTime(getTime());
    // Filed without asking isCustomSampling(), so here false means that the key or value was
    // refused.
    qxPfWatchManager::shareInstance().addWatchRecord(record);
    return true;
}
