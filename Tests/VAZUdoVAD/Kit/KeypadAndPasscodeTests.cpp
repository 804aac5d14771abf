#include "VAZUdoVAD/VAZUdoVAD/Share/Keypad/WQIdentificationCardInputButton.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Keypad/WQIdentificationCardInputView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Keypad/WQNumberInputView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/PasswordField/WQPasscodeField.h"

#include "Platform/Foundation/Text.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/TextField.h"

#include "WQKitTest.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct WQKitKeyRecorder : WQIdentificationCardViewDelegate {
    void identificationCardInputView(WQIdentificationCardInputView&, const std::string& key) override
    {
        events.push_back(key);
    }
    void identificationCardInputViewDidTapBackspace(WQIdentificationCardInputView&) override
    {
        events.push_back("<backspace>");
    }
    std::vector<std::string> events;
};

struct WQKitPasscodeRecorder : WQPasscodeFieldDelegate {
    void samplePasscodeDidCompleteInput(const std::string& passcode) override
    {
        completed.push_back(passcode);
    }
    std::vector<std::string> completed;
};

class KeypadAndPasscodeTest : public WQKitTest {
protected:
    // A keypad as the input view of a focused field on the caller's page.
    std::shared_ptr<ui::TextField> focusFieldWithKeypad(
        const std::shared_ptr<WQIdentificationCardInputView>& keypad)
    {
        auto field = ui::TextField::create({ 20, 100, 300, 40 });
        field->setInputView(keypad);
        caller_->view()->addSubview(field);
        EXPECT_TRUE(driver().tap(field));
        driver().advance(0.3);
        return field;
    }

    // A simple field on the caller's page with a recorder as its delegate.
    std::shared_ptr<WQPasscodeField> showSimpleField()
    {
        auto field = WQPasscodeField::samplePasscodeField();
        field->setFrame({ 52, 120, 270, 44 });
        recorder_ = std::make_shared<WQKitPasscodeRecorder>();
        field->setDelegate(recorder_);
        caller_->view()->addSubview(field);
        driver().runUntilIdle();
        return field;
    }

    std::shared_ptr<WQKitPasscodeRecorder> recorder_;
};

TEST_F(KeypadAndPasscodeTest, TheIDKeypadSendsItsKeysAndTheDeleteKeyOnlyBackspaces)
{
    auto keypad = WQIdentificationCardInputView::create();
    auto recorder = std::make_shared<WQKitKeyRecorder>();
    keypad->setDelegate(recorder);
    focusFieldWithKeypad(keypad);
    EXPECT_EQ(keypad->frame(), gfx::Rect(0, 0, 375, 216));
    for (const char* key : { "1", "9", "X", "0" })
        ASSERT_TRUE(driver().tapKey(key)) << key;
    ASSERT_TRUE(driver().tap(keypad->viewDic().at("keybtn11")));
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "1", "9", "X", "0", "<backspace>" }));

    // Twelve keys in four rows of three, each key's index its tag and grid place.
    keypad->layoutIfNeeded();
    ASSERT_EQ(keypad->viewDic().size(), 12u);
    for (int i = 0; i < 12; ++i) {
        auto& key = keypad->viewDic().at("keybtn" + std::to_string(i));
        EXPECT_EQ(key->tag(), i);
        EXPECT_EQ(key->frame(), gfx::Rect((i % 3) * 125.0, (i / 3) * 54.0, 125, 54));
    }
    // Inner hairlines only: right of the first two columns, under the first three rows.
    auto& corner = keypad->viewDic().at("keybtn8");
    EXPECT_TRUE(corner->bottomLineView());
    EXPECT_FALSE(corner->rightLineView());
    EXPECT_FALSE(keypad->viewDic().at("keybtn11")->bottomLineView());
    EXPECT_TRUE(keypad->viewDic().at("keybtn10")->rightLineView());
    EXPECT_TRUE(keypad->enableInputClicksWhenVisible());
}

TEST_F(KeypadAndPasscodeTest, TheDigitKeypadHasNoXAndItsPlaceTakesNoTouch)
{
    auto keypad = WQNumberInputView::create();
    auto recorder = std::make_shared<WQKitKeyRecorder>();
    keypad->setDelegate(recorder);
    focusFieldWithKeypad(keypad);
    auto& blank = keypad->viewDic().at("keybtn9");
    EXPECT_FALSE(blank->isEnabled());
    EXPECT_EQ(blank->desc()->title.value_or("?"), "");
    EXPECT_FALSE(driver().tapKey("X"));
    EXPECT_FALSE(driver().tap(blank)) << "the blank key takes no touch\n" << driver().describeScreen();
    ASSERT_TRUE(driver().tapKey("7"));
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "7" }));

    // Without a delegate the keys still click and change nothing.
    keypad->setDelegate({});
    ASSERT_TRUE(driver().tapKey("5"));
    EXPECT_EQ(recorder->events.size(), 1u);
}

TEST_F(KeypadAndPasscodeTest, KeypadHeightFollowsTheDevice)
{
    struct Case {
        double width, height;
        ui::UserInterfaceIdiom idiom;
        double keypadHeight;
    };
    const Case cases[] = {
        { 414, 736, ui::UserInterfaceIdiom::Phone, 226 },
        { 375, 667, ui::UserInterfaceIdiom::Phone, 216 },
        { 768, 1024, ui::UserInterfaceIdiom::Pad, 216 },
    };
    for (const auto& c : cases) {
        setScreen(c.width, c.height, 2, c.idiom);
        auto keypad = WQNumberInputView::create();
        EXPECT_EQ(keypad->frame(), gfx::Rect(0, 0, c.width, c.keypadHeight)) << c.height;
    }
}

TEST_F(KeypadAndPasscodeTest, TheSimpleFieldReportsSixDigitsOnceAfterTheDelay)
{
    auto field = showSimpleField();
    auto text = field->passcodeTextField();
    EXPECT_TRUE(text->isHidden());
    EXPECT_TRUE(text->isSecureTextEntry());
    EXPECT_EQ(text->keyboardType(), ui::KeyboardType::NumberPad);
    ASSERT_TRUE(driver().tap(field));
    EXPECT_TRUE(text->isFirstResponder());

    ASSERT_TRUE(driver().typeText("12345"));
    EXPECT_EQ(field->passcode(), "12345");
    EXPECT_EQ(field->filledDotRects().size(), 5u);
    EXPECT_FALSE(field->hasPendingCompletion());
    ASSERT_TRUE(driver().typeText("6"));
    EXPECT_TRUE(field->hasPendingCompletion());
    // A seventh digit and the return key are refused.
    driver().typeText("7");
    driver().pressReturn();
    EXPECT_EQ(text->text(), "123456");
    driver().advance(0.14);
    EXPECT_TRUE(recorder_->completed.empty());
    driver().advance(0.01);
    EXPECT_EQ(recorder_->completed, (std::vector<std::string> { "123456" }));
    driver().advance(1);
    EXPECT_EQ(recorder_->completed.size(), 1u);

    // Six dots of 15 points, 30 apart, centred in the field: the first at (15, 14).
    auto dots = field->filledDotRects();
    ASSERT_EQ(dots.size(), 6u);
    EXPECT_EQ(dots.front(), gfx::Rect(15, 14, 15, 15));
    EXPECT_EQ(dots.back(), gfx::Rect(240, 14, 15, 15));
    EXPECT_EQ(field->samplePasscodeContentSize(), gfx::Size(240, 15));

    // A tap clears it and keeps the keyboard.
    ASSERT_TRUE(driver().tap(field));
    EXPECT_EQ(field->passcode(), "");
    EXPECT_EQ(text->text(), "");
    EXPECT_TRUE(field->filledDotRects().empty());
    EXPECT_TRUE(ui::Keyboard::shared().isVisible());
}

TEST_F(KeypadAndPasscodeTest, AChangeWithinTheDelayCancelsTheCallAndTheNextFullEntryFiresOnce)
{
    auto field = showSimpleField();
    ASSERT_TRUE(driver().tap(field));
    ASSERT_TRUE(driver().typeText("123456"));
    driver().advance(0.1);
    // Deleting the last digit before the call makes it stale: it never comes.
    driver().deleteBackward();
    EXPECT_FALSE(field->hasPendingCompletion());
    driver().advance(0.5);
    EXPECT_TRUE(recorder_->completed.empty());
    ASSERT_TRUE(driver().typeText("9"));
    driver().advance(0.15);
    EXPECT_EQ(recorder_->completed, (std::vector<std::string> { "123459" }));

    // A full entry cleared by a tap within the delay reports nothing.
    ASSERT_TRUE(driver().tap(field)) << driver().describeScreen();
    ASSERT_TRUE(driver().typeText("654321"));
    ASSERT_TRUE(driver().tap(field)) << driver().describeScreen();
    driver().advance(1);
    EXPECT_EQ(recorder_->completed.size(), 1u);

    // Deleting a digit of a full field and typing a new one reports the new six digits.
    ASSERT_TRUE(driver().typeText("111111"));
    driver().advance(0.15);
    driver().deleteBackward();
    ASSERT_TRUE(driver().typeText("2"));
    driver().advance(0.15);
    EXPECT_EQ(recorder_->completed, (std::vector<std::string> { "123459", "111111", "111112" }));

    // A field released while its call waits calls nobody.
    driver().deleteBackward();
    ASSERT_TRUE(driver().typeText("3"));
    std::weak_ptr<WQPasscodeField> weak = field;
    field->removeFromSuperview();
    field.reset();
    driver().runUntilIdle();
    EXPECT_TRUE(weak.expired());
    driver().advance(1);
    EXPECT_EQ(recorder_->completed.size(), 3u);
}

TEST_F(KeypadAndPasscodeTest, TheComplexFieldTakesAnyLengthAndReturnDropsTheKeyboard)
{
    auto field = WQPasscodeField::complexPasscodeField();
    field->setFrame({ 20, 120, 335, 44 });
    caller_->view()->addSubview(field);
    driver().runUntilIdle();
    auto text = field->passcodeTextField();
    EXPECT_FALSE(text->isHidden());
    EXPECT_EQ(text->frame(), gfx::Rect(0, 0, 335, 44));
    EXPECT_EQ(text->keyboardType(), ui::KeyboardType::ASCIICapable);
    EXPECT_EQ(field->layer().borderWidth(), 1);
    EXPECT_TRUE(field->clipsToBounds());
    ASSERT_TRUE(driver().tap(text));
    std::string thirty = "abcdefghij0123456789ABCDEFGHIJ";
    ASSERT_TRUE(driver().typeText(thirty));
    EXPECT_EQ(field->passcode(), thirty);
    EXPECT_FALSE(field->hasPendingCompletion());
    driver().pressReturn();
    EXPECT_EQ(text->text(), thirty);
    EXPECT_FALSE(text->isFirstResponder());
    field->clearTextfieldText();
    EXPECT_EQ(field->passcode(), "");
    EXPECT_EQ(text->text(), "");
}

TEST_F(KeypadAndPasscodeTest, ClearingOverwritesTheDigitsTheFieldHeld)
{
    auto field = showSimpleField();
    ASSERT_TRUE(driver().tap(field));
    ASSERT_TRUE(driver().typeText("135790"));
    // The short texts live inside the string objects, so their bytes can be looked at after the clear.
    const char* ours = field->passcode().data();
    const char* fieldText = field->passcodeTextField()->text().data();
    ASSERT_EQ(std::string(ours, 6), "135790");
    field->clearTextfieldText();
    EXPECT_EQ(field->passcode(), "");
    EXPECT_EQ(field->passcodeTextField()->text(), "");
    if (ours == field->passcode().data()) {
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(ours[i], 0) << i;
    }
    if (fieldText == field->passcodeTextField()->text().data()) {
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(fieldText[i], 0) << i;
    }
    driver().advance(1);
    EXPECT_TRUE(recorder_->completed.empty());
}

TEST_F(KeypadAndPasscodeTest, FieldsAreMadeAtTheirOwnSize)
{
    auto field = WQPasscodeField::initWithFrame({ 0, 0, 100, 100 });
    EXPECT_EQ(field->frame(), gfx::Rect(0, 0, 270, 44));
    EXPECT_EQ(field->maximumLength(), 6u);
    EXPECT_EQ(field->dotSpacing(), 30);
    EXPECT_EQ(field->leftGap(), 10);
    EXPECT_EQ(field->dotSize(), gfx::Size(15, 15));
    EXPECT_EQ(field->passcodeTextField()->leftView()->frame().size, gfx::Size(10, 44));
    EXPECT_EQ(field->passcodeTextField()->leftViewMode(), ui::TextFieldViewMode::Always);
}

TEST_F(KeypadAndPasscodeTest, OnAnIPadTheDigitKeypadFillsTheSimpleField)
{
    setScreen(768, 1024, 2, ui::UserInterfaceIdiom::Pad);
    showCaller();
    auto field = showSimpleField();
    auto keypad = std::dynamic_pointer_cast<WQNumberInputView>(field->passcodeTextField()->inputView());
    ASSERT_TRUE(keypad);
    EXPECT_EQ(keypad->delegate().get(), static_cast<WQIdentificationCardViewDelegate*>(field.get()));
    ASSERT_TRUE(driver().tap(field));
    driver().advance(0.3);
    for (const char* key : { "2", "4", "6", "8", "0", "1", "3" })
        ASSERT_TRUE(driver().tapKey(key)) << key;
    EXPECT_EQ(field->passcode(), "246801");
    ASSERT_TRUE(driver().tap(keypad->viewDic().at("keybtn11")));
    EXPECT_EQ(field->passcode(), "24680");
    EXPECT_EQ(field->filledDotRects().size(), 5u);
    driver().advance(1);
    EXPECT_TRUE(recorder_->completed.empty());
    ASSERT_TRUE(driver().tapKey("9"));
    driver().advance(0.15);
    EXPECT_EQ(recorder_->completed, (std::vector<std::string> { "246809" }));
}

} // namespace
