#include "KVCommonLibs/KVFoundation/KVSystemInfo/KVSystemInfo.h"

#include "Platform/Device/Device.h"
#include "Platform/Device/Screen.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/Locale.h"
#include "Platform/Foundation/TimeZone.h"

#include <utility>

namespace {

// Compared as exact texts, in this order.
constexpr std::pair<std::string_view, std::string_view> kMarketingNames[] = {
    { "iPhone1,1", "iPhone1G GSM" },
    { "iPhone1,2", "iPhone3G GSM" },
    { "iPhone2,1", "iPhone3GS GSM" },
    { "iPhone3,1", "iPhone4 GSM" },
    { "iPhone3,3", "iPhone4 CDMA" },
    { "iPhone4,1", "iPhone4S" },
    { "iPhone5,1", "iPhone5" },
    { "iPhone5,2", "iPhone5" },
    { "iPhone6,1", "iPhone 5s (GSM)" },
    { "iPhone6,2", "iPhone 5s (Global)" },
    { "iPhone7,1", "iPhone 6 Plus (A1522/A1524)" },
    { "iPhone7,2", "iPhone 6 (A1549/A1586)" },
    { "iPod1,1", "iPod Touch 1G" },
    { "iPod2,1", "iPod Touch 2G" },
    { "iPod3,1", "iPod Touch 3G" },
    { "iPod4,1", "iPod Touch 4G" },
    { "iPad1,1", "iPad1 WiFi" },
    { "iPad2,1", "iPad2 WiFi" },
    { "iPad2,2", "iPad2 GSM" },
    { "iPad2,3", "iPad2 CDMAV" },
    { "iPad2,4", "iPad2 CDMAS" },
    { "iPad2,5", "iPad mini WiFi" },
    { "iPad3,1", "iPad3 WiFi" },
    { "iPad3,2", "iPad3 GSM" },
    { "iPad3,3", "iPad3 CDMA" },
    { "iPad3,4", "iPad 4 (WiFi)" },
    { "iPad3,5", "iPad 4 (GSM)" },
    { "iPad3,6", "iPad 4 (GSM+CDMA)" },
    { "iPad4,1", "iPad Air (WiFi)" },
    { "iPad4,2", "iPad Air (GSM)" },
    { "iPad4,4", "iPad Mini Retina (WiFi)" },
    { "iPad4,5", "iPad Mini Retina (GSM)" },
    { "i386", "iPhone Simulator" },
    { "x86_64", "iPhone Simulator" },
};

} // namespace

std::string KVSystemInfo::osVersion()
{
    return platform::device::Device::current().systemVersion();
}

std::string KVSystemInfo::iosVersion()
{
    return osVersion();
}

double KVSystemInfo::leadingVersionNumber(std::string_view version)
{
    double whole = 0;
    std::size_t i = 0;
    while (i < version.size() && version[i] == ' ')
        ++i;
    for (; i < version.size() && version[i] >= '0' && version[i] <= '9'; ++i)
        whole = whole * 10 + (version[i] - '0');
    if (i < version.size() && version[i] == '.') {
        double scale = 0.1;
        for (++i; i < version.size() && version[i] >= '0' && version[i] <= '9'; ++i) {
            whole += (version[i] - '0') * scale;
            scale /= 10;
        }
    }
    return whole;
}

bool KVSystemInfo::isIosVersionBelow5()
{
    return leadingVersionNumber(osVersion()) < 5;
}

bool KVSystemInfo::isIosVersionBelow7()
{
    return leadingVersionNumber(osVersion()) < 7;
}

std::string KVSystemInfo::platform()
{
    return platform::device::Device::current().machine();
}

std::string KVSystemInfo::platformString()
{
    return platformString(platform());
}

std::string KVSystemInfo::platformString(std::string_view identifier)
{
    for (const auto& [known, name] : kMarketingNames) {
        if (known == identifier)
            return std::string(name);
    }
    return std::string(identifier);
}

std::string KVSystemInfo::systemTimeInfo()
{
    const platform::DateFormatter formatter(
        "yyyy-MM-dd HH:mm:ss", platform::Locale::posix(), platform::TimeZone::defaultZone());
    return formatter.string(platform::Date::now());
}

std::string KVSystemInfo::appVersion()
{
    const platform::Value version
        = platform::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString");
    if (version.isNull())
        return "(null)";
    return version.description();
}

bool KVSystemInfo::is_iPhone_5()
{
    return platform::device::Screen::mainBoundsSize().height == 568;
}

bool KVSystemInfo::checkDevice(std::string_view text)
{
    return platform::device::Device::current().model().find(text) != std::string::npos;
}
