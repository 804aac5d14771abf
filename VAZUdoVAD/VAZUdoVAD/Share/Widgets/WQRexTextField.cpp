#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"

using namespace platform;

std::shared_ptr<WQRexTextField> WQRexTextField::create(const gfx::Rect& frame)
{
    auto field = std::shared_ptr<WQRexTextField>(new WQRexTextField(frame));
    std::weak_ptr<WQRexTextField> weak = field;
    field->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->formatInput();
        },
        ui::ControlEventEditingChanged);
    return field;
}

WQRexTextField::WQRexTextField(const gfx::Rect& frame)
    : PatternTextField(frame)
{
}

std::shared_ptr<ui::View> wqMakeDoneBar(const std::string& title, std::function<void()> action)
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto bar = ui::View::create(gfx::Rect(0, 0, w, 44));
    bar->setBackgroundColor(gfx::Color::clearColor());
    auto image = ui::ImageView::create(gfx::Rect(0, 0, w, 44));
    image->setImage(kvmpImageForName("keyboard_top"));
    bar->addSubview(image);
    auto done = ui::Button::create(gfx::Rect(w - 60, 0, 60, 44), ui::ButtonType::System);
    done->setTitle(title, ui::ControlStateNormal);
    done->setAccessibilityIdentifier("WQRexTextField_done");
    done->addAction(
        [action = std::move(action)](ui::Control&) {
            if (action)
                action();
        },
        ui::ControlEventTouchUpInside);
    bar->addSubview(done);
    return bar;
}

void WQRexTextField::displayDoneItem(const std::string& title, std::function<void()> action)
{
    setInputAccessoryView(wqMakeDoneBar(title, std::move(action)));
}

void WQRexTextField::addIdentificationCardInputView()
{
    auto keypad = WQIdentificationCardInputView::create();
    keypad->setDelegate(std::static_pointer_cast<WQRexTextField>(sharedView()));
    setInputView(keypad);
}

void WQRexTextField::drawRect(gfx::DrawingContext& context, const gfx::Rect& rect)
{
    if (auto background = kvmpImageForName("textfield_bg"))
        context.drawImage(*background, bounds());
    PatternTextField::drawRect(context, rect);
}

void WQRexTextField::identificationCardInputView(WQIdentificationCardInputView&, const std::string& key)
{
    // The keypad always asks for the end of the text, wherever the caret is, as the platform's did.
    if (auto d = delegate(); d && !d->shouldChangeCharactersInRange(*this, { Text::length(text()), 0 }, key))
        return;
    const auto caret = selectedRange();
    std::u16string units = Text::toUTF16(text());
    const auto at = static_cast<std::size_t>(std::min<long>(caret.location, static_cast<long>(units.size())));
    const auto end = static_cast<std::size_t>(std::min<long>(caret.end(), static_cast<long>(units.size())));
    units.replace(at, end - at, Text::toUTF16(key));
    setText(Text::fromUTF16(units));
    setSelectedRange({ static_cast<long>(at + Text::toUTF16(key).size()), 0 });
    sendActionsForControlEvents(ui::ControlEventEditingChanged);
}

void WQRexTextField::identificationCardInputViewDidTapBackspace(WQIdentificationCardInputView&)
{
    if (auto d = delegate(); d && !d->shouldChangeCharactersInRange(*this, { Text::length(text()), 0 }, ""))
        return;
    const auto caret = selectedRange();
    std::u16string units = Text::toUTF16(text());
    if (caret.length > 0) {
        units.erase(static_cast<std::size_t>(caret.location), static_cast<std::size_t>(caret.length));
        setText(Text::fromUTF16(units));
        setSelectedRange({ caret.location, 0 });
    } else if (caret.location > 0 && static_cast<std::size_t>(caret.location) <= units.size()) {
        units.erase(static_cast<std::size_t>(caret.location - 1), 1);
        setText(Text::fromUTF16(units));
        setSelectedRange({ caret.location - 1, 0 });
    } else {
        return;
    }
    sendActionsForControlEvents(ui::ControlEventEditingChanged);
}
