#include "Platform/UI/PickerView.h"

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

// Two columns: 10 banks and 3 card types; the second column gives views.
class BankColumns : public PickerViewDataSource, public PickerViewDelegate {
public:
    long rows[2] = { 10, 3 };
    std::vector<std::pair<long, long>> selected;
    long viewsMade = 0;
    bool useViews = false;

    long numberOfComponentsInPickerView(PickerView&) override { return 2; }
    long numberOfRowsInComponent(PickerView&, long component) override { return rows[component]; }
    std::optional<std::string> titleForRow(PickerView&, long row, long component) override
    {
        return (component == 0 ? "银行" : "卡") + std::to_string(row);
    }
    std::shared_ptr<View> viewForRow(
        PickerView&, long row, long component, std::shared_ptr<View> reusing) override
    {
        if (!useViews || component != 1)
            return nullptr;
        auto label = std::dynamic_pointer_cast<Label>(reusing);
        if (!label) {
            label = Label::create();
            ++viewsMade;
        }
        label->setText("type " + std::to_string(row));
        return label;
    }
    std::optional<double> widthForComponent(PickerView&, long component) override
    {
        return component == 0 ? std::optional<double>(200) : std::nullopt;
    }
    std::optional<double> rowHeightForComponent(PickerView&, long) override { return 40; }
    void didSelectRow(PickerView&, long row, long component) override
    {
        selected.push_back({ row, component });
    }
};

class PickerViewTest : public testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        window = Window::create({ 0, 0, 320, 480 });
        picker = PickerView::create({ 0, 200, 320, 216 });
        window->addSubview(picker);
        columns = std::make_shared<BankColumns>();
        picker->setDataSource(columns);
        picker->setDelegate(columns);
    }
    void TearDown() override
    {
        EventDispatcher::cancelAllTouches();
        PlatformTest::TearDown();
    }
    // The centre of a column's middle row, in window coordinates.
    gfx::Point middleOf(long component)
    {
        gfx::Rect band = picker->selectionBandForComponent(component);
        return picker->convertPointToView(band.center(), nullptr);
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<PickerView> picker;
    std::shared_ptr<BankColumns> columns;
};

TEST_F(PickerViewTest, ColumnsRowsAndSelectionFromCode)
{
    EXPECT_EQ(picker->numberOfComponents(), 2);
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 10);
    // The fixed column keeps its width; the other takes the rest (320 - 2 * 10 margin - 5 spacing).
    EXPECT_EQ(picker->rowSizeForComponent(0), gfx::Size(200, 40));
    EXPECT_EQ(picker->rowSizeForComponent(1), gfx::Size(95, 40));
    EXPECT_EQ(picker->componentAtPoint({ 250, 100 }), 1);

    struct Case {
        long row;
        long component;
        long expected;
    };
    for (Case c : { Case { 4, 0, 4 }, Case { 42, 0, 9 }, Case { -3, 1, 0 }, Case { 2, 1, 2 } }) {
        picker->selectRow(c.row, c.component, true);
        EXPECT_EQ(picker->selectedRowInComponent(c.component), c.expected) << c.row;
    }
    EXPECT_TRUE(columns->selected.empty()); // from code: the delegate hears nothing
    EXPECT_EQ(picker->displayedText(), "银行9 卡2");

    // Reloading keeps selections within the new counts.
    columns->rows[0] = 5;
    columns->rows[1] = 0;
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRowInComponent(0), 4);
    EXPECT_EQ(picker->selectedRowInComponent(1), -1);
    columns->rows[0] = 2;
    picker->reloadComponent(0);
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    EXPECT_EQ(picker->selectedRowInComponent(5), -1);
}

TEST_F(PickerViewTest, DragsAndTapsTurnTheWheel)
{
    picker->selectRow(3, 0, false);
    gfx::Point middle = middleOf(0);
    struct Case {
        const char* name;
        double fromDy;
        double toDy;
        long expected;
    };
    std::vector<Case> cases = {
        { "drag up two rows", 0, -80, 5 },
        { "drag down a row and a bit", 0, 55, 4 },
        { "drag up under half a row settles back", 0, -15, 4 },
        { "tap a row below the middle", 80, 80, 6 },
        { "tap a row above", -40, -40, 5 },
        { "drag far past the end stops at the last row", 0, -2000, 9 },
        { "drag far back stops at the first", 0, 2000, 0 },
    };
    for (const auto& c : cases) {
        EventDispatcher::drag(window, { middle.x, middle.y + c.fromDy }, { middle.x, middle.y + c.toDy }, 8);
        EXPECT_EQ(picker->selectedRowInComponent(0), c.expected) << c.name;
    }
    std::vector<std::pair<long, long>> expected
        = { { 5, 0 }, { 4, 0 }, { 6, 0 }, { 5, 0 }, { 9, 0 }, { 0, 0 } };
    EXPECT_EQ(columns->selected, expected); // the settle-back changed nothing, so it is not told
    EXPECT_EQ(picker->selectedRowInComponent(1), 0);
}

TEST_F(PickerViewTest, DelegateViewsAreShownAndReused)
{
    columns->useViews = true;
    picker->reloadAllComponents();
    picker->layoutIfNeeded();
    auto view = picker->viewForRow(0, 1);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->superview(), picker);
    EXPECT_EQ(view->frame(), picker->selectionBandForComponent(1));
    long made = columns->viewsMade;
    picker->selectRow(1, 1, false);
    picker->layoutIfNeeded();
    EXPECT_EQ(columns->viewsMade, made); // the same rows stay on show: their views are reused
    EXPECT_EQ(picker->viewForRow(1, 1)->frame(), picker->selectionBandForComponent(1));
    EXPECT_EQ(picker->viewForRow(0, 0), nullptr); // the title column draws text
}

} // namespace
} // namespace platform::ui

namespace platform::ui {
namespace {

TEST_F(PickerViewTest, AFlickCoastsAndSettlesOnARowTellingTheDelegateOnceAtRest)
{
    picker->selectRow(1, 0, false);
    const gfx::Point middle = middleOf(0);
    // 8 moves of 15 points 1/60 s apart: 900 points per second, under the flick speed.
    EventDispatcher::drag(window, middle, { middle.x, middle.y - 120 }, 8);
    EXPECT_FALSE(picker->isCoasting()) << "a slow drag settles at once";
    EXPECT_EQ(picker->selectedRowInComponent(0), 4);
    columns->selected.clear();

    // 120 points in 4 moves of 1/60 s: 1800 points (45 rows) per second, so the wheel runs on
    // 45 / decay rows: from row 7 (4 + 3 dragged) to the end of the ten rows.
    EventDispatcher::drag(window, middle, { middle.x, middle.y - 120 }, 4);
    EXPECT_TRUE(picker->isCoasting());
    EXPECT_EQ(picker->selectedRowInComponent(0), 4) << "the selection changes at rest";
    EXPECT_TRUE(columns->selected.empty()) << "nobody is told while it coasts";
    advance(0.1);
    EXPECT_TRUE(picker->isCoasting());
    advance(3);
    EXPECT_FALSE(picker->isCoasting());
    EXPECT_EQ(picker->selectedRowInComponent(0), 9);
    EXPECT_EQ(columns->selected, (std::vector<std::pair<long, long>> { { 9, 0 } })) << "told once";

    // A flick down from the last row: 1200 points (30 rows) per second from row 8 runs 15 rows back,
    // past the first, so it stops there.
    columns->selected.clear();
    EventDispatcher::drag(window, middle, { middle.x, middle.y + 40 }, 2, 1.0 / 60);
    ASSERT_TRUE(picker->isCoasting());
    advance(3);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    EXPECT_EQ(columns->selected.size(), 1u);
}

TEST_F(PickerViewTest, AFingerOnACoastingWheelStopsItOnTheNearestRow)
{
    const gfx::Point middle = middleOf(0);
    EventDispatcher::drag(window, middle, { middle.x, middle.y - 120 }, 4);
    ASSERT_TRUE(picker->isCoasting());
    advance(0.1);
    auto touch = EventDispatcher::touchDown(window, middle);
    EXPECT_FALSE(picker->isCoasting());
    const long stopped = picker->selectedRowInComponent(0);
    EXPECT_GT(stopped, 3) << "past where the finger left it";
    EXPECT_LT(stopped, 9) << "short of where it would have run to";
    EventDispatcher::touchUp(touch);
    advance(3);
    EXPECT_EQ(picker->selectedRowInComponent(0), stopped) << "the tap in the middle keeps the row";
    ASSERT_EQ(columns->selected.size(), 1u);
    EXPECT_EQ(columns->selected[0].first, stopped);

    // Code selecting a row stops a coast without telling anyone.
    columns->selected.clear();
    EventDispatcher::drag(window, middle, { middle.x, middle.y + 120 }, 4);
    ASSERT_TRUE(picker->isCoasting());
    picker->selectRow(5, 0, false);
    EXPECT_FALSE(picker->isCoasting());
    advance(3);
    EXPECT_EQ(picker->selectedRowInComponent(0), 5);
    EXPECT_TRUE(columns->selected.empty());
}

} // namespace
} // namespace platform::ui
