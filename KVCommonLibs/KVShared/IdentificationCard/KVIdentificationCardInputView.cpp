/*
 * Builds a twelve-key keypad from a table of key descriptions and turns taps into edits of a text
 * field. The position of a description in the table decides its button's name, its place in the
 * grid and whether it acts as the delete key. A tap goes from the button's action to the view's
 * handler, which clicks and calls the delegate. The field adapter at the end is such a delegate:
 * it asks the text field's own delegate for permission before it changes the text.
 */
#include "KVCommonLibs/KVShared/IdentificationCard/KVIdentificationCardInputView.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVShared/IdentificationCard/KVIdentificationCardInputButton.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"

#include <vector>

using namespace platform;

namespace {

constexpr std::uint64_t kRightBottom
    = KVIdentificationCardKeyDesc::LineRight | KVIdentificationCardKeyDesc::LineBottom;

// The order is the layout, row by row from the top left: "7" is entry 6 and lands in row 2, column
// 0, counting from 0. Keys in the right column name no right line and those in the bottom row no
// bottom line, so hairlines fall only between keys.
std::vector<std::shared_ptr<KVIdentificationCardKeyDesc>> keyDescriptions()
{
    std::vector<std::shared_ptr<KVIdentificationCardKeyDesc>> keys;
    auto add = [&keys](std::optional<std::string> title, std::uint64_t direction) {
        auto desc = std::make_shared<KVIdentificationCardKeyDesc>();
        desc->title = std::move(title);
        desc->direction = direction;
        keys.push_back(desc);
        // The list and the caller share this object, so fields set on the result after the call
        // still reach the key.
        return desc;
    };
    add("1", kRightBottom);
    add("2", kRightBottom);
    add("3", KVIdentificationCardKeyDesc::LineBottom)->bgColor = gfx::Color::whiteColor();
    add("4", kRightBottom);
    add("5", kRightBottom);
    add("6", KVIdentificationCardKeyDesc::LineBottom);
    add("7", kRightBottom);
    add("8", kRightBottom);
    add("9", KVIdentificationCardKeyDesc::LineBottom);
    add("X", KVIdentificationCardKeyDesc::LineRight);
    add("0", KVIdentificationCardKeyDesc::LineRight);
    // Has to stay the twelfth entry, since setupKeyButtons() knows the delete key by its index,
    // 11.
    auto remove = add(std::nullopt, 0);
    // The delete key rests grey and lights up white, the other way round from the digits.
    remove->image = kvCommonImage("kv_keyboardwhitedelete");
    remove->highlightImage = kvCommonImage("kv_keyboardblackdelete");
    remove->normalBgImage = kvCommonImage("kv_keyboardgray");
    remove->highlightBgImage = kvCommonImage("kv_keyboardwhite");
    return keys;
}

} // namespace

double KVIdentificationCardInputView::keypadHeight()
{
    auto& screen = ui::Screen::mainScreen();
    // The height is in points: a phone 736 high gets 226, one 667 high gets 216, and so does any
    // device that is not a phone.
    if (screen.userInterfaceIdiom() == ui::UserInterfaceIdiom::Phone && screen.bounds().size.height >= 736)
        return 226;
    return 216;
}

std::shared_ptr<KVIdentificationCardInputView> KVIdentificationCardInputView::create()
{
    auto view = std::shared_ptr<KVIdentificationCardInputView>(new KVIdentificationCardInputView());
    // Done here and not in the constructor, because the key actions need a weak reference from
    // sharedView(), which needs the shared pointer to exist.
    view->setupKeyButtons();
    return view;
}

KVIdentificationCardInputView::KVIdentificationCardInputView()
    : View({ 0, 0, ui::Screen::mainScreen().bounds().size.width, keypadHeight() })
{
    setBackgroundColor(gfx::Color::clearColor());
}

void KVIdentificationCardInputView::setupKeyButtons()
{
    viewDic_.clear();
    auto descriptions = keyDescriptions();
    // The view owns the buttons and they own their actions, so a strong reference here would be a
    // cycle that keeps the keypad alive for ever.
    std::weak_ptr<View> weakSelf = sharedView();
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        auto button = KVIdentificationCardInputButton::initWithDesc(descriptions[i]);
        button->setTag(static_cast<long>(i));
        bool isDelete = i == 11;
        if (isDelete)
            button->setAccessibilityIdentifier("keybtn11");
        button->addAction(
            [weakSelf, isDelete](ui::Control& sender) {
                auto self = std::static_pointer_cast<KVIdentificationCardInputView>(weakSelf.lock());
                if (!self)
                    return;
                auto& key = static_cast<KVIdentificationCardInputButton&>(sender);
                if (isDelete)
                    self->userDidTapBackspace(key);
                else
                    self->userDidTapKey(key);
            },
            ui::ControlEventTouchUpInside);
        viewDic_["keybtn" + std::to_string(i)] = button;
        addSubview(button);
    }
    setNeedsLayout();
}

void KVIdentificationCardInputView::layoutSubviews()
{
    // Four rows of three equal keys without gaps.
    double w = bounds().size.width / 3;
    double h = bounds().size.height / 4;
    // Needs all twelve buttons in viewDic_ under these names, as a missing one would be a null
    // pointer here.
    for (int i = 0; i < 12; ++i) {
        auto& key = viewDic_["keybtn" + std::to_string(i)];
        // The row relies on integer division: with a width of 375 and a height of 216, key 7 has 7
        // % 3 = 1 and 7 / 3 = 2, so it sits at x 125, y 108.
        key->setFrame({ (i % 3) * w, (i / 3) * h, w, h });
    }
}

void KVIdentificationCardInputView::userDidTapKey(KVIdentificationCardInputButton& sender)
{
    ui::Keyboard::shared().playInputClick();
    if (auto delegate = delegate_.lock())
        delegate->identificationCardInputView(*this, sender.desc()->title.value_or(""));
}

void KVIdentificationCardInputView::userDidTapBackspace(KVIdentificationCardInputButton&)
{
    ui::Keyboard::shared().playInputClick();
    if (auto delegate = delegate_.lock())
        delegate->identificationCardInputViewDidTapBackspace(*this);
}

// A field without a delegate accepts every change.
bool KVIdentificationCardFieldInput::mayChange(ui::TextField& field, const std::string& replacement)
{
    auto delegate = field.delegate();
    if (!delegate)
        return true;
    // An empty range at the end of the text: with "1101" in the field it is location 4, length 0.
    Range end { Text::length(field.text()), 0 };
    return delegate->shouldChangeCharactersInRange(field, end, replacement);
}

void KVIdentificationCardFieldInput::identificationCardInputView(
    KVIdentificationCardInputView&, const std::string& key)
{
    // The field is held weakly, so a key tapped after it has gone does nothing.
    auto field = field_.lock();
    if (!field || !mayChange(*field, key))
        return;
    field->insertText(key);
}

void KVIdentificationCardFieldInput::identificationCardInputViewDidTapBackspace(
    KVIdentificationCardInputView&)
{
    auto field = field_.lock();
    if (!field || !mayChange(*field, ""))
        return;
    field->deleteBackward();
}
