#include "VQX_IOS/QXIOSNetworkDetect.h"

#include "Platform/Device/Device.h"
#include "Platform/Device/NetworkInterfaces.h"
#include "Platform/Device/Telephony.h"
#include "Platform/Foundation/Text.h"

#include <mutex>

namespace {

std::mutex& sourceMutex()
{
    static std::mutex mutex;
    return mutex;
}

QXIOSNetworkDetect::FlagsSource& flagsSource()
{
    static QXIOSNetworkDetect::FlagsSource source;
    return source;
}

std::optional<std::uint32_t> flagsFromInterfaces()
{
    auto addresses = platform::device::NetworkInterfaces::addresses();
    if (!addresses)
        return std::nullopt;
    for (const auto& address : *addresses) {
        if (address.up && !address.loopback && !address.address.empty())
            return QXIOSNetworkDetect::kReachable;
    }
    return 0u;
}

double systemVersionNumber()
{
    return platform::Text::doubleValue(platform::device::Device::current().systemVersion());
}

} // namespace

void QXIOSNetworkDetect::setFlagsSource(FlagsSource source)
{
    std::lock_guard lock(sourceMutex());
    flagsSource() = std::move(source);
}

std::optional<std::uint32_t> QXIOSNetworkDetect::currentFlags()
{
    FlagsSource source;
    {
        std::lock_guard lock(sourceMutex());
        source = flagsSource();
    }
    return source ? source() : flagsFromInterfaces();
}

int QXIOSNetworkDetect::networkTypeForFlags(std::uint32_t flags, int cellularType, double systemVersion)
{
    if (!(flags & kReachable))
        return 0;
    int code = (flags & kConnectionRequired) ? 0 : 1;
    if ((flags & (kConnectionOnDemand | kConnectionOnTraffic)) && !(flags & kInterventionRequired))
        code = 1;
    if ((flags & kIsWWAN) && (flags & kReachable) && (flags & kTransientConnection)) {
        code = 4;
        if (systemVersion > 6.9) {
            switch (cellularType) {
            case 15:
            case 14:
                code = 15;
                break;
            case 11:
            case 12:
            case 13:
            case 7:
            case 8:
            case 9:
                code = 4;
                break;
            case 5:
            case 6:
            case 10:
                code = 3;
                break;
            default:
                break;
            }
        }
        if (flags & kConnectionRequired)
            code = 3;
    }
    return code;
}

int QXIOSNetworkDetect::getNetworkType()
{
    // Unreadable flags count as not reachable.
    auto flags = currentFlags();
    if (!flags)
        return 0;
    double version = systemVersionNumber();
    bool cellular = (*flags & kIsWWAN) && (*flags & kReachable) && (*flags & kTransientConnection);
    int cellularType = cellular && version > 6.9 ? getCellularDataNetworkType() : 2;
    return networkTypeForFlags(*flags, cellularType, version);
}

int QXIOSNetworkDetect::getCellularDataNetworkType()
{
    if (systemVersionNumber() <= 6.9)
        return 2;
    auto technology = platform::device::Telephony::shared().currentRadioAccessTechnology();
    if (!technology)
        return 0;
    using namespace platform::device;
    static const std::pair<const char*, int> codes[] = {
        { RadioAccessTechnologyGPRS, 5 },
        { RadioAccessTechnologyEdge, 6 },
        { RadioAccessTechnologyWCDMA, 7 },
        { RadioAccessTechnologyHSDPA, 8 },
        { RadioAccessTechnologyHSUPA, 9 },
        { RadioAccessTechnologyCDMA1x, 10 },
        { RadioAccessTechnologyCDMAEVDORev0, 11 },
        { RadioAccessTechnologyCDMAEVDORevA, 12 },
        { RadioAccessTechnologyCDMAEVDORevB, 13 },
        { RadioAccessTechnologyeHRPD, 14 },
        { RadioAccessTechnologyLTE, 15 },
    };
    for (const auto& [name, code] : codes) {
        if (*technology == name)
            return code;
    }
    return 2;
}

std::optional<std::string> QXIOSNetworkDetect::getWifiSSID()
{
    auto ssid = platform::device::NetworkInterfaces::currentSSID();
    if (ssid && ssid->empty())
        return std::nullopt;
    return ssid;
}
