#include "Src/Coupon/View/RedPacketRuleView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/WebView/WebView.h"
#include "Src/Coupon/Model/CouponRequestSupport.h"

using namespace platform;

namespace {

bool isFourInchMode()
{
    const auto mode = ui::Screen::mainScreen().currentModeSize();
    return mode.width == 640 && mode.height == 1136;
}

} // namespace

std::string RedPacketRuleView::rulePageAddress()
{
    return CouponRequestSupport::operationURL("resource/page/coupons/index.html");
}

std::shared_ptr<RedPacketRuleView> RedPacketRuleView::initWithOwnerWithEvent(
    std::weak_ptr<CommonViewOwner> owner, std::string pressEvent, long redpacketType)
{
    const int height = isFourInchMode() ? 480 : 392;
    auto view
        = std::shared_ptr<RedPacketRuleView>(new RedPacketRuleView({ { 20, 69 }, { 280, double(height) } }));
    view->viewHeight_ = height;
    view->setOwner(std::move(owner));
    view->setPressEvent(std::move(pressEvent));
    view->setBackgroundColor(gfx::Color::clearColor());
    view->addRuleViewWithRedpacketType(redpacketType);
    return view;
}

void RedPacketRuleView::addRuleViewWithRedpacketType(long type)
{
    const bool fourInch = isFourInchMode();
    if (type == 1) {
        addCommon(fourInch, "redpacket_rule_bg_close_4.0.png", "redpacket_rule_bg_close_3.5.png");
        const double y = redPacketRuleWebView_->frame().origin.y + redPacketRuleWebView_->frame().size.height;
        closeBtn_ = addButton({ { 0, y }, { 280, 44 } }, 3);
        closeBtn_->setTitle(std::string("关 闭"));
        closeBtn_->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(16));
    } else if (type == 0) {
        addCommon(fourInch, "Redpackt_rule_bg_4.0.png", "Redpackt_rule_bg_3.5.png");
        const double y = redPacketRuleWebView_->frame().origin.y + redPacketRuleWebView_->frame().size.height;
        cancelBtn_ = addButton({ { 15, 16 }, { 18, 18 } }, 0);
        cancelBtn_->setBackgroundImage(gfx::Image::imageNamed("redpacket_rule_close"));
        plumoraBtn_ = addButton({ { 0, y }, { 140, 44 } }, 1);
        plumoraBtn_->setTitle(std::string("充值普路摩"));
        chengyuanBtn_ = addButton({ { 140, y }, { 140, 44 } }, 2);
        chengyuanBtn_->setTitle(std::string("充值澄苑"));
    }
}

void RedPacketRuleView::addCommon(bool fourInch, const char* background4, const char* background35)
{
    backgroundView_ = ui::ImageView::create(gfx::Rect { { 0, 0 }, { 280, double(viewHeight_) } });
    backgroundView_->setImage(gfx::Image::imageNamed(fourInch ? background4 : background35));
    addSubview(backgroundView_);
    titleLabel_ = ui::Label::create({ { 0, backgroundView_->frame().origin.y + 2 }, { 280, 44 } });
    titleLabel_->setText(std::string("充值抢红包"));
    titleLabel_->setTextColor(gfx::Color::whiteColor());
    titleLabel_->setFont(gfx::Font::boldSystemFontOfSize(18));
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    titleLabel_->setBackgroundColor(gfx::Color::clearColor());
    backgroundView_->addSubview(titleLabel_);
    const double top = titleLabel_->frame().origin.y + 44 + 5;
    redPacketRuleWebView_ = ui::WebView::create({ { 0, top }, { 280, double(viewHeight_ - 92) } });
    redPacketRuleWebView_->setBackgroundColor(gfx::Color::clearColor());
    redPacketRuleWebView_->setScalesPageToFit(true);
    if (auto url = net::URL::parse(rulePageAddress()))
        redPacketRuleWebView_->loadRequest(net::URLRequest(*url));
    addSubview(redPacketRuleWebView_);
}

std::shared_ptr<ui::Button> RedPacketRuleView::addButton(const gfx::Rect& frame, long tag)
{
    auto button = ui::Button::create(frame);
    button->setTag(tag);
    button->setBackgroundColor(gfx::Color::clearColor());
    button->setTitleColor(gfx::Color::fromHex(0x228FFF));
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
    std::weak_ptr<RedPacketRuleView> weak = std::static_pointer_cast<RedPacketRuleView>(shared_from_this());
    button->addAction(
        [weak](ui::Control& sender) {
            if (auto self = weak.lock())
                self->sendPressEvent(sender);
        },
        ui::ControlEventTouchUpInside);
    addSubview(button);
    return button;
}
