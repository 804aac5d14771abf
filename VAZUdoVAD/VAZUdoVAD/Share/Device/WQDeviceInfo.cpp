/*
 * Answers questions about the device and the app that hosts the component by asking the platform,
 * the wallet's keychain code or the main bundle anew on each call. The one thing held here is a
 * constant table of model names. The display name takes two steps: the raw machine identifier is
 * read first and then used as the key to that table.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Device/WQDeviceInfo.h"

#include "KVCommonLibs/KVFoundation/KVSystemInfo/KVSystemInfo.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Device/Device.h"
#include "Platform/Foundation/Bundle.h"

#include <unordered_map>

namespace {

const std::unordered_map<std::string_view, std::string_view>& wqModelNames()
{
    // Built on the first call and kept for the process. Keys and names are views of string
    // literals, which last as long as the program; an entry made from a temporary string would be
    // left dangling. Give each identifier one entry, since only one of two equal keys is kept.
    static const std::unordered_map<std::string_view, std::string_view> names = {
        { "i386", "Simulator" },
        { "x86_64", "Simulator" },
        { "iPhone3,1", "iPhone 4" },
        { "iPhone3,2", "iPhone 4" },
        { "iPhone3,3", "iPhone 4" },
        { "iPhone4,1", "iPhone 4S" },
        { "iPhone4,2", "iPhone 4S" },
        { "iPhone4,3", "iPhone 4S" },
        { "iPhone5,1", "iPhone 5" },
        { "iPhone5,2", "iPhone 5" },
        { "iPhone5,3", "iPhone 5C" },
        { "iPhone5,4", "iPhone 5C" },
        { "iPhone6,1", "iPhone 5S" },
        { "iPhone6,2", "iPhone 5S" },
        { "iPhone7,2", "iPhone 6" },
        { "iPhone7,1", "iPhone 6 Plus" },
        { "iPhone8,1", "iPhone 6S" },
        { "iPhone8,2", "iPhone 6S Plus" },
        { "iPhone8,4", "iPhone SE" },
        { "iPad1,1", "iPad 1" },
        { "iPad2,1", "iPad 2" },
        { "iPad2,2", "iPad 2" },
        { "iPad2,3", "iPad 2" },
        { "iPad2,4", "iPad 2" },
        { "iPad2,5", "iPad Mini" },
        { "iPad2,6", "iPad Mini" },
        { "iPad2,7", "iPad Mini" },
        { "iPad3,1", "iPad 3" },
        { "iPad3,2", "iPad 3" },
        { "iPad3,3", "iPad 3" },
        { "iPad3,4", "iPad 4" },
        { "iPad3,5", "iPad 4" },
        { "iPad3,6", "iPad 4" },
        { "iPad4,1", "iPad Air" },
        { "iPad4,2", "iPad Air" },
        { "iPad4,3", "iPad Air" },
        { "iPad4,4", "iPad Mini 2" },
        { "iPad4,5", "iPad Mini 2" },
        { "iPad4,6", "iPad Mini 2" },
        { "iPad4,7", "iPad Mini 3" },
        { "iPad4,8", "iPad Mini 3" },
        { "iPad4,9", "iPad Mini 3" },
        { "iPad5,1", "iPad Mini 4" },
        { "iPad5,2", "iPad Mini 4" },
        { "iPad5,3", "iPad Air 2" },
        { "iPad5,4", "iPad Air 2" },
        { "iPad6,7", "iPad Pro" },
        { "iPad6,8", "iPad Pro" },
        { "iPod1,1", "iPod Touch 1st Gen" },
        { "iPod2,1", "iPod Touch 2nd Gen" },
        { "iPod3,1", "iPod Touch 3rd Gen" },
        { "iPod4,1", "iPod Touch 4th Gen" },
        { "iPod5,1", "iPod Touch 5th Gen" },
        { "iPod7,1", "iPod Touch 6th Gen" },
    };
    return names;
}

} // namespace

std::string WQDeviceInfo::deviceID()
{
    // The wallet's own keychain item and rules: the stored id, else the per-vendor one stored again,
    // kept in memory for the process when it cannot be stored.
    return InsureValidate::keychainDevice();
}

std::string WQDeviceInfo::iosVersion()
{
    return platform::device::Device::current().systemVersion();
}

std::string WQDeviceInfo::platform()
{
    // Before "::" only namespaces and types are looked up, so "platform::" still means the
    // namespace here although the class has a method of that name.
    return platform::device::Device::current().machine();
}

std::string WQDeviceInfo::platformString()
{
    return platformString(platform());
}

std::string WQDeviceInfo::platformString(std::string_view identifier)
{
    auto& names = wqModelNames();
    auto found = names.find(identifier);
    // The match is exact, including case and comma. "iPhone7,2" gives "iPhone 6", while
    // "iPhone9,1" has no entry and comes back as it is. Either view is copied into a new string,
    // so the result does not depend on the caller's buffer.
    return std::string(found == names.end() ? identifier : found->second);
}

std::string WQDeviceInfo::systemTimeInfo()
{
    return KVSystemInfo::systemTimeInfo();
}

bool WQDeviceInfo::isTargetForIPad()
{
    // Decided by the interface idiom, not by the identifier, so a pad that is missing from the
    // name table is still recognised.
    return platform::device::Device::current().userInterfaceIdiom()
        == platform::device::UserInterfaceIdiom::Pad;
}

bool WQDeviceInfo::isRunInPlumora()
{
    auto name = platform::Bundle::main().objectForInfoDictionaryKey("CFBundleExecutable");
    // The type is tested first, so an absent or non-text entry answers false without being read as
    // text.
    return name.isString() && name.string() == "KVPlumora";
}
