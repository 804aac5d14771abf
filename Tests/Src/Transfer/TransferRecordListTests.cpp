// The record lists' shared table parts: the refresh controls they attach and how a page of a list with
// rows ends the table.

#include "KVCommonLibs/KVBase/View/KVCommonfreshHeader.h"
#include "KVCommonLibs/KVBase/View/KVRefreshAutoStateFooter.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Src/Transfer/Records/TransferRecordList.h"

#include <gtest/gtest.h>

namespace {

namespace ui = platform::ui;

class TransferRecordListTest : public platform::testing::PlatformTest { };

TEST_F(TransferRecordListTest, APageEndsTheTableByWhetherMorePagesFollow)
{
    auto table = ui::TableView::create({ { 0, 0 }, { 320, 400 } });
    auto controls = TransferRecordList::attachRefreshControls(
        table, [] {}, [] {});
    ASSERT_TRUE(controls.header);
    ASSERT_TRUE(controls.footer);
    EXPECT_TRUE(controls.footer->stateLabel()->isHidden()) << "quiet until a load shows it";
    EXPECT_EQ(controls.footer->titleForState(KVRefreshAutoStateFooter::Refreshing), "加载更多");

    const auto info = ui::View::create({ { 0, 0 }, { 320, 50 } });
    struct Case {
        bool morePages;
        KVRefreshAutoStateFooter::State state;
        bool infoShown;
    };
    const Case cases[] = {
        { false, KVRefreshAutoStateFooter::NoMoreData, true },
        { true, KVRefreshAutoStateFooter::Idle, false }, // a reset after the last page
        { true, KVRefreshAutoStateFooter::Idle, false },
        { false, KVRefreshAutoStateFooter::NoMoreData, true },
    };
    for (const auto& c : cases) {
        int asked = 0;
        controls.footer->stateLabel()->setHidden(false);
        TransferRecordList::endPage(*controls.footer, *table, c.morePages, [&] {
            ++asked;
            return info;
        });
        EXPECT_EQ(controls.footer->state(), c.state) << c.morePages;
        EXPECT_EQ(table->tableFooterView(), c.infoShown ? info : nullptr) << c.morePages;
        EXPECT_EQ(asked, c.infoShown ? 1 : 0) << "the info footer is made only for the last page";
        EXPECT_TRUE(controls.footer->stateLabel()->isHidden()) << c.morePages;
    }
}

} // namespace
