/*
 * Checks the free functions that extend views: moving edges and centres, positions on screen,
 * removal of subviews, the search for the owning controller, and screenshots. The views are built
 * by hand with small numbers and no window, so each expected value can be worked out from the
 * frames.
 */
#include "KVCommonLibs/KVBase/Category/UIView+KVCategory.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

#include "KVSharedTest.h"

using platform::gfx::Rect;
using platform::ui::View;

namespace {

class UIViewKVCategoryTest : public KVSharedTest { };

TEST_F(UIViewKVCategoryTest, SettersMoveOneEdgeAndKeepTheRest)
{
    auto view = View::create({ 10, 20, 30, 40 });
    // Each setter moves the origin and keeps the size: right edge 100 less width 30 gives x 70,
    // bottom 100 less height 40 gives y 60, and centre 50 less half the width gives x 35.
    setRight(*view, 100);
    EXPECT_EQ(view->frame(), Rect(70, 20, 30, 40));
    setBottom(*view, 100);
    EXPECT_EQ(view->frame(), Rect(70, 60, 30, 40));
    setCenterX(*view, 50);
    EXPECT_EQ(view->center().y, 80);
    EXPECT_EQ(left(*view), 35);
    setWidth(*view, 10);
    EXPECT_EQ(view->frame(), Rect(35, 60, 10, 40));
    setHeight(*view, 5);
    EXPECT_EQ(view->frame(), Rect(35, 60, 10, 5));
    setOrigin(*view, { 1, 2 });
    setSize(*view, { 3, 4 });
    EXPECT_EQ(view->frame(), Rect(1, 2, 3, 4));
    EXPECT_EQ(right(*view), 4);
    EXPECT_EQ(bottom(*view), 6);
    EXPECT_EQ(centerX(*view), 2.5);
    EXPECT_EQ(centerY(*view), 4);
}

TEST_F(UIViewKVCategoryTest, ScreenPositionsSumTheChainAndSubtractScrollOffsets)
{
    auto root = View::create({ 5, 7, 320, 568 });
    auto scroll = platform::ui::ScrollView::create({ 0, 100, 320, 300 });
    scroll->setContentSize({ 320, 2000 });
    auto inner = View::create({ 10, 20, 50, 50 });
    root->addSubview(scroll);
    scroll->addSubview(inner);
    scroll->setContentOffset({ 0, 50 });
    // The origins add up: 10 + 0 + 5 across and 20 + 100 + 7 down. screenY leaves the scroll
    // offset out, while screenViewY and screenFrame subtract its 50, which gives 77.
    EXPECT_EQ(screenX(*inner), 15);
    EXPECT_EQ(screenY(*inner), 127);
    EXPECT_EQ(screenViewY(*inner), screenY(*inner) - 50);
    EXPECT_EQ(screenFrame(*inner), Rect(15, 77, 50, 50));
}

TEST_F(UIViewKVCategoryTest, RemoveAllSubviewsAndOwningController)
{
    auto view = View::create({ 0, 0, 10, 10 });
    // An empty view must be accepted. Two children are used next because a loop that removes while
    // walking the live list could skip the second.
    removeAllSubviews(*view);
    view->addSubview(View::create());
    view->addSubview(View::create());
    removeAllSubviews(*view);
    EXPECT_TRUE(view->subviews().empty());

    auto child = View::create();
    view->addSubview(child);
    // No view in this chain belongs to a controller, so the search ends with null.
    EXPECT_EQ(viewController(*child), nullptr);
    auto controller = platform::ui::ViewController::create();
    EXPECT_EQ(viewController(*controller->view()), controller);
}

TEST_F(UIViewKVCategoryTest, ScreenshotHasNoTransparency)
{
    auto view = View::create({ 0, 0, 20, 10 });
    // A half-transparent colour is chosen so that an alpha of 1 in the picture proves it was drawn
    // on an opaque ground.
    view->setBackgroundColor(platform::gfx::Color(1, 0, 0, 0.5));
    auto shot = screenshotMH(*view);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->size(), platform::gfx::Size(20, 10));
    EXPECT_DOUBLE_EQ(shot->colorAtPixel(3, 3).alpha(), 1.0);
}

} // namespace
