/*
 * Drives the shared keyboard through a fake text input that becomes and resigns first responder,
 * then checks the notifications, frames, windows and edits that result. The fixture shows a page
 * in an application window, puts the field on it and logs the will and did notifications by name,
 * with the frames of the latest one. Showing and hiding take time, so tests step the clock with
 * advance, and run queued work with runMainUntilIdle, before checking what comes later. The
 * keyboard, input mode, pasteboard and notification center are shared objects, not members of the
 * fixture.
 */
#include "ControllerTestSupport.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Pasteboard.h"
#include "Platform/UI/TextInputMode.h"
#include "Platform/UI/View.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using testsupport::ControllerTest;

// A minimal text input: it keeps its text and asks a should-change check for every insertion,
// as a field's delegate is asked.
class FakeTextInput : public View {
public:
    static std::shared_ptr<FakeTextInput> create()
    {
        // make_shared cannot reach the private constructor, so the object is built with new here.
        return std::shared_ptr<FakeTextInput>(new FakeTextInput());
    }
    bool canBecomeFirstResponder() const override { return true; }
    bool isTextInput() const override { return textInput; }
    std::shared_ptr<View> inputView() const override { return input; }
    std::shared_ptr<View> inputAccessoryView() const override { return accessory; }
    // With no shouldChange set, everything is accepted. A refused string is dropped whole, because
    // the check sees the insertion and not its parts.
    void insertText(const std::string& t) override
    {
        if (!shouldChange || shouldChange(t))
            text += t;
    }
    void deleteBackward() override
    {
        // pop_back on an empty string is undefined behaviour, so deleting in an empty field does
        // nothing.
        if (!text.empty())
            text.pop_back();
    }

    std::string text;
    bool textInput = true;
    std::function<bool(const std::string&)> shouldChange;
    std::shared_ptr<View> input;
    std::shared_ptr<View> accessory;

private:
    FakeTextInput()
        : View({ { 10, 100 }, { 200, 30 } })
    {
    }
};

class KeyboardTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        root = page("Form");
        window = showWindow(root);
        field = FakeTextInput::create();
        root->view()->addSubview(field);
        for (const char* name : { KeyboardWillShowNotification, KeyboardDidShowNotification,
                 KeyboardWillHideNotification, KeyboardDidHideNotification }) {
            // The callback captures the fixture, so each token is kept for TearDown; an observer
            // left registered would write into a destroyed fixture.
            tokens.push_back(
                NotificationCenter::defaultCenter().addObserver(name, nullptr, [this](const Notification& n) {
                    posted.push_back(n.name);
                    lastEnd = Keyboard::frameFromUserInfo(n.userInfo, KeyboardFrameEndUserInfoKey);
                    lastBegin = Keyboard::frameFromUserInfo(n.userInfo, KeyboardFrameBeginUserInfoKey);
                }));
        }
    }
    void TearDown() override
    {
        // Removed before the base class tears down, so nothing posted from there on reaches the
        // recorded fields.
        for (auto token : tokens)
            NotificationCenter::defaultCenter().removeObserver(token);
        ControllerTest::TearDown();
    }

    std::shared_ptr<ViewController> root;
    std::shared_ptr<ApplicationWindow> window;
    std::shared_ptr<FakeTextInput> field;
    std::vector<ObserverToken> tokens;
    std::vector<std::string> posted;
    // Both frames belong to the latest notification only; each new one overwrites them.
    gfx::Rect lastBegin;
    gfx::Rect lastEnd;
};

TEST_F(KeyboardTest, SystemKeyboardShowsInASecondWindowWithFramesInTheNotifications)
{
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_THAT(posted, ElementsAre(KeyboardWillShowNotification));
    // The screen ends at y = 568: the keyboard starts just below it and rises by its height of
    // 216, to y = 352.
    EXPECT_EQ(lastBegin.origin.y, 568);
    EXPECT_EQ(lastEnd, (gfx::Rect { { 0, 568 - 216 }, { 320, 216 } }));
    auto& keyboard = Keyboard::shared();
    EXPECT_TRUE(keyboard.isVisible());
    EXPECT_EQ(keyboard.keyboardView(), keyboard.systemKeyboardView());
    auto windows = Application::shared().windows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1], keyboard.window());
    // The keyboard's window does not take the key.
    EXPECT_EQ(Application::shared().keyWindow(), window);
    // The two steps bracket the animation: at 0.24 it is still running, at 0.26 it is over and
    // did-show has been posted.
    advance(0.24);
    EXPECT_EQ(posted.size(), 1u);
    advance(0.02);
    EXPECT_THAT(posted, ElementsAre(KeyboardWillShowNotification, KeyboardDidShowNotification));
}

TEST_F(KeyboardTest, InputViewAndAccessoryViewReplaceTheSystemKeyboard)
{
    field->input = View::create({ { 0, 0 }, { 320, 180 } });
    field->accessory = View::create({ { 0, 0 }, { 320, 44 } });
    ASSERT_TRUE(field->becomeFirstResponder());
    auto& keyboard = Keyboard::shared();
    EXPECT_EQ(keyboard.keyboardView(), field->input);
    EXPECT_EQ(keyboard.accessoryView(), field->accessory);
    // The two heights add up: 180 for the input view plus 44 for the accessory is 224, so the top
    // edge is at 568 - 224 = 344.
    EXPECT_EQ(lastEnd, (gfx::Rect { { 0, 568 - 224 }, { 320, 224 } }));
    EXPECT_EQ(keyboard.frame(), lastEnd);
    // In screen coordinates the accessory sits on top of the input view.
    auto accessoryInWindow = field->accessory->convertRectToView(field->accessory->bounds(), nullptr);
    auto inputInWindow = field->input->convertRectToView(field->input->bounds(), nullptr);
    EXPECT_EQ(accessoryInWindow.origin.y, 568 - 224);
    // The input view starts at 388, which is the accessory's top of 344 plus its height of 44, so
    // the two touch without overlapping.
    EXPECT_EQ(inputInWindow.origin.y, 568 - 180);
    EXPECT_EQ(field->input->window(), keyboard.window());
}

TEST_F(KeyboardTest, TypingPassesEveryCharacterThroughShouldChange)
{
    std::vector<std::string> asked;
    field->shouldChange = [&](const std::string& t) {
        asked.push_back(t);
        return t != "x";
    };
    ASSERT_TRUE(field->becomeFirstResponder());
    // The answer is true even though the field refuses "x": it does not report whether each
    // character was accepted.
    EXPECT_TRUE(Keyboard::shared().typeText("a中x1"));
    // The text is split by character and not by byte: "中" takes three bytes in UTF-8 but is asked
    // about once.
    EXPECT_THAT(asked, ElementsAre("a", "中", "x", "1"));
    EXPECT_EQ(field->text, "a中1");
    EXPECT_TRUE(Keyboard::shared().deleteBackward());
    EXPECT_EQ(field->text, "a中");
    // Return takes the same path as typed text and is offered to the field as a newline.
    EXPECT_TRUE(Keyboard::shared().pressReturn());
    EXPECT_EQ(asked.back(), "\n");
}

TEST_F(KeyboardTest, MarkedTextIsCommittedAsOneInsertion)
{
    TextInputMode::currentInputMode().setPrimaryLanguage("zh-Hans");
    std::vector<std::string> asked;
    field->shouldChange = [&](const std::string& t) {
        asked.push_back(t);
        return true;
    };
    ASSERT_TRUE(field->becomeFirstResponder());
    auto& keyboard = Keyboard::shared();
    keyboard.setMarkedText("ni");
    // Each call replaces the marked text instead of adding to it, so this leaves "nih", not
    // "ninih".
    keyboard.setMarkedText("nih");
    EXPECT_TRUE(keyboard.hasMarkedText());
    // While text is marked, deleting shortens that text from "nih" to "ni" and leaves the field
    // alone, so shouldChange is not asked.
    EXPECT_TRUE(keyboard.deleteBackward());
    EXPECT_EQ(keyboard.markedText(), "ni");
    EXPECT_TRUE(asked.empty());
    keyboard.setMarkedText("你");
    EXPECT_TRUE(keyboard.unmarkText());
    EXPECT_THAT(asked, ElementsAre("你"));
    EXPECT_FALSE(keyboard.hasMarkedText());
    // The first call used up the marked text, so a second has nothing to commit and answers false.
    EXPECT_FALSE(keyboard.unmarkText());
    EXPECT_EQ(TextInputMode::currentInputMode().primaryLanguage(), "zh-Hans");
    // The input mode is shared, so the language is set again for whatever runs after this test.
    TextInputMode::currentInputMode().setPrimaryLanguage("en-US");
}

TEST_F(KeyboardTest, ResigningHidesTheKeyboardAndItsWindow)
{
    ASSERT_TRUE(field->becomeFirstResponder());
    advance(0.3);
    posted.clear();
    ASSERT_TRUE(field->resignFirstResponder());
    runMainUntilIdle();
    EXPECT_THAT(posted, ElementsAre(KeyboardWillHideNotification));
    EXPECT_EQ(lastBegin.origin.y, 568 - 216);
    EXPECT_EQ(lastEnd.origin.y, 568);
    // The keyboard counts as hidden and its window has left the list as soon as will-hide is
    // posted; only did-hide waits for the animation.
    EXPECT_FALSE(Keyboard::shared().isVisible());
    EXPECT_EQ(Application::shared().windows().size(), 1u);
    advance(0.3);
    EXPECT_THAT(posted, ElementsAre(KeyboardWillHideNotification, KeyboardDidHideNotification));
    // No text input is first responder any more, so typing has no target and is refused.
    EXPECT_FALSE(Keyboard::shared().typeText("a"));
}

TEST_F(KeyboardTest, MovingToAnotherFieldKeepsTheKeyboardUp)
{
    auto second = FakeTextInput::create();
    root->view()->addSubview(second);
    ASSERT_TRUE(field->becomeFirstResponder());
    advance(0.3);
    posted.clear();
    ASSERT_TRUE(second->becomeFirstResponder());
    runMainUntilIdle();
    advance(0.3);
    // A move between fields posts a new pair of show notifications and no hide, although the first
    // field loses its first responder status on the way.
    EXPECT_THAT(posted, ElementsAre(KeyboardWillShowNotification, KeyboardDidShowNotification));
    EXPECT_TRUE(Keyboard::shared().isVisible());
    Keyboard::shared().typeText("b");
    EXPECT_EQ(second->text, "b");
    EXPECT_EQ(field->text, "");
}

TEST_F(KeyboardTest, EndEditingOfTheWindowHidesIt)
{
    ASSERT_TRUE(field->becomeFirstResponder());
    window->endEditing(true);
    runMainUntilIdle();
    EXPECT_FALSE(Keyboard::shared().isVisible());
}

TEST_F(KeyboardTest, PasteboardKeepsTheLastText)
{
    auto& board = Pasteboard::generalPasteboard();
    // The pasteboard is shared and its count may already have grown, so the test compares with the
    // earlier value and not with a fixed number.
    long before = board.changeCount();
    board.setString("https://example.com/invite");
    EXPECT_EQ(board.string(), "https://example.com/invite");
    EXPECT_EQ(board.changeCount(), before + 1);
}

} // namespace
} // namespace platform::ui
