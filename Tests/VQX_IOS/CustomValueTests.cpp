#include "VQX_IOS/VQXIOSKVDataCollection.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CustomInfo.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "Platform/Foundation/Date.h"

#include "SharedWatchManagerTest.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::CollectionRole;

class CustomValueTest : public SharedWatchManagerTest {
protected:
    void TearDown() override
    {
        auto& manager = qxPfWatchManager::shareInstance();
        manager.stopPfWatch();
        manager.setIsCustomSampling(false);
        runMainUntilIdle();
        SharedWatchManagerTest::TearDown();
    }
    static std::shared_ptr<Qx_Pf_CustomInfo> newest()
    {
        auto queue = qxPfWatchManager::shareInstance().dmcustomWatchRecordsQueue();
        return queue.empty() ? nullptr : std::dynamic_pointer_cast<Qx_Pf_CustomInfo>(queue.front());
    }
};

TEST_F(CustomValueTest, TypeCodesAndValueTexts)
{
    struct Case {
        int type;
        Value value;
        const char* valueType;
        const char* text;
    };
    platform::Date noon = platform::Date::fromTimeIntervalSince1970(beijing(2026, 12, 17, 12, 0, 1, 250));
    const Case cases[] = {
        { 0, Value("x"), "biz", "x" },
        { 9, Value("x"), "biz", "x" },
        { 1, Value("x"), "biz", "x" },
        { 2, Value(""), "info", "" },
        { 3, Value("abc"), "error", "YWJj" },
        { 3, Value(5), "error", "5" },
        { 4, Value(1.5), "ipcc", "1.5" },
        { 5, Value(2.0), "dnshk", "2" },
        { 1, Value::dictionary({ { "a", "x" }, { "b", 2 } }), "biz", "a:x:S#$#b:2:D" },
        { 3, Value::dictionary({ { "msg", "abc" }, { "ok", true } }), "error", "msg:YWJj:S#$#ok:true:B" },
        { 1, Value::dictionary({ { "at", Value(noon) }, { "skip", Value::array({ 1 }) }, { "n", false } }),
            "biz", "at:20261217120001250:T#$#n:false:B" },
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(VQXIOSKVDataCollection::customValueType(c.type), c.valueType) << c.type;
        auto text = VQXIOSKVDataCollection::customValueText(c.valueType, c.value, &why);
        ASSERT_TRUE(text) << c.value.toJSON() << " " << why;
        EXPECT_EQ(*text, c.text) << c.value.toJSON();
    }
}

TEST_F(CustomValueTest, RejectionsLogTheirWarningAndFileNothing)
{
    auto& manager = started(R"({"sampling":1,"customratio":100})");
    ASSERT_TRUE(manager.isCustomSampling());
    struct Case {
        std::string key;
        Value value;
        const char* reason;
    };
    const Case cases[] = {
        { "", Value("x"), "key is null or empty" },
        { "k", Value(), "value is null" },
        { "k", Value::dictionary({}), "value is empty" },
        { "k", Value::dictionary({ { "only", Value::array({ 1, 2 }) } }), "value is empty" },
        { "k", Value::array({ "x" }), "value not support" },
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(VQXIOSKVDataCollection::Qx_Pf_CustomInfo_Upload(1, c.key, c.value)) << c.reason;
        EXPECT_TRUE(logged(std::string("Warnning: Qx_Pf_CustomInfo_Upload - ") + c.reason)) << c.reason;
        EXPECT_FALSE(VQXIOSKVDataCollection::Qx_Pf_CustomInfo_Upload(1, c.key, c.value, true)) << c.reason;
        EXPECT_TRUE(
            logged(std::string("Warnning: Qx_Pf_CustomInfo_UploadIsNotControlBySample - ") + c.reason))
            << c.reason;
    }
    settle();
    EXPECT_TRUE(manager.dmcustomWatchRecordsQueue().empty());
}

TEST_F(CustomValueTest, TheSamplingSwitchDecidesForTheFirstOperationOnly)
{
    auto& manager = started(R"({"sampling":1,"customratio":0})");
    ASSERT_FALSE(manager.isCustomSampling());
    EXPECT_FALSE(VQXIOSKVDataCollection::Qx_Pf_CustomInfo_Upload(2, "k", Value("sampled")));
    EXPECT_FALSE(VQXIOSKVDataCollection::Qx_Pf_CustomInfo_Upload(2, "k", Value("sampled"), false));
    settle();
    EXPECT_TRUE(manager.dmcustomWatchRecordsQueue().empty());
    EXPECT_TRUE(VQXIOSKVDataCollection::Qx_Pf_CustomInfo_Upload(2, "k", Value("always"), true));
    settle();
    auto record = newest();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->value(), "always");
    EXPECT_EQ(record->valueType(), "info");
    EXPECT_EQ(record->key(), "k");
    EXPECT_EQ(record->watchTime().size(), 17u);
}

TEST_F(CustomValueTest, FiledValuesReachTheCustomEndpoint)
{
    auto& manager = started(R"({"sampling":1,"customratio":100})");
    ASSERT_TRUE(
        VQXIOSKVDataCollection::Qx_Pf_CustomInfo_Upload(1, "pay.open", Value::dictionary({ { "ms", 120 } })));
    settle();
    auto record = newest();
    ASSERT_TRUE(record);
    manager.uploadCustomInfo();
    settle();
    auto lines
        = CollectionRole::lines(collectionSandbox().store(), CollectionRole::kCustomPath, "custom_data");
    // The shared manager may still hold values of earlier cases; they go in the same batch.
    ASSERT_NE(std::find(lines.begin(), lines.end(), record->description()), lines.end());
    EXPECT_NE(record->description().find("|biz|pay.open|ms:120:D"), std::string::npos)
        << record->description();
    EXPECT_TRUE(manager.dmcustomWatchRecordsQueue().empty()) << "delivered";
}

} // namespace
