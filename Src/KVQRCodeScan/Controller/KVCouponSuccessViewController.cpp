/*
 * Builds a dimmed page with one centred card that shows the coupon's kind, its amount and a close
 * button. The presenter creates the page, sets the two texts and the dismiss block, then shows it;
 * viewDidLoad copies the texts into labels once, so a setter called later changes nothing on
 * screen. The page never dismisses itself: closeAction runs the block and leaves the rest to it.
 */
#include "Src/KVQRCodeScan/Controller/KVCouponSuccessViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

using namespace platform;

std::shared_ptr<KVCouponSuccessViewController> KVCouponSuccessViewController::create()
{
    // The factory calls create again; with the name registered, that inner call skips this branch
    // and just builds a page.
    if (!KVPageClassRegistry::isRegistered(kClassName))
        KVPageClassRegistry::registerType<KVCouponSuccessViewController>(
            kClassName, "", [] { return KVCouponSuccessViewController::create(); });
    return std::shared_ptr<KVCouponSuccessViewController>(new KVCouponSuccessViewController());
}

KVCouponSuccessViewController::KVCouponSuccessViewController()
{
    setTitle("优惠");
    setIsHidenBackBtn(true);
}

void KVCouponSuccessViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::colorWithWhite(0, 0.6));
    const double width = view()->bounds().size.width;
    auto card = ui::View::create({ { 30, 140 }, { width - 60, 220 } });
    card->setBackgroundColor(gfx::Color::whiteColor());
    card->layer().setCornerRadius(6);
    auto kind = ui::Label::create({ { 0, 30 }, { width - 60, 20 } });
    kind->setText(couponType_);
    kind->setTextAlignment(gfx::TextAlignment::Center);
    kind->setTextColor(gfx::Color::fromHex(0x666666));
    card->addSubview(kind);
    auto amount = ui::Label::create({ { 0, 70 }, { width - 60, 40 } });
    amount->setText("已优惠" + discountAmount_ + "元");
    amount->setFont(gfx::Font::boldSystemFontOfSize(24));
    amount->setTextAlignment(gfx::TextAlignment::Center);
    amount->setTextColor(gfx::Color::fromHex(0xF57E26));
    card->addSubview(amount);
    // On a screen 375 wide the card is 315 and this button 275, which leaves 20 on either side.
    closeButton_ = ui::Button::create({ { 20, 150 }, { width - 100, 40 } });
    closeButton_->setTitle(std::string("知道了"));
    closeButton_->setTitleColor(gfx::Color::whiteColor());
    closeButton_->setBackgroundColor(gfx::Color::fromHex(0x1F86ED));
    std::weak_ptr<KVCouponSuccessViewController> weak
        = std::static_pointer_cast<KVCouponSuccessViewController>(sharedController());
    closeButton_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->closeAction();
        },
        ui::ControlEventTouchUpInside);
    card->addSubview(closeButton_);
    view()->addSubview(card);
}

void KVCouponSuccessViewController::closeAction()
{
    if (dismissBlock_) {
        // The copy keeps the function alive while it runs, even if the call sets another block or
        // lets the page go.
        auto block = dismissBlock_;
        block();
    }
}
