/*
 * Checks the parts of the payment SDK that need no sandbox: the default result, the version, the
 * settings with their host list, the sample order text, the debug switch and the alert that leads
 * to the App Store. Settings, debug mode and the application are shared by the whole program, so
 * the tests reset them or compare with a value taken beforehand.
 */
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQDebugLog.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADSettings.h"

#include <gtest/gtest.h>

TEST(KVMPayResultTest, ANewResultIsTheUnknownStatus)
{
    KVMPayResult result;
    EXPECT_EQ(result.statusCode(), "0");
    EXPECT_EQ(result.statusMessage(), "未知错误。");
    EXPECT_EQ(result.payOrderID(), "");
}

TEST(VAZUdoVADTest, ReportsItsVersion)
{
    EXPECT_EQ(VAZUdoVAD::getSDKVersion(), "1.5.1");
}

TEST(VAZUdoVADSettingsTest, DefaultsAreHttpsAndAnyHostIsAllowedUntilAListIsSet)
{
    auto& settings = VAZUdoVADSettings::shared();
    settings.reset();
    for (long env = 0; env < VAZUdoVADSettings::kEnvironmentCount; ++env) {
        auto values = settings.environment(env);
        EXPECT_EQ(values.sdkServiceBase.rfind("https://", 0), 0u) << env;
        EXPECT_EQ(values.staticPageBase.rfind("https://", 0), 0u) << env;
        EXPECT_EQ(values.rsaPublicKey.size(), 392u) << env;
    }
    EXPECT_TRUE(settings.isHostAllowed("https://anything.example/x"));
    // Setting a list turns the check from open to closed. The host alone is compared: port 4443
    // and the path do not matter, and a text without a host is refused.
    settings.setAllowedHosts({ "127.0.0.1" });
    EXPECT_TRUE(settings.isHostAllowed("https://127.0.0.1:4443/sdkservice/x.do"));
    EXPECT_FALSE(settings.isHostAllowed("https://evil.example/sdkservice/x.do"));
    EXPECT_FALSE(settings.isHostAllowed("not a url"));
    // The settings are shared, so a list left behind would refuse hosts in later tests.
    settings.reset();
}

TEST(VAZUdoVADTest, TheSampleOrderTextKeepsItsKeysOrderAndLength)
{
    const std::string text = VAZUdoVAD::parserData();
    EXPECT_EQ(text.size(), 1111u);
    // Each search starts at the previous hit, so a key that is present but out of order is not
    // found.
    size_t at = 0;
    for (const char* key : { "merchantNo=", "&merchantDomain=", "&returnUrl=", "&publicKeyIndex=",
             "&signature=", "&signAlgorithm=RSA", "&inputCharset=UTF-8", "&notifyUrl=", "&submitTime=",
             "&buyerMerchantUserNo=", "&version=", "&buyerAlias=", "&orders=" }) {
        size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key;
        at = found;
    }
}

TEST(VAZUdoVADTest, DebugModeIsOffUntilTheHostSwitchesIt)
{
    EXPECT_FALSE(WQIsDebugMode());
    VAZUdoVAD::enableDebugMode(true);
    EXPECT_TRUE(WQIsDebugMode());
    VAZUdoVAD::enableDebugMode(false);
    EXPECT_FALSE(WQIsDebugMode());
}

class WQDataCenterAlertTest : public platform::testing::PlatformTest { };

TEST_F(WQDataCenterAlertTest, OnlyTheTag1114AlertOpensTheAppStorePage)
{
    auto& application = platform::ui::Application::shared();
    // Opened addresses pile up in the shared application, so the test counts from here and not
    // from zero.
    const size_t before = application.openedURLs().size();
    auto alert = platform::ui::AlertView::create(
        "提示", "您尚未安装普路摩钱包，安装后继续操作", WQDataCenter::sharedPointer(), "确定");
    alert->setTag(1113);
    WQDataCenter::sharedInstance().clickedButtonAtIndex(*alert, 0);
    EXPECT_EQ(application.openedURLs().size(), before);
    alert->setTag(1114);
    WQDataCenter::sharedInstance().clickedButtonAtIndex(*alert, 0);
    ASSERT_EQ(application.openedURLs().size(), before + 1);
    EXPECT_EQ(application.openedURLs().back(),
        "itms-apps://itunes.apple.com/app/id" + VAZUdoVADSettings::shared().appStoreId());
}
