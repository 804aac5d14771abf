/*
 * Drives the ID-card keypad through a real text field and checks its size, its hairlines, its key
 * titles and what a tap does to the text. installKeypad() joins the field, a recording delegate,
 * the keypad and the KVIdentificationCardFieldInput between them; typeKeys() then taps keys
 * through the driver. A tap goes from the keypad through that input object, which asks the field's
 * delegate before the text changes, so tests compare both the text and the recorded asks. Tests
 * about layout or titles alone make their own keypad or key and don't need installKeypad().
 */
#include "KVCommonLibs/KVShared/IdentificationCard/KVIdentificationCardInputButton.h"
#include "KVCommonLibs/KVShared/IdentificationCard/KVIdentificationCardInputView.h"

#include "Platform/Foundation/Text.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"

#include "F2ViewsTest.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

// The field delegate of the ID-number pages: 18 characters, "X" only as the last one. It records every
// question it is asked.
struct IDNumberRule : ui::TextFieldDelegate {
    // One question as it arrived: the range to be replaced and the replacement text.
    struct Ask {
        Range range;
        std::string text;
    };
    // In the order asked. Tests clear it when only the asks of the following keys matter.
    std::vector<Ask> asks;
    bool shouldChangeCharactersInRange(ui::TextField& field, Range range, const std::string& text) override
    {
        // Recorded before the rule is applied, so refused changes are in the list too.
        asks.push_back({ range, text });
        // The rule judges the text as it would be after the change, so one check covers insertion,
        // replacement and deletion.
        std::string next = Text::replacingCharacters(field.text(), range, text);
        if (Text::length(next) > 18)
            return false;
        // find() gives the first X, so an early X is refused even if another one stands last.
        // "1101X" has it at index 4 and is refused; 17 digits and an X have it at index 17 with
        // size 18 and pass.
        auto x = next.find('X');
        return x == std::string::npos || (x == 17 && next.size() == 18);
    }
};

class IdentificationCardKeypadTest : public F2ViewsTest {
protected:
    // Call it first in a test that types. A failed ASSERT_TRUE in here leaves only this helper,
    // and the test body goes on.
    void installKeypad()
    {
        field_ = ui::TextField::create({ 20, 100, 280, 40 });
        pageView()->addSubview(field_);
        rule_ = std::make_shared<IDNumberRule>();
        field_->setDelegate(rule_);
        keypad_ = KVIdentificationCardInputView::create();
        input_ = std::make_shared<KVIdentificationCardFieldInput>(field_);
        keypad_->setDelegate(input_);
        field_->setInputView(keypad_);
        // The tap comes after setInputView(), so the keypad is already the field's input view when
        // editing begins.
        ASSERT_TRUE(driver().tap(field_));
        driver().advance(0.3);
    }
    // Taps one key per character. '<' stands for the delete key, which is found by its name in
    // viewDic(); other characters go to tapKey() as one-character strings.
    void typeKeys(const std::string& keys)
    {
        for (char c : keys) {
            if (c == '<')
                ASSERT_TRUE(driver().tap(keypad_->viewDic().at("keybtn11")));
            else
                ASSERT_TRUE(driver().tapKey(std::string(1, c))) << c;
        }
    }

    // The fixture holds all four linked objects, so none of them goes away in the middle of a
    // test.
    std::shared_ptr<ui::TextField> field_;
    std::shared_ptr<IDNumberRule> rule_;
    std::shared_ptr<KVIdentificationCardInputView> keypad_;
    std::shared_ptr<KVIdentificationCardFieldInput> input_;
};

TEST_F(IdentificationCardKeypadTest, HeightFollowsTheScreenAndTheDevice)
{
    struct Case {
        double width, height;
        ui::UserInterfaceIdiom idiom;
        double expected;
    };
    // Only the 414-point phone gets 226; the wider Pad stays at 216, so width alone does not
    // decide the height.
    for (const Case& c : { Case { 375, 667, ui::UserInterfaceIdiom::Phone, 216 },
             Case { 414, 736, ui::UserInterfaceIdiom::Phone, 226 },
             Case { 320, 568, ui::UserInterfaceIdiom::Phone, 216 },
             Case { 768, 1024, ui::UserInterfaceIdiom::Pad, 216 } }) {
        setScreen(c.width, c.height, 2, c.idiom);
        auto keypad = KVIdentificationCardInputView::create();
        EXPECT_EQ(keypad->frame(), gfx::Rect(0, 0, c.width, c.expected)) << c.width << "x" << c.height;
        // The key frames are read after this layout pass.
        keypad->layoutIfNeeded();
        // Four rows of three equal keys without gaps: 1 2 3 / 4 5 6 / 7 8 9 / X 0 delete.
        auto& keys = keypad->viewDic();
        ASSERT_EQ(keys.size(), 12u);
        // Names count row by row from 0: keybtnN is in column N % 3 and row N / 3. On the
        // 375-point screen a key is 125 by 54, so keybtn11 (column 2, row 3) starts at 250, 162.
        EXPECT_EQ(keys.at("keybtn0")->frame(), gfx::Rect(0, 0, c.width / 3, c.expected / 4));
        EXPECT_EQ(keys.at("keybtn11")->frame(),
            gfx::Rect(c.width / 3 * 2, c.expected / 4 * 3, c.width / 3, c.expected / 4));
        EXPECT_EQ(keys.at("keybtn9")->desc()->title, "X");
    }
}

TEST_F(IdentificationCardKeypadTest, HairlinesAreOneDevicePixelOnTheInnerEdges)
{
    // A device pixel is 1 / scale points: 0.5 at scale 2 and a third of a point at scale 3.
    for (double scale : { 2.0, 3.0 }) {
        setScreen(375, 667, scale);
        auto keypad = KVIdentificationCardInputView::create();
        keypad->layoutIfNeeded();
        auto& keys = keypad->viewDic();
        // Each key is laid out as well, because the line views whose frames are read below belong
        // to the keys.
        for (auto& [name, key] : keys)
            key->layoutIfNeeded();
        auto one = keys.at("keybtn0");
        ASSERT_TRUE(one->rightLineView() && one->bottomLineView());
        EXPECT_FALSE(one->topLineView() || one->leftLineView());
        EXPECT_DOUBLE_EQ(one->rightLineView()->frame().size.width, 1 / scale);
        EXPECT_DOUBLE_EQ(one->bottomLineView()->frame().size.height, 1 / scale);
        // The line lies inside the key, against its lower edge: at scale 2 a 54-point key has it
        // at 53.5.
        EXPECT_DOUBLE_EQ(one->bottomLineView()->frame().origin.y, one->bounds().size.height - 1 / scale);
        // Third column: a bottom line only; last row: right lines only; delete: none.
        EXPECT_FALSE(keys.at("keybtn2")->rightLineView());
        EXPECT_TRUE(keys.at("keybtn2")->bottomLineView());
        EXPECT_FALSE(keys.at("keybtn10")->bottomLineView());
        EXPECT_TRUE(keys.at("keybtn10")->rightLineView());
        EXPECT_FALSE(keys.at("keybtn11")->rightLineView() || keys.at("keybtn11")->bottomLineView());
        EXPECT_EQ(one->rightLineView()->backgroundColor(), KVIdentificationCardInputButton::lineColor());
    }
}

TEST_F(IdentificationCardKeypadTest, KeysAskAtTheEndThenInsertAndClickEachTime)
{
    installKeypad();
    // The count belongs to the shared keyboard, so only the difference from here is compared.
    long clicks = ui::Keyboard::shared().inputClickCount();
    typeKeys("110");
    EXPECT_EQ(field_->text(), "110");
    EXPECT_EQ(ui::Keyboard::shared().inputClickCount(), clicks + 3);
    // Each key was first asked about at the end of the text (location = length, length 0).
    ASSERT_GE(rule_->asks.size(), 3u);
    // A key may lead to more than one ask, so the list is filtered. An ask counts if it is an
    // insertion at the expected end, and the end then moves on by one; a repeated ask at the old
    // place is passed over. For "110" this leaves the locations 0, 1 and 2.
    std::vector<std::pair<long, std::string>> firstAsks;
    long expectedEnd = 0;
    for (auto& ask : rule_->asks) {
        if (ask.range.location == expectedEnd && ask.range.length == 0) {
            firstAsks.push_back({ ask.range.location, ask.text });
            ++expectedEnd;
        }
    }
    EXPECT_EQ(firstAsks, (std::vector<std::pair<long, std::string>> { { 0, "1" }, { 1, "1" }, { 2, "0" } }));
}

TEST_F(IdentificationCardKeypadTest, TheFieldRuleDecidesLengthAndWhereXStands)
{
    installKeypad();
    struct Case {
        std::string keys;
        std::string expected;
    };
    // The cases cover X as first, fifth and eighteenth character, a full number, a nineteenth
    // digit that is refused, a delete between digits, and deletes on an empty field, which leave
    // it empty.
    for (const Case& c :
        { Case { "X", "" }, Case { "1101X", "1101" }, Case { "11010519491231002X", "11010519491231002X" },
            Case { "110105194912310021", "110105194912310021" },
            Case { "1101051949123100219", "110105194912310021" }, Case { "12<3", "13" },
            Case { "<<", "" } }) {
        // The same field and keypad serve all cases, so text and asks start afresh each time.
        field_->setText("");
        rule_->asks.clear();
        typeKeys(c.keys);
        EXPECT_EQ(field_->text(), c.expected) << c.keys;
    }
}

TEST_F(IdentificationCardKeypadTest, DeleteAsksWithTheEmptyTextThenDeletesBackward)
{
    installKeypad();
    typeKeys("42");
    rule_->asks.clear();
    long clicks = ui::Keyboard::shared().inputClickCount();
    typeKeys("<");
    EXPECT_EQ(field_->text(), "4");
    ASSERT_FALSE(rule_->asks.empty());
    // The ask names the end of "42" with length 0, not the character about to go ({ 1, 1 }). The
    // rule therefore judges the unchanged "42" and agrees, and the deletion follows.
    EXPECT_EQ(rule_->asks.front().range, (Range { 2, 0 }));
    EXPECT_EQ(rule_->asks.front().text, "");
    EXPECT_EQ(ui::Keyboard::shared().inputClickCount(), clicks + 1);
}

TEST_F(IdentificationCardKeypadTest, WithoutADelegateKeysOnlyClick)
{
    installKeypad();
    // Cut off after installKeypad(), so the keypad is still up and can be tapped. The click does
    // not depend on the delegate, and that includes the delete key's click.
    keypad_->setDelegate({});
    long clicks = ui::Keyboard::shared().inputClickCount();
    typeKeys("12<");
    EXPECT_EQ(field_->text(), "");
    EXPECT_EQ(ui::Keyboard::shared().inputClickCount(), clicks + 3);
}

TEST_F(IdentificationCardKeypadTest, TitleAndSubtitleMakeTwoCentredLines)
{
    auto desc = std::make_shared<KVIdentificationCardKeyDesc>();
    desc->title = "2";
    desc->subTitle = "ABC";
    auto key = KVIdentificationCardInputButton::initWithDesc(desc);
    auto title = key->attributedTitleForState(ui::ControlStateNormal);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->string(), "2\nABC");
    EXPECT_EQ(title->attributesAtIndex(0).font->pointSize(), 28);
    // In "2\nABC" index 0 is the title, 1 the line break and 2 the first letter of the subtitle.
    EXPECT_EQ(title->attributesAtIndex(2).font->pointSize(), 12);
    EXPECT_EQ(title->attributesAtIndex(2).paragraphStyle->alignment, gfx::TextAlignment::Center);

    // Without a title there must be no leading line break, or the subtitle would sit on the second
    // line.
    auto subtitleOnly = std::make_shared<KVIdentificationCardKeyDesc>();
    subtitleOnly->subTitle = "DEF";
    EXPECT_EQ(KVIdentificationCardInputButton::initWithDesc(subtitleOnly)
                  ->attributedTitleForState(ui::ControlStateNormal)
                  ->string(),
        "DEF");
}

} // namespace

TEST_F(IdentificationCardKeypadTest, AKeyShowsItsTitleAndImageInsideItself)
{
    // A key is made by its own factory, not the button's: its label and image view must still be
    // inside it, laid out over the key, or the keypad draws blank keys.
    auto desc = std::make_shared<KVIdentificationCardKeyDesc>();
    desc->title = "7";
    auto key = KVIdentificationCardInputButton::initWithDesc(desc);
    // The size of one key on a 375-point-wide keypad: 375 / 3 by 216 / 4.
    key->setFrame({ 0, 0, 125, 54 });
    // Without this pass the label would not yet have the width checked at the end.
    key->layoutIfNeeded();
    EXPECT_EQ(key->titleLabel()->superview(), key);
    EXPECT_EQ(key->imageView()->superview(), key);
    EXPECT_FALSE(key->titleLabel()->isHidden());
    EXPECT_EQ(key->titleLabel()->text(), "7");
    EXPECT_GT(key->titleLabel()->frame().size.width, 0);
}
