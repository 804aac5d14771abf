#include "Platform/UI/PatternTextField.h"

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/ApplicationWindow.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class PatternTextFieldTest : public testing::PlatformTest {
protected:
    std::shared_ptr<ApplicationWindow> window_;
    std::shared_ptr<PatternTextField> field(const char* pattern)
    {
        auto made = PatternTextField::create({ 0, 0, 300, 40 });
        made->setPattern(std::string(pattern));
        return made;
    }
    void type(PatternTextField& f, const std::string& keys)
    {
        if (!window_) {
            window_ = ApplicationWindow::create({ 0, 0, 320, 480 });
            window_->makeKeyAndVisible();
        }
        if (!f.superview())
            window_->addSubview(f.sharedView());
        if (!f.isEditing())
            f.becomeFirstResponder();
        for (char k : keys) {
            f.insertText(std::string(1, k));
            runMainUntilIdle();
        }
    }
};

TEST_F(PatternTextFieldTest, TypingGroupsDigitsRefusesTheExtraAndSeesTheTextAsTypedFirst)
{
    auto card = field(R"(^(\d{4}(?: )){4}\d{3}$)");
    std::vector<std::string> seenByPage;
    int valueChanges = 0;
    card->addAction([&](Control&) { seenByPage.push_back(card->text()); }, ControlEventEditingChanged);
    card->addAction([&](Control&) { ++valueChanges; }, ControlEventValueChanged);
    type(*card, "12345");
    EXPECT_EQ(card->text(), "1234 5");
    EXPECT_EQ(seenByPage.back(), "12345") << "the page's own handler sees the keys as typed";
    EXPECT_EQ(card->selectedRange().location, 6);
    type(*card, "678901234567890");
    EXPECT_EQ(card->text(), "1234 5678 9012 3456 789");
    type(*card, "1");
    EXPECT_EQ(card->text(), "1234 5678 9012 3456 789") << "a twentieth digit is undone";
    EXPECT_GE(valueChanges, 4);

    auto phone = field(R"(^(\d{3}(?: ))(\d{4}(?: )){1}\d{4}$)");
    type(*phone, "138 00138000");
    EXPECT_EQ(phone->text(), "138 0013 8000") << "a typed space is dropped before matching";

    auto expiry = field(R"(^(1[0-2]|(?:0)[1-9])(?:/)\d{2}$)");
    type(*expiry, "13");
    EXPECT_EQ(expiry->text(), "01/3");
    auto expiry2 = field(R"(^(1[0-2]|(?:0)[1-9])(?:/)\d{2}$)");
    type(*expiry2, "123");
    EXPECT_EQ(expiry2->text(), "12/3");
    EXPECT_EQ(expiry2->selectedRange().location, 4) << "behind the 3, past the inserted slash";
    type(*expiry2, "45");
    EXPECT_EQ(expiry2->text(), "12/34");

    auto id = field(R"(^(\d{14}|\d{17})(\d|[xX])$)");
    type(*id, "1234W");
    EXPECT_EQ(id->text(), "1234");
}

TEST_F(PatternTextFieldTest, TheCaretStaysBehindADigitTypedInTheMiddle)
{
    auto card = field(R"(^(\d{4}(?: )){4}\d{3}$)");
    type(*card, "12345678");
    ASSERT_EQ(card->text(), "1234 5678");
    card->setSelectedRange({ 2, 0 });
    type(*card, "9");
    EXPECT_EQ(card->text(), "1293 4567 8");
    EXPECT_EQ(card->selectedRange().location, 3);
    // Right before a separator: the digit moves the space along and the caret follows the digit.
    card->setSelectedRange({ 4, 0 });
    type(*card, "0");
    EXPECT_EQ(card->text(), "1293 0456 78");
    EXPECT_EQ(card->selectedRange().location, 6);
}

TEST_F(PatternTextFieldTest, WithoutAPatternTheTextStaysAsTyped)
{
    auto plain = PatternTextField::create({ 0, 0, 300, 40 });
    plain->setPattern(std::string(""));
    EXPECT_EQ(plain->pattern(), std::nullopt);
    type(*plain, "12 ab");
    EXPECT_EQ(plain->text(), "12 ab");
    plain->setPattern(std::string(R"(^\d{3}$)"));
    EXPECT_EQ(plain->pattern(), std::optional<std::string>(R"(^\d{3}$)"));
}

} // namespace
} // namespace platform::ui
