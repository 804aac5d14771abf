/*
 * Checks a popover, a prompt box, a drop-down menu, a segmented control and a letter index bar on
 * a test page. Each test builds its view, puts it on the page or window, and then reads frames or
 * taps through the driver. Recorder delegates and callbacks collect what the views report, so a
 * test can check the order of the reports and also that none came. Several views are given new
 * data while in place, to show when they rebuild and when they keep their state.
 */
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "KVCommonLibs/KVShared/Navigation/KVSegmentView.h"
#include "KVCommonLibs/KVShared/Navigation/KVTableViewIndexBar.h"
#include "KVCommonLibs/KVShared/Navigation/KVTopNavigationView.h"
#include "KVCommonLibs/KVShared/Popup/KWPopoverView.h"
#include "KVCommonLibs/KVShared/Popup/PopupUIView.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableViewCell.h"

#include "F2ViewsTest.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

class PopupAndNavigationTest : public F2ViewsTest { };

TEST_F(PopupAndNavigationTest, PopoverGrowsFromThePointAfterItsDelay)
{
    struct Case {
        gfx::Point point;
        gfx::Point anchor;
    };
    gfx::Size screen = ui::Screen::mainScreen().bounds().size;
    // The expected anchor is the point as a fraction of the screen: on a 320 by 480 screen the
    // last case is the point (320, 120), which gives (1, 0.25).
    for (const Case& c : { Case { { screen.width / 2, screen.height / 2 }, { 0.5, 0.5 } },
             Case { { 0, 0 }, { 0, 0 } }, Case { { screen.width, screen.height / 4 }, { 1, 0.25 } } }) {
        auto popover = KWPopoverView::initWithFrame();
        auto card = ui::View::create(pageView()->frame());
        popover->showPopoverAtPoint(c.point, *pageView(), card);
        EXPECT_EQ(popover->layer().anchorPoint(), c.anchor);
        EXPECT_EQ(popover->superview(), window_);
        EXPECT_EQ(popover->boxFrame(), pageView()->frame());
        EXPECT_DOUBLE_EQ(popover->bgView()->alpha(), 0.75);
        // The grow animation waits 0.1 s, runs 0.3 s to 1.05, then settles in 0.08 s.
        EXPECT_EQ(popover->transform(), gfx::AffineTransform::makeScale(1.05, 1.05));
        // At 0.39 s the delay and the growth, 0.1 + 0.3 s, are not quite over, so the target is
        // still 1.05. At 0.41 s the settling step has set the identity but is still running, and
        // at 0.49 s it has ended too.
        driver().advance(0.39);
        EXPECT_EQ(popover->transform(), gfx::AffineTransform::makeScale(1.05, 1.05));
        driver().advance(0.02);
        EXPECT_EQ(popover->transform(), gfx::AffineTransform::identity());
        EXPECT_TRUE(popover->hasRunningAnimations());
        driver().advance(0.08);
        EXPECT_FALSE(popover->hasRunningAnimations());
        // Changing an anchor point alone would shift the view, since its position stays where it
        // was. A frame equal to the window's shows that the position was moved along with the
        // anchor.
        EXPECT_EQ(popover->frame(), window_->bounds());
        // A 1.05 scale about the anchor keeps the anchor's point where it is.
        popover->setTransform(gfx::AffineTransform::makeScale(1.05, 1.05));
        // The anchor as a point in the popover's own coordinates, taken through the enlarged
        // transform to the window. The comparison allows 1e-9 for rounding.
        gfx::Point fixed = popover->convertPointToView(
            { c.anchor.x * screen.width, c.anchor.y * screen.height }, window_.get());
        EXPECT_NEAR(fixed.x, c.point.x, 1e-9);
        EXPECT_NEAR(fixed.y, c.point.y, 1e-9);
        popover->setTransform(gfx::AffineTransform::identity());
        popover->dismiss();
        // By now the dismissal has finished and the popover is out of the window, so the next case
        // starts without it.
        driver().advance(0.31);
        EXPECT_FALSE(popover->superview());
    }
}

TEST_F(PopupAndNavigationTest, PopoverUsesTheFirstWindowWhenNoneIsKeyAndDimsPointSixForConnect)
{
    auto second = ui::ApplicationWindow::create(ui::Screen::mainScreen().bounds());
    second->setHidden(false);
    // With no key window the popover has to choose one itself. There are two windows by now, so
    // the check below tells the first from the second.
    ui::Application::shared().setKeyWindow(nullptr);
    ASSERT_FALSE(ui::Application::shared().keyWindow());
    auto popover = KWPopoverView::initWithFrame();
    popover->showPopoverAtPointConnect({ 10, 10 }, *pageView(), ui::View::create(pageView()->frame()));
    EXPECT_EQ(popover->superview(), ui::Application::shared().windows().front());
    EXPECT_DOUBLE_EQ(popover->bgView()->alpha(), 0.6);
}

TEST_F(PopupAndNavigationTest, PromptBoxBuildsOnlyWhatIsAskedFor)
{
    struct Delegate : PopupUIViewDelegate {
        int closes = 0, sures = 0;
        void closeBtn(bool) override { ++closes; }
        void sureBtn(bool) override { ++sures; }
    };
    // Shared by all the boxes, so its counts add up over the cases.
    auto delegate = std::make_shared<Delegate>();
    struct Case {
        bool sure, cancel, close;
        bool hasSure, hasClose;
    };
    // In the last case sure and cancel are both asked for, and then sureIV stays empty; in these
    // cases it exists only when sure comes without cancel.
    for (const Case& c : { Case { true, false, true, true, true }, Case { false, false, false, false, false },
             Case { true, true, false, false, false } }) {
        auto box = PopupUIView::initWithFrame({ 0, 0, 320, 300 }, "您已获得红包", gfx::Color::blackColor(),
            c.sure, "确定", gfx::Color::whiteColor(), c.cancel, "取消", gfx::Color::whiteColor(), c.close);
        box->setDelegate(delegate);
        pageView()->addSubview(box);
        EXPECT_EQ(bool(box->sureIV()), c.hasSure);
        EXPECT_EQ(bool(box->closePopupIV()), c.hasClose);
        EXPECT_EQ(box->promptTitleLb()->frame(), gfx::Rect(10, 10, 260, 50));
        if (c.hasClose) {
            EXPECT_EQ(box->closePopupIV()->frame(), gfx::Rect(285, 100, 15, 15));
            // Closing leaves the box on the page, so the sure button can still be tapped
            // afterwards and the test removes the box itself.
            ASSERT_TRUE(driver().tap(box->closePopupIV()));
            driver().advance(0.4);
        }
        if (c.hasSure) {
            ASSERT_TRUE(driver().tap(box->sureIV()));
            driver().advance(0.4);
        }
        box->removeFromSuperview();
    }
    // Only the first case has buttons to tap, so each count ends at one and a double report would
    // show.
    EXPECT_EQ(delegate->closes, 1);
    EXPECT_EQ(delegate->sures, 1);
}

// Puts a menu on the window and lays it out, so that its table has its frame and cells when a test
// reads them.
class MenuTest : public F2ViewsTest {
protected:
    std::shared_ptr<KVTopNavigationView> showMenu(KVTopNavigationView::ItemArray items)
    {
        auto menu = KVTopNavigationView::initWithitems(std::move(items));
        menu->showOnWindow();
        menu->layoutIfNeeded();
        return menu;
    }
};

TEST_F(MenuTest, RowsAreFortyFourHighAndAnEmptyMenuHasNone)
{
    for (std::size_t count : { 0u, 1u, 3u }) {
        auto items = std::make_shared<std::vector<std::shared_ptr<KVTopNavigationViewDTO>>>();
        for (std::size_t i = 0; i < count; ++i) {
            auto item = std::make_shared<KVTopNavigationViewDTO>();
            item->title = "第" + std::to_string(i) + "项";
            items->push_back(item);
        }
        // For a count of zero the menu gets a null array and not an empty one, so this covers a
        // menu without any array.
        auto menu = showMenu(count ? items : nullptr);
        EXPECT_EQ(menu->tableview()->frame().size.height, 44.0 * static_cast<double>(count));
        // The image behind the table is 10 higher than the rows: three rows give 132 for the table
        // and 142 for the image.
        EXPECT_EQ(menu->backimageview()->frame().size.height, 44.0 * static_cast<double>(count) + 10);
        EXPECT_EQ(menu->tableview()->frame().origin.x, ui::Screen::mainScreen().bounds().size.width - 133);
        // Hidden at the end of each round, so menus do not pile up on the window.
        menu->hide();
    }
}

TEST_F(MenuTest, ChoosingARowRunsBlockForCellFirstThenTheCustomBlockAndCloses)
{
    // Both callbacks write to one list, which keeps the order in which they ran.
    std::vector<std::string> calls;
    auto both = std::make_shared<KVTopNavigationViewDTO>();
    both->title = "分享";
    both->blockForCell = [&calls] { calls.push_back("cell"); };
    both->customButtonsBlock = [&calls](const std::string& name) { calls.push_back("custom:" + name); };
    both->blockString = "onShare";
    auto neither = std::make_shared<KVTopNavigationViewDTO>();
    neither->title = "说明";
    // The item without callbacks comes first, so the path { 0, 0 } chooses it and { 1, 0 } chooses
    // the one with both.
    auto items = std::make_shared<std::vector<std::shared_ptr<KVTopNavigationViewDTO>>>(
        std::vector<std::shared_ptr<KVTopNavigationViewDTO>> { neither, both });
    auto menu = showMenu(items);

    // A row with neither block leaves the menu open, and a tap in the table does not close it.
    ASSERT_TRUE(driver().selectRow(menu->tableview(), { 0, 0 }));
    driver().advance(0.5);
    EXPECT_TRUE(menu->superview());
    ASSERT_TRUE(driver().selectRow(menu->tableview(), { 1, 0 }));
    EXPECT_EQ(calls, (std::vector<std::string> { "cell", "custom:onShare" }));
    // Checked without advancing the clock, so the menu has to be gone as soon as the choice is
    // handled.
    EXPECT_FALSE(menu->superview());

    // A tap outside the table closes it.
    menu->showOnWindow();
    ASSERT_TRUE(driver().tapAt({ 20, 400 }));
    driver().advance(0.5);
    EXPECT_FALSE(menu->superview());
}

TEST_F(MenuTest, AnEmptyImageAddressShowsTheLocalImage)
{
    auto local = kvCommonImage("table_bg_arrow.png");
    ASSERT_TRUE(local);
    auto item = std::make_shared<KVTopNavigationViewDTO>();
    item->title = "账单";
    item->image = local;
    item->imageURL = std::string();
    auto menu = showMenu(std::make_shared<std::vector<std::shared_ptr<KVTopNavigationViewDTO>>>(
        std::vector<std::shared_ptr<KVTopNavigationViewDTO>> { item }));
    auto cell = menu->tableview()->cellForRowAtIndexPath({ 0, 0 });
    ASSERT_TRUE(cell);
    // The row's image view is looked up by its tag, 100, in the cell's content view.
    auto icon = std::dynamic_pointer_cast<EGOImageView>(cell->contentView()->viewWithTag(100));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->image(), local);
    EXPECT_FALSE(icon->imageURL());
    // A 20-point icon at y 12 is centred in a 44-point row: 12 + 20 + 12 = 44.
    EXPECT_EQ(icon->frame(), gfx::Rect(16, 12, 20, 20));
    // The same array again changes nothing; a new one reloads.
    auto same = menu->arrayItem();
    menu->setArrayItem(same);
    EXPECT_EQ(menu->arrayItem(), same);
    // Null is accepted as the new array and leaves a table without rows.
    menu->setArrayItem(nullptr);
    EXPECT_EQ(menu->tableview()->frame().size.height, 0);
}

TEST_F(PopupAndNavigationTest, SegmentsUsePositionImagesAndAnEqualArrayKeepsTheSelection)
{
    struct Recorder : KVSegmentViewDelegate {
        std::vector<long> chosen;
        void segmentView(KVSegmentView&, long index) override { chosen.push_back(index); }
    };
    auto recorder = std::make_shared<Recorder>();
    auto segments = KVSegmentView::initWithTitles({ "全部", "储蓄卡", "信用卡" });
    segments->setDelegate(recorder);
    pageView()->addSubview(segments);
    segments->setCenter({ 160, 200 });
    // On a 320-point screen the width is 155, so the buttons start at 0, 155 and 310.
    double w = ui::Screen::mainScreen().bounds().size.width * 0.484375;
    ASSERT_EQ(segments->subviews().size(), 3u);
    std::vector<std::string> expected { "segmented_left_btn", "segmented_btn", "segmented_right_btn" };
    for (std::size_t i = 0; i < 3; ++i) {
        auto button = std::dynamic_pointer_cast<ui::Button>(segments->subviews()[i]);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->frame(), gfx::Rect(static_cast<double>(i) * w, 0, w, 35));
        auto normal = button->backgroundImageForState(ui::ControlStateNormal);
        auto selected = button->backgroundImageForState(ui::ControlStateSelected);
        ASSERT_TRUE(normal && selected) << i;
        // The images are compared by width and by the colour of one pixel, not as objects.
        EXPECT_EQ(normal->pixelWidth(), kvCommonImage(expected[i] + "_normal")->pixelWidth());
        EXPECT_EQ(normal->capInsets().top, 20);
        EXPECT_EQ(
            selected->colorAtPixel(40, 35), kvCommonImage(expected[i] + "_selected")->colorAtPixel(40, 35));
    }
    // The first segment is current from the start, before any tap.
    EXPECT_EQ(segments->currentBtn(), segments->subviews()[0]);
    ASSERT_TRUE(driver().tap(segments->subviews()[2]));
    EXPECT_EQ(recorder->chosen, (std::vector<long> { 2 }));
    auto third = segments->currentBtn();
    // The titles are equal in value though passed as a new list. The current button stays the very
    // same object, so the control has not rebuilt its buttons.
    segments->setTitles({ "全部", "储蓄卡", "信用卡" });
    EXPECT_EQ(segments->currentBtn(), third);
    EXPECT_TRUE(third->isSelected());
    EXPECT_EQ(segments->subviews()[2], third);

    // Different titles do rebuild the control. With one title there is one button but no current
    // one, and a tap on it adds nothing to the single report made earlier.
    segments->setTitles({ "仅一项" });
    ASSERT_EQ(segments->subviews().size(), 1u);
    EXPECT_FALSE(segments->currentBtn());
    ASSERT_TRUE(driver().tap(segments->subviews()[0]));
    EXPECT_EQ(recorder->chosen.size(), 1u);
}

TEST_F(PopupAndNavigationTest, IndexBarMapsTouchesToSections)
{
    auto bar = KVTableViewIndexBar::create({ 270, 0, 50, 100 });
    bar->setLetters({ "A", "B", "C", "D", "E" });
    // The index comes after the letters because setting it is what rebuilds the bar from both.
    bar->setIndexs({ "A", "C", "D" });
    // The height is shared out among the letters: 100 / 5 = 20 points each.
    EXPECT_DOUBLE_EQ(bar->letterHeight(), 20);
    ASSERT_EQ(bar->letterLayers().size(), 5u);
    EXPECT_EQ(bar->letterLayers()[0]->font().pointSize(), 12);
    struct Case {
        double y;
        long section;
    };
    // Below the last band: the last letter (E, absent) maps to D; B (absent) maps to A above it.
    for (const Case& c : { Case { 5, 0 }, Case { 25, 0 }, Case { 45, 1 }, Case { 65, 2 }, Case { 85, 2 },
             Case { 180, 2 }, Case { -45, 1 } }) {
        EXPECT_EQ(bar->sectionForY(c.y), c.section) << c.y;
    }
    bar->setIndexs({ "E" });
    // The search goes only upwards: the touch at 10 is on A, and neither A nor anything above it
    // is in the index. The touch at 90 is on E, the only entry, so it gives section 0.
    EXPECT_EQ(bar->sectionForY(10), KVTableViewIndexBar::notFound);
    EXPECT_EQ(bar->sectionForY(90), 0);
}

TEST_F(PopupAndNavigationTest, IndexBarReportsTouchesAndNothingWithoutLetters)
{
    struct Recorder : KVTableViewIndexBarDelegate {
        std::vector<long> sections;
        void tableViewIndexBar(KVTableViewIndexBar&, long section) override { sections.push_back(section); }
    };
    auto recorder = std::make_shared<Recorder>();
    auto bar = KVTableViewIndexBar::create({ 270, 100, 50, 260 });
    bar->setDelegate(recorder);
    pageView()->addSubview(bar);
    std::vector<std::string> letters { "A", "B", "C", "D" };
    bar->setLetters(letters);
    bar->setIndexs(letters);
    // Four letters over 260 points take 65 each. The first report, 2, fits a drag that starts at
    // the bar's middle, 130 / 65 = 2. Moving 200 further gives 330, beyond the bar's end, so the
    // last report stays at the last letter, 3.
    ASSERT_TRUE(driver().pan(bar, 0, 200, 4));
    ASSERT_GE(recorder->sections.size(), 2u);
    EXPECT_EQ(recorder->sections.front(), 2);
    EXPECT_EQ(recorder->sections.back(), 3);

    // Changing the letters alone does not rebuild the bar; an empty bar reports nothing.
    bar->setLetters({});
    EXPECT_EQ(bar->letterLayers().size(), 4u);
    bar->setIndexs({});
    EXPECT_TRUE(bar->letterLayers().empty());
    // The sections from the drag are dropped, so whatever is in the list afterwards comes from the
    // tap.
    recorder->sections.clear();
    ASSERT_TRUE(driver().tap(bar));
    EXPECT_TRUE(recorder->sections.empty());
    // Without letters the result itself is empty, unlike notFound, which is the answer when there
    // are letters but none of them matches.
    EXPECT_FALSE(bar->sectionForY(10));
}

} // namespace
