// The forms' fields typed through the UI driver: card groups, a refused twentieth digit, the expiry
// slash, the phone's 3-4-4, the two ID fields, the keypad through the delegate, the page seeing keys.
#include "Tests/VAZUdoVAD/Kit/WQKitTest.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Keypad/WQIdentificationCardInputView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQCustomTextFieldFactory.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/UI/Label.h"

#include <gtest/gtest.h>

namespace {

class WQFormFieldDelegate : public platform::ui::TextFieldDelegate {
public:
    std::vector<std::string> asked;
    bool allow = true;
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override
    {
        asked.push_back(
            std::to_string(range.location) + "," + std::to_string(range.length) + ":" + replacement);
        (void)field;
        return allow;
    }
};

class WQFormFieldTest : public WQKitTest {
protected:
    std::string typeInto(const std::shared_ptr<WQRexTextField>& field, const std::string& keys)
    {
        if (!field->superview())
            caller_->view()->addSubview(field);
        field->becomeFirstResponder();
        for (char k : keys) {
            EXPECT_TRUE(driver().typeText(std::string(1, k)));
            runMainUntilIdle();
        }
        return field->text();
    }
};

TEST_F(WQFormFieldTest, EachFormFieldShowsItsPatternAsTheUserTypes)
{
    struct FieldCase {
        const char* name;
        std::shared_ptr<WQRexTextField> (*make)();
        std::string keys;
        std::string shown;
    };
    const FieldCase cases[] = {
        { "card, 16 digits", &WQCustomTextFieldFactory::createBankCardNumberInputView, "6222021234567890",
            "6222 0212 3456 7890" },
        { "card, a 20th digit refused", &WQCustomTextFieldFactory::createBankCardNumberInputView,
            "62220212345678901234", "6222 0212 3456 7890 123" },
        { "expiry 1, 3", &WQCustomTextFieldFactory::createYearAndMonthInputView, "13", "01/3" },
        { "expiry 1, 2, 3, 4, 5", &WQCustomTextFieldFactory::createYearAndMonthInputView, "12345", "12/34" },
        { "phone", &WQCustomTextFieldFactory::createPhoneNumberInputView, "138001380001", "138 0013 8000" },
        { "legacy ID takes W", &WQCustomTextFieldFactory::createCertificateNumInputView, "1234W", "1234W" },
        { "CVV2", &WQCustomTextFieldFactory::createCVV2InputView, "1234", "123" },
        { "pay password", &WQCustomTextFieldFactory::paymentPwdInputView, std::string(21, 'a'),
            std::string(20, 'a') },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto field = c.make();
        EXPECT_EQ(typeInto(field, c.keys), c.shown);
        field->resignFirstResponder();
        field->removeFromSuperview();
    }
    auto phone = WQCustomTextFieldFactory::createPhoneNumberInputView();
    auto title = std::dynamic_pointer_cast<platform::ui::Label>(phone->leftView());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "手  机  号 :");
    EXPECT_EQ(phone->placeholder(), "请输入银行留存的手机号");
}

TEST_F(WQFormFieldTest, TheIdKeypadGoesThroughTheDelegateAndTheTwoPointOhFieldRefusesW)
{
    auto id = WQCustomTextFieldFactory::createCertificateNumInputView4SDKV2();
    ASSERT_TRUE(std::dynamic_pointer_cast<WQIdentificationCardInputView>(id->inputView()));
    auto delegate = std::make_shared<WQFormFieldDelegate>();
    id->setDelegate(delegate);
    caller_->view()->addSubview(id);
    id->becomeFirstResponder();
    auto keypad = std::static_pointer_cast<WQIdentificationCardInputView>(id->inputView());
    for (const char* key : { "1", "2", "3" }) {
        id->identificationCardInputView(*keypad, key);
        runMainUntilIdle();
    }
    EXPECT_EQ(id->text(), "123");
    id->setSelectedRange({ 1, 0 });
    id->identificationCardInputView(*keypad, "9");
    runMainUntilIdle();
    EXPECT_EQ(id->text(), "1923") << "inserted at the caret";
    EXPECT_EQ(delegate->asked.back(), "3,0:9") << "asked for the end of the text, wherever the caret is";
    delegate->allow = false;
    id->identificationCardInputView(*keypad, "8");
    runMainUntilIdle();
    EXPECT_EQ(id->text(), "1923");
    delegate->allow = true;
    id->identificationCardInputViewDidTapBackspace(*keypad);
    runMainUntilIdle();
    EXPECT_EQ(id->text(), "123") << "the character before the caret, the 9 just typed, goes";
    id->setSelectedRange({ 3, 0 });
    id->identificationCardInputView(*keypad, "W");
    runMainUntilIdle();
    EXPECT_EQ(id->text(), "123") << "W does not fit the 2.0 ID pattern";
}

} // namespace
