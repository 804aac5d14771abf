/*
 * Checks that the shared settings have a default key and salt of the expected length and
 * characters, and that overrides hold until a reset.
 */
#include "VQX_IOS/VQXIOSSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

TEST(VQXIOSSettingsTest, DefaultsHaveTheShapeTheCollectionHostsCheck)
{
    auto& settings = VQXIOSSettings::shared();
    // The object is shared, so overrides set elsewhere are dropped before the defaults are read.
    settings.reset();
    std::string key = settings.applicationKey();
    EXPECT_EQ(key.size(), 32u);
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isxdigit(c); }));
    std::string salt = settings.uploadSalt();
    EXPECT_EQ(salt.size(), 9u);
    EXPECT_TRUE(std::all_of(salt.begin(), salt.end(), [](unsigned char c) { return std::isalnum(c); }));
}

// Ending with the reset also leaves the defaults in place for whatever uses the shared settings
// next.
TEST(VQXIOSSettingsTest, OverridesLastUntilReset)
{
    auto& settings = VQXIOSSettings::shared();
    settings.setApplicationKey("00000000000000000000000000000000");
    settings.setAnalyticsHost("127.0.0.1:9000");
    EXPECT_EQ(settings.applicationKey(), "00000000000000000000000000000000");
    EXPECT_EQ(settings.analyticsHost(), "127.0.0.1:9000");
    settings.reset();
    EXPECT_EQ(settings.applicationKey(), VQXIOSSettings::kDefaultApplicationKey);
    EXPECT_EQ(settings.analyticsHost(), VQXIOSSettings::kDefaultAnalyticsHost);
}
