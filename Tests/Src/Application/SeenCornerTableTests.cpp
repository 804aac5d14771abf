// The table of seen corner pictures behind the home tab's item marks ("function_item_corner"), driven
// through each of its operations in turn.

#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "Platform/Testing/PlatformTest.h"
#include "Src/HomePage/Model/KVFuctionItemDAO.h"
#include "Src/HomePage/Model/KVItemCornerDTO.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Releasing the database manager on both sides of a test keeps one test from working through the
// manager another has left. The platform fixture encloses both releases: it is up before the first
// and still up during the second.
class SeenCornerTableTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        DatabaseManager::releaseManager();
    }
    void TearDown() override
    {
        DatabaseManager::releaseManager();
        PlatformTest::TearDown();
    }
};

TEST_F(SeenCornerTableTest, EachOperationChangesOrReadsOnlyItsCodesRow)
{
    const std::string first = "https://img.example/corner.png?v=1";
    const std::string second = "https://img.example/corner.png?v=2";
    KVFuctionItemDAO table;
    // The steps form one story and run in order against one table, so each expectation rests on
    // the rows left by the steps before it. Moving or removing a step changes what later ones must
    // answer.
    struct Step {
        const char* what;
        // The lambdas hold the table and both addresses by reference, which works because those
        // locals are declared before the steps and outlive them.
        std::function<bool()> act;
        bool answer;
        std::size_t rows; // what queryAllData holds afterwards
    };
    const std::vector<Step> steps {
        { "nothing known yet", [&] { return table.queryDataWithFunctionCode("zz"); }, false, 0 },
        { "an update without a row writes none",
            [&] { return table.updateDataWithFunctionCode("zz", first); }, true, 0 },
        { "the first picture of a code is inserted",
            [&] { return table.insertDataWithFunctionCode("zz", first); }, true, 1 },
        { "its code is known", [&] { return table.queryDataWithFunctionCode("zz"); }, true, 1 },
        { "with its picture", [&] { return table.queryDataWithFunctionCode("zz", first); }, true, 1 },
        { "another picture of the code replaces it",
            [&] { return table.insertDataWithFunctionCode("zz", second); }, true, 1 },
        { "the first is no longer seen", [&] { return table.queryDataWithFunctionCode("zz", first); }, false,
            1 },
        { "the second is", [&] { return table.queryDataWithFunctionCode("zz", second); }, true, 1 },
        { "an update sets the picture back", [&] { return table.updateDataWithFunctionCode("zz", first); },
            true, 1 },
        { "the first is seen again", [&] { return table.queryDataWithFunctionCode("zz", first); }, true, 1 },
        { "another code has a row of its own", [&] { return table.insertDataWithFunctionCode("gp", second); },
            true, 2 },
        { "a picture is per code", [&] { return table.queryDataWithFunctionCode("gp", first); }, false, 2 },
        { "a deleted code is forgotten",
            [&] {
                // The delete's own outcome is not looked at; the query after it gives the step its
                // answer, false once the row is gone.
                table.deleteDatWithFunctionCode("zz");
                return table.queryDataWithFunctionCode("zz");
            },
            false, 1 },
        { "the other code stays", [&] { return table.queryDataWithFunctionCode("gp", second); }, true, 1 },
    };
    for (const auto& step : steps) {
        // The operation runs before the rows are counted, so the count includes its effect. The
        // row count goes 0, 1, 2 and back to 1.
        EXPECT_EQ(step.act(), step.answer) << step.what;
        EXPECT_EQ(table.queryAllData().size(), step.rows) << step.what;
    }
    const auto rows = table.queryAllData();
    // Stops the test before rows[0] is read from an empty list.
    ASSERT_EQ(rows.size(), 1u);
    // The row left is the one for "gp". It holds a digest of the address rather than the address
    // itself.
    EXPECT_EQ(rows[0].cornerImageUrlMD5, KVItemCornerDTO::digestOfAddress(second));
}

} // namespace
