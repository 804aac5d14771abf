#include "Platform/UI/TextView.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Application.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class NoteDelegate : public TextViewDelegate {
public:
    std::vector<std::string> calls;
    long limit = 1000;
    bool allowBegin = true;
    bool allowEnd = true;

    bool textViewShouldBeginEditing(TextView&) override
    {
        calls.push_back("shouldBegin");
        return allowBegin;
    }
    void textViewDidBeginEditing(TextView&) override { calls.push_back("didBegin"); }
    bool textViewShouldEndEditing(TextView&) override
    {
        calls.push_back("shouldEnd");
        return allowEnd;
    }
    void textViewDidEndEditing(TextView&) override { calls.push_back("didEnd"); }
    bool shouldChangeTextInRange(TextView& view, Range range, const std::string& replacement) override
    {
        calls.push_back("change " + std::to_string(range.location) + "," + std::to_string(range.length) + " "
            + replacement);
        // A length limit in UTF-16 units, as note pages keep one.
        return Text::length(view.text()) - range.length + Text::length(replacement) <= limit;
    }
    void textViewDidChange(TextView& view) override { calls.push_back("didChange " + view.text()); }
};

class TextViewTest : public testing::PlatformTest {
protected:
    void TearDown() override
    {
        EventDispatcher::cancelAllTouches();
        if (auto first = Responder::firstResponder())
            first->resignFirstResponder();
        PlatformTest::TearDown();
    }
};

TEST_F(TextViewTest, TypingGoesThroughTheDelegateAsAKeyboardDoes)
{
    auto view = TextView::create({ 0, 0, 300, 120 });
    auto delegate = std::make_shared<NoteDelegate>();
    delegate->limit = 6;
    view->setDelegate(delegate);

    view->insertText("ignored"); // not editing yet
    EXPECT_TRUE(view->text().empty());
    ASSERT_TRUE(view->becomeFirstResponder());
    EXPECT_TRUE(view->isEditing());
    view->insertText("你好");
    view->insertText("\n");
    view->insertText("ab");
    view->insertText("cdef"); // past the limit: refused
    view->setSelectedRange({ 1, 0 });
    view->deleteBackward();
    EXPECT_EQ(view->text(), "好\nab");
    EXPECT_EQ(view->selectedRange(), (Range { 0, 0 }));
    view->deleteBackward(); // at the start: nothing to ask about
    view->setSelectedRange({ 1, 1 }); // the new line
    view->insertText("😀"); // replaces the selection; counts two units
    EXPECT_EQ(view->text(), "好😀ab");
    EXPECT_EQ(view->selectedRange(), (Range { 3, 0 }));
    view->deleteBackward(); // both halves of the pair go
    EXPECT_EQ(view->text(), "好ab");
    view->setText("from code");
    EXPECT_TRUE(view->resignFirstResponder());

    std::vector<std::string> expected = {
        "shouldBegin",
        "didBegin",
        "change 0,0 你好",
        "didChange 你好",
        "change 2,0 \n",
        "didChange 你好\n",
        "change 3,0 ab",
        "didChange 你好\nab",
        "change 5,0 cdef",
        "change 0,1 ",
        "didChange 好\nab",
        "change 1,1 😀",
        "didChange 好😀ab",
        "change 1,2 ",
        "didChange 好ab",
        "shouldEnd",
        "didEnd",
    };
    EXPECT_EQ(delegate->calls, expected);
}

TEST_F(TextViewTest, EditabilityAndTheDelegateGateEditing)
{
    auto view = TextView::create({ 0, 0, 300, 120 });
    auto delegate = std::make_shared<NoteDelegate>();
    view->setDelegate(delegate);
    view->setEditable(false);
    EXPECT_FALSE(view->becomeFirstResponder());
    view->setEditable(true);
    delegate->allowBegin = false;
    EXPECT_FALSE(view->becomeFirstResponder());
    delegate->allowBegin = true;
    ASSERT_TRUE(view->becomeFirstResponder());
    delegate->allowEnd = false;
    EXPECT_FALSE(view->resignFirstResponder());
    EXPECT_TRUE(view->isFirstResponder());
    delegate->allowEnd = true;
    view->setEditable(false); // ends editing
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_FALSE(view->isEditing());

    // What the keyboard reads is there as on a text field.
    auto bar = View::create({ 0, 0, 320, 44 });
    view->setInputAccessoryView(bar);
    EXPECT_EQ(view->inputAccessoryView(), bar);
    EXPECT_TRUE(view->isTextInput());
    view->setKeyboardType(KeyboardType::NumberPad);
    EXPECT_EQ(view->traits().keyboardType, KeyboardType::NumberPad);
}

TEST_F(TextViewTest, ContentGrowsWithLinesAndATapPlacesTheCaret)
{
    auto window = Window::create({ 0, 0, 320, 480 });
    auto view = TextView::create({ 10, 10, 300, 80 });
    view->setFont(gfx::Font::systemFontOfSize(16));
    window->addSubview(view);
    view->layoutIfNeeded();
    double oneLine = view->contentSize().height;
    EXPECT_GT(oneLine, 16 + 16);
    view->setText("第一行\n第二行\n第三行\n第四行\n第五行\n第六行");
    view->layoutIfNeeded();
    EXPECT_GT(view->contentSize().height, oneLine + 4 * 16);
    EXPECT_EQ(view->contentSize().width, 300);
    EXPECT_GT(view->sizeThatFits({ 300, 0 }).height, view->bounds().size.height);

    // A tap on the first line, just after its second character, edits there.
    gfx::Rect area = view->textRect();
    EventDispatcher::tap(window, { 10 + area.minX() + 16 * 2 + 1, 10 + area.minY() + 8 });
    EXPECT_TRUE(view->isFirstResponder());
    EXPECT_EQ(view->selectedRange(), (Range { 2, 0 }));
    view->insertText("的");
    EXPECT_EQ(Text::substring(view->text(), { 0, 4 }), "第一的行");
}

TEST_F(TextViewTest, PlaceholderShowsWhileEmpty)
{
    auto view = TextView::create({ 0, 0, 200, 60 });
    view->setFont(gfx::Font::systemFontOfSize(20));
    view->setPlaceholder("写点什么");
    view->setPlaceholderColor(gfx::Color::redColor());
    EXPECT_TRUE(view->showsPlaceholder());
    EXPECT_EQ(view->displayedText(), "写点什么");
    auto hasRed = [](const gfx::Image& image) {
        for (int y = 0; y < image.pixelHeight(); y += 2)
            for (int x = 0; x < image.pixelWidth(); x += 2) {
                gfx::Color c = image.colorAtPixel(x, y);
                if (c.red() > 0.8 && c.green() < 0.4 && c.blue() < 0.4)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(hasRed(*Renderer::snapshot(*view, 1)));
    view->setText("有字了");
    EXPECT_FALSE(view->showsPlaceholder());
    EXPECT_FALSE(hasRed(*Renderer::snapshot(*view, 1)));
}

TEST_F(TextViewTest, PhoneNumbersAreFoundAsDigitRunsOfSevenToFifteen)
{
    struct Case {
        const char* text;
        std::vector<Range> ranges;
    };
    const Case cases[] = {
        { "若逾期未退款,可致电400-820-8888", { { 10, 12 } } },
        { "电话 13800138000 或 021-12345678。", { { 3, 11 }, { 17, 12 } } },
        { "订单123456", {} }, // six digits: no number
        { "卡号6217001234567890123", {} }, // nineteen digits: a card, not a phone
        { "12-", {} },
        { "-4008208888-", { { 1, 10 } } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextView::phoneNumberRanges(c.text), c.ranges) << c.text;
}

TEST_F(TextViewTest, ATapOnADetectedNumberOpensTelAndElsewhereNothing)
{
    auto window = Window::create({ 0, 0, 320, 480 });
    auto view = TextView::create({ 0, 0, 300, 60 });
    view->setFont(gfx::Font::systemFontOfSize(16));
    view->setEditable(false);
    view->setText("热线 400-820-8888");
    window->addSubview(view);
    view->layoutIfNeeded();
    const std::size_t before = Application::shared().openedURLs().size();
    const gfx::Rect area = view->textRect();
    const double lead = gfx::TextLayout::sizeOfLine("热线 ", gfx::Font::systemFontOfSize(16)).width;

    // Not detecting: the same tap opens nothing.
    EventDispatcher::tap(window, { area.minX() + lead + 20, area.minY() + 8 });
    EXPECT_EQ(Application::shared().openedURLs().size(), before);

    view->setDataDetectorTypes(DataDetectorTypePhoneNumber);
    EXPECT_EQ(view->linkAtPoint({ area.minX() + lead + 20, area.minY() + 8 }), "tel:4008208888");
    EventDispatcher::tap(window, { area.minX() + 8, area.minY() + 8 });
    EXPECT_EQ(Application::shared().openedURLs().size(), before) << "the words before the number";
    EventDispatcher::tap(window, { area.minX() + lead + 20, area.minY() + 8 });
    ASSERT_EQ(Application::shared().openedURLs().size(), before + 1);
    EXPECT_EQ(Application::shared().openedURLs().back(), "tel:4008208888");
    EXPECT_FALSE(view->isFirstResponder());

    // An editable view edits instead.
    view->setEditable(true);
    EXPECT_FALSE(view->linkAtPoint({ area.minX() + lead + 20, area.minY() + 8 }));
}

} // namespace
} // namespace platform::ui
