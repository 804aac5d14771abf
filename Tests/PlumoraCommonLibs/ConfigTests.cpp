/*
 * Checks which Config properties persist in the standard user defaults, which live only in memory,
 * and what the getters answer when nothing is set. Config and the store are both reached through
 * static accessors, so the fixture resets them before each test. The tests write through typed
 * setters or by setter name, in places simulate a restart, then read back through the getters or
 * straight from the store.
 */
#include "PlumoraCommonLibs/Config/Config.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

using platform::Value;

namespace {

class ConfigTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        // restart() makes the same two calls as below and expects stored values to survive them,
        // so they do not clear the store; a clean start rests on the base fixture.
        PlatformTest::SetUp();
        platform::UserDefaults::resetStandard();
        Config::currentConfig().relaunch();
    }
    // A restart: the store is read again from disk and the memory properties start empty.
    void restart()
    {
        platform::UserDefaults::resetStandard();
        Config::currentConfig().relaunch();
    }
    Config& config() { return Config::currentConfig(); }
};

TEST_F(ConfigTest, AFreshInstallReadsTheDefaults)
{
    // Registering or dropping a default changes this count.
    EXPECT_EQ(Config::registeredDefaults().size(), 29u);
    EXPECT_EQ(config().payMoneyNum(), "5000");
    EXPECT_EQ(config().gestureCheckIndex(), "0");
    EXPECT_EQ(config().fastCardType(), "0");
    EXPECT_FALSE(config().hasAutoLoginToken());
    EXPECT_FALSE(config().isBindMobile());
    EXPECT_TRUE(config().isFirstSelectAddressBook());
    EXPECT_TRUE(config().iscodeSignalEnd());
    EXPECT_EQ(config().messageswitchCloseTime(), 0.0);
    // An optional getter keeps "never set" apart from a stored false.
    EXPECT_EQ(config().isShowNewGuide(), std::nullopt);
    EXPECT_EQ(config().citySet(), std::nullopt);
    EXPECT_EQ(config().username(), "");
}

TEST_F(ConfigTest, StoredPropertiesUseTheirNameAsKeyAndSurviveARestart)
{
    config().setUsername("13800000000");
    config().setIsBindMobile(true);
    config().setMessageswitchCloseTime(1500000000.5);
    config().setIsShowNewGuide(false);
    EXPECT_EQ(config().defaults().stringForKey("username"), "13800000000");
    restart();
    EXPECT_EQ(config().username(), "13800000000");
    EXPECT_TRUE(config().isBindMobile());
    EXPECT_EQ(config().messageswitchCloseTime(), 1500000000.5);
    EXPECT_EQ(config().isShowNewGuide(), false);

    config().setUsername(std::nullopt);
    EXPECT_FALSE(config().defaults().objectForKey("username").isNull()) << "the default still answers";
    EXPECT_EQ(config().username(), "");
    restart();
    EXPECT_EQ(config().username(), "");
}

TEST_F(ConfigTest, SetsAndListsAreArchived)
{
    // The duplicate collapses, so three entries come back as two.
    config().setCitySet(platform::ValueSet { { "上海", "北京", "上海" } });
    EXPECT_TRUE(config().defaults().objectForKey("citySet").isData());
    auto cities = config().citySet();
    ASSERT_TRUE(cities);
    ASSERT_EQ(cities->size(), 2u);
    // A set has no fixed order, so the names are compared as a set.
    std::set<std::string> names { (*cities)[0].string(), (*cities)[1].string() };
    EXPECT_EQ(names, (std::set<std::string> { "上海", "北京" }));

    config().performSetter("setCitySet:", Value::array({ "a", "b" }));
    EXPECT_EQ(config().citySet(), Value::array({ "a", "b" }));
    config().setCitySet(std::nullopt);
    EXPECT_EQ(config().citySet(), std::nullopt);
}

TEST_F(ConfigTest, MemoryPropertiesNeverReachTheStore)
{
    config().setLocationCityName("上海");
    config().setIsShowAssetsNewGuide(true);
    EXPECT_EQ(config().defaults().stringForKey("locationCityName"), "") << "only the registered default";
    restart();
    // Memory getters do not fall back on the registered default: this is nullopt, not "".
    EXPECT_EQ(config().locationCityName(), std::nullopt);
    EXPECT_EQ(config().isShowAssetsNewGuide(), std::nullopt);
    EXPECT_EQ(config().isShowMobileRechargeNewGuide(), std::nullopt);
}

TEST_F(ConfigTest, AnyNameIsServedByTheGenericAccessors)
{
    EXPECT_EQ(Config::keyForSetter("setIsBindMobile:"), "isBindMobile");
    // "set" and the colon are dropped: "URLValue" becomes "uRLValue".
    EXPECT_EQ(Config::keyForSetter("setURLValue:"), "uRLValue") << "only the first letter is lowered";
    config().performSetter("setSomethingNew:", Value("v"));
    EXPECT_EQ(config().valueForGetter("somethingNew"), Value("v"));
    // A null value clears the key.
    config().performSetter("setSomethingNew:", Value());
    EXPECT_TRUE(config().valueForGetter("somethingNew").isNull());
}

} // namespace
