/*
 * Lays out a row of picture buttons with captions and reports the index of the one tapped. That
 * index ties everything together: it selects the title, image and identifier, goes into the
 * button's tag, and comes back out in btnAction as the type given to the delegate.
 */
#include "Src/OnlineCustomerService/View/KVOnlineAtachmentView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

using platform::gfx::Rect;

// The order is part of the delegate's contract, since the position is the reported type.
// Reordering needs the same change in kItemIdentifiers and in what the delegate does with each
// number.
const KVOnlineAtachmentView::Item KVOnlineAtachmentView::kItems[kItemCount] = {
    { "图片", "online_icon_photos" },
    { "拍照", "online_icon_camera" },
    { "常见问题", "online_icon_question" },
};

namespace {

constexpr const char* kItemIdentifiers[]
    = { "chat.attachment.photos", "chat.attachment.camera", "chat.attachment.faq" };

} // namespace

std::shared_ptr<KVOnlineAtachmentView> KVOnlineAtachmentView::create(const Rect& frame)
{
    auto panel = std::shared_ptr<KVOnlineAtachmentView>(new KVOnlineAtachmentView(frame));
    // Needs the shared_ptr made one line above, because build calls shared_from_this.
    panel->build();
    return panel;
}

KVOnlineAtachmentView::KVOnlineAtachmentView(const Rect& frame)
    : View(frame)
{
}

void KVOnlineAtachmentView::build()
{
    setBackgroundColor(platform::gfx::Color::whiteColor());
    std::weak_ptr<KVOnlineAtachmentView> weak
        = std::static_pointer_cast<KVOnlineAtachmentView>(shared_from_this());
    // 87 is button 58 + gap 14 + caption 15, centred vertically: a panel 115 high starts its items
    // at 14.
    const double cellTop = (frame().size.height - 87) / 2;
    for (int i = 0; i < kItemCount; ++i) {
        // Centres the 58-point button in its 86-point cell, 14 in from the left, so the buttons
        // start at 14, 100 and 186.
        auto button = platform::ui::Button::create(Rect(86.0 * i + (86 - 58) / 2.0, cellTop, 58, 58));
        button->setBackgroundImage(platform::gfx::Image::imageNamed(kItems[i].imageName));
        button->setTag(kTagBase + i);
        button->setAccessibilityIdentifier(kItemIdentifiers[i]);
        // Weak, because the panel owns the button as a subview and a strong capture would keep
        // both alive. The cast of the sender holds since the action is added only to a Button.
        button->addAction(
            [weak](platform::ui::Control& sender) {
                if (auto panel = weak.lock())
                    panel->btnAction(static_cast<platform::ui::Button&>(sender));
            },
            platform::ui::ControlEventTouchUpInside);
        addSubview(button);
        auto caption = platform::ui::Label::create(Rect(86.0 * i, cellTop + 58 + 14, 86, 15));
        caption->setText(kItems[i].title);
        caption->setFont(platform::gfx::Font::systemFontOfSize(14));
        caption->setTextColor(platform::gfx::Color::colorWithRed(133 / 255.0, 142 / 255.0, 153 / 255.0));
        caption->setTextAlignment(platform::gfx::TextAlignment::Center);
        addSubview(caption);
    }
}

void KVOnlineAtachmentView::btnAction(platform::ui::Button& button)
{
    // Undoes the tag offset: tag 101 reports type 1.
    if (auto listener = delegate_.lock())
        listener->selectAtachmentType(static_cast<int>(button.tag() - kTagBase));
}
