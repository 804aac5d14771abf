#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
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
    settings.setAllowedHosts({ "127.0.0.1" });
    EXPECT_TRUE(settings.isHostAllowed("https://127.0.0.1:4443/sdkservice/x.do"));
    EXPECT_FALSE(settings.isHostAllowed("https://evil.example/sdkservice/x.do"));
    EXPECT_FALSE(settings.isHostAllowed("not a url"));
    settings.reset();
}
