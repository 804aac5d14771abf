/*
 * Types into, taps and lays out search bars on a window, and checks what their delegate hears and
 * which controls show. The recorder keeps its callbacks in one list, so comparing it whole also
 * proves their order and that nothing extra was recorded. Focus and touches live outside the
 * fixture, which is why it clears both after a test.
 */
#include "Platform/UI/SearchBar.h"

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class SearchRecorder : public SearchBarDelegate {
public:
    std::vector<std::string> calls;
    bool allowDigitsOnly = false;

    void searchBarTextDidBeginEditing(SearchBar&) override { calls.push_back("begin"); }
    void searchBarTextDidEndEditing(SearchBar&) override { calls.push_back("end"); }
    void textDidChange(SearchBar&, const std::string& text) override { calls.push_back("text " + text); }
    bool shouldChangeTextInRange(SearchBar&, Range, const std::string& replacement) override
    {
        if (!allowDigitsOnly)
            return true;
        // Digits pass, and so does an empty replacement, as there is nothing in it to find; "x" is
        // refused.
        return replacement.find_first_not_of("0123456789") == std::string::npos;
    }
    void searchBarSearchButtonClicked(SearchBar& bar) override { calls.push_back("search " + bar.text()); }
    void searchBarBookmarkButtonClicked(SearchBar& bar) override
    {
        calls.push_back("bookmark " + bar.text());
    }
    void searchBarCancelButtonClicked(SearchBar& bar) override
    {
        calls.push_back("cancel");
        // Giving up focus after the entry is written puts "end" behind "cancel" in the list.
        bar.resignFirstResponder();
    }
};

class SearchBarTest : public testing::PlatformTest {
protected:
    void TearDown() override
    {
        EventDispatcher::cancelAllTouches();
        // The first responder is reached by a static call and not through the fixture, so one left
        // focused could carry over into the next test.
        if (auto first = Responder::firstResponder())
            first->resignFirstResponder();
        PlatformTest::TearDown();
    }
};

TEST_F(SearchBarTest, PassesTheFieldsEventsToItsDelegate)
{
    auto window = Window::create({ 0, 0, 320, 480 });
    auto bar = SearchBar::create({ 0, 20, 320, 44 });
    window->addSubview(bar);
    auto recorder = std::make_shared<SearchRecorder>();
    bar->setDelegate(recorder);
    bar->setPlaceholder("搜索商户");
    EXPECT_EQ(bar->displayedText(), "搜索商户");
    bar->setText("from code"); // tells nobody
    bar->setText("");

    EventDispatcher::tap(window, { 100, 42 }); // on the field
    ASSERT_TRUE(bar->isFirstResponder());
    auto first = Responder::firstResponder();
    first->insertText("星"); // as the keyboard types
    first->insertText("巴克");
    // Takes off one whole character, not one byte: 星巴克 becomes 星巴.
    first->deleteBackward();
    first->insertText("\n");
    // Set only now, since the filter would refuse the characters typed above.
    recorder->allowDigitsOnly = true;
    first->insertText("x"); // refused
    bar->searchField()->clearText();
    EXPECT_TRUE(bar->resignFirstResponder());
    // The newline arrives as a search with no text entry, the refused x leaves no trace, and
    // clearing reports an empty text.
    EXPECT_EQ(recorder->calls,
        (std::vector<std::string> {
            "begin", "text 星", "text 星巴克", "text 星巴", "search 星巴", "text ", "end" }));
}

TEST_F(SearchBarTest, CancelButtonShowsOnRequestAndNarrowsTheField)
{
    auto window = Window::create({ 0, 0, 320, 480 });
    auto bar = SearchBar::create({ 0, 0, 320, 44 });
    window->addSubview(bar);
    auto recorder = std::make_shared<SearchRecorder>();
    bar->setDelegate(recorder);
    bar->layoutIfNeeded();
    EXPECT_TRUE(bar->cancelButton()->isHidden());
    double fullWidth = bar->searchField()->frame().size.width;
    // 320 - 304 = 16 points of the bar's width stay outside the field.
    EXPECT_EQ(fullWidth, 304);

    bar->setShowsCancelButton(true, true);
    bar->layoutIfNeeded();
    EXPECT_FALSE(bar->cancelButton()->isHidden());
    gfx::Rect cancel = bar->cancelButton()->frame();
    EXPECT_LT(bar->searchField()->frame().maxX(), cancel.minX());
    EXPECT_LE(cancel.maxX(), 320);
    // Focus comes first, or there would be no editing for the cancel callback to end.
    bar->becomeFirstResponder();
    // The bar sits at the window's origin, so the button's frame in the bar serves as a window
    // point unchanged.
    EventDispatcher::tap(window, { cancel.midX(), cancel.midY() });
    EXPECT_EQ(recorder->calls, (std::vector<std::string> { "begin", "cancel", "end" }));
    EXPECT_FALSE(bar->isFirstResponder());
}

TEST_F(SearchBarTest, TheBookmarkButtonStandsInTheEmptyFieldAndTellsTheDelegate)
{
    auto window = Window::create({ 0, 0, 320, 480 });
    auto bar = SearchBar::create({ 0, 0, 320, 44 });
    window->addSubview(bar);
    auto recorder = std::make_shared<SearchRecorder>();
    bar->setDelegate(recorder);
    EXPECT_FALSE(bar->searchField()->rightView()) << "none unless asked for";
    bar->setShowsBookmarkButton(true);
    EXPECT_EQ(bar->searchField()->rightView(), bar->bookmarkButton());
    bar->layoutIfNeeded();
    // The button sits inside the field, so both bar and field are laid out before its place is
    // read.
    bar->searchField()->layoutIfNeeded();
    const gfx::Rect frame
        = bar->bookmarkButton()->convertRectToView(bar->bookmarkButton()->bounds(), nullptr);
    EventDispatcher::tap(window, { frame.midX(), frame.midY() });
    EXPECT_EQ(recorder->calls, std::vector<std::string> { "bookmark " });

    // Text takes the place for the clear button; emptied, the bookmark is back.
    bar->setText("li");
    EXPECT_FALSE(bar->searchField()->rightView());
    bar->setText("");
    EXPECT_EQ(bar->searchField()->rightView(), bar->bookmarkButton());
    // The field is empty here, so it is the switch and not any text that takes the button away.
    bar->setShowsBookmarkButton(false);
    EXPECT_FALSE(bar->searchField()->rightView());
}

} // namespace
} // namespace platform::ui
