/*
 * Checks the list of interface addresses and the current network name. The list is read from the
 * kernel unless a feed has been set, and setting the feed to nullopt brings the kernel's list
 * back. The feed is static state, so the fixture clears it after each test.
 */
#include "Platform/Device/NetworkInterfaces.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::device::NetworkInterfaces;

namespace {

class NetworkInterfacesTest : public ::testing::Test {
protected:
    void TearDown() override { NetworkInterfaces::setFeed(std::nullopt); }
};

TEST_F(NetworkInterfacesTest, KernelListHoldsTheLoopbackAddress)
{
    auto list = NetworkInterfaces::addresses();
    ASSERT_TRUE(list.has_value());
    auto loopback = std::find_if(list->begin(), list->end(), [](const NetworkInterfaces::Address& a) {
        return a.family == NetworkInterfaces::Family::IPv4 && a.address == "127.0.0.1";
    });
    // This has to be an ASSERT: with no match, the lines below would dereference the end iterator.
    ASSERT_NE(loopback, list->end());
    EXPECT_TRUE(loopback->loopback);
    EXPECT_FALSE(loopback->name.empty());
}

TEST_F(NetworkInterfacesTest, FeedReplacesTheKernelListUntilCleared)
{
    // An interface has one entry per address, so en0 appears once for IPv4 and again for IPv6.
    std::vector<NetworkInterfaces::Address> fed {
        { "en0", NetworkInterfaces::Family::IPv4, "10.1.2.3", true, false },
        { "en0", NetworkInterfaces::Family::IPv6, "fe80::1", true, false },
    };
    NetworkInterfaces::setFeed(fed);
    EXPECT_EQ(NetworkInterfaces::addresses(), fed);

    NetworkInterfaces::setFeed(std::nullopt);
    auto list = NetworkInterfaces::addresses();
    ASSERT_TRUE(list.has_value());
    EXPECT_NE(*list, fed);
}

TEST_F(NetworkInterfacesTest, SSIDIsEmptyUntilSet)
{
    NetworkInterfaces::setCurrentSSID(std::nullopt);
    EXPECT_FALSE(NetworkInterfaces::currentSSID().has_value());
    NetworkInterfaces::setCurrentSSID("office");
    EXPECT_EQ(NetworkInterfaces::currentSSID(), "office");
    // The fixture clears only the feed, so the name is cleared here.
    NetworkInterfaces::setCurrentSSID(std::nullopt);
}

} // namespace
