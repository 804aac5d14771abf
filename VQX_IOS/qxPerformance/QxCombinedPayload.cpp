#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/Qx_IOS_AppStartAndEndInfo.h"
#include "VQX_IOS/Qx_IOS_CustomInfo.h"
#include "VQX_IOS/Qx_IOS_PageInfo.h"
#include "VQX_IOS/Qx_IOS_SystemInfo.h"
#include "VQX_IOS/VQx_IOS_AppStartAndEndInfo.h"
#include "VQX_IOS/VQx_IOS_CustomInfo.h"
#include "VQX_IOS/VQx_IOS_OrderInfo.h"
#include "VQX_IOS/VQx_IOS_PageInfo.h"
#include "VQX_IOS/VQx_IOS_RegisterInfo.h"
#include "VQX_IOS/VQx_IOS_SearchInfo.h"
#include "VQX_IOS/VQx_IOS_SystemInfo.h"
#include "VQX_IOS/VQx_IOS_VoiceSearchInfo.h"
#include "VQX_IOS/qxPerformance/QxCombinationDictionary.h"

#include <cstdio>
#include <functional>
#include <type_traits>

namespace {

// A field of a record as the payload reads it: its value, and how to write a replacement back.
template <class Record> struct PayloadField {
    const std::string& (Record::*get)() const;
    void (Record::*set)(std::string);
};

template <class Record>
void appendPayloadFields(
    std::string& entry, Record& record, std::initializer_list<PayloadField<Record>> fields)
{
    bool first = true;
    for (const auto& field : fields) {
        if (!first)
            entry += '|';
        first = false;
        entry += (record.*field.get)();
    }
}

// The location rule: an empty location field takes the device's current fact while city permission
// holds. The accessors may be the shared system record's, so only the record names the type.
template <class Record>
void applyLocationRule(Record& record, const std::string& (std::type_identity_t<Record>::*get)() const,
    void (std::type_identity_t<Record>::*set)(std::string), std::string (QXIOSSystemInfo::*fact)() const)
{
    auto& info = QXIOSSystemInfo::shareInstance();
    if ((record.*get)().empty() && info.VQXIOSIsCityPermission())
        (record.*set)((info.*fact)());
}

template <class Record> void fillChannel(Record& record)
{
    if (record.channelName().empty())
        record.setChannelName("AppStore");
}

std::string classicSystemLine(VQx_IOS_SystemInfo& system)
{
    using R = VQx_IOS_SystemInfo;
    fillChannel(system);
    system.setMyIp(QXIOSSystemInfo::shareInstance().IPaddress());
    applyLocationRule(system, &R::city, &R::setCity, &QXIOSSystemInfo::city);
    applyLocationRule(
        system, &R::currentCoordinate2D, &R::setCurrentCoordinate2D, &QXIOSSystemInfo::currentCoordinate2D);
    applyLocationRule(system, &R::province, &R::setProvince, &QXIOSSystemInfo::province);
    if (system.appVersionBeforeUpdate() == "-")
        system.setAppVersionBeforeUpdate("");
    std::string line;
    appendPayloadFields<R>(line, system,
        { { &R::appID, &R::setAppID }, { &R::appVersion, &R::setAppVersion }, { &R::appType, &R::setAppType },
            { &R::sysVersion, &R::setSysVersion }, { &R::deviceDes, &R::setDeviceDes },
            { &R::deviceId, &R::setDeviceId }, { &R::channelName, &R::setChannelName },
            { &R::myIp, &R::setMyIp }, { &R::SessionID, &R::setSessionID }, { &R::city, &R::setCity },
            { &R::simOperators, &R::setSimOperators }, { &R::LoginType, &R::setLoginType },
            { &R::loginUserId, &R::setLoginUserId }, { &R::networkType, &R::setNetworkType },
            { &R::appVersionBeforeUpdate, &R::setAppVersionBeforeUpdate },
            { &R::deviceResolution, &R::setDeviceResolution },
            { &R::currentCoordinate2D, &R::setCurrentCoordinate2D }, { &R::memberID, &R::setMemberID },
            { &R::AdID, &R::setAdID }, { &R::province, &R::setProvince }, { &R::other3, &R::setOther3 },
            { &R::ADDataSource, &R::setADDataSource }, { &R::other5, &R::setOther5 } });
    return line;
}

std::string msaSystemLine(Qx_IOS_SystemInfo& system, bool fillLocation = true)
{
    using R = Qx_IOS_SystemInfo;
    system.setAppID(QXIOSSystemInfo::shareInstance().appkey());
    fillChannel(system);
    if (fillLocation) {
        applyLocationRule(system, &R::city, &R::setCity, &QXIOSSystemInfo::city);
        applyLocationRule(system, &R::currentCoordinate2D, &R::setCurrentCoordinate2D,
            &QXIOSSystemInfo::currentCoordinate2D);
        applyLocationRule(system, &R::province, &R::setProvince, &QXIOSSystemInfo::province);
    }
    std::string line;
    appendPayloadFields<R>(line, system,
        { { &R::appID, &R::setAppID }, { &R::appVersion, &R::setAppVersion }, { &R::appType, &R::setAppType },
            { &R::sysVersion, &R::setSysVersion }, { &R::deviceDes, &R::setDeviceDes },
            { &R::deviceId, &R::setDeviceId }, { &R::channelName, &R::setChannelName },
            { &R::myIp, &R::setMyIp }, { &R::SessionID, &R::setSessionID }, { &R::city, &R::setCity },
            { &R::simOperators, &R::setSimOperators }, { &R::loginUserId, &R::setLoginUserId },
            { &R::networkType, &R::setNetworkType },
            { &R::appVersionBeforeUpdate, &R::setAppVersionBeforeUpdate },
            { &R::deviceResolution, &R::setDeviceResolution },
            { &R::currentCoordinate2D, &R::setCurrentCoordinate2D }, { &R::province, &R::setProvince },
            { &R::SDKVersion, &R::setSDKVersion }, { &R::InfoVersion, &R::setInfoVersion } });
    return line;
}

// One section of the object: its name, its key, and how an entry is written (empty when the record
// is of no class the section knows, or is the stream's system record where the section leaves it out).
struct PayloadSection {
    const char* name;
    const char* key;
    std::function<std::optional<std::string>(Qx_Pf_Info&)> entry;
};

template <class Record>
std::function<std::optional<std::string>(Qx_Pf_Info&)> entryOf(
    std::initializer_list<PayloadField<Record>> fields)
{
    std::vector<PayloadField<Record>> kept(fields);
    return [kept](Qx_Pf_Info& info) -> std::optional<std::string> {
        auto* record = dynamic_cast<Record*>(&info);
        if (!record)
            return std::nullopt;
        std::string entry;
        bool first = true;
        for (const auto& field : kept) {
            if (!first)
                entry += '|';
            first = false;
            entry += (record->*field.get)();
        }
        return entry;
    };
}

// The sections that write a system record of their stream like any entry: its own line.
template <class Record, class System>
std::function<std::optional<std::string>(Qx_Pf_Info&)> entryOrSystemLine(
    std::initializer_list<PayloadField<Record>> fields)
{
    auto plain = entryOf<Record>(fields);
    return [plain](Qx_Pf_Info& info) -> std::optional<std::string> {
        if (dynamic_cast<System*>(&info))
            return info.description();
        return plain(info);
    };
}

const std::vector<PayloadSection>& classicSections()
{
    using Use = VQx_IOS_AppStartAndEndInfo;
    using Search = VQx_IOS_SearchInfo;
    using Page = VQx_IOS_PageInfo;
    using Reg = VQx_IOS_RegisterInfo;
    using Order = VQx_IOS_OrderInfo;
    using Custom = VQx_IOS_CustomInfo;
    using Voice = VQx_IOS_VoiceSearchInfo;
    static const std::vector<PayloadSection> sections = {
        { "info_useinfo", "UseKey",
            entryOrSystemLine<Use, VQx_IOS_SystemInfo>({ { &Use::watchTime, &Use::setWatchTime },
                { &Use::appStartTime, &Use::setAppStartTime }, { &Use::appEndTime, &Use::setAppEndTime } }) },
        { "info_search", "SearchKey",
            entryOf<Search>({ { &Search::watchTime, &Search::setWatchTime },
                { &Search::searchKey, &Search::setSearchKey },
                { &Search::searchCount, &Search::setSearchCount },
                { &Search::searchType, &Search::setSearchType }, { &Search::pageID, &Search::setPageID },
                { &Search::zssearchType, &Search::setZssearchType },
                { &Search::zskeyWord, &Search::setZskeyWord },
                { &Search::tgsearchType, &Search::setTgsearchType },
                { &Search::tgkeyword, &Search::setTgkeyword } }) },
        { "info_page", "PageKey",
            entryOf<Page>({ { &Page::watchTime, &Page::setWatchTime },
                { &Page::pageName, &Page::setPageName }, { &Page::pageInTime, &Page::setPageInTime },
                { &Page::pageOutTime, &Page::setPageOutTime }, { &Page::pageID, &Page::setPageID } }) },
        { "info_register", "RegisterKey",
            entryOf<Reg>({ { &Reg::watchTime, &Reg::setWatchTime },
                { &Reg::registerName, &Reg::setRegisterName }, { &Reg::pageID, &Reg::setPageID } }) },
        { "info_order", "OrderKey",
            entryOf<Order>({ { &Order::watchTime, &Order::setWatchTime },
                { &Order::orderSerial, &Order::setOrderSerial }, { &Order::pageID, &Order::setPageID },
                { &Order::productCode, &Order::setProductCode } }) },
        { "info_customevent", "customKey",
            entryOf<Custom>({ { &Custom::customString, &Custom::setCustomString } }) },
        { "info_voice", "VoiceKey",
            entryOf<Voice>(
                { { &Voice::watchTime, &Voice::setWatchTime }, { &Voice::voiceTitle, &Voice::setVoiceTitle },
                    { &Voice::voiceText, &Voice::setVoiceText } }) },
    };
    return sections;
}

const std::vector<PayloadSection>& msaSections()
{
    using Use = Qx_IOS_AppStartAndEndInfo;
    using Page = Qx_IOS_PageInfo;
    using Custom = Qx_IOS_CustomInfo;
    static const std::vector<PayloadSection> sections = {
        { "info_useinfo", "UseKey",
            entryOrSystemLine<Use, Qx_IOS_SystemInfo>({ { &Use::watchTime, &Use::setWatchTime },
                { &Use::appStartTime, &Use::setAppStartTime }, { &Use::appEndTime, &Use::setAppEndTime } }) },
        { "info_page", "PageKey",
            entryOf<Page>({ { &Page::watchTime, &Page::setWatchTime },
                { &Page::pageName, &Page::setPageName }, { &Page::pageInTime, &Page::setPageInTime },
                { &Page::pageOutTime, &Page::setPageOutTime }, { &Page::pageID, &Page::setPageID } }) },
        { "custom_data", "CustomKey",
            entryOrSystemLine<Custom, Qx_IOS_SystemInfo>({ { &Custom::watchTime, &Custom::setWatchTime },
                { &Custom::eventID, &Custom::setEventID }, { &Custom::eventName, &Custom::setEventName },
                { &Custom::valueType, &Custom::setValueType }, { &Custom::value, &Custom::setValue } }) },
    };
    return sections;
}

std::string sectionObject(
    const QxCombinationDictionary& dictionary, const std::vector<PayloadSection>& sections)
{
    if (dictionary.size() == 0)
        return {};
    std::string object = "{";
    bool firstSection = true;
    for (const auto& section : sections) {
        auto list = dictionary.list(section.key);
        if (!list || list->empty())
            continue;
        std::string entries;
        bool firstEntry = true;
        for (const auto& record : *list) {
            if (!record)
                continue;
            auto entry = section.entry(*record);
            if (!entry)
                continue;
            if (!firstEntry)
                entries += "#@#";
            firstEntry = false;
            entries += *entry;
        }
        if (!firstSection)
            object += ',';
        firstSection = false;
        object += '"';
        object += Qx_Pf_Info::jsonStringContent(section.name);
        object += "\":\"";
        object += Qx_Pf_Info::jsonStringContent(entries);
        object += '"';
    }
    object += '}';
    return object;
}

} // namespace

std::string Qx_Pf_Info::jsonStringContent(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

Qx_Pf_Info::CombinedPayload Qx_Pf_Info::format_AllInfoToDictionaryOfQX(
    const QxCombinationDictionary& dictionary)
{
    CombinedPayload payload;
    if (auto system = std::dynamic_pointer_cast<VQx_IOS_SystemInfo>(dictionary.record("SystemKey")))
        payload.sysdata = classicSystemLine(*system);
    payload.typedata = sectionObject(dictionary, classicSections());
    return payload;
}

Qx_Pf_Info::CombinedPayload Qx_Pf_Info::format_AllInfoToDictionaryNoEncoder(
    const QxCombinationDictionary& dictionary)
{
    CombinedPayload payload;
    if (auto system = std::dynamic_pointer_cast<Qx_IOS_SystemInfo>(dictionary.record("SystemKey")))
        payload.sysdata = msaSystemLine(*system);
    payload.typedata = sectionObject(dictionary, msaSections());
    return payload;
}

Qx_Pf_Info::Body Qx_Pf_Info::format_SystemInfoObject(Qx_IOS_SystemInfo& system)
{
    // The register report's line: the 19 fields as held (no location fill), signed over itself.
    std::string line = msaSystemLine(system, false);
    return platform::Value::dictionary({ { "sysdata", line }, { "sign", qx_pf_get_md5(line) } });
}

Qx_Pf_Info::CombinedPayload Qx_Pf_Info::format_AllInfoToDictionary(const QxCombinationDictionary& dictionary)
{
    CombinedPayload payload = format_AllInfoToDictionaryNoEncoder(dictionary);
    payload.sysdata = urlEncodeValue(payload.sysdata);
    payload.typedata = urlEncodeValue(payload.typedata);
    return payload;
}
