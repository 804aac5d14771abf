/*
 * Checks two picker panels inside a page: a wheel with a toolbar that slides up from the bottom,
 * and a table sheet that fades in over a dimmed page. The tests show a panel, move the driver's
 * clock to just before and just after an animation should end, and then send taps to hide it.
 * Frames and alphas hold their end values as soon as an animation starts, so running animations
 * and the superview are what tell the phases apart.
 */
#include "KVCommonLibs/KVShared/Picker/KVCustomPickerView.h"
#include "KVCommonLibs/KVShared/Picker/KVTablePickerController.h"

#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/PickerView.h"
#include "Platform/UI/Toolbar.h"

#include "F2ViewsTest.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

// A page's wheel of cities; it notes what the confirm report carried and where the panel was then.
struct CityPicker : KVCustomPickerViewDelegate, ui::PickerViewDataSource, ui::PickerViewDelegate {
    std::vector<std::string> cities { "北京", "上海", "广州", "深圳" };
    std::vector<std::pair<long, long>> reports; // tag, row
    std::vector<double> panelTops;
    // Held weakly, so this delegate does not keep the picker alive.
    std::weak_ptr<KVCustomPickerView> picker;
    long numberOfComponentsInPickerView(ui::PickerView&) override { return 1; }
    long numberOfRowsInComponent(ui::PickerView&, long) override { return static_cast<long>(cities.size()); }
    std::optional<std::string> titleForRow(ui::PickerView&, long row, long) override
    {
        return cities[static_cast<std::size_t>(row)];
    }
    void customPickerDoneAction(ui::PickerView& wheel) override
    {
        reports.push_back({ wheel.tag(), wheel.selectedRowInComponent(0) });
        // Records the panel's top at the moment of the report. Hiding moves that value to the
        // bottom at once, so it shows whether hiding had already begun.
        if (auto p = picker.lock())
            panelTops.push_back(p->myView()->frame().origin.y);
    }
};

class PickerTest : public F2ViewsTest {
protected:
    // Gives the wheel its data source, delegate and tag and loads its rows before the panel goes
    // on the page. The same object answers the wheel and receives the confirm report.
    std::shared_ptr<KVCustomPickerView> showPicker(std::shared_ptr<CityPicker> cities, long tag = 0)
    {
        auto picker = KVCustomPickerView::initWithFrame(pageView()->bounds());
        picker->myPickerView()->setDataSource(cities);
        picker->myPickerView()->setDelegate(cities);
        picker->myPickerView()->setTag(tag);
        picker->myPickerView()->reloadAllComponents();
        picker->setDelegate(cities);
        cities->picker = picker;
        picker->showInView(*pageView());
        return picker;
    }
    std::shared_ptr<ui::Button> barButton(KVCustomPickerView& picker, const std::string& title)
    {
        // The toolbar is laid out first, so that its items have their views in place when one is
        // looked up by title.
        picker.toolBar()->layoutIfNeeded();
        for (auto& item : picker.toolBar()->items()) {
            if (item->title() == title)
                return std::dynamic_pointer_cast<ui::Button>(picker.toolBar()->viewForItem(*item));
        }
        // Reached when no item has the title.
        return nullptr;
    }
};

TEST_F(PickerTest, PanelSlidesUpInHalfASecondAtTheScreensWidth)
{
    setScreen(375, 667);
    showPage();
    auto cities = std::make_shared<CityPicker>();
    // A control narrower than the screen still shows full-width items.
    auto picker = KVCustomPickerView::initWithFrame({ 0, 0, 300, 667 });
    picker->setDelegate(cities);
    picker->showInView(*pageView());
    double wheel = picker->myPickerView()->frame().size.height;
    EXPECT_EQ(picker->toolBar()->frame(), gfx::Rect(0, 0, 375, 44));
    EXPECT_EQ(picker->myPickerView()->frame().size.width, 375);
    EXPECT_EQ(picker->myPickerView()->frame().origin.y, 44);
    // The panel's bottom edge meets the bottom of the screen: with a wheel 216 high the top would
    // be 667 - 44 - 216 = 407.
    EXPECT_EQ(picker->myView()->frame().origin.y, 667 - 44 - wheel);
    EXPECT_TRUE(picker->myView()->hasRunningAnimations());
    // 0.49 s and then 0.51 s in total bracket the half second the slide takes.
    driver().advance(0.49);
    EXPECT_TRUE(picker->myView()->hasRunningAnimations());
    driver().advance(0.02);
    EXPECT_FALSE(picker->myView()->hasRunningAnimations());
    EXPECT_EQ(picker->backgroundColor(), gfx::Color::clearColor());
}

TEST_F(PickerTest, ConfirmReportsTheWheelBeforeHidingCancelAndOutsideOnlyHide)
{
    auto cities = std::make_shared<CityPicker>();
    auto picker = showPicker(cities, 7);
    driver().advance(0.6);
    double shownTop = picker->myView()->frame().origin.y;
    // Tag 7 and row 2 both differ from the defaults, so the pair { 7, 2 } in the report can only
    // come from this wheel and this selection.
    picker->myPickerView()->selectRow(2, 0, false);
    ASSERT_TRUE(driver().tap(barButton(*picker, "确定")));
    ASSERT_EQ(cities->reports.size(), 1u);
    EXPECT_EQ(cities->reports[0], (std::pair<long, long> { 7, 2 }));
    // Equal tops mean that the report came before the panel started to move away.
    EXPECT_EQ(cities->panelTops[0], shownTop);
    driver().advance(0.49);
    // The picker stays on the page until the slide down has ended, and only then is it removed.
    EXPECT_TRUE(picker->superview());
    driver().advance(0.02);
    EXPECT_FALSE(picker->superview());
    EXPECT_EQ(picker->myView()->frame().origin.y, picker->frame().size.height);

    // Shown again it keeps its selection; cancel and a tap on the uncovered page only hide.
    for (std::string how : { "取消", "outside" }) {
        picker->showInView(*pageView());
        driver().advance(0.6);
        EXPECT_EQ(picker->myPickerView()->selectedRowInComponent(0), 2);
        if (how == "outside")
            ASSERT_TRUE(driver().tapAt({ 160, 100 }));
        else
            ASSERT_TRUE(driver().tap(barButton(*picker, how)));
        driver().advance(0.6);
        EXPECT_FALSE(picker->superview()) << how;
    }
    // Still the single report from the confirm button; neither of the other two ways added one.
    EXPECT_EQ(cities->reports.size(), 1u);
}

TEST_F(PickerTest, TapOnThePanelKeepsThePicker)
{
    auto cities = std::make_shared<CityPicker>();
    auto picker = showPicker(cities);
    driver().advance(0.6);
    // Converting to a null view gives window coordinates, the space in which the tap is made.
    gfx::Rect bar = picker->toolBar()->convertRectToView(picker->toolBar()->bounds(), nullptr);
    ASSERT_TRUE(driver().tapAt({ bar.midX(), bar.midY() }));
    driver().advance(0.6);
    EXPECT_TRUE(picker->superview());
}

TEST_F(PickerTest, TableSheetShapeFollowsTheScreenNotTheRoot)
{
    // The root heights lie on both sides of the shown height, so a sheet that took its size from
    // the root would fail.
    struct Case {
        double height;
        double top;
        double rootHeight;
    };
    for (const Case& c :
        { Case { 568, 144, 100 }, Case { 667, 94, 400 }, Case { 480, 94, 294 }, Case { 736, 94, 50 } }) {
        setScreen(320, c.height);
        showPage();
        auto root = ui::ViewController::create();
        root->view()->setFrame({ 0, 0, 230, c.rootHeight });
        auto sheet = KVTablePickerController::initWithRootViewController(root, page_, {});
        // Before it is shown, the sheet is still the root's height plus 44, for example 100 + 44 =
        // 144. Its x of 45 centres 230 on a 320 screen, as (320 - 230) / 2 = 45.
        EXPECT_EQ(sheet->view()->frame(), gfx::Rect(45, c.top, 230, c.rootHeight + 44));
        EXPECT_EQ(sheet->pickDelegate(), page_);
        sheet->showInView(*pageView());
        EXPECT_TRUE(sheet->isVisible());
        // Showing replaces the height with 294, whether the sheet was 144 high before or 444.
        EXPECT_EQ(sheet->view()->frame(), gfx::Rect(45, c.top, 230, 294)) << c.height;
        // The border reaches 8 beyond the sheet on each side: 45 - 8 = 37, 230 + 16 = 246 and 294
        // + 16 = 310.
        EXPECT_EQ(sheet->backGroundImageView()->frame(), gfx::Rect(37, c.top - 8, 246, 310));
        EXPECT_EQ(sheet->backGroundBlack()->frame(), pageView()->bounds());
        EXPECT_EQ(sheet->view()->layer().cornerRadius(), 3.5);
        // Dimming layer, button, border and sheet, in that order on the page.
        auto& subviews = pageView()->subviews();
        ASSERT_GE(subviews.size(), 4u);
        EXPECT_EQ(subviews[subviews.size() - 1], sheet->view());
        EXPECT_EQ(subviews[subviews.size() - 2], sheet->backGroundImageView());
        EXPECT_EQ(subviews[subviews.size() - 3], sheet->backGroundButton());
        EXPECT_EQ(subviews[subviews.size() - 4], sheet->backGroundBlack());
        sheet->hide();
        // Longer than the fade out, so the sheet is off the page before the next case shows
        // another.
        driver().advance(0.4);
        EXPECT_FALSE(sheet->isVisible());
    }
}

TEST_F(PickerTest, TableSheetFadesInAndStaysVisibleWhileFadingOut)
{
    auto root = ui::ViewController::create();
    auto sheet = KVTablePickerController::initWithRootViewController(root, nullptr, {});
    sheet->showInView(*pageView());
    // Already the final values, although the fade in has only begun and runs for 0.4 s.
    EXPECT_DOUBLE_EQ(sheet->backGroundBlack()->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(sheet->view()->alpha(), 1);
    driver().advance(0.39);
    EXPECT_TRUE(sheet->view()->hasRunningAnimations());
    driver().advance(0.02);
    EXPECT_FALSE(sheet->view()->hasRunningAnimations());
    // Taken once the fade is over, so the picture shows the finished sheet.
    EXPECT_TRUE(driver().saveScreenshot(outputPath("kv_table_picker.png")));

    // A tap on the dimmed page hides it; during the 0.3-s fade it is still visible.
    ASSERT_TRUE(driver().tapAt({ 20, 20 }));
    EXPECT_TRUE(sheet->isVisible());
    driver().advance(0.29);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(sheet->view()->superview());
    // Passes the 0.3 s mark. The sheet, the dimming layer and the button leave the page together,
    // so nothing stays behind to catch taps.
    driver().advance(0.02);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_FALSE(sheet->view()->superview());
    EXPECT_FALSE(sheet->backGroundBlack()->superview());
    EXPECT_FALSE(sheet->backGroundButton()->superview());
}

} // namespace
