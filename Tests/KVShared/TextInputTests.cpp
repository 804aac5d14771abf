/*
 * Drives the text input controls with simulated taps, typing and long presses: a number pad field
 * with its own done key, a field with a cancel and ok bar, a done item added to a plain field, a
 * field that refuses editing actions and a text view with a placeholder. After a tap the tests
 * usually advance the driver by 0.3 seconds so that the keyboard can settle before it is examined.
 * Delegates are recorders held weakly by the fields, so a test must keep them alive.
 */
#include "KVCommonLibs/KVShared/TextInput/KVInputTextView.h"
#include "KVCommonLibs/KVShared/TextInput/NoCopyTextField.h"
#include "KVCommonLibs/KVShared/TextInput/ToolBarTextField.h"
#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "KVCommonLibs/KVShared/TextInput/keyboardNumberPadReturnTextField.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/MenuController.h"
#include "Platform/UI/Pasteboard.h"
#include "Platform/UI/Toolbar.h"

#include "F2ViewsTest.h"

using namespace platform;

namespace {

// With answers set to false this stands for a delegate that is present but does not take the tap,
// a case that differs from having no delegate at all.
struct DoneRecorder : KeyboardDoneTappedDelegate {
    int taps = 0;
    bool answers = true;
    bool respondsToDoneTapped() const override { return answers; }
    void doneTapped(ui::Button&) override { ++taps; }
};

struct BarRecorder : ToolBarTextFieldDelegate {
    int done = 0;
    int cancel = 0;
    void doneButtonClicked(ui::BarButtonItem&) override { ++done; }
    void cancelButtonClicked(ui::BarButtonItem&) override { ++cancel; }
};

class TextInputTest : public F2ViewsTest {
protected:
    // A second field needs another y: at 40 points high, fields at 100 and 160 do not overlap, so
    // a tap reaches the one that is meant.
    std::shared_ptr<keyboardNumberPadReturnTextField> addNumberField(double y = 100)
    {
        auto field = keyboardNumberPadReturnTextField::create({ 20, y, 280, 40 });
        pageView()->addSubview(field);
        return field;
    }
    // Finding the key is not enough: it counts only as a direct child of the current number pad.
    // The result is null if the key or the pad is missing, or if the key sits elsewhere.
    std::shared_ptr<ui::View> doneKeyOnShow()
    {
        auto key = driver().findByAccessibilityId("keyboardDoneButton");
        auto pad = ui::Keyboard::shared().numberPadView();
        return key && pad && key->superview() == pad ? key : nullptr;
    }
    static std::shared_ptr<ui::Button> itemButton(ui::Toolbar& bar, const std::string& title)
    {
        // Item views are looked up after layout, since the bar may not have placed them yet. An
        // unknown title, or an item whose view is not a button, gives null.
        bar.layoutIfNeeded();
        for (auto& item : bar.items()) {
            if (item->title() == title)
                return std::dynamic_pointer_cast<ui::Button>(bar.viewForItem(*item));
        }
        return nullptr;
    }
};

TEST_F(TextInputTest, NumberPadStaysWhateverTypeIsAsked)
{
    auto field = addNumberField();
    for (auto type : { ui::KeyboardType::Default, ui::KeyboardType::EmailAddress,
             ui::KeyboardType::ASCIICapable, ui::KeyboardType::URL }) {
        // The setter takes the call but has no effect, so code that treats this as an ordinary
        // text field cannot bring up letters.
        field->setKeyboardType(type);
        EXPECT_EQ(field->keyboardType(), ui::KeyboardType::NumberPad);
    }
}

TEST_F(TextInputTest, DoneKeySitsInTheEmptyPadSlotOnlyWhileFirstResponder)
{
    auto field = addNumberField();
    auto other = addNumberField(160);
    EXPECT_FALSE(doneKeyOnShow());
    ASSERT_TRUE(driver().tap(field));
    driver().advance(0.3);
    auto key = doneKeyOnShow();
    ASSERT_TRUE(key);
    EXPECT_EQ(key->frame(), gfx::Rect(0, 163, 106, 53));
    EXPECT_TRUE(driver().isVisible(*key));
    // The point is about the middle of the key, 106 / 2 = 53 across and 163 + 53 / 2 = 189.5 down,
    // which ties the key's frame to the slot the pad leaves empty.
    EXPECT_TRUE(ui::Keyboard::numberPadEmptySlot().contains({ 53, 189 }));

    // Another field's keyboard takes the key away; only the field in front has it.
    ASSERT_TRUE(driver().tap(other));
    driver().advance(0.3);
    ASSERT_TRUE(other->isFirstResponder());
    auto otherKey = doneKeyOnShow();
    ASSERT_TRUE(otherKey);
    // The fields have a done button each. Moving the focus swaps the buttons, so the first one
    // must lose its parent when the second appears.
    EXPECT_EQ(otherKey, other->doneButton());
    EXPECT_FALSE(field->doneButton()->superview());

    other->resignFirstResponder();
    driver().advance(0.3);
    EXPECT_FALSE(other->doneButton()->superview());
    EXPECT_FALSE(doneKeyOnShow());
}

// Without a delegate the key closes the keyboard. A delegate that answers gets the tap and the
// keyboard stays open; one that does not answer is passed over, and the keyboard closes as if it
// were not there.
TEST_F(TextInputTest, DoneKeyClosesTheKeyboardUnlessADelegateAnswers)
{
    auto field = addNumberField();
    struct Case {
        bool delegate;
        bool answers;
        bool keepsKeyboard;
    };
    for (const Case& c :
        { Case { false, false, false }, Case { true, true, true }, Case { true, false, false } }) {
        auto recorder = std::make_shared<DoneRecorder>();
        recorder->answers = c.answers;
        // The empty pointer matters as much as the full one, because the same field is used again
        // and would otherwise keep the delegate of the pass before.
        field->setDoneButtonDelegate(c.delegate ? std::weak_ptr<KeyboardDoneTappedDelegate>(recorder)
                                                : std::weak_ptr<KeyboardDoneTappedDelegate>());
        ASSERT_TRUE(driver().tap(field));
        driver().advance(0.3);
        auto key = doneKeyOnShow();
        ASSERT_TRUE(key);
        ASSERT_TRUE(driver().tap(key));
        driver().advance(0.3);
        EXPECT_EQ(field->isFirstResponder(), c.keepsKeyboard) << c.delegate << c.answers;
        EXPECT_EQ(recorder->taps, c.answers && c.delegate ? 1 : 0);
        // The answering case leaves the keyboard open, so it is closed here to let the next pass
        // begin with a fresh tap.
        field->resignFirstResponder();
        driver().advance(0.3);
    }
}

TEST_F(TextInputTest, WithOneWindowTheDoneKeyIsNotPlaced)
{
    auto field = addNumberField();
    // Called directly, with no tap and so no keyboard window to put the key into; the button must
    // then stay without a parent.
    field->addDoneButtonToKeyboard();
    EXPECT_FALSE(field->doneButton()->superview());
}

TEST_F(TextInputTest, ToolBarCancelAlwaysClosesOkOnlyWithoutADelegate)
{
    auto field = ToolBarTextField::create({ 20, 100, 280, 40 });
    pageView()->addSubview(field);
    auto recorder = std::make_shared<BarRecorder>();
    auto bar = field->keyboardDoneButtonBar();
    EXPECT_EQ(field->inputAccessoryView(), bar);

    struct Case {
        bool delegate;
        std::string button;
        bool closes;
    };
    // The titles are looked up the same way for any language, so the buttons are found whatever
    // the test machine is set to.
    std::string cancel = Bundle::main().localizedString("Cancel");
    std::string ok = Bundle::main().localizedString("Ok");
    for (const Case& c : { Case { true, cancel, true }, Case { false, cancel, true },
             Case { true, ok, false }, Case { false, ok, true } }) {
        // Cancel both tells the delegate and closes the keyboard. Ok closes it only when there is
        // no delegate; otherwise closing is left to the delegate.
        field->setToolBarDelegate(c.delegate ? std::weak_ptr<ToolBarTextFieldDelegate>(recorder)
                                             : std::weak_ptr<ToolBarTextFieldDelegate>());
        ASSERT_TRUE(driver().tap(field));
        driver().advance(0.3);
        auto button = itemButton(*bar, c.button);
        ASSERT_TRUE(button) << c.button;
        ASSERT_TRUE(driver().tap(button));
        driver().advance(0.3);
        EXPECT_EQ(!field->isFirstResponder(), c.closes) << c.button << c.delegate;
        field->resignFirstResponder();
        driver().advance(0.3);
    }
    // Both buttons are tapped twice, but only one tap of each happens with the delegate set, so
    // the counts are 1 and not 2.
    EXPECT_EQ(recorder->cancel, 1);
    EXPECT_EQ(recorder->done, 1);
}

TEST_F(TextInputTest, ASecondDoneItemReplacesTheFirst)
{
    auto field = ui::TextField::create({ 20, 100, 280, 40 });
    pageView()->addSubview(field);
    auto first = std::make_shared<int>(0);
    auto second = std::make_shared<int>(0);
    displayDoneItem(*field, "完成", first, [first](ui::BarButtonItem&) { ++*first; });
    auto firstBar = field->inputAccessoryView();
    displayDoneItem(*field, "完成", second, [second](ui::BarButtonItem&) { ++*second; });
    auto bar = std::dynamic_pointer_cast<ui::Toolbar>(field->inputAccessoryView());
    ASSERT_TRUE(bar);
    // A new bar is made and the old one is not added to, so the first callback can no longer be
    // reached and its counter stays 0.
    EXPECT_NE(bar, firstBar);
    EXPECT_EQ(bar->frame(), gfx::Rect(0, 0, ui::Screen::mainScreen().bounds().size.width, 44));
    ASSERT_TRUE(driver().tap(field));
    driver().advance(0.3);
    ASSERT_TRUE(driver().tap(itemButton(*bar, "完成")));
    EXPECT_EQ(*first, 0);
    EXPECT_EQ(*second, 1);
    // The done button is on the right.
    auto button = itemButton(*bar, "完成");
    EXPECT_GT(button->frame().origin.x, bar->bounds().size.width / 2);
}

TEST_F(TextInputTest, NoCopyFieldRefusesEveryActionAndHidesTheMenu)
{
    // Paste is offered only when there is something to paste, so the plain field needs this text
    // to show the contrast. The pasteboard is shared, hence the clearing at the end.
    ui::Pasteboard::generalPasteboard().setString(std::string("110105"));
    auto plain = ui::TextField::create({ 20, 60, 280, 40 });
    auto field = NoCopyTextField::create({ 20, 100, 280, 40 });
    for (auto& f :
        { std::static_pointer_cast<ui::TextField>(plain), std::static_pointer_cast<ui::TextField>(field) }) {
        f->setText("2026-12-31");
        pageView()->addSubview(f);
    }
    // A plain field offers paste and select; the no-copy field nothing, and no menu shows.
    EXPECT_TRUE(plain->showEditMenu());
    EXPECT_TRUE(ui::MenuController::shared().isMenuVisible());
    for (const auto& action : ui::MenuController::standardActions())
        EXPECT_FALSE(field->canPerformAction(action)) << action;
    ASSERT_TRUE(driver().tap(field));
    driver().advance(0.3);
    // Counted after the tap, so that a rise can only come from the long press: the field actively
    // asks for the menu to be hidden.
    long hides = ui::MenuController::shared().hideRequestCount();
    ASSERT_TRUE(driver().longPress(field));
    EXPECT_FALSE(ui::MenuController::shared().isMenuVisible());
    EXPECT_GT(ui::MenuController::shared().hideRequestCount(), hides);
    EXPECT_FALSE(field->showEditMenu());
    ui::Pasteboard::generalPasteboard().setString(std::nullopt);
}

TEST_F(TextInputTest, InputTextViewShowsItsPlaceholderExactlyWhileEmpty)
{
    auto view = KVInputTextView::create({ 20, 100, 280, 120 });
    pageView()->addSubview(view);
    // An empty view without a placeholder text has nothing to show, so being empty is not enough.
    EXPECT_FALSE(view->isShowingPlaceHolder());
    unsigned long redraws = view->displayRequestCount();
    view->setPlaceHolder("请输入备注");
    EXPECT_GT(view->displayRequestCount(), redraws);
    EXPECT_TRUE(view->isShowingPlaceHolder());
    redraws = view->displayRequestCount();
    view->setPlaceHolder("请输入备注");
    // Setting the same text again asks for no redraw; only a real change does.
    EXPECT_EQ(view->displayRequestCount(), redraws);

    ASSERT_TRUE(driver().tap(view));
    driver().advance(0.3);
    ASSERT_TRUE(driver().typeText("好"));
    EXPECT_FALSE(view->isShowingPlaceHolder());
    EXPECT_GT(view->displayRequestCount(), redraws);
    redraws = view->displayRequestCount();
    // Deleting the only character empties the view, which must bring the placeholder back and ask
    // for another redraw, or the old picture would stay.
    ASSERT_TRUE(driver().deleteBackward());
    EXPECT_TRUE(view->isShowingPlaceHolder());
    EXPECT_GT(view->displayRequestCount(), redraws);
    EXPECT_TRUE(driver().saveScreenshot(outputPath("kv_input_text_view.png")));
}

} // namespace
