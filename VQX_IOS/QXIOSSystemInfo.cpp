#include "VQX_IOS/QXIOSSystemInfo.h"

#include "VQX_IOS/QXIOSNetworkDetect.h"

#include "Platform/Device/Device.h"
#include "Platform/Device/NetworkInterfaces.h"
#include "Platform/Device/Screen.h"
#include "Platform/Device/Telephony.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Keychain.h"
#include "Platform/Foundation/SecureRandom.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <unordered_map>

namespace {

std::string infoText(std::string_view key)
{
    const platform::Value& value = platform::Bundle::main().objectForInfoDictionaryKey(key);
    return value.isString() ? value.string() : std::string();
}

std::optional<std::string> readKeychainText(const std::string& service, const std::string& account)
{
    auto result = platform::Keychain::standard().read(service, account);
    if (!result)
        return std::nullopt; // a failed read counts as a missing entry
    return platform::stringFromData(result.data);
}

bool storeKeychainText(const std::string& service, const std::string& account, const std::string& text)
{
    return platform::Keychain::standard().addOrUpdate(service, account, platform::dataFromString(text)).ok();
}

// Identifiers made while the keychain could not store them: kept for the process, so the device keeps
// one identity, and stored again at the next call.
std::mutex gUnstoredMutex;
std::unordered_map<std::string, std::string> gUnstoredIdentifiers;

std::string identifierFor(const char* account, const char* service)
{
    const std::string slot = std::string(service) + "\n" + account;
    std::lock_guard lock(gUnstoredMutex);
    auto stored = readKeychainText(service, account);
    if (stored && !stored->empty()) {
        gUnstoredIdentifiers.erase(slot);
        return *stored;
    }
    auto kept = gUnstoredIdentifiers.find(slot);
    std::string identifier
        = kept != gUnstoredIdentifiers.end() ? kept->second : platform::SecureRandom::uuidString();
    if (storeKeychainText(service, account, identifier))
        gUnstoredIdentifiers.erase(slot);
    else
        gUnstoredIdentifiers[slot] = identifier;
    return identifier;
}

const std::unordered_map<std::string, std::string>& modelTable()
{
    static const std::unordered_map<std::string, std::string> table {
        { "iPod1,1", "iPod Touch1" },
        { "iPod2,1", "iPod Touch2" },
        { "iPod3,1", "iPod Touch3" },
        { "iPod4,1", "iPod Touch4" },
        { "iPod5,1", "iPod Touch5" },
        { "iPad1,1", "iPad1 (Wi-Fi/3G/GPS(Original/1st Gen))" },
        { "iPad2,1", "iPad2 (Wi-Fi Only)" },
        { "iPad2,2", "iPad2 (Wi-Fi/GSM/GPS)" },
        { "iPad2,3", "iPad2 (Wi-Fi/CDMA/GPS)" },
        { "iPad2,4", "iPad2 (Wi-Fi Only)" },
        { "iPad2,5", "iPad mini (Wi-Fi Only/1st Gen)" },
        { "iPad2,6", "iPad mini (Wi-Fi/AT&T/GPS - 1st Gen)" },
        { "iPad2,7", "iPad mini (Wi-Fi/VZ & Sprint/GPS - 1st Gen)" },
        { "iPad3,1", "iPad3 (Wi-Fi Only)" },
        { "iPad3,2", "iPad3 (Wi-Fi/Cellular Verizon/GPS)" },
        { "iPad3,3", "iPad3 (Wi-Fi/Cellular AT&T/GPS)" },
        { "iPad3,4", "iPad4 (Wi-Fi Only)" },
        { "iPad3,5", "iPad4 (Wi-Fi/AT&T/GPS)" },
        { "iPad3,6", "iPad4 (Wi-Fi/Verizon & Sprint/GPS)" },
        { "iPad4,1", "iPad Air (Wi-Fi Only)" },
        { "iPad4,2", "iPad Air (Wi-Fi/Cellular)" },
        { "iPad4,3", "iPad Air (Wi-Fi/TD-LTE - China)" },
        { "iPad4,4", "iPad mini (Retina/2nd Gen - Wi-Fi Only)" },
        { "iPad4,5", "iPad mini (Retina/2nd Gen - Wi-Fi/Cellular)" },
        { "iPad4,6", "iPad mini (Retina/2nd Gen - China)" },
        { "iPad4,7", "iPad mini 3 (Wi-Fi Only)" },
        { "iPad4,8", "iPad mini 3 (Wi-Fi/Cellular)" },
        { "iPad5,3", "iPad Air 2 (Wi-Fi Only)" },
        { "iPad5,4", "iPad Air 2 (Wi-Fi/Cellular)" },
        { "iPhone1,1", "iPhone 3GS" },
        { "iPhone1,2", "iPhone 3GS" },
        { "iPhone2,1", "iPhone 3GS" },
        { "iPhone3,1", "iPhone 4 GSM" },
        { "iPhone3,3", "iPhone 4 CDMA" },
        { "iPhone4,1", "iPhone 4S" },
        { "iPhone5,1", "iPhone 5" },
        { "iPhone5,2", "iPhone 5" },
        { "iPhone5,3", "iPhone 5c" },
        { "iPhone5,4", "iPhone 5c" },
        { "iPhone6,1", "iPhone 5s" },
        { "iPhone6,2", "iPhone 5s" },
        { "iPhone7,1", "iPhone 6 Plus" },
        { "iPhone7,2", "iPhone 6" },
        { "iPhone8,1", "iPhone 6S" },
        { "iPhone8,2", "iPhone 6S Plus" },
        { "i386", "iPhone Simulator" },
        { "x86_64", "iPhone Simulator" },
    };
    return table;
}

} // namespace

struct QXIOSSystemInfo::State {
    mutable std::mutex mutex;
    std::string province;
    std::string city;
    std::string currentCoordinate2D;
    std::string detailLocation;
    std::string appkey;
    std::string IPaddress;
    std::string channelName = "AppStore";
    std::string memberId;
    std::string userName;
    std::string aDDataSource;
    std::string appType;
    std::string appNameStr;
    bool cityPermission = false;
    bool appIDEmpty = false;
    bool collectCrash = true;
    bool containVQX = true;
    bool containMSA = false;
    std::string interfaceName = "en0";
};

QXIOSSystemInfo::QXIOSSystemInfo()
    : state_(std::make_unique<State>())
{
}

QXIOSSystemInfo::~QXIOSSystemInfo() = default;

QXIOSSystemInfo& QXIOSSystemInfo::shareInstance()
{
    static QXIOSSystemInfo* instance = new QXIOSSystemInfo; // made once, thread-safely; lives for the process
    return *instance;
}

#define QX_TEXT_PROPERTY(getter, setter, member)                                                             \
    std::string QXIOSSystemInfo::getter() const                                                              \
    {                                                                                                        \
        std::lock_guard lock(state_->mutex);                                                                 \
        return state_->member;                                                                               \
    }                                                                                                        \
    void QXIOSSystemInfo::setter(std::string value)                                                          \
    {                                                                                                        \
        std::lock_guard lock(state_->mutex);                                                                 \
        state_->member = std::move(value);                                                                   \
    }
#define QX_BOOL_PROPERTY(getter, setter, member)                                                             \
    bool QXIOSSystemInfo::getter() const                                                                     \
    {                                                                                                        \
        std::lock_guard lock(state_->mutex);                                                                 \
        return state_->member;                                                                               \
    }                                                                                                        \
    void QXIOSSystemInfo::setter(bool value)                                                                 \
    {                                                                                                        \
        std::lock_guard lock(state_->mutex);                                                                 \
        state_->member = value;                                                                              \
    }

QX_TEXT_PROPERTY(province, setProvince, province)
QX_TEXT_PROPERTY(city, setCity, city)
QX_TEXT_PROPERTY(currentCoordinate2D, setCurrentCoordinate2D, currentCoordinate2D)
QX_TEXT_PROPERTY(detailLocation, setDetailLocation, detailLocation)
QX_TEXT_PROPERTY(appkey, setAppkey, appkey)
QX_TEXT_PROPERTY(IPaddress, setIPaddress, IPaddress)
QX_TEXT_PROPERTY(channelName, setChannelName, channelName)
QX_TEXT_PROPERTY(memberId, setMemberId, memberId)
QX_TEXT_PROPERTY(userName, setUserName, userName)
QX_TEXT_PROPERTY(aDDataSource, setADDataSource, aDDataSource)
QX_TEXT_PROPERTY(appType, setAppType, appType)
QX_TEXT_PROPERTY(appNameStr, setAppNameStr, appNameStr)
QX_TEXT_PROPERTY(addressInterfaceName, setAddressInterfaceName, interfaceName)
QX_BOOL_PROPERTY(VQXIOSIsCityPermission, setVQXIOSIsCityPermission, cityPermission)
QX_BOOL_PROPERTY(IsAppIDEmpty, setIsAppIDEmpty, appIDEmpty)
QX_BOOL_PROPERTY(IsCollectCrash, setIsCollectCrash, collectCrash)
QX_BOOL_PROPERTY(IsContainVQX, setIsContainVQX, containVQX)
QX_BOOL_PROPERTY(IsContainMSA, setIsContainMSA, containMSA)

#undef QX_TEXT_PROPERTY
#undef QX_BOOL_PROPERTY

std::string QXIOSSystemInfo::OsVersion() const
{
    return platform::device::Device::current().systemVersion();
}

std::string QXIOSSystemInfo::OsSysVersion() const
{
    auto& device = platform::device::Device::current();
    return device.systemName() + " " + device.systemVersion();
}

std::string QXIOSSystemInfo::DeviceMode() const
{
    return platform::device::Device::current().model();
}

std::string QXIOSSystemInfo::Platform() const
{
    return platform::device::Device::current().machine();
}

std::string QXIOSSystemInfo::modelName(const std::string& machine)
{
    auto found = modelTable().find(machine);
    return found == modelTable().end() ? std::string() : found->second;
}

std::string QXIOSSystemInfo::PlatformString() const
{
    std::string machine = Platform();
    if (machine.empty())
        return machine;
    std::string name = modelName(machine);
    return name.empty() ? machine : name;
}

std::string QXIOSSystemInfo::IPAddress() const
{
    std::string result = "error";
    auto addresses = platform::device::NetworkInterfaces::addresses();
    if (!addresses)
        return result;
    std::string wanted = addressInterfaceName();
    // The whole list is walked: the last matching address wins, IPv4 or IPv6.
    for (const auto& address : *addresses) {
        if (address.name == wanted)
            result = address.address;
    }
    return result;
}

std::string QXIOSSystemInfo::UUID() const
{
    return identifierFor(kDeviceIdAccount, kDeviceIdService);
}

std::string QXIOSSystemInfo::UUIDForHttp() const
{
    return identifierFor(kHttpIdAccount, kHttpIdService);
}

bool QXIOSSystemInfo::IsAppUUIDEmpty() const
{
    auto stored = readKeychainText(kDeviceIdService, kDeviceIdAccount);
    return !stored || stored->empty();
}

bool QXIOSSystemInfo::IsAppUUIDForHttpEmpty() const
{
    auto stored = readKeychainText(kHttpIdService, kHttpIdAccount);
    return !stored || stored->empty();
}

std::optional<std::string> QXIOSSystemInfo::getBeforVersionOfApp() const
{
    return readKeychainText(AppId(), kVersionAccount);
}

void QXIOSSystemInfo::BeforVersionOfApp(const std::string& version) const
{
    (void)storeKeychainText(AppId(), kVersionAccount, version);
}

std::string QXIOSSystemInfo::Carrier() const
{
    // One model's modem never reports its carrier; the phones of that model were sold by one.
    if (Platform() == "iPhone3,2")
        return "中国联通";
    auto& telephony = platform::device::Telephony::shared();
    if (!telephony.isAvailable())
        return {};
    return telephony.carrierName().value_or(std::string());
}

std::string QXIOSSystemInfo::DeviceResolution() const
{
    auto size = platform::device::Screen::mainBoundsSize();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0.fx%.0f", 2 * size.height, 2 * size.width);
    return buffer;
}

std::string QXIOSSystemInfo::AppName() const
{
    return infoText("CFBundleDisplayName");
}
std::string QXIOSSystemInfo::AppId() const
{
    return infoText("CFBundleIdentifier");
}
std::string QXIOSSystemInfo::AppVersion() const
{
    return infoText("CFBundleVersion");
}
std::string QXIOSSystemInfo::AppShortVersion() const
{
    return infoText("CFBundleShortVersionString");
}

std::string QXIOSSystemInfo::netStatusText(int code)
{
    switch (code) {
    case 1:
        return "wifi";
    case 3:
        return "2G";
    case 4:
        return "3G";
    case 15:
        return "4G";
    default:
        return "无网络";
    }
}

std::string QXIOSSystemInfo::NetStatus() const
{
    return netStatusText(QXIOSNetworkDetect::getNetworkType());
}

std::optional<std::string> QXIOSSystemInfo::wifiSSID() const
{
    return QXIOSNetworkDetect::getWifiSSID();
}

long long QXIOSSystemInfo::uptime() const
{
    auto seconds = platform::device::Device::current().uptime();
    return seconds ? *seconds : -1;
}

bool QXIOSSystemInfo::isJailBreak() const
{
    return platform::device::Device::current().isJailBroken();
}

std::string QXIOSSystemInfo::encodeBase64Data(const std::string& text) const
{
    return platform::DataEncoding::base64(std::string_view(text));
}

std::string QXIOSSystemInfo::decodeBase64Data(const platform::Data& base64) const
{
    // Malformed text decodes to nothing rather than to half-decoded bytes.
    auto bytes = platform::DataEncoding::dataFromBase64(platform::stringFromData(base64));
    return bytes ? platform::stringFromData(*bytes) : std::string();
}
