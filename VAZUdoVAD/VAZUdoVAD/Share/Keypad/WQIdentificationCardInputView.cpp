/*
 * Builds and drives a twelve-key grid whose set of keys a subclass can replace. Creation goes
 * through make, which calls the virtual setupKeyButtons once the object exists; the descriptions
 * become buttons stored under their index, and layoutSubviews finds them by the same names. A tap
 * runs from the button's action to one of the two handlers, which click and then inform the
 * delegate. Keypad and delegate are both held weakly along that path, so the keys keep neither
 * alive.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Keypad/WQIdentificationCardInputView.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Keypad/WQIdentificationCardInputButton.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Keypad/WQIdentificationCardKeyDesc.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Screen.h"

using namespace platform;

// The order is a contract: the index decides the grid cell, and installKeyButtons wires index 11
// as delete. Each inner boundary is drawn by one key only, the one to its left or above it, so
// lines do not double; the last column therefore has no right line and the last row no bottom
// line.
std::vector<std::shared_ptr<WQIdentificationCardKeyDesc>> WQIdentificationCardInputView::keyDescriptions(
    bool withX)
{
    constexpr std::uint64_t rightBottom
        = WQIdentificationCardKeyDesc::LineRight | WQIdentificationCardKeyDesc::LineBottom;
    constexpr std::uint64_t bottom = WQIdentificationCardKeyDesc::LineBottom;
    constexpr std::uint64_t right = WQIdentificationCardKeyDesc::LineRight;
    std::vector<std::shared_ptr<WQIdentificationCardKeyDesc>> keys;
    // Returns the description it has just stored, so a caller can go on changing that key, as is
    // done for delete.
    auto add = [&keys](std::optional<std::string> title, std::uint64_t direction) {
        auto desc = std::make_shared<WQIdentificationCardKeyDesc>();
        desc->title = std::move(title);
        desc->direction = direction;
        keys.push_back(desc);
        return desc;
    };
    add("1", rightBottom);
    add("2", rightBottom);
    add("3", bottom);
    add("4", rightBottom);
    add("5", rightBottom);
    add("6", bottom);
    add("7", rightBottom);
    add("8", rightBottom);
    add("9", bottom);
    // Without "X" the title is empty rather than absent. The key still takes its cell, which keeps
    // "0" and delete at indices 10 and 11.
    add(withX ? "X" : "", right);
    add("0", right);
    // The delete key rests grey and lights up white, the other way round from the digits.
    auto remove = add(std::nullopt, 0);
    remove->image = kvmpImageForName("wq_keyboardwhitedelete");
    remove->highlightImage = kvmpImageForName("wq_keyboardblackdelete");
    remove->normalBgImage = kvmpImageForName("wq_keyboardgray");
    remove->highlightBgImage = kvmpImageForName("wq_keyboardwhite");
    return keys;
}

double WQIdentificationCardInputView::keypadHeight()
{
    if (ui::Screen::mainScreen().userInterfaceIdiom() != ui::UserInterfaceIdiom::Phone)
        return 216;
    return WQMainScreenManager::sharedInstance().deviceHeight() >= 736 ? 226 : 216;
}

std::shared_ptr<WQIdentificationCardInputView> WQIdentificationCardInputView::create()
{
    // The constructor cannot build the keys itself: a virtual call made there would not reach a
    // subclass's setupKeyButtons.
    return make(new WQIdentificationCardInputView());
}

WQIdentificationCardInputView::WQIdentificationCardInputView()
    : View({ 0, 0, WQMainScreenManager::sharedInstance().deviceWidth(), keypadHeight() })
{
    setBackgroundColor(gfx::Color::clearColor());
}

void WQIdentificationCardInputView::setupKeyButtons()
{
    installKeyButtons(keyDescriptions(true));
}

// Meant for a keypad that has no keys yet: clearing the map forgets earlier buttons but does not
// remove them from the view.
void WQIdentificationCardInputView::installKeyButtons(
    const std::vector<std::shared_ptr<WQIdentificationCardKeyDesc>>& descriptions)
{
    viewDic_.clear();
    // The keypad owns its buttons and they own their actions, so a strong pointer captured here
    // would close a cycle and the keypad would never be freed.
    std::weak_ptr<View> weakSelf = sharedView();
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        auto button = WQIdentificationCardInputButton::initWithDesc(descriptions[i]);
        button->setTag(static_cast<long>(i));
        bool isDelete = i == 11;
        std::string name = "keybtn" + std::to_string(i);
        button->setAccessibilityIdentifier(name);
        button->addAction(
            [weakSelf, isDelete](ui::Control& sender) {
                auto self = std::static_pointer_cast<WQIdentificationCardInputView>(weakSelf.lock());
                if (!self)
                    return;
                // The cast holds because this action is attached only to buttons created in this
                // loop.
                auto& key = static_cast<WQIdentificationCardInputButton&>(sender);
                if (isDelete)
                    self->userDidTapBackspace(key);
                else
                    self->userDidTapKey(key);
            },
            ui::ControlEventTouchUpInside);
        viewDic_[name] = button;
        addSubview(button);
    }
    setNeedsLayout();
}

void WQIdentificationCardInputView::layoutSubviews()
{
    // Four rows of three equal keys filling the keypad without gaps.
    double w = bounds().size.width / 3;
    double h = bounds().size.height / 4;
    // On a 390 by 216 keypad each key is 130 by 54; index 7 is column 1, row 2, so it sits at x
    // 130, y 108. Names missing from the map are skipped.
    for (int i = 0; i < 12; ++i) {
        auto found = viewDic_.find("keybtn" + std::to_string(i));
        if (found != viewDic_.end())
            found->second->setFrame({ (i % 3) * w, (i / 3) * h, w, h });
    }
    didSetupConstraints_ = true;
}

void WQIdentificationCardInputView::userDidTapKey(WQIdentificationCardInputButton& sender)
{
    ui::Keyboard::shared().playInputClick();
    // The locked pointer keeps the delegate alive during the call. A key without a title reports
    // the empty text.
    if (auto delegate = delegate_.lock())
        delegate->identificationCardInputView(*this, sender.desc()->title.value_or(""));
}

void WQIdentificationCardInputView::userDidTapBackspace(WQIdentificationCardInputButton&)
{
    ui::Keyboard::shared().playInputClick();
    if (auto delegate = delegate_.lock())
        delegate->identificationCardInputViewDidTapBackspace(*this);
}
