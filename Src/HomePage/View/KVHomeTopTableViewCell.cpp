/*
 * Builds three buttons of equal width, each with an icon and a title, and passes their taps to a
 * delegate. Array index, button tag and reported type are tied together: index 2 has tag 102 and
 * reports type 2. create() calls awakeFromNib() only once a shared_ptr owns the bar, because the
 * tap handlers take a weak reference through shared_from_this().
 */
#include "Src/HomePage/View/KVHomeTopTableViewCell.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

std::shared_ptr<KVHomeTopTableViewCell> KVHomeTopTableViewCell::create(const platform::gfx::Rect& frame)
{
    auto bar = std::shared_ptr<KVHomeTopTableViewCell>(new KVHomeTopTableViewCell(frame));
    bar->awakeFromNib();
    return bar;
}

void KVHomeTopTableViewCell::awakeFromNib()
{
    using namespace platform;
    setBackgroundColor(gfx::Color::clearColor());
    // The three arrays run in parallel and their index becomes the type the delegate gets, so a
    // change of order must be made in all of them and in the delegate's meaning.
    const char* titles[] = { "扫一扫", "付款码", "银行卡" };
    const char* pictures[] = { "home_top_scan", "home_top_paycode", "home_top_bankcard" };
    const char* identifiers[] = { "home.scan", "home.payCode", "home.bankCard" };
    // The bar owns the buttons and they own their handlers; a strong reference here would form a
    // cycle and keep the bar alive.
    std::weak_ptr<KVHomeTopTableViewCell> weak
        = std::static_pointer_cast<KVHomeTopTableViewCell>(shared_from_this());
    for (int i = 0; i < 3; ++i) {
        auto button = ui::Button::create();
        button->setTag(100 + i);
        button->setAccessibilityIdentifier(identifiers[i]);
        auto icon = ui::ImageView::create();
        icon->setImage(gfx::Image::imageNamed(pictures[i]));
        // Tags 1 and 2 are looked up inside one button at a time, so repeating them in all three
        // causes no clash.
        icon->setTag(1);
        // Lets a touch on the icon reach the button beneath it.
        icon->setUserInteractionEnabled(false);
        button->addSubview(icon);
        auto title = ui::Label::create();
        title->setText(titles[i]);
        title->setFont(gfx::Font::systemFontOfSize(14));
        title->setTextColor(gfx::Color::whiteColor());
        title->setTextAlignment(gfx::TextAlignment::Center);
        title->setTag(2);
        title->setUserInteractionEnabled(false);
        button->addSubview(title);
        button->addAction(
            [weak](ui::Control& sender) {
                if (auto self = weak.lock())
                    self->buttonAction(static_cast<ui::Button&>(sender));
            },
            ui::ControlEventTouchUpInside);
        addSubview(button);
        buttons_[i] = button;
    }
}

std::shared_ptr<platform::ui::Button> KVHomeTopTableViewCell::buttonWithTag(long tag) const
{
    // The range check keeps the index within the array; a tag such as 99 or 103 gives null.
    return tag >= 100 && tag <= 102 ? buttons_[tag - 100] : nullptr;
}

void KVHomeTopTableViewCell::buttonAction(platform::ui::Button& sender)
{
    const int type = static_cast<int>(sender.tag() - 100);
    // The lock keeps the delegate alive for the length of the call.
    if (auto delegate = delegate_.lock())
        delegate->tapHomeTopCellButtonWithType(type);
}

void KVHomeTopTableViewCell::layoutSubviews()
{
    View::layoutSubviews();
    const auto size = bounds().size;
    const double width = size.width / 3;
    for (int i = 0; i < 3; ++i) {
        buttons_[i]->setFrame({ { width * i, 0 }, { width, size.height } });
        // Icon and title are placed around the middle with 6 points between them: in a bar 100
        // high the icon spans 20 to 56 and the title 62 to 82.
        buttons_[i]->viewWithTag(1)->setFrame({ { (width - 36) / 2, size.height / 2 - 30 }, { 36, 36 } });
        buttons_[i]->viewWithTag(2)->setFrame({ { 0, size.height / 2 + 12 }, { width, 20 } });
    }
}
