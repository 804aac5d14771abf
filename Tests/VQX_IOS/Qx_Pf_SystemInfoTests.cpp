#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/QxRecordArchiver.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_SystemInfo.h"

#include "MonitoringTest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

class Qx_Pf_SystemInfoTest : public MonitoringTest {
protected:
    void TearDown() override
    {
        auto& info = QXIOSSystemInfo::shareInstance();
        info.setCity("");
        info.setProvince("");
        info.setIPaddress("");
        info.setChannelName("");
        info.setAppkey("");
        info.setUserName("");
        MonitoringTest::TearDown();
    }
};

TEST_F(Qx_Pf_SystemInfoTest, TheLineHasItsTwentyThreeFieldsRefreshedOnEachRequest)
{
    auto& info = QXIOSSystemInfo::shareInstance();
    info.setAppkey("");
    info.setChannelName("");
    info.setUserName("zhang");
    Qx_Pf_SystemInfo record;
    auto fields = recordFields(record.description());
    ASSERT_EQ(fields.size(), 23u);
    EXPECT_EQ(fields[0], "com.plumora.wallet"); // no app key: the bundle identifier
    EXPECT_EQ(fields[1], "4.1.2");
    EXPECT_EQ(fields[2], "iPhone");
    EXPECT_EQ(fields[3], "苹果");
    EXPECT_EQ(fields[4], "iPhone OS 9.3");
    EXPECT_EQ(fields[7], "10.0.0.8"); // no server-reported address: the interface's
    EXPECT_EQ(fields[11], "中国移动");
    EXPECT_EQ(fields[12], "zhang");
    EXPECT_EQ(fields[13], "AppStore");
    EXPECT_EQ(fields[14], "1.7.3");
    EXPECT_EQ(fields[15], "101");
    EXPECT_EQ(fields[18], "412");
    EXPECT_EQ(fields[19], "com.plumora.wallet");
    EXPECT_EQ(fields[20], "");
    EXPECT_EQ(fields[21], "0");
    EXPECT_EQ(fields[22], "");

    info.setAppkey("perf-key");
    info.setIPaddress("203.0.113.9");
    info.setChannelName("huawei");
    struct Case {
        const char* city;
        const char* province;
        const char* code;
    };
    for (const Case& c :
        { Case { "", "", "101" }, Case { "南京市", "", "200" }, Case { "", "江苏省", "200" } }) {
        info.setCity(c.city);
        info.setProvince(c.province);
        fields = recordFields(record.description());
        EXPECT_EQ(fields[15], c.code) << c.city << c.province;
        EXPECT_EQ(fields[9], c.city);
        EXPECT_EQ(fields[8], c.province);
    }
    EXPECT_EQ(fields[0], "perf-key");
    EXPECT_EQ(fields[7], "203.0.113.9");
    EXPECT_EQ(fields[13], "huawei");
}

TEST_F(Qx_Pf_SystemInfoTest, ArchivesUnderItsKeysAndReadsBack)
{
    Qx_Pf_SystemInfo record;
    std::string line = record.description();
    auto archived = QxRecordArchiver::archive(record);
    EXPECT_EQ(archived["manufacturer"].string(), "苹果");
    EXPECT_EQ(archived["locationCode"].string(), "101");
    auto back = std::dynamic_pointer_cast<Qx_Pf_SystemInfo>(QxRecordArchiver::unarchive(archived));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->locationCode(), "101");
    EXPECT_EQ(back->packageName(), "com.plumora.wallet");
}

TEST(QxHXAddtionsTest, WritesStringsArraysAndDictionariesAsJson)
{
    EXPECT_EQ(QxHXAddtions::jsonStringWithString("a\n\"b\"\\c"), R"("a\n\"b\"\\c")");
    platform::Value::Array mixed { platform::Value("x"), platform::Value(3) };
    EXPECT_EQ(QxHXAddtions::jsonStringWithArray(mixed), R"(["x"])");
    EXPECT_EQ(QxHXAddtions::jsonStringWithArray({}), "[]");
    EXPECT_EQ(QxHXAddtions::jsonStringWithDictionary({}), "{}");
    EXPECT_FALSE(QxHXAddtions::jsonStringWithObject(platform::Value(2.5)));
    EXPECT_FALSE(QxHXAddtions::jsonStringWithObject(platform::Value()));

    platform::Value nested = platform::Value::dictionary({
        { "ti\"tle", "语音\t1" },
        { "n", 7 },
        { "list", platform::Value(platform::Value::Array { platform::Value("a"), platform::Value("b") }) },
    });
    auto text = QxHXAddtions::jsonStringWithObject(nested);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, R"({"ti\"tle":"语音\t1","list":["a","b"]})");
    auto parsed = nlohmann::json::parse(*text);
    EXPECT_EQ(parsed["ti\"tle"].get<std::string>(), "语音\t1");
}

} // namespace
