#include "DriverTestSupport.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/KeyboardAvoidance.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/TextField.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

using testsupport::DriverTest;

// A form of eight 60-point rows, a text field in each, and a button in the footer under them: on a
// 568-point screen the keyboard covers the lower rows and the button.
class FormSource : public TableViewDataSource, public TableViewDelegate {
public:
    std::vector<std::shared_ptr<TextField>> fields;
    FormSource()
    {
        for (int i = 0; i < 8; ++i) {
            auto field = TextField::create({ { 10, 10 }, { 280, 40 } });
            field->setPlaceholder("field " + std::to_string(i));
            fields.push_back(field);
        }
    }
    long numberOfSectionsInTableView(TableView&) override { return 1; }
    long numberOfRowsInSection(TableView&, long) override { return 8; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath& path) override
    {
        auto cell = TableViewCell::create();
        cell->contentView()->addSubview(fields[static_cast<std::size_t>(path.row)]);
        return cell;
    }
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override { return 60; }
};

class KeyboardAvoidingTableTest : public DriverTest {
protected:
    void SetUp() override
    {
        DriverTest::SetUp();
        page = ViewController::create();
        window = showWindow(page);
        table = TableView::create({ { 0, 0 }, { 320, 568 } });
        KeyboardAvoidance::attach(table);
        table->setContentInset({ 64, 0, 0, 0 });
        source = std::make_shared<FormSource>();
        table->setDataSource(source);
        table->setDelegate(source);
        auto footer = View::create({ { 0, 0 }, { 320, 60 } });
        next = Button::create({ { 20, 8 }, { 280, 44 } }, ButtonType::System);
        next->setTitle("下一步");
        footer->addSubview(next);
        table->setTableFooterView(footer);
        page->view()->addSubview(table);
        table->reloadData();
        table->setContentOffset({ 0, -64 }); // the first row just under the bar
        driver->runUntilIdle();
    }
    // The view's frame on the screen.
    static gfx::Rect onScreen(const View& view) { return view.convertRectToView(view.bounds(), nullptr); }
    double keyboardTop() const { return Keyboard::shared().frame().minY(); }

    std::shared_ptr<ViewController> page;
    std::shared_ptr<ApplicationWindow> window;
    std::shared_ptr<TableView> table;
    std::shared_ptr<FormSource> source;
    std::shared_ptr<Button> next;
};

TEST_F(KeyboardAvoidingTableTest, TheFocusedFieldIsScrolledClearAndTheInsetGrowsByTheCoveredPart)
{
    // Rows 64 + 6 x 60 = 424 down: the seventh field lies under a 216-point keyboard (top 352).
    ASSERT_TRUE(driver->tap(source->fields[6]));
    driver->advance(Keyboard::animationDuration);
    ASSERT_TRUE(Keyboard::shared().isVisible());
    const double covered = 568 - keyboardTop();
    EXPECT_GT(covered, 0);
    EXPECT_EQ(KeyboardAvoidance::keyboardOverlap(*table), covered);
    EXPECT_EQ(table->contentInset().bottom, covered);
    EXPECT_EQ(table->contentInset().top, 64) << "the owner's other insets stay";
    EXPECT_LE(onScreen(*source->fields[6]).maxY(), keyboardTop());
    EXPECT_GE(onScreen(*source->fields[6]).minY(), 64);

    // The last field lies under the keyboard until the user scrolls it up, which the larger inset lets
    // them; tapping it then keeps the keyboard and scrolls it clear.
    EXPECT_FALSE(driver->tap(source->fields[7])) << "the keyboard covers it";
    while (onScreen(*source->fields[7]).maxY() > keyboardTop() && driver->scrollWheel({ 160, 200 }, 0, 20)) {
    }
    ASSERT_TRUE(driver->tap(source->fields[7]));
    driver->advance(Keyboard::animationDuration);
    EXPECT_LE(onScreen(*source->fields[7]).maxY(), keyboardTop());
    EXPECT_EQ(table->contentInset().bottom, covered) << "the keyboard's part is added once";

    // With the larger inset the user can scroll the footer's button above the keyboard and tap it.
    int taps = 0;
    next->addAction([&](Control&) { ++taps; }, ControlEventTouchUpInside);
    while (driver->scrollWheel({ 160, 200 }, 0, 40)) { }
    EXPECT_LE(onScreen(*next).maxY(), keyboardTop());
    EXPECT_TRUE(driver->tap(next));
    EXPECT_EQ(taps, 1);

    // The keyboard goes: the owner's inset comes back and the content lies within it again.
    source->fields[7]->resignFirstResponder();
    driver->advance(1);
    EXPECT_FALSE(Keyboard::shared().isVisible());
    EXPECT_EQ(KeyboardAvoidance::keyboardOverlap(*table), 0);
    EXPECT_EQ(table->contentInset().bottom, 0);
    EXPECT_EQ(table->contentInset().top, 64);
    EXPECT_LE(table->contentOffset().y, table->maximumContentOffset().y);
}

TEST_F(KeyboardAvoidingTableTest, AFieldAlreadyClearIsNotMovedAndATableAboveTheKeyboardKeepsItsInset)
{
    ASSERT_TRUE(driver->tap(source->fields[0]));
    driver->advance(Keyboard::animationDuration);
    EXPECT_EQ(table->contentOffset().y, -64) << "the first row was clear already";
    source->fields[0]->resignFirstResponder();
    driver->advance(1);

    // A short table that ends above the keyboard has nothing covered.
    table->setFrame({ { 0, 0 }, { 320, 300 } });
    ASSERT_TRUE(driver->tap(source->fields[1]));
    driver->advance(Keyboard::animationDuration);
    EXPECT_EQ(KeyboardAvoidance::keyboardOverlap(*table), 0);
    EXPECT_EQ(table->contentInset().bottom, 0);
}

// A form that names its action shows it above the keyboard with the field being edited, as far as the
// field stays below the bar: from a low field the button is in view and takes a tap; from the top
// field the form moves only as far as keeps that field in sight.
TEST_F(KeyboardAvoidingTableTest, TheFormsActionShowsAboveTheKeyboardWhileTheFieldStaysInSight)
{
    KeyboardAvoidance::keepInReach(table, next);
    struct Case {
        std::size_t field;
        bool actionShows;
    };
    for (const Case& c : { Case { 5, true }, Case { 6, true }, Case { 1, false } }) {
        ASSERT_TRUE(driver->tap(source->fields[c.field])) << c.field;
        driver->advance(Keyboard::animationDuration);
        ASSERT_TRUE(Keyboard::shared().isVisible());
        const auto field = onScreen(*source->fields[c.field]);
        EXPECT_GE(field.minY(), 64) << "field " << c.field << " stays below the bar";
        EXPECT_LE(field.maxY(), keyboardTop()) << "field " << c.field << " stays above the keyboard";
        EXPECT_EQ(onScreen(*next).maxY() <= keyboardTop(), c.actionShows) << "field " << c.field;
        source->fields[c.field]->resignFirstResponder();
        driver->advance(1);
        table->setContentOffset({ 0, -64 });
    }
    ASSERT_TRUE(driver->tap(source->fields[6]));
    driver->advance(Keyboard::animationDuration);
    int taps = 0;
    next->addAction([&](Control&) { ++taps; }, ControlEventTouchUpInside);
    EXPECT_TRUE(driver->tap(next));
    EXPECT_EQ(taps, 1);
}

// The plain table of the platform does nothing of this: the field stays under the keyboard.
TEST_F(KeyboardAvoidingTableTest, APlainTableLeavesTheFieldUnderTheKeyboard)
{
    auto plain = TableView::create({ { 0, 0 }, { 320, 568 } });
    plain->setContentInset({ 64, 0, 0, 0 });
    auto other = std::make_shared<FormSource>();
    plain->setDataSource(other);
    plain->setDelegate(other);
    table->removeFromSuperview();
    page->view()->addSubview(plain);
    plain->reloadData();
    driver->runUntilIdle();
    ASSERT_TRUE(driver->tap(other->fields[6]));
    driver->advance(Keyboard::animationDuration);
    EXPECT_GT(onScreen(*other->fields[6]).maxY(), keyboardTop());
}

} // namespace
} // namespace platform::ui
