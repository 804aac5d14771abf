// The dictionary-mapped record base: identity and key-path maps, nulls, nested records, the entries it
// skips, and setters run on the main thread.
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQBaseModel.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace {

using platform::Value;

class WQBaseModelItem : public WQBaseModel {
public:
    WQBaseModelItem()
    {
        addSetter("title", [this](const Value& v) { title = v; });
    }
    Value title;
};

class WQBaseModelSample : public WQBaseModel {
public:
    explicit WQBaseModelSample(Value map = Value())
        : map_(std::move(map))
    {
        addSetter("name", [this](const Value& v) {
            name = v;
            onMain = platform::RunLoop::main().isCurrent();
        });
        addSetter("city", [this](const Value& v) { city = v; });
        addNestedSetter(
            "items", [this](std::vector<std::shared_ptr<WQBaseModel>> r) { items = std::move(r); });
    }
    Value attributeMapDictionary() const override { return map_; }

    Value name = Value("unset");
    Value city = Value("unset");
    std::vector<std::shared_ptr<WQBaseModel>> items;
    bool onMain = false;

private:
    Value map_;
};

class WQBaseModelTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        WQBaseModel::registerClass("WQBaseModelItem", [] { return std::make_shared<WQBaseModelItem>(); });
    }
};

TEST_F(WQBaseModelTest, PropertiesAreSetByNameOrKeyPathAndTheRestIsSkipped)
{
    EXPECT_EQ(WQBaseModel::setterSeletorWithAttibuteName("name"), "setName:");
    EXPECT_EQ(WQBaseModel::setterSeletorWithAttibuteName("payOrderId"), "setPayOrderId:");
    EXPECT_EQ(WQBaseModel::setterSeletorWithAttibuteName(""), "");

    struct MapCase {
        const char* name;
        Value map;
        Value data;
        Value expectedName;
        Value expectedCity;
    };
    const auto data = Value::fromJSON(R"({"name":"Li","extra":1,"a":{"b":"Hangzhou"},"gone":null})").value();
    const MapCase cases[] = {
        { "identity map", Value(), data, Value("Li"), Value("unset") },
        { "a key path", Value::dictionary({ { "city", "a.b" } }), data, Value("unset"), Value("Hangzhou") },
        { "a null clears", Value::dictionary({ { "name", "gone" } }), data, Value(), Value("unset") },
        { "a missing key clears", Value::dictionary({ { "name", "a.c" } }), data, Value(), Value("unset") },
        { "no setter is skipped", Value::dictionary({ { "extra", "extra" }, { "", "name" } }), data,
            Value("unset"), Value("unset") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WQBaseModelSample record(c.map);
        record.setAttributes(c.data);
        EXPECT_EQ(record.name, c.expectedName);
        EXPECT_EQ(record.city, c.expectedCity);
    }
}

TEST_F(WQBaseModelTest, NestedRecordsAreMadeInOrderAndBadEntriesSkipped)
{
    const auto data = Value::fromJSON(
        R"({"list":[{"title":"one"},{"title":"two"},{"title":"three"}],"notList":{"title":"x"}})")
                          .value();
    WQBaseModelSample nested(Value::dictionary({ { "items",
        Value::dictionary({ { "WQClassKey", "WQBaseModelItem" }, { "WQPathKey", "list" } }) } }));
    nested.setAttributes(data);
    ASSERT_EQ(nested.items.size(), 3u);
    const char* titles[] = { "one", "two", "three" };
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(std::static_pointer_cast<WQBaseModelItem>(nested.items[i])->title, Value(titles[i]));

    for (const auto& bad : { Value::dictionary({ { "WQClassKey", "NoSuchClass" }, { "WQPathKey", "list" } }),
             Value::dictionary({ { "WQClassKey", "WQBaseModelItem" }, { "WQPathKey", "notList" } }) }) {
        WQBaseModelSample skipped(Value::dictionary({ { "items", bad } }));
        skipped.setAttributes(data);
        EXPECT_TRUE(skipped.items.empty()) << bad.toJSON();
    }
    EXPECT_EQ(WQBaseModel::initWithDataDic("NoSuchClass", data), nullptr);
    auto made = WQBaseModel::initWithDataDic("WQBaseModelItem", Value::dictionary({ { "title", "t" } }));
    ASSERT_TRUE(made);
    EXPECT_EQ(std::static_pointer_cast<WQBaseModelItem>(made)->title, Value("t"));
}

TEST_F(WQBaseModelTest, AFillingThreadWaitsForTheSettersOnTheMainThread)
{
    WQBaseModelSample record;
    bool filled = false;
    // Counted as work in flight, so the loop waits for the filler's posts instead of moving on.
    platform::RunLoop::beginBackgroundWork();
    std::thread filler([&] {
        record.setAttributes(Value::dictionary({ { "name", "from a thread" } }));
        platform::RunLoop::main().post([&] { filled = true; });
        platform::RunLoop::endBackgroundWork();
    });
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return filled; }, 10));
    filler.join();
    EXPECT_EQ(record.name, Value("from a thread"));
    EXPECT_TRUE(record.onMain);
}

} // namespace
