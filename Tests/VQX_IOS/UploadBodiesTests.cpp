#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/Qx_IOS_Location.h"
#include "VQX_IOS/VQXIOSSettings.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_SystemInfo.h"

#include "Platform/Foundation/KeyedArchive.h"

#include "MonitoringTest.h"

#include <gtest/gtest.h>

namespace {

class UploadBodiesTest : public MonitoringTest {
protected:
    void TearDown() override
    {
        VQXIOSSettings::shared().reset();
        MonitoringTest::TearDown();
    }
    static std::shared_ptr<Qx_Pf_Info> lineRecord(const char* city)
    {
        auto record = std::make_shared<Qx_IOS_Location>();
        record->setCity(city);
        return record;
    }
    static std::string sign(const std::string& text)
    {
        return Qx_Pf_Info::md5(text + VQXIOSSettings::kDefaultUploadSalt);
    }
};

TEST_F(UploadBodiesTest, TheSignIsTheDigestOfTheTextAndTheSalt)
{
    EXPECT_EQ(Qx_Pf_Info::qx_pf_get_md5(""), "");
    std::string digest = Qx_Pf_Info::qx_pf_get_md5("abc");
    EXPECT_EQ(digest.size(), 32u);
    EXPECT_EQ(digest, sign("abc"));
    VQXIOSSettings::shared().setUploadSalt("Other9999");
    EXPECT_NE(Qx_Pf_Info::qx_pf_get_md5("abc"), digest);
}

TEST_F(UploadBodiesTest, ListBodiesSignTheirSectionAndAreNothingWhenEmpty)
{
    EXPECT_FALSE(Qx_Pf_Info::format_customInfo({}));
    EXPECT_FALSE(Qx_Pf_Info::format_JSErrorInfo({}));
    EXPECT_FALSE(Qx_Pf_Info::format_DnsIPHijackInfo({}));
    EXPECT_FALSE(Qx_Pf_Info::format_webViewInfo(""));
    auto body = Qx_Pf_Info::format_customInfo({ lineRecord("A"), lineRecord("B") });
    ASSERT_TRUE(body);
    EXPECT_EQ((*body)["custom_data"].string(), "A||#@#B||");
    EXPECT_EQ((*body)["sign"].string(), sign("A||#@#B||"));
    EXPECT_EQ((*body)["sys_data"].string(), Qx_Pf_SystemInfo::shareInstance()->description());
    auto web = Qx_Pf_Info::format_webViewInfo("x#@#y");
    ASSERT_TRUE(web);
    EXPECT_EQ((*web)["sign"].string(), sign("x#@#y"));
}

TEST_F(UploadBodiesTest, TheBaseBodySignsTheFirstNonEmptySection)
{
    struct Case {
        bool run, http, perf;
        const char* signedSection;
    };
    const Case cases[] = {
        { true, true, true, "run_data" },
        { false, true, true, "http_data" },
        { false, false, true, "perf_data" },
        { false, false, false, nullptr },
    };
    for (const auto& c : cases) {
        Qx_Pf_Info::List run, http, perf;
        if (c.run)
            run.push_back(lineRecord("R"));
        if (c.http)
            http.push_back(lineRecord("H"));
        if (c.perf)
            perf.push_back(lineRecord("P"));
        auto body = Qx_Pf_Info::format_qxBaseInfo(run, http, perf);
        ASSERT_TRUE(body);
        EXPECT_EQ(body->size(), 5u);
        std::string expected = c.signedSection ? sign((*body)[c.signedSection].string()) : "";
        EXPECT_EQ((*body)["sign"].string(), expected) << (c.signedSection ? c.signedSection : "none");
    }
}

TEST_F(UploadBodiesTest, TheCrashBodyNeedsTheStoredSystemLine)
{
    EXPECT_FALSE(Qx_Pf_Info::format_CrashInfo({ lineRecord("C") }));
    platform::UserDefaults::standard().setObject(
        platform::Value(platform::KeyedArchive::archive(platform::Value(""))),
        Qx_Pf_Info::kCrashSystemInfoKey);
    EXPECT_FALSE(Qx_Pf_Info::format_CrashInfo({ lineRecord("C") }));
    platform::UserDefaults::standard().setObject(
        platform::Value(platform::KeyedArchive::archive(platform::Value("stored|line"))),
        Qx_Pf_Info::kCrashSystemInfoKey);
    auto body = Qx_Pf_Info::format_CrashInfo({ lineRecord("C") });
    ASSERT_TRUE(body);
    EXPECT_EQ((*body)["sys_data"].string(), "stored|line");
    EXPECT_EQ((*body)["crash_data"].string(), "C||");
    EXPECT_EQ((*body)["sign"].string(), sign("C||"));
    EXPECT_FALSE(Qx_Pf_Info::format_CrashInfo({}));
}

TEST_F(UploadBodiesTest, TheSamplingBodySignsTheSystemLine)
{
    auto body = Qx_Pf_Info::format_SampleConfig();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->size(), 2u);
    EXPECT_EQ((*body)["sign"].string(), sign((*body)["sys_data"].string()));
}

} // namespace
