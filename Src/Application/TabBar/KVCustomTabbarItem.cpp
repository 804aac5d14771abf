#include "Src/Application/TabBar/KVCustomTabbarItem.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/Application/TabBar/KVTabBarDTO.h"

using namespace platform;

namespace {

gfx::Color kvTabItemRGB(int red, int green, int blue)
{
    return gfx::Color::colorWithRed(red / 255.0, green / 255.0, blue / 255.0);
}

} // namespace

std::shared_ptr<KVCustomTabbarItem> KVCustomTabbarItem::initWithFrame(
    const gfx::Rect& frame, const std::shared_ptr<KVTabBarDTO>& data, long index)
{
    std::shared_ptr<KVCustomTabbarItem> item(new KVCustomTabbarItem(frame));
    item->setTag(index);
    item->build(data);
    return item;
}

KVCustomTabbarItem::KVCustomTabbarItem(const gfx::Rect& frame)
    : View(frame)
{
}

void KVCustomTabbarItem::build(const std::shared_ptr<KVTabBarDTO>& data)
{
    const auto size = frame().size;
    tabButton_ = ui::Button::create({ { 0, 0 }, size }, ui::ButtonType::Custom);
    tabButton_->setBackgroundColor(gfx::Color::clearColor());
    tabButton_->setTitleColor(kvTabItemRGB(136, 136, 136), ui::ControlStateNormal);
    const auto blue = kvTabItemRGB(31, 134, 237);
    tabButton_->setTitleColor(blue, ui::ControlStateSelected);
    tabButton_->setTitleColor(blue, ui::ControlStateSelected | ui::ControlStateHighlighted);
    tabButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(10));
    if (data) {
        tabButton_->setImage(data->normalImage, ui::ControlStateNormal);
        tabButton_->setImage(data->selectedImage, ui::ControlStateSelected);
        tabButton_->setImage(data->selectedImage, ui::ControlStateSelected | ui::ControlStateHighlighted);
        tabButton_->setTitle(data->title, ui::ControlStateNormal);
    }
    stackIconAboveTitle();
    std::weak_ptr<KVCustomTabbarItem> weak = std::static_pointer_cast<KVCustomTabbarItem>(shared_from_this());
    tabButton_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->tabButtonPressed();
        },
        ui::ControlEventTouchUpInside);
    addSubview(tabButton_);

    redImageView_ = ui::ImageView::create({ { size.width / 2 + 10, 4 }, { 6, 6 } });
    redImageView_->setBackgroundColor(kvTabItemRGB(255, 60, 48));
    redImageView_->layer().setCornerRadius(3);
    redImageView_->setHidden(true);
    addSubview(redImageView_);
}

void KVCustomTabbarItem::stackIconAboveTitle()
{
    // Measured now: the title moves below the icon and the icon above the title, each centred.
    auto image = tabButton_->currentImage();
    const gfx::Size imageSize = image ? image->size() : gfx::Size {};
    const gfx::Size titleSize = tabButton_->titleLabel()->intrinsicContentSize();
    tabButton_->setTitleEdgeInsets({ imageSize.height + 10, -imageSize.width, 0, 0 });
    tabButton_->setImageEdgeInsets({ -titleSize.height, 0, 0, -titleSize.width });
}

void KVCustomTabbarItem::tabButtonPressed()
{
    if (auto delegate = delegate_.lock())
        delegate->selectTabBarItem(*this);
}
