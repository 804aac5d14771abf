/*
 * Checks that the HTML cache counts as open only when the current switch list has an entry with
 * the exact status "open"; the list sits in one shared center, so it is cleared after each test.
 */
#include "Src/Global/GlobalDataCenter.h"

#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"

#include <gtest/gtest.h>

namespace {

class GlobalDataCenterTest : public ::testing::Test {
protected:
    void TearDown() override { GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr); }
};

TEST_F(GlobalDataCenterTest, SwitchListIsAbsentUntilSet)
{
    auto& center = GlobalDataCenter::defaultCenter();
    EXPECT_EQ(&center, &GlobalDataCenter::defaultCenter());
    EXPECT_EQ(center.qavSwitchDTO(), nullptr);
    EXPECT_FALSE(center.isHtmlCacheOpen());
}

TEST_F(GlobalDataCenterTest, HtmlCacheIsOpenOnlyForTheOpenStatus)
{
    auto& center = GlobalDataCenter::defaultCenter();
    auto switches = std::make_shared<QavSwitchDTO>();
    center.setQavSwitchDTO(switches);
    EXPECT_FALSE(center.isHtmlCacheOpen()); // no "htmlCache" entry
    // The first pair is spelled out because the type of the whole list is deduced from it. Case
    // matters: "OPEN" stays closed.
    for (const auto& [status, open] :
        { std::pair { "open", true }, { "close", false }, { "OPEN", false }, { "", false } }) {
        auto entry = CommonDTO::dtoFromDic<AppsSwitch>(platform::Value::dictionary(
            { { "moduleStatus", status }, { "moduleDesc", "d" }, { "moduleUrl", "u" } }));
        // The center holds this same record, so the change shows without setting the list again.
        switches->setHtmlCacheDto(entry);
        EXPECT_EQ(center.isHtmlCacheOpen(), open) << status;
        EXPECT_EQ(center.qavSwitchDTO()->htmlCacheDto()->moduleStatus(), status);
        EXPECT_EQ(entry->moduleDesc(), "d");
        EXPECT_EQ(entry->moduleUrl(), "u");
    }
}

TEST_F(GlobalDataCenterTest, NullLikeValuesLeaveTheEntryUnchanged)
{
    auto entry = std::make_shared<AppsSwitch>();
    entry->setModuleStatus("open");
    // The text "null" counts as no value, so the earlier "open" stays.
    entry->encodeFromDictionary(platform::Value::dictionary({ { "moduleStatus", "null" } }));
    EXPECT_EQ(entry->moduleStatus(), "open");
}

} // namespace
