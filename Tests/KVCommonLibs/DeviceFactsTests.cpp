/*
 * Checks what the app reports about its device, its network addresses and the query of a request.
 * The device, time zone, interface feed, interface names and log sinks are settings shared by the
 * whole process, so each test puts in known values, reads the result, and the test or its fixture
 * puts the old state back. Most cases are tables of input and expected output, with the input
 * streamed into the failure message to show which row broke.
 */
#include "KVCommonLibs/KVFoundation/Additions/NSURLRequest+Query.h"
#include "KVCommonLibs/KVFoundation/KVSystemInfo/GetIPAddress.h"
#include "KVCommonLibs/KVFoundation/KVSystemInfo/KVSystemInfo.h"
#include "Platform/Device/Device.h"
#include "Platform/Device/NetworkInterfaces.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/TimeZone.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

namespace {

using platform::device::Device;
using platform::device::NetworkInterfaces;

// The lookup is exact and minds case. An identifier the table lacks comes back unchanged:
// "iPad4,3" stays as it is, and so does "iphone7,2", although "iPhone7,2" has a name.
TEST(DeviceFactsTest, MarketingNamesByTheTable)
{
    struct Case {
        const char* identifier;
        const char* name;
    } cases[] = {
        { "x86_64", "iPhone Simulator" },
        { "i386", "iPhone Simulator" },
        { "iPhone5,2", "iPhone5" },
        { "iPhone7,2", "iPhone 6 (A1549/A1586)" },
        { "iPad4,5", "iPad Mini Retina (GSM)" },
        { "iPod4,1", "iPod Touch 4G" },
        { "iPad4,3", "iPad4,3" },
        { "iPhone8,1", "iPhone8,1" },
        { "", "" },
        { "iphone7,2", "iphone7,2" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KVSystemInfo::platformString(c.identifier), c.name) << c.identifier;

    auto& device = Device::current();
    // Device::current() is shared, so the old value is kept and put back at the end. The checks
    // between are EXPECT, which carries on after a failure; an ASSERT would return early and leave
    // the changed machine to later tests.
    const std::string machine = device.machine();
    device.setMachine("iPhone6,1");
    EXPECT_EQ(KVSystemInfo::platform(), "iPhone6,1");
    EXPECT_EQ(KVSystemInfo::platformString(), "iPhone 5s (GSM)");
    device.setMachine(machine);
}

// Versions are compared as numbers, not text: "10.2" is above 7 although its first character sorts
// below "5". "5.0" is not below 5, and an empty version counts as below both limits.
TEST(DeviceFactsTest, VersionTestsReadTheLeadingNumber)
{
    auto& device = Device::current();
    const std::string version = device.systemVersion();
    struct Case {
        const char* version;
        bool below5;
        bool below7;
    } cases[] = { { "4.3.5", true, true }, { "5.0", false, true }, { "6.1.4", false, true },
        { "7.0", false, false }, { "10.2", false, false }, { "", true, true } };
    for (const auto& c : cases) {
        device.setSystemVersion(c.version);
        EXPECT_EQ(KVSystemInfo::osVersion(), c.version);
        EXPECT_EQ(KVSystemInfo::iosVersion(), c.version);
        EXPECT_EQ(KVSystemInfo::isIosVersionBelow5(), c.below5) << c.version;
        EXPECT_EQ(KVSystemInfo::isIosVersionBelow7(), c.below7) << c.version;
    }
    // Reading stops at the second dot, so the patch number has no part in the comparisons.
    EXPECT_DOUBLE_EQ(KVSystemInfo::leadingVersionNumber("9.3.1"), 9.3);
    device.setSystemVersion(version);

    const std::string model = device.model();
    device.setModel("iPod touch");
    // A part of the model is enough, "iPod" within "iPod touch", but the case must match.
    EXPECT_TRUE(KVSystemInfo::checkDevice("iPod"));
    EXPECT_FALSE(KVSystemInfo::checkDevice("ipod"));
    EXPECT_FALSE(KVSystemInfo::checkDevice("iPhone"));
    device.setModel(model);
}

// Built on PlatformTest for its manual clock, which the plain tests above do not need.
class DeviceFactsClockTest : public platform::testing::PlatformTest { };

TEST_F(DeviceFactsClockTest, TimeTextAndAppVersion)
{
    // The time text follows the default zone: 02:40 UTC is 10:40 in Shanghai, eight hours ahead.
    // The zone is set before the text is made and reset straight after.
    platform::TimeZone::setDefault(*platform::TimeZone::named("Asia/Shanghai"));
    clock().setNow(1'500'000'000.0); // 2017-07-14 02:40:00 UTC
    EXPECT_EQ(KVSystemInfo::systemTimeInfo(), "2017-07-14 10:40:00");
    platform::TimeZone::resetDefault();
    EXPECT_EQ(KVSystemInfo::appVersion(), "0.1.0");
}

class GetIPAddressTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // No feed is not the same as an empty one: an empty vector, used in the tests below, means
        // a device without any interface.
        NetworkInterfaces::setFeed(std::nullopt);
        GetIPAddress::resetInterfaceNames();
    }
    // Makes an ordinary address. The last field marks a loopback and is false here, so the
    // loopback case is built by hand.
    static NetworkInterfaces::Address address(
        std::string name, NetworkInterfaces::Family family, std::string text, bool up = true)
    {
        return { std::move(name), family, std::move(text), up, false };
    }
};

// The interface is chosen first and the family second. With en0 holding both families the flag
// decides between them, but tun0 with only IPv6 beats eth0 with IPv4 even when IPv4 is preferred.
// Tunnels come before Wi-Fi, and Wi-Fi before cellular.
TEST_F(GetIPAddressTest, PreferenceOrdersPickTheAddress)
{
    using F = NetworkInterfaces::Family;
    const auto loopback = NetworkInterfaces::Address { "lo", F::IPv4, "127.0.0.1", true, true };
    struct Case {
        const char* what;
        std::vector<NetworkInterfaces::Address> feed;
        std::string preferV4;
        std::string preferV6;
    } cases[] = {
        { "Wi-Fi with both families",
            { loopback, address("en0", F::IPv6, "fe80::1"), address("en0", F::IPv4, "192.168.1.5") },
            "192.168.1.5", "fe80::1" },
        { "the tunnel wins",
            { address("en0", F::IPv4, "192.168.1.5"), address("utun0", F::IPv4, "10.8.0.2"),
                address("pdp_ip0", F::IPv4, "100.64.0.9") },
            "10.8.0.2", "10.8.0.2" },
        { "cellular only", { address("pdp_ip0", F::IPv6, "2001:db8::9") }, "2001:db8::9", "2001:db8::9" },
        { "Linux names stand for the phone's",
            { address("eth0", F::IPv4, "172.17.0.3"), address("tun0", F::IPv6, "fd00::2") }, "fd00::2",
            "fd00::2" },
        { "a down interface does not count", { address("en0", F::IPv4, "192.168.1.5", false) }, "0.0.0.0",
            "0.0.0.0" },
        { "only the loopback", { loopback }, "0.0.0.0", "0.0.0.0" },
        { "nothing at all", {}, "0.0.0.0", "0.0.0.0" },
        { "a later address replaces an earlier",
            { address("en0", F::IPv4, "192.168.1.5"), address("en0", F::IPv4, "192.168.1.6") }, "192.168.1.6",
            "192.168.1.6" },
    };
    for (const auto& c : cases) {
        NetworkInterfaces::setFeed(c.feed);
        EXPECT_EQ(GetIPAddress::getIPAddress(true), c.preferV4) << c.what;
        EXPECT_EQ(GetIPAddress::getIPAddress(false), c.preferV6) << c.what;
    }
}

TEST_F(GetIPAddressTest, AddressesAreKeyedByInterfaceAndFamily)
{
    using F = NetworkInterfaces::Family;
    NetworkInterfaces::setFeed(
        std::vector<NetworkInterfaces::Address> { address("en0", F::IPv4, "192.168.1.5"),
            address("en0", F::IPv6, "fe80::1"), address("wwan0", F::IPv4, "x", false) });
    auto addresses = GetIPAddress::getIPAddresses();
    ASSERT_TRUE(addresses);
    // Three addresses were fed, but wwan0 is down and is left out.
    EXPECT_EQ(addresses->size(), 2u);
    EXPECT_EQ((*addresses)["en0/ipv4"].string(), "192.168.1.5");
    EXPECT_EQ((*addresses)["en0/ipv6"].string(), "fe80::1");
    NetworkInterfaces::setFeed(std::vector<NetworkInterfaces::Address> {});
    // With nothing to list the result has no value, rather than being an empty map.
    EXPECT_FALSE(GetIPAddress::getIPAddresses());

    // The names that stand for Wi-Fi are a setting.
    NetworkInterfaces::setFeed(
        std::vector<NetworkInterfaces::Address> { address("wlp2s0", F::IPv4, "10.1.1.1") });
    // The name wlp2s0 has no role yet, so its address is passed over although the interface is up.
    EXPECT_EQ(GetIPAddress::getIPAddress(true), "0.0.0.0");
    GetIPAddress::setInterfaceNames(GetIPAddress::InterfaceRole::WiFi, { "wlp2s0" });
    EXPECT_EQ(GetIPAddress::getIPAddress(true), "10.1.1.1");
    // The new Wi-Fi name takes the place of the old ones, so en0 and eth0 are gone from the order.
    // Five names with two families each give ten keys, IPv6 first because the argument is false.
    const std::vector<std::string> expectedOrder = { "utun0/ipv6", "utun0/ipv4", "tun0/ipv6", "tun0/ipv4",
        "wlp2s0/ipv6", "wlp2s0/ipv4", "pdp_ip0/ipv6", "pdp_ip0/ipv4", "wwan0/ipv6", "wwan0/ipv4" };
    EXPECT_EQ(GetIPAddress::preferenceOrder(false), expectedOrder);
}

// Collects log lines in memory, because a malformed query is reported only by a log line beside
// whatever was read before it.
class QueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sink_ = std::make_shared<platform::Logger::MemorySink>();
        platform::Logger::addSink(sink_);
    }
    // The logger is shared; a sink left in it would go on receiving the lines of later tests.
    void TearDown() override { platform::Logger::removeSink(sink_); }
    static platform::net::URLRequest requestFor(const std::string& address)
    {
        // The parse result is used without a test, so callers must pass a well-formed address.
        return platform::net::URLRequest(*platform::net::URL::parse(address));
    }
    int invalidLines() const
    {
        int count = 0;
        // The whole text must match, so other log lines do not count, and rewording the message
        // means changing it here too.
        for (const auto& line : sink_->messages())
            count += line.message == "IllegalArgumentException, the query string is invalid" ? 1 : 0;
        return count;
    }
    std::shared_ptr<platform::Logger::MemorySink> sink_;
};

// Pairs are cut at the raw "&" and the first "=", then decoded: "a=x%26y%3Dz" stays one pair, and
// "q=a=b" gives "a=b". Reading stops at the first bad piece and keeps what came before:
// "a=1&bad&c=3" keeps a, drops c and logs one line. The empty piece after a closing "&" is bad as
// well.
TEST_F(QueryTest, ParametersAreSplitBeforeTheyAreDecoded)
{
    using platform::Value;
    struct Case {
        const char* query;
        Value expected;
        int invalid;
    } cases[] = {
        { "a=1&b=2", Value::dictionary({ { "a", Value::array({ "1" }) }, { "b", Value::array({ "2" }) } }),
            0 },
        { "a=1&a=2&b=",
            Value::dictionary({ { "a", Value::array({ "1", "2" }) }, { "b", Value::array({ "" }) } }), 0 },
        { "a=&b=2", Value::dictionary({ { "a", Value::array({ "" }) }, { "b", Value::array({ "2" }) } }), 0 },
        { "a=1&bad&c=3", Value::dictionary({ { "a", Value::array({ "1" }) } }), 1 },
        { "a=x%26y%3Dz&b=2",
            Value::dictionary({ { "a", Value::array({ "x&y=z" }) }, { "b", Value::array({ "2" }) } }), 0 },
        { "name=%E5%BC%A0+%E4%B8%89&q=a=b",
            Value::dictionary({ { "name", Value::array({ "张 三" }) }, { "q", Value::array({ "a=b" }) } }),
            0 },
        { "%61%3D=1", Value::dictionary({ { "a=", Value::array({ "1" }) } }), 0 },
        { "a=1&", Value::dictionary({ { "a", Value::array({ "1" }) } }), 1 },
        { "a=%FF&b=2", Value::dictionary(), 1 },
    };
    for (const auto& c : cases) {
        // Without this the lines logged by earlier rows would be added to this row's count.
        sink_->clear();
        auto map = getParameterMap(requestFor(std::string("https://h.example/p?") + c.query));
        // Even a query bad from its first piece gives a map, an empty one.
        ASSERT_TRUE(map) << c.query;
        EXPECT_EQ(*map, c.expected) << c.query << " gave " << map->description();
        EXPECT_EQ(invalidLines(), c.invalid) << c.query;
    }
}

TEST_F(QueryTest, NamesAndSingleValues)
{
    auto request = requestFor("https://h.example/p?b=2&a=1&b=3");
    // Of the values 2 and 3 the first is taken.
    EXPECT_EQ(getParameterWithName(request, "b"), "2");
    EXPECT_EQ(getParameterWithName(request, "a"), "1");
    EXPECT_FALSE(getParameterWithName(request, "c"));
    EXPECT_FALSE(getParameterWithName(request, ""));
    // Names come in order of first appearance, each once, so the second b adds nothing.
    EXPECT_EQ(getParameterNames(request), (std::vector<std::string> { "b", "a" }));

    // A missing query and a bare "?" both give no value at all, unlike a malformed query, which
    // gives a map.
    for (const char* address : { "https://h.example/p", "https://h.example/p?" }) {
        auto plain = requestFor(address);
        EXPECT_FALSE(getParameterMap(plain)) << address;
        EXPECT_FALSE(getParameterNames(plain)) << address;
        EXPECT_FALSE(getParameterWithName(plain, "a")) << address;
    }
}

} // namespace
