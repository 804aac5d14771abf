#include "Platform/UI/Control.h"

#include "Platform/Graphics/TextLayout.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/InterfaceRegistry.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class ControlTest : public testing::PlatformTest {
protected:
    void TearDown() override
    {
        EventDispatcher::cancelAllTouches();
        if (auto first = Responder::firstResponder())
            first->resignFirstResponder();
        PlatformTest::TearDown();
    }
};

TEST_F(ControlTest, TouchesBecomeControlEventsForLiveTargetsOnly)
{
    auto window = Window::create({ 0, 0, 320, 480 });
    auto button = Button::create({ 100, 100, 100, 44 }, ButtonType::System);
    button->setTitle("OK");
    window->addSubview(button);
    std::vector<std::string> events;
    auto target = std::make_shared<int>(0);
    button->addTarget(
        target, [&](Control&) { events.push_back("down"); }, ControlEventTouchDown);
    button->addTarget(
        target,
        [&](Control& c) {
            events.push_back("inside");
            EXPECT_FALSE(c.isHighlighted());
        },
        ControlEventTouchUpInside);
    button->addAction([&](Control&) { events.push_back("outside"); }, ControlEventTouchUpOutside);

    EventDispatcher::tap(window, { 150, 120 });
    auto touch = EventDispatcher::touchDown(window, { 150, 120 });
    EXPECT_TRUE(button->isHighlighted());
    EventDispatcher::touchMove(touch, { 150, 300 }); // beyond the slop
    EXPECT_FALSE(button->isHighlighted());
    EventDispatcher::touchUp(touch);
    EXPECT_EQ(events, (std::vector<std::string> { "down", "inside", "down", "outside" }));

    // A gone target's actions do not run; removeTarget drops them for the events given.
    events.clear();
    target.reset();
    EventDispatcher::tap(window, { 150, 120 });
    EXPECT_TRUE(events.empty());
    button->removeTarget(nullptr, ControlEventTouchUpOutside);
    EXPECT_EQ(button->allControlEvents(), unsigned(ControlEventTouchDown | ControlEventTouchUpInside));
    button->sendActionsForControlEvents(ControlEventTouchUpOutside);
    EXPECT_TRUE(events.empty());
}

TEST_F(ControlTest, ButtonStatesFallBackToNormal)
{
    auto button = Button::create({ 0, 0, 200, 44 }, ButtonType::Custom);
    button->setTitle("Pay");
    button->setTitle("Paying", ControlStateHighlighted);
    button->setTitleColor(gfx::Color::redColor());
    EXPECT_EQ(button->currentTitle(), "Pay");
    button->setHighlighted(true);
    EXPECT_EQ(button->currentTitle(), "Paying");
    EXPECT_EQ(button->titleLabel()->text(), "Paying");
    EXPECT_EQ(button->currentTitleColor(), gfx::Color::redColor());
    button->setHighlighted(false);
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "Pay");

    // The title is centred in the content rectangle; insets move it.
    button->layoutIfNeeded();
    gfx::Rect title = button->titleLabel()->frame();
    EXPECT_NEAR(title.midX(), 100, 0.5);
    button->setTitleEdgeInsets({ 0, 20, 0, 0 });
    button->layoutIfNeeded();
    EXPECT_NEAR(button->titleLabel()->frame().midX(), 110, 0.5);
}

TEST_F(ControlTest, LabelMeasuresChineseAndLatinText)
{
    auto label = Label::create();
    label->setFont(gfx::Font::systemFontOfSize(16));
    label->setText("支付成功");
    gfx::Size chinese = label->sizeThatFits({ 0, 0 });
    EXPECT_NEAR(chinese.width, 64, 2); // four full-width characters of 16 points
    label->setText("Paid");
    gfx::Size latin = label->sizeThatFits({ 0, 0 });
    EXPECT_LT(latin.width, chinese.width);
    EXPECT_GT(latin.width, 20);

    // Several lines wrap at the width asked for; one line ignores it.
    label->setText("这是一段很长的说明文字，需要在标签里折成好几行显示出来才可以");
    gfx::Size oneLine = label->sizeThatFits({ 100, 0 });
    EXPECT_GT(oneLine.width, 100);
    label->setNumberOfLines(0);
    gfx::Size wrapped = label->sizeThatFits({ 100, 0 });
    EXPECT_LE(wrapped.width, 100);
    EXPECT_GT(wrapped.height, 3 * oneLine.height);
    label->setNumberOfLines(2);
    EXPECT_NEAR(label->sizeThatFits({ 100, 0 }).height, 2 * oneLine.height, 3);

    // Shrinking to fit picks a smaller font for a narrow label.
    label->setNumberOfLines(1);
    label->setText("1234567890");
    label->setFrame({ 0, 0, 60, 20 });
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.5);
    EXPECT_LT(label->fittedFont().pointSize(), 16);
    EXPECT_GE(label->fittedFont().pointSize(), 8);
}

class FieldDelegate : public TextFieldDelegate {
public:
    std::vector<std::string> log;
    long maxLength = 6;
    bool shouldChangeCharactersInRange(TextField& field, Range range, const std::string& replacement) override
    {
        log.push_back("change " + std::to_string(range.location) + "," + std::to_string(range.length) + " '"
            + replacement + "'");
        // The usual limit on a password field.
        return Text::length(field.text()) - range.length + Text::length(replacement) <= maxLength;
    }
    bool textFieldShouldBeginEditing(TextField&) override
    {
        log.push_back("shouldBegin");
        return true;
    }
    void textFieldDidBeginEditing(TextField&) override { log.push_back("didBegin"); }
    void textFieldDidEndEditing(TextField&) override { log.push_back("didEnd"); }
    bool textFieldShouldReturn(TextField& field) override
    {
        log.push_back("return");
        field.resignFirstResponder();
        return true;
    }
};

TEST_F(ControlTest, TextFieldTypingPassesThroughTheDelegate)
{
    auto window = Window::create({ 0, 0, 320, 480 });
    auto field = TextField::create({ 10, 10, 300, 40 });
    window->addSubview(field);
    auto delegate = std::make_shared<FieldDelegate>();
    field->setDelegate(delegate);
    int changed = 0;
    field->addAction([&](Control&) { ++changed; }, ControlEventEditingChanged);
    std::shared_ptr<Responder> shown;
    long observer = Responder::addFirstResponderObserver(
        [&](const std::shared_ptr<Responder>&, const std::shared_ptr<Responder>& now) { shown = now; });

    EventDispatcher::tap(window, { 100, 30 }); // a tap starts editing
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(shown, field);
    field->insertText("银行");
    field->insertText("😀"); // two UTF-16 units
    EXPECT_EQ(field->text(), "银行😀");
    EXPECT_EQ(field->selectedRange().location, 4);
    field->deleteBackward(); // removes the whole emoji
    EXPECT_EQ(field->text(), "银行");
    field->insertText("1234");
    field->insertText("5"); // over the limit: refused
    EXPECT_EQ(field->text(), "银行1234");
    field->insertText("\n");
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(shown, nullptr);
    Responder::removeFirstResponderObserver(observer);

    EXPECT_EQ(delegate->log,
        (std::vector<std::string> { "shouldBegin", "didBegin", "change 0,0 '银行'", "change 2,0 '😀'",
            "change 2,2 ''", "change 2,0 '1234'", "change 6,0 '5'", "return", "didEnd" }));
    EXPECT_EQ(changed, 4);

    // Setting text from code asks nobody; secure entry shows dots.
    field->setText("abc");
    field->setSecureTextEntry(true);
    EXPECT_EQ(field->displayedText(), "\u2022\u2022\u2022");
    EXPECT_EQ(delegate->log.size(), 9u);
}

TEST_F(ControlTest, BarButtonItemActionsAndInterfaceLayouts)
{
    int taps = 0;
    auto item = BarButtonItem::create("完成", BarButtonItemStyle::Done, [&](BarButtonItem&) { ++taps; });
    item->sendAction();
    item->setEnabled(false);
    item->sendAction();
    EXPECT_EQ(taps, 1);

    InterfaceRegistry::shared().registerLayout("PayResultView", [] {
        InterfaceLayout layout;
        layout.view = View::create({ 0, 0, 320, 200 });
        auto title = Label::create({ 0, 0, 320, 40 });
        layout.view->addSubview(title);
        layout.outlets["titleLabel"] = title;
        return layout;
    });
    auto first = InterfaceRegistry::shared().load("PayResultView");
    auto second = InterfaceRegistry::shared().load("PayResultView");
    ASSERT_TRUE(first && second);
    ASSERT_NE(first->outlet<Label>("titleLabel"), nullptr);
    EXPECT_NE(first->view, second->view); // every load builds afresh
    EXPECT_EQ(first->outlet<Button>("titleLabel"), nullptr);
    EXPECT_FALSE(InterfaceRegistry::shared().load("Missing"));
    InterfaceRegistry::shared().unregisterLayout("PayResultView");
}

} // namespace
} // namespace platform::ui
