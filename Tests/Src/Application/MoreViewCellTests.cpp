/*
 * Checks a table row and an arc layer by building them directly, with no app launch and no server.
 * The row is read first as created, then again after its wallpaper variant has moved the same
 * views, and is finally drawn to a picture. The arc is drawn into an off-screen context, and the
 * result of the draw call tells whether anything was painted.
 */
#include "Src/More/View/MoreViewCell.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Renderer.h"
#include "Src/More/View/ZFTranslucencePath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::gfx::Rect;

// Compares pointers among the direct subviews only; a view nested deeper counts as not contained.
bool moreCellContains(const platform::ui::View& parent, const std::shared_ptr<platform::ui::View>& child)
{
    for (const auto& view : parent.subviews())
        if (view == child)
            return true;
    return false;
}

class MoreViewCellTest : public platform::testing::PlatformTest { };

TEST_F(MoreViewCellTest, TheRowIsLaidOutForA320PointScreen)
{
    auto cell = MoreViewCell::initWithStyle(platform::ui::TableViewCellStyle::Default, "more");
    EXPECT_EQ(MoreViewCell::height(), 60);
    EXPECT_EQ(cell->selectionStyle(), platform::ui::TableViewCellSelectionStyle::None);
    const auto& content = *cell->contentView();
    EXPECT_TRUE(moreCellContains(content, cell->cellBackgroundImageView()));
    EXPECT_TRUE(moreCellContains(content, cell->cellRightView()));
    EXPECT_TRUE(moreCellContains(content, cell->cellLeftView()));
    EXPECT_TRUE(moreCellContains(content, cell->redImageView()));
    // The parts are centred on the 44-point background, not on the 60-point row: 17 + 10 / 2 gives
    // 22, half of 44.
    EXPECT_EQ(cell->cellRightView()->frame(), Rect({ 295, 17 }, { 6.5, 10 }));
    EXPECT_EQ(cell->cellLeftView()->frame(), Rect({ 10, 11 }, { 22.5, 22.5 }));
    EXPECT_EQ(cell->cellBackgroundImageView()->frame(), Rect({ 0, 0 }, { 310, 44 }));
    EXPECT_TRUE(cell->cellBackgroundImageView()->image());
    EXPECT_TRUE(cell->cellRightView()->image());
    // The dot stays hidden until a page shows it; the right label is never added by the cell.
    EXPECT_EQ(cell->redImageView()->frame(), Rect({ 279, 19 }, { 6, 6 }));
    EXPECT_TRUE(cell->redImageView()->isHidden());
    // Half of the 6-point side, which makes the square a round dot.
    EXPECT_DOUBLE_EQ(cell->redImageView()->layer().cornerRadius(), 3);
    // The label starts 10 points after the left icon: 10 + 22.5 + 10 = 42.5.
    EXPECT_EQ(cell->itemLabel()->frame(), Rect({ 42.5, 2 }, { 150, 40 }));
    EXPECT_TRUE(moreCellContains(content, cell->itemLabel()));
    EXPECT_EQ(cell->rightLabel()->frame(), Rect({ 162.5, 2 }, { 130, 40 }));
    // A page that wants the right label has to add it itself; its frame and font are ready.
    EXPECT_FALSE(cell->rightLabel()->superview());
    EXPECT_DOUBLE_EQ(cell->itemLabel()->font().pointSize(), 16);
    EXPECT_DOUBLE_EQ(cell->rightLabel()->font().pointSize(), 15);

    cell->refreshWallpaperCell("壁纸");
    // The background now fills 59 of the row's 60 points, leaving one free at the bottom.
    EXPECT_EQ(cell->cellBackgroundImageView()->frame(), Rect({ 0, 0 }, { 300, 59 }));
    EXPECT_EQ(cell->itemLabel()->frame(), Rect({ 10, 5 }, { 200, 40 }));
    EXPECT_EQ(cell->cellRightView()->frame(), Rect({ 270, 15 }, { 20, 20 }));
    EXPECT_EQ(cell->itemLabel()->text(), "壁纸");
    // The frames above are fixed and need no cell size, but the snapshot does.
    cell->setFrame({ { 0, 0 }, { 320, MoreViewCell::height() } });
    auto image = platform::ui::Renderer::snapshot(*cell, 2);
    ASSERT_TRUE(image);
    ASSERT_TRUE(image->writePNG("/tmp/s2nav-more-cell.png"));
}

TEST_F(MoreViewCellTest, TheArcLayerDrawsOnlyWithAStrokeColour)
{
    auto layer = ZFTranslucencePath::layerWithArcCenter({ 20, 20 }, 10, 0, M_PI, true);
    EXPECT_FALSE(layer->fillColor());
    EXPECT_DOUBLE_EQ(layer->opacity(), 0.5);
    EXPECT_DOUBLE_EQ(layer->path().radius, 10);
    EXPECT_TRUE(layer->path().clockwise);
    platform::gfx::DrawingContext context({ 40, 40 });
    // With neither fill nor stroke colour there is nothing to paint, and the layer reports that by
    // returning false.
    EXPECT_FALSE(layer->drawInContext(context));
    layer->setStrokeColor(platform::gfx::Color::blackColor());
    layer->setLineWidth(4);
    EXPECT_TRUE(layer->drawInContext(context));
    auto drawn = context.makeImage();
    ASSERT_TRUE(drawn);
}

} // namespace
