/*
 * Checks how a dictionary of module entries becomes a QavSwitchDTO and how GlobalDataCenter
 * answers from it, along with the page class registry and the names of card transfer codes. A list
 * is parsed by initWithDic(), handed to the center and then asked by module key, where a missing
 * list or entry means on. The center is one shared object that also keeps the activity map and the
 * touch guard, so its fixture clears the list and the map after each test.
 */
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppVersionDto.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/KVCardTransferStatus.h"
#include "Src/Global/Model/NoticeDto.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

// Builds one module entry; the URL is fixed because no test here looks at it.
Value switchEntry(const char* status, const char* desc = "")
{
    return Value::dictionary({ { "moduleStatus", status }, { "moduleDesc", desc }, { "moduleUrl", "u" } });
}

TEST(QavSwitchDTOTest, EachKeyFillsItsRecordAndOthersAreSkipped)
{
    // Good entries are mixed with three that must leave nothing: "transfer" is a text, "water" is
    // an array, and "somethingNew" has the right shape but an unknown key.
    const Value data
        = Value::dictionary({ { "updateInfo",
                                  Value::dictionary({ { "updateFlag", "01" }, { "updateDesc", "d" },
                                      { "updateTitle", "t" }, { "latestVersion", "2.2" } }) },
            { "noticeInfo", Value::dictionary({ { "noticeFlag", "1" }, { "noticeUrl", "https://n" } }) },
            { "repayment_creditcard", switchEntry("close", "维护中") }, { "ModifyTel", switchEntry("open") },
            { "user_level_ope", switchEntry("close") }, { "transfer", "close" },
            { "water", Value::array({ 1 }) }, { "somethingNew", switchEntry("close") },
            { "htmlCache", switchEntry("open") } });
    auto record = QavSwitchDTO::initWithDic(data);
    ASSERT_TRUE(record->appVersionDto());
    EXPECT_EQ(record->appVersionDto()->updateFlag(), "01");
    EXPECT_EQ(record->appVersionDto()->latestVersion(), "2.2");
    EXPECT_EQ(record->appVersionDto()->updateDesc(), "d");
    ASSERT_TRUE(record->noticeDto());
    EXPECT_EQ(record->noticeDto()->noticeURL(), "https://n");
    ASSERT_TRUE(record->creditcardDto());
    EXPECT_EQ(record->creditcardDto()->moduleStatus(), "close");
    EXPECT_EQ(record->creditcardDto()->moduleDesc(), "维护中");
    ASSERT_TRUE(record->modyfyTelDto());
    EXPECT_EQ(record->modyfyTelDto()->moduleStatus(), "open");
    // Keys and getters do not share their names: "user_level_ope" fills this record, as
    // "repayment_creditcard" fills creditcardDto(). Go by this mapping when adding a key.
    ASSERT_TRUE(record->takeCashIncreaseDto());
    EXPECT_EQ(record->takeCashIncreaseDto()->moduleStatus(), "close");
    ASSERT_TRUE(record->htmlCacheDto());
    // Non-dictionary values and unknown keys leave nothing behind.
    EXPECT_FALSE(record->transferDto());
    EXPECT_FALSE(record->waterDto());
    EXPECT_FALSE(record->switchForKey("somethingNew"));
    // Asking by key reaches the same record as the named getter.
    EXPECT_EQ(record->switchForKey("ModifyTel"), record->modyfyTelDto());
}

TEST(QavSwitchDTOTest, ADataThatIsNoDictionaryGivesAnEmptyRecord)
{
    // The array wraps a valid entry to show that it is not searched. In all three cases a record
    // still comes back, only empty, so it can be used without a null check.
    for (const Value& data : { Value("text"), Value::array({ switchEntry("close") }), Value() }) {
        auto record = QavSwitchDTO::initWithDic(data);
        EXPECT_FALSE(record->appVersionDto());
        EXPECT_FALSE(record->unfreezeDto());
    }
}

class GlobalDataCenterSwitchTest : public platform::testing::PlatformTest {
protected:
    void TearDown() override
    {
        // A list left behind would switch modules off for whichever test asks the center next.
        GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
        GlobalDataCenter::defaultCenter().setActivitySwitchMap(nullptr);
        PlatformTest::TearDown();
    }
};

TEST_F(GlobalDataCenterSwitchTest, EverySwitchIsOnUntilAListSaysClose)
{
    auto& center = GlobalDataCenter::defaultCenter();
    EXPECT_TRUE(center.isModuleOn("transfer"));
    // Of the two entries only the "close" one turns its module off; "gas" is in no list and stays
    // on.
    center.setQavSwitchDTO(QavSwitchDTO::initWithDic(
        Value::dictionary({ { "transfer", switchEntry("close") }, { "water", switchEntry("open") } })));
    EXPECT_FALSE(center.isModuleOn("transfer"));
    EXPECT_TRUE(center.isModuleOn("water"));
    EXPECT_TRUE(center.isModuleOn("gas")) << "a missing record means on";
    // A new list replaces the old one and is not merged with it, so the earlier "close" for
    // "transfer" is gone.
    center.setQavSwitchDTO(QavSwitchDTO::initWithDic(Value("not a dictionary")));
    EXPECT_TRUE(center.isModuleOn("transfer"));
}

TEST_F(GlobalDataCenterSwitchTest, TheSameActivityMapTwicePostsOnce)
{
    auto& center = GlobalDataCenter::defaultCenter();
    int posts = 0;
    // The handler counts into a local variable by reference, so the observer has to be removed
    // before the test returns.
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        GlobalDataCenter::kActivitySwitchDidChange, nullptr, [&](const platform::Notification&) { ++posts; });
    auto map = std::make_shared<const Value>(Value::dictionary({ { "a", "1" } }));
    // A change is judged by the pointer and not by the content: the second call with the same map
    // posts nothing, while an equal copy posts again and brings the count to 2.
    center.setActivitySwitchMap(map);
    center.setActivitySwitchMap(map);
    EXPECT_EQ(posts, 1);
    // An equal dictionary in another object counts as a change.
    center.setActivitySwitchMap(std::make_shared<const Value>(*map));
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(*center.activitySwitchMap(), *map);
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(GlobalDataCenterSwitchTest, TheTouchGuardFallsBackAfterEightTenthsOfASecond)
{
    auto& center = GlobalDataCenter::defaultCenter();
    // The argument does not matter, since false raises the guard as well; only the passing of time
    // lowers it.
    center.setIsMultiTouch(false);
    EXPECT_TRUE(center.isMultiTouch()) << "any call raises it";
    // 0.7 seconds is still under the limit of 0.8, and another 0.2 makes 0.9, which is past it.
    // The check in between must not start the time anew, or the guard would still be up at the
    // end.
    advance(0.7);
    EXPECT_TRUE(center.isMultiTouch());
    advance(0.2);
    EXPECT_FALSE(center.isMultiTouch());
}

// Two page types in a C++ chain that their registered names repeat, and a third that is
// deliberately kept out of the registry.
class KVPageClassFixturePage : public platform::ui::ViewController { };
class KVPageClassFixtureSubpage : public KVPageClassFixturePage { };
class KVPageClassFixtureUnregistered : public platform::ui::ViewController { };

TEST(KVPageClassRegistryTest, SubclassesCountForKindAndOnlyTheClassForMember)
{
    // These names are not removed afterwards, so they must not clash with names that other tests
    // in the same program register.
    KVNamedPage::registerNamedClass("FixtureProtectedPage", "受保护");
    KVNamedPage::registerNamedClass("FixtureProtectedSubpage", "子页", "FixtureProtectedPage");
    // The typed pages hang below a named one: FixtureTypedSubpage, then FixtureTypedPage, then
    // FixtureProtectedPage. A kind check therefore has to climb two steps.
    KVPageClassRegistry::registerType<KVPageClassFixturePage>("FixtureTypedPage", "FixtureProtectedPage",
        [] { return std::make_shared<KVPageClassFixturePage>(); });
    KVPageClassRegistry::registerType<KVPageClassFixtureSubpage>("FixtureTypedSubpage", "FixtureTypedPage",
        [] { return std::make_shared<KVPageClassFixtureSubpage>(); });

    auto sub = KVPageClassRegistry::makePage("FixtureProtectedSubpage");
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->title(), "子页");
    EXPECT_TRUE(KVPageClassRegistry::isKindOfClass(*sub, "FixtureProtectedPage"));
    EXPECT_FALSE(KVPageClassRegistry::isMemberOfClass(*sub, "FixtureProtectedPage"));
    EXPECT_TRUE(KVPageClassRegistry::isMemberOfClass(*sub, "FixtureProtectedSubpage"));

    // Built directly and not by makePage(), so the registry has to find its name from the C++
    // type.
    KVPageClassFixtureSubpage typed;
    EXPECT_EQ(KVPageClassRegistry::classNameOf(typed), "FixtureTypedSubpage");
    EXPECT_TRUE(KVPageClassRegistry::isKindOfClass(typed, "FixtureProtectedPage"));
    // Both subpages share an ancestor, but neither is above the other, so this is false.
    EXPECT_FALSE(KVPageClassRegistry::isKindOfClass(typed, "FixtureProtectedSubpage"));

    KVPageClassFixtureUnregistered plain;
    EXPECT_EQ(KVPageClassRegistry::classNameOf(plain), "");
    // An unregistered page has the empty name, and asking for the empty name must still not match
    // it.
    EXPECT_FALSE(KVPageClassRegistry::isKindOfClass(plain, ""));
    EXPECT_FALSE(KVPageClassRegistry::makePage("NoSuchPage"));
}

} // namespace

TEST(KVCardTransferStatusTest, EachCodeOfTheTableHasItsNameAndNoOtherHasOne)
{
    struct Case {
        const char* code;
        std::optional<std::string> name;
    };
    // Codes are compared as whole texts and not as numbers: "2" and " 02" are not taken for "02",
    // nor "0" or "000" for "00".
    const Case cases[] = {
        { "00", "待支付" },
        { "01", "处理中" },
        { "02", "转账成功" },
        { "03", "转账失败" },
        { "99", "订单关闭" },
        { "04", std::nullopt },
        { "0", std::nullopt },
        { "000", std::nullopt },
        { "2", std::nullopt },
        { " 02", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KVCardTransferStatus::name(c.code), c.name) << c.code;
}
