#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVBase/View/CommonCell.h"
#include "KVCommonLibs/KVBase/View/CommonTableViewDataSource.h"

#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"

#include "KVSharedTest.h"

namespace {

using platform::gfx::Rect;

class CommonCellTest : public KVSharedTest { };

TEST_F(CommonCellTest, BackTypePicksThePictureAndFramesFollowTheCellHeight)
{
    auto login = kvCommonImage("login_cell_background.png");
    auto tip = kvCommonImage("tip_cell_background.png");
    ASSERT_TRUE(login && tip);
    auto cell = CommonCell::initWithStyle(platform::ui::TableViewCellStyle::Default, "form");
    EXPECT_EQ(cell->cellBackType(), 1);
    cell->setFrame({ 0, 0, 320, 50 });
    cell->leftLabel()->setText("手机号");
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->cellBackground()->image(), login);
    EXPECT_EQ(cell->cellBackground()->frame(), Rect(20, 5, 280, 40));
    EXPECT_EQ(cell->leftLabel()->frame(), Rect(5, 5, 80, 30));
    EXPECT_EQ(cell->leftLabel()->superview(), cell->cellBackground());
    EXPECT_EQ(cell->leftLabel()->textAlignment(), platform::gfx::TextAlignment::Right);
    EXPECT_EQ(cell->cellBackground()->contentMode(), platform::ui::ContentMode::ScaleAspectFit);
    EXPECT_EQ(cell->cellBackground()->superview(), cell->contentView());

    cell->setCellBackType(2);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->cellBackground()->image(), tip);
    // Any other type keeps the picture shown before.
    cell->setCellBackType(3);
    cell->setFrame({ 0, 0, 320, 70 });
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->cellBackground()->image(), tip);
    EXPECT_EQ(cell->cellBackground()->frame(), Rect(20, 5, 280, 60));
}

TEST_F(CommonCellTest, BackTypeZeroTakesThePictureAway)
{
    auto cell = CommonCell::initWithStyle(platform::ui::TableViewCellStyle::Default, "form");
    cell->setFrame({ 0, 0, 320, 44 });
    cell->layoutIfNeeded();
    ASSERT_TRUE(cell->cellBackground()->image());
    cell->setCellBackType(0);
    cell->layoutIfNeeded();
    EXPECT_FALSE(cell->cellBackground()->image());
    EXPECT_FALSE(cell->cellBackground()->superview());
}

TEST_F(CommonCellTest, DataSourceFillsDequeuedCellsWithTheirItemsInEverySection)
{
    auto items = platform::Value::array({ "工商银行", "建设银行", "招商银行" });
    std::vector<std::string> configured;
    auto source = CommonTableViewDataSource::initWithItems(
        items, "bank", [&](platform::ui::TableViewCell& cell, const platform::Value& item) {
            cell.textLabel()->setText(item.string());
            configured.push_back(item.string());
        });
    auto table = platform::ui::TableView::create({ 0, 0, 320, 400 }, platform::ui::TableViewStyle::Plain);
    int made = 0;
    table->registerCellFactory("bank", [&] {
        made++;
        return CommonCell::initWithStyle(platform::ui::TableViewCellStyle::Default, "bank");
    });
    EXPECT_EQ(source->numberOfRowsInSection(*table, 0), 3);
    EXPECT_EQ(source->numberOfRowsInSection(*table, 7), 3);
    EXPECT_EQ(source->numberOfSectionsInTableView(*table), 1);
    EXPECT_EQ(source->itemAtIndexPath(platform::ui::IndexPath::indexPathForRow(1, 5)).string(), "建设银行");
    EXPECT_TRUE(source->itemAtIndexPath(platform::ui::IndexPath::indexPathForRow(3, 0)).isNull());

    table->setDataSource(source);
    table->reloadData();
    table->layoutIfNeeded();
    auto cell = table->cellForRowAtIndexPath(platform::ui::IndexPath::indexPathForRow(2, 0));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(std::dynamic_pointer_cast<CommonCell>(cell));
    EXPECT_EQ(cell->textLabel()->text(), "招商银行");
    EXPECT_EQ(made, 3);
    EXPECT_EQ(configured, (std::vector<std::string> { "工商银行", "建设银行", "招商银行" }));
}

} // namespace
