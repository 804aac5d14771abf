// The rows both layouts of the Mine tab have in the same places: the head and the total first, the
// invitation last, and the gaps under each section.

#include "Tests/Src/Assets/AssetsTestSupport.h"

#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Src/Assets/Controller/AssetsGongGeViewController.h"
#include "Src/Assets/Controller/AssetsListHomepageViewController.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Creates both layout pages directly and questions them as a table view would, so no row has to be
// scrolled into view. A case gives the page's factory, typed as the shared base class, and the
// index of its last section, from which the section count and the gaps are worked out. The app is
// launched first, and the pages are made by hand beside its own.
struct MineLayoutCase {
    const char* name;
    std::function<std::shared_ptr<AssetsLayoutViewController>()> create;
    long invitationSection;
};

class MineLayoutRowsTest : public assetstest::AssetsAppTest { };

TEST_F(MineLayoutRowsTest, HeadTotalAndInvitationRowsAndTheGapsUnderTheSections)
{
    launchApp();
    const MineLayoutCase cases[] = {
        { "list", [] { return AssetsListHomepageViewController::create(); }, 7 },
        { "grid", [] { return AssetsGongGeViewController::create(); }, 5 },
    };
    for (const auto& c : cases) {
        auto page = c.create();
        ASSERT_TRUE(page) << c.name;
        ASSERT_TRUE(page->view()) << c.name;
        auto table = page->assetsTableView();
        ASSERT_TRUE(table) << c.name;
        EXPECT_EQ(page->numberOfSectionsInTableView(*table), c.invitationSection + 1) << c.name;
        for (long section = 0; section <= c.invitationSection; ++section) {
            // Under the last section the gap is 8 + 49 = 57, under the total's section 1 it is 0,
            // and elsewhere 8. For the grid, sections 0 to 5 give 8, 0, 8, 8, 8, 57.
            const double gap = section == c.invitationSection ? 8.0 + 49.0 : (section == 1 ? 0.0 : 8.0);
            const auto height = page->heightForFooterInSection(*table, section);
            // An empty height would mean the page gave no answer, so it is ruled out before the
            // value is read.
            ASSERT_TRUE(height) << c.name << " " << section;
            EXPECT_DOUBLE_EQ(*height, gap) << c.name << " " << section;
        }
        EXPECT_TRUE(std::dynamic_pointer_cast<AssetsHeadTableViewCell>(
            page->cellForRowAtIndexPath(*table, platform::ui::IndexPath::indexPathForRow(0, 0))))
            << c.name;
        EXPECT_TRUE(std::dynamic_pointer_cast<AssetsTotalTableViewCell>(
            page->cellForRowAtIndexPath(*table, platform::ui::IndexPath::indexPathForRow(0, 1))))
            << c.name;
        auto invitation = page->cellForRowAtIndexPath(
            *table, platform::ui::IndexPath::indexPathForRow(0, c.invitationSection));
        ASSERT_TRUE(invitation) << c.name;
        // This row is told by its reuse identifier and not by a cell class, as the head and the
        // total are.
        EXPECT_EQ(invitation->reuseIdentifier(), AssetsLayoutViewController::kInvitationIdentifier) << c.name;
        EXPECT_EQ(invitation->textLabel()->text(), "好友邀请") << c.name;
        // The layout's own rows come between them.
        auto own = page->cellForRowAtIndexPath(*table, platform::ui::IndexPath::indexPathForRow(0, 2));
        ASSERT_TRUE(own) << c.name;
        // Section 2 is the first after the total, so a layout that repeated a shared row there
        // would fail here.
        EXPECT_NE(own->reuseIdentifier(), AssetsLayoutViewController::kInvitationIdentifier) << c.name;
        EXPECT_FALSE(std::dynamic_pointer_cast<AssetsHeadTableViewCell>(own)) << c.name;
        EXPECT_FALSE(std::dynamic_pointer_cast<AssetsTotalTableViewCell>(own)) << c.name;
    }
}

} // namespace
