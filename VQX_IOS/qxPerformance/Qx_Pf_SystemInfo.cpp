/*
 * Fills a record of device, app and user facts from QXIOSSystemInfo, renders and archives it, and
 * writes JSON text from strings, arrays and dictionaries. The constructor takes a first snapshot;
 * description() refreshes the record under the mutex before rendering, while encodeWithCoder()
 * archives the values as they stand. The JSON helpers share no state with the record and recurse
 * through jsonStringWithObject(), which decides what can be written.
 */
#include "VQX_IOS/qxPerformance/Qx_Pf_SystemInfo.h"

#include "VQX_IOS/QXIOSSystemInfo.h"

#include "Platform/Foundation/Bundle.h"

const Qx_Pf_Info::TextFields<Qx_Pf_SystemInfo>& Qx_Pf_SystemInfo::fields()
{
    using R = Qx_Pf_SystemInfo;
    static const TextFields<R> list {
        { "appName", &R::appName_ },
        { "appVersion", &R::appVersion_ },
        { "appType", &R::appType_ },
        { "manufacturer", &R::manufacturer_ },
        { "sysVersion", &R::sysVersion_ },
        { "deviceDes", &R::deviceDes_ },
        { "deviceId", &R::deviceId_ },
        { "myIp", &R::myIp_ },
        { "province", &R::province_ },
        { "city", &R::city_ },
        { "networkType", &R::networkType_ },
        { "simOperators", &R::simOperators_ },
        { "loginUserId", &R::loginUserId_ },
        { "channelName", &R::channelName_ },
        { "SDKVersion", &R::SDKVersion_ },
        { "locationCode", &R::locationCode_ },
        { "resolution", &R::resolution_ },
        { "appNameStr", &R::appNameStr_ },
        { "appBuildVersion", &R::appBuildVersion_ },
        { "packageName", &R::packageName_ },
        { "sysVersionName", &R::sysVersionName_ },
        { "isRoot", &R::isRoot_ },
        { "ApiLevel", &R::ApiLevel_ },
    };
    return list;
}

// Facts set here but not in refresh(), such as sysVersion_ and deviceId_, keep this first value
// unless decoding replaces them. Province, city, network type, login and channel stay empty until
// the first refresh().
Qx_Pf_SystemInfo::Qx_Pf_SystemInfo()
{
    auto& info = QXIOSSystemInfo::shareInstance();
    appName_ = info.appkey();
    appVersion_ = info.AppShortVersion();
    manufacturer_ = kManufacturer;
    appType_ = info.DeviceMode();
    sysVersion_ = info.OsSysVersion();
    deviceDes_ = info.PlatformString();
    deviceId_ = info.UUID();
    myIp_ = info.IPAddress();
    simOperators_ = info.Carrier();
    SDKVersion_ = kSDKVersion;
    resolution_ = info.DeviceResolution();
    appNameStr_ = info.appNameStr();
    packageName_ = info.AppId();
    appBuildVersion_ = info.AppVersion();
    isRoot_ = info.isJailBreak() ? "1" : "0";
}

const std::shared_ptr<Qx_Pf_SystemInfo>& Qx_Pf_SystemInfo::shareInstance()
{
    // Built at the first call; the language makes this initialisation happen once even when
    // several threads arrive together.
    static const std::shared_ptr<Qx_Pf_SystemInfo> instance = std::make_shared<Qx_Pf_SystemInfo>();
    return instance;
}

// Must run with mutex_ held, as in description(), because it writes the fields without locking.
// The mutex is not recursive: calling a getter such as appName() from here would lock it twice in
// one thread.
void Qx_Pf_SystemInfo::refresh()
{
    auto& info = QXIOSSystemInfo::shareInstance();
    appName_ = info.appkey();
    // The constructor lacks this fallback, so appName_ may be empty before the first refresh and
    // hold the app id after it.
    if (appName_.empty())
        appName_ = info.AppId();
    simOperators_ = info.Carrier();
    networkType_ = info.NetStatus();
    province_ = info.province();
    city_ = info.city();
    loginUserId_ = info.userName();
    channelName_ = info.channelName();
    SDKVersion_ = kSDKVersion;
    myIp_ = info.IPaddress();
    if (myIp_.empty())
        myIp_ = info.IPAddress();
    if (channelName_.empty())
        channelName_ = "AppStore";
    // Reads the city and province assigned above, so it has to follow them. One of the two is
    // enough: an empty city with a known province gives "200", and only both empty give "101".
    locationCode_ = city_.empty() && province_.empty() ? "101" : "200";
    resolution_ = info.DeviceResolution();
    appNameStr_ = info.appNameStr();
    appBuildVersion_ = info.AppVersion();
    sysVersionName_.clear();
    isRoot_ = info.isJailBreak() ? "1" : "0";
    ApiLevel_.clear();
}

std::string Qx_Pf_SystemInfo::description() const
{
    std::lock_guard lock(mutex_);
    // A line request refreshes the record it renders, so the line is never stale.
    const_cast<Qx_Pf_SystemInfo*>(this)->refresh();
    return lineOfTexts(*this, fields());
}

void Qx_Pf_SystemInfo::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    std::lock_guard lock(mutex_);
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void Qx_Pf_SystemInfo::initWithCoder(const platform::Value::Dictionary& coder)
{
    std::lock_guard lock(mutex_);
    Qx_Pf_Info::initWithCoder(coder);
    decodeTexts(*this, fields(), coder);
}

std::string QxHXAddtions::jsonStringWithString(std::string_view text)
{
    return "\"" + Qx_Pf_Info::jsonStringContent(text) + "\"";
}

std::string QxHXAddtions::jsonStringWithArray(const platform::Value::Array& array)
{
    std::string text = "[";
    bool first = true;
    for (const auto& item : array) {
        auto written = jsonStringWithObject(item);
        if (!written)
            continue;
        // The comma depends on what has been written, not on the position: a number followed by
        // "a" gives ["a"], with no comma left behind by the skipped number.
        if (!first)
            text += ',';
        first = false;
        text += *written;
    }
    return text + "]";
}

std::string QxHXAddtions::jsonStringWithDictionary(const platform::Value::Dictionary& dictionary)
{
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : dictionary) {
        // The value is converted before its key is written, so a skipped value leaves no key
        // without a value.
        auto written = jsonStringWithObject(value);
        if (!written)
            continue;
        if (!first)
            text += ',';
        first = false;
        text += jsonStringWithString(key);
        text += ':';
        text += *written;
    }
    return text + "}";
}

std::optional<std::string> QxHXAddtions::jsonStringWithObject(const platform::Value& object)
{
    if (object.isString())
        return jsonStringWithString(object.string());
    if (object.isDictionary())
        return jsonStringWithDictionary(object.dictionaryItems());
    if (object.isArray())
        return jsonStringWithArray(object.arrayItems());
    return std::nullopt;
}
