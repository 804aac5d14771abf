// The keychain device id, the environment switch and the two debug logs.
#include "Platform/Device/Device.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/Keychain.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Testing/PlatformTest.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Device/WQDeviceInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQDebugLog.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

class DeviceIdTest : public platform::testing::PlatformTest {
protected:
    void TearDown() override
    {
        platform::device::Device::current().setIdentifierForVendor("");
        PlatformTest::TearDown();
    }
};

TEST_F(DeviceIdTest, TheVendorIdIsStoredOnceAndReadBackAfterThat)
{
    auto& device = platform::device::Device::current();
    device.setIdentifierForVendor("11111111-2222-3333-4444-555555555555");
    EXPECT_EQ(WQDeviceInfo::deviceID(), "11111111-2222-3333-4444-555555555555");
    auto stored = platform::Keychain::standard().read("SERVICE_DeviceId", "KVDeviceId");
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(std::string(stored.data.begin(), stored.data.end()), "11111111-2222-3333-4444-555555555555");
    device.setIdentifierForVendor("99999999-2222-3333-4444-555555555555");
    EXPECT_EQ(WQDeviceInfo::deviceID(), "11111111-2222-3333-4444-555555555555") << "the stored id wins";
}

TEST_F(DeviceIdTest, AnIdThatCannotBeStoredStaysTheSameForTheProcess)
{
    // A file where the keychain's folder should be: nothing can be stored.
    const std::string folder = platform::Home::library() + "/Keychain";
    ASSERT_TRUE(platform::FileManager::createDirectory(platform::Home::library()));
    ASSERT_TRUE(platform::FileManager::writeAtomically(folder, std::string_view("blocked")));
    auto& device = platform::device::Device::current();
    device.setIdentifierForVendor("AAAAAAAA-2222-3333-4444-555555555555");
    const std::string first = WQDeviceInfo::deviceID();
    device.setIdentifierForVendor("BBBBBBBB-2222-3333-4444-555555555555");
    EXPECT_EQ(first, "AAAAAAAA-2222-3333-4444-555555555555");
    EXPECT_EQ(WQDeviceInfo::deviceID(), first);
    // Once the keychain can be written again, the id kept in memory is the one stored.
    ASSERT_TRUE(platform::FileManager::removeItem(folder));
    EXPECT_EQ(WQDeviceInfo::deviceID(), first);
    auto stored = platform::Keychain::standard().read("SERVICE_DeviceId", "KVDeviceId");
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(std::string(stored.data.begin(), stored.data.end()), first);
}

TEST_F(DeviceIdTest, IdiomAndModelComeFromTheDevice)
{
    auto& device = platform::device::Device::current();
    const std::string machine = device.machine();
    device.setMachine("iPhone8,4");
    EXPECT_EQ(WQDeviceInfo::platformString(), "iPhone SE");
    device.setMachine(machine);
    device.setUserInterfaceIdiom(platform::device::UserInterfaceIdiom::Pad);
    EXPECT_TRUE(WQDeviceInfo::isTargetForIPad());
    device.setUserInterfaceIdiom(platform::device::UserInterfaceIdiom::Phone);
    EXPECT_FALSE(WQDeviceInfo::isTargetForIPad());
}

class EnvironmentTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        VAZUdoVADSettings::shared().reset();
        WQEnvironment::reset();
        for (long env = 0; env < 4; ++env) {
            const std::string n = std::to_string(env);
            VAZUdoVADSettings::shared().setEnvironment(env,
                { "https://sdk" + n + ".example/sdkservice", "https://static" + n + ".example/qavClientApp",
                    "https://passport" + n + ".example/ids/trustLogin", "https://wap" + n + ".example/qvwm/",
                    "KEY" + n });
        }
        VAZUdoVADSettings::shared().setProductionWebBase("https://web.example/sdkservice-web");
    }
    void TearDown() override
    {
        VAZUdoVADSettings::shared().reset();
        WQEnvironment::reset();
        WQSetDebugMode(false);
        PlatformTest::TearDown();
    }
    static std::vector<std::string> values()
    {
        return { WQSDKServiceBaseURL(), WQSDKServiceWebBaseURL(), WQStaticPageBaseURL(), WQTrustLoginURL(),
            WQWalletWapBaseURL(), WQRSAPublicKey() };
    }
};

TEST_F(EnvironmentTest, EachEnvironmentReplacesAllSixValuesAndOtherNumbersKeepThem)
{
    EXPECT_EQ(values(),
        (std::vector<std::string> { "https://sdk3.example/sdkservice", "https://web.example/sdkservice-web",
            "https://static3.example/qavClientApp", "https://passport3.example/ids/trustLogin",
            "https://wap3.example/qvwm/", "KEY3" }))
        << "production until one is chosen";
    for (long env = 0; env < 4; ++env) {
        VAZUdoVAD::setSDKRemoteAPIEnv(env);
        const std::string n = std::to_string(env);
        EXPECT_EQ(values(),
            (std::vector<std::string> { "https://sdk" + n + ".example/sdkservice",
                "https://sdk" + n + ".example/sdkservice", "https://static" + n + ".example/qavClientApp",
                "https://passport" + n + ".example/ids/trustLogin", "https://wap" + n + ".example/qvwm/",
                "KEY" + n }));
    }
    VAZUdoVAD::setSDKRemoteAPIEnv(1);
    const auto chosen = values();
    for (long other : { 4L, -1L, 100L }) {
        VAZUdoVAD::setSDKRemoteAPIEnv(other);
        EXPECT_EQ(values(), chosen) << other;
    }
    EXPECT_EQ(WQEnvironment::selected(), 1);
}

TEST_F(EnvironmentTest, AKeySourceIsAskedAtEachUseUntilItIsUnset)
{
    int asked = 0;
    VAZUdoVADSettings::shared().setRSAPublicKeySource([&asked] { return "MADE" + std::to_string(++asked); });
    EXPECT_EQ(asked, 0) << "handing the source over asks it nothing";
    VAZUdoVAD::setSDKRemoteAPIEnv(2);
    EXPECT_EQ(WQRSAPublicKey(), "MADE1");
    EXPECT_EQ(WQRSAPublicKey(), "MADE2");
    EXPECT_EQ(WQSDKServiceBaseURL(), "https://sdk2.example/sdkservice") << "only the key comes from it";
    VAZUdoVADSettings::shared().setRSAPublicKeySource(nullptr);
    EXPECT_EQ(WQRSAPublicKey(), "KEY2");
    VAZUdoVADSettings::shared().setRSAPublicKeySource([] { return std::string("MADE"); });
    VAZUdoVADSettings::shared().reset();
    WQEnvironment::reset();
    EXPECT_NE(WQRSAPublicKey(), "MADE") << "a reset forgets the source";
}

TEST_F(EnvironmentTest, DebugLogsWriteNothingWhileOffAndAppendOwnerOnlyWhileOn)
{
    auto sink = std::make_shared<platform::Logger::MemorySink>();
    platform::Logger::addSink(sink);
    WQDebugLog("quiet line");
    WQDebugLogToFile("quiet line");
    WQDebugLogFlush();
    EXPECT_TRUE(sink->lines().empty());
    EXPECT_FALSE(platform::FileManager::fileExists(WQDebugLogFolder()));

    VAZUdoVAD::enableDebugMode(true);
    WQDebugLog("loud line");
    WQDebugLogToFile("first line");
    WQDebugLogToFile("second line");
    WQDebugLogFlush();
    platform::Logger::removeSink(sink);
    ASSERT_EQ(sink->lines().size(), 1u);
    EXPECT_NE(sink->lines()[0].find("loud line"), std::string::npos);
    auto files = platform::FileManager::contentsOfDirectory(WQDebugLogFolder());
    ASSERT_TRUE(files);
    ASSERT_EQ(files->size(), 1u) << "both lines fall in the same second of the manual clock";
    const std::string& name = (*files)[0];
    EXPECT_EQ(name.rfind("wq", 0), 0u);
    EXPECT_EQ(name.substr(name.size() - 4), ".log");
    const std::string path = WQDebugLogFolder() + "/" + name;
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "first line\nsecond line\n") << "appended, not replaced";
    struct stat info { };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

} // namespace
