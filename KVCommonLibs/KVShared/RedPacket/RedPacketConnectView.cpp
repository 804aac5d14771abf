/*
 * Builds an icon and one text button for type 0 or 1 and routes the button's tap to the stored
 * closure. For these types exactly one of the two button members is set, which is what button() in
 * the header relies on; for other types both stay null.
 */
#include "KVCommonLibs/KVShared/RedPacket/RedPacketConnectView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<RedPacketConnectView> RedPacketConnectView::initWithFrame(
    const gfx::Rect& frame, std::function<void()> event, long redpacketType)
{
    auto view = std::shared_ptr<RedPacketConnectView>(new RedPacketConnectView(frame));
    view->event_ = std::move(event);
    view->setBackgroundColor(gfx::Color::clearColor());
    // An unknown type still returns a usable view, not null, but it has no button to run the
    // event.
    if (redpacketType != 0 && redpacketType != 1)
        return view;
    view->redPacketImageView_ = ui::ImageView::create(gfx::Rect { { 15, 5 }, { 20, 22 } });
    view->redPacketImageView_->setImage(gfx::Image::imageNamed("getRedpacket_success"));
    view->addSubview(view->redPacketImageView_);
    auto button = ui::Button::create({ { 35, 5 }, { 100, 25 } });
    button->setBackgroundColor(gfx::Color::clearColor());
    button->setTitle(std::string(redpacketType == 1 ? "立即去抢红包" : "充值抢红包啦"));
    button->setTitleColor(gfx::Color::fromHex(0x228FFF));
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(redpacketType == 1 ? 15 : 14));
    button->setAccessibilityIdentifier(redpacketType == 1 ? "recharge.redpacket" : "redpacket.rule");
    // The view owns the button and the button owns this block, so a strong capture would keep the
    // view alive for good. An empty event makes the tap do nothing.
    std::weak_ptr<RedPacketConnectView> weak = view;
    button->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock(); self && self->event_)
                self->event_();
        },
        ui::ControlEventTouchUpInside);
    view->addSubview(button);
    (redpacketType == 1 ? view->redPacketResultBtn_ : view->redPacketRuleBtn_) = button;
    return view;
}
