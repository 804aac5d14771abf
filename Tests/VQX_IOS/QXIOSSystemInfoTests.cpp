#include "VQX_IOS/QXIOSSystemInfo.h"

#include "VQX_IOS/QXIOSNetworkDetect.h"

#include "Platform/Foundation/Keychain.h"
#include "Platform/Foundation/Regex.h"
#include "VQX_IOS/qxPerformance/KVWebPublicUtils.h"

#include "MonitoringTest.h"

#include <gtest/gtest.h>

namespace {

using platform::device::NetworkInterfaces;

class QXIOSSystemInfoTest : public MonitoringTest {
protected:
    void TearDown() override
    {
        QXIOSNetworkDetect::setFlagsSource(nullptr);
        platform::device::Device::current().setUptimeAvailable(true);
        platform::device::Screen::setMainBoundsSize({ 375, 667 });
        MonitoringTest::TearDown();
    }
    QXIOSSystemInfo& info() { return QXIOSSystemInfo::shareInstance(); }
};

TEST_F(QXIOSSystemInfoTest, ModelNamesComeFromTheTableOrStayRaw)
{
    struct Case {
        const char* machine;
        const char* name;
    };
    const Case cases[] = {
        { "iPhone1,1", "iPhone 3GS" },
        { "iPhone1,2", "iPhone 3GS" },
        { "iPhone2,1", "iPhone 3GS" },
        { "iPad2,1", "iPad2 (Wi-Fi Only)" },
        { "iPad2,4", "iPad2 (Wi-Fi Only)" },
        { "iPod5,1", "iPod Touch5" },
        { "iPhone8,2", "iPhone 6S Plus" },
        { "x86_64", "iPhone Simulator" },
        { "iPhone3,2", "iPhone3,2" },
        { "iPhone9,1", "iPhone9,1" },
    };
    for (const auto& c : cases) {
        platform::device::Device::current().setMachine(c.machine);
        EXPECT_EQ(info().PlatformString(), c.name) << c.machine;
    }
}

TEST_F(QXIOSSystemInfoTest, OneModelReportsItsCarrierWhateverTheSim)
{
    platform::device::Device::current().setMachine("iPhone3,2");
    EXPECT_EQ(info().Carrier(), "中国联通");
    platform::device::Device::current().setMachine("iPhone8,1");
    EXPECT_EQ(info().Carrier(), "中国移动");
    platform::device::Telephony::shared().setCarrierName(std::nullopt);
    EXPECT_EQ(info().Carrier(), "");
}

TEST_F(QXIOSSystemInfoTest, AddressIsTheLastOneOfThePrimaryInterface)
{
    NetworkInterfaces::setFeed(std::vector<NetworkInterfaces::Address> {
        { "lo", NetworkInterfaces::Family::IPv4, "127.0.0.1", true, true },
        { "en0", NetworkInterfaces::Family::IPv4, "10.0.0.8", true, false },
        { "en0", NetworkInterfaces::Family::IPv6, "fe80::1c2a", true, false },
        { "en1", NetworkInterfaces::Family::IPv4, "10.0.0.9", true, false },
    });
    EXPECT_EQ(info().IPAddress(), "fe80::1c2a");
    NetworkInterfaces::setFeed(std::vector<NetworkInterfaces::Address> {
        { "lo", NetworkInterfaces::Family::IPv4, "127.0.0.1", true, true },
    });
    EXPECT_EQ(info().IPAddress(), "error");
}

TEST_F(QXIOSSystemInfoTest, DeviceIdentifierIsMadeOnceAndKeptInTheKeychain)
{
    EXPECT_TRUE(info().IsAppUUIDEmpty());
    std::string id = info().UUID();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_FALSE(info().IsAppUUIDEmpty());
    EXPECT_EQ(info().UUID(), id);
    // The HTTP identifier is a second, independent entry.
    EXPECT_TRUE(info().IsAppUUIDForHttpEmpty());
    EXPECT_NE(info().UUIDForHttp(), id);
}

TEST_F(QXIOSSystemInfoTest, VersionBeforeUpdateIsStoredUnderTheBundleIdentifier)
{
    EXPECT_FALSE(info().getBeforVersionOfApp().has_value());
    info().BeforVersionOfApp("4.0.0");
    info().BeforVersionOfApp("4.1.0");
    EXPECT_EQ(info().getBeforVersionOfApp(), "4.1.0");
}

TEST_F(QXIOSSystemInfoTest, ResolutionIsTwiceThePointsHeightFirst)
{
    EXPECT_EQ(info().DeviceResolution(), "1334x750");
    platform::device::Screen::setMainBoundsSize({ 414, 736 });
    EXPECT_EQ(info().DeviceResolution(), "1472x828");
}

TEST_F(QXIOSSystemInfoTest, SystemAndBundleFacts)
{
    EXPECT_EQ(info().OsSysVersion(), "iPhone OS 9.3");
    EXPECT_EQ(info().DeviceMode(), "iPhone");
    EXPECT_EQ(info().AppName(), "普路摩钱包");
    EXPECT_EQ(info().AppId(), "com.plumora.wallet");
    EXPECT_EQ(info().AppVersion(), "412");
    EXPECT_EQ(info().AppShortVersion(), "4.1.2");
}

TEST_F(QXIOSSystemInfoTest, UptimeIsMinusOneWhenUnknown)
{
    long long before = info().uptime();
    advance(30);
    EXPECT_EQ(info().uptime(), before + 30);
    platform::device::Device::current().setUptimeAvailable(false);
    EXPECT_EQ(info().uptime(), -1);
}

TEST_F(QXIOSSystemInfoTest, Base64OfTextRoundTrips)
{
    EXPECT_EQ(info().encodeBase64Data("timed out 超时"), "dGltZWQgb3V0IOi2heaXtg==");
    EXPECT_EQ(
        info().decodeBase64Data(platform::dataFromString("dGltZWQgb3V0IOi2heaXtg==")), "timed out 超时");
    EXPECT_EQ(info().decodeBase64Data(platform::dataFromString("dGltZ*")), "");
}

struct NetworkCase {
    const char* name;
    std::uint32_t flags;
    int cellularType;
    double systemVersion;
    const char* status;
};

class NetworkTypeTest : public ::testing::TestWithParam<NetworkCase> { };

TEST_P(NetworkTypeTest, FlagsGiveTheNetworkText)
{
    const auto& c = GetParam();
    EXPECT_EQ(QXIOSSystemInfo::netStatusText(
                  QXIOSNetworkDetect::networkTypeForFlags(c.flags, c.cellularType, c.systemVersion)),
        c.status);
}

constexpr std::uint32_t R = QXIOSNetworkDetect::kReachable;
constexpr std::uint32_t T = QXIOSNetworkDetect::kTransientConnection;
constexpr std::uint32_t C = QXIOSNetworkDetect::kConnectionRequired;
constexpr std::uint32_t W = QXIOSNetworkDetect::kIsWWAN;
constexpr std::uint32_t D = QXIOSNetworkDetect::kConnectionOnDemand;
constexpr std::uint32_t I = QXIOSNetworkDetect::kInterventionRequired;

INSTANTIATE_TEST_SUITE_P(Flags, NetworkTypeTest,
    ::testing::Values(NetworkCase { "NotReachable", 0, 0, 9.3, "无网络" },
        NetworkCase { "Wifi", R, 0, 9.3, "wifi" },
        NetworkCase { "ConnectionRequired", R | C, 0, 9.3, "无网络" },
        NetworkCase { "OnDemand", R | C | D, 0, 9.3, "wifi" },
        NetworkCase { "OnDemandNeedsIntervention", R | C | D | I, 0, 9.3, "无网络" },
        NetworkCase { "Lte", R | T | W, 15, 9.3, "4G" }, NetworkCase { "Ehrpd", R | T | W, 14, 9.3, "4G" },
        NetworkCase { "Wcdma", R | T | W, 7, 9.3, "3G" }, NetworkCase { "Edge", R | T | W, 6, 9.3, "2G" },
        NetworkCase { "UnknownCellular", R | T | W, 2, 9.3, "3G" },
        NetworkCase { "OldSystem", R | T | W, 15, 6.1, "3G" },
        NetworkCase { "CellularConnectionRequired", R | T | W | C, 15, 9.3, "2G" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QXIOSSystemInfoTest, NetStatusAsksTheRadioOnCellular)
{
    QXIOSNetworkDetect::setFlagsSource([] { return std::optional<std::uint32_t>(R | T | W); });
    platform::device::Telephony::shared().setCurrentRadioAccessTechnology(
        platform::device::RadioAccessTechnologyLTE);
    EXPECT_EQ(info().NetStatus(), "4G");
    platform::device::Telephony::shared().setCurrentRadioAccessTechnology(
        platform::device::RadioAccessTechnologyGPRS);
    EXPECT_EQ(info().NetStatus(), "2G");
    platform::device::Telephony::shared().setCurrentRadioAccessTechnology(std::nullopt);
    QXIOSNetworkDetect::setFlagsSource([] { return std::optional<std::uint32_t>(); });
    EXPECT_EQ(info().NetStatus(), "无网络");
}

} // namespace

namespace {

TEST_F(QXIOSSystemInfoTest, AnIdentifierTheKeychainCouldNotStoreIsKeptAndStoredLater)
{
    auto& info = QXIOSSystemInfo::shareInstance();
    std::string folder = platform::Keychain::standard().folder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path());
    std::ofstream(folder) << "not a folder"; // the store cannot be written
    std::string first = info.UUID();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(info.UUID(), first) << "one identity for the process";
    EXPECT_TRUE(info.IsAppUUIDEmpty());

    std::filesystem::remove(folder);
    EXPECT_EQ(info.UUID(), first) << "stored again once the keychain works";
    EXPECT_FALSE(info.IsAppUUIDEmpty());
    auto stored = platform::Keychain::standard().read(
        QXIOSSystemInfo::kDeviceIdService, QXIOSSystemInfo::kDeviceIdAccount);
    ASSERT_TRUE(stored);
    EXPECT_EQ(platform::stringFromData(stored.data), first);
}

} // namespace

namespace {

TEST_F(QXIOSSystemInfoTest, WebUtilsShareTheDeviceIdentifierAndReplaceAnEmptyItem)
{
    ASSERT_TRUE(platform::Keychain::standard().addOrUpdate(
        QXIOSSystemInfo::kDeviceIdService, QXIOSSystemInfo::kDeviceIdAccount, platform::dataFromString("")));
    std::string made = KVWebPublicUtils::UUID();
    EXPECT_TRUE(
        platform::Regex::matches(made, "^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
        << made;
    EXPECT_EQ(KVWebPublicUtils::UUID(), made);
    EXPECT_EQ(QXIOSSystemInfo::shareInstance().UUID(), made);
    EXPECT_EQ(KVWebPublicUtils::getTime().size(), 17u);
}

} // namespace
