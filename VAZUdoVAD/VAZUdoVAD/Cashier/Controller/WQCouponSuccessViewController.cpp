#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQCouponSuccessViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/Touch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace platform;

namespace {

gfx::Color wqCouponRGB(int r, int g, int b, double alpha = 1)
{
    return gfx::Color(r / 255.0, g / 255.0, b / 255.0, alpha);
}

std::shared_ptr<ui::Label> wqCouponLabel(const gfx::Rect& frame, double size, gfx::Color color)
{
    auto label = ui::Label::create(frame);
    label->setFont(gfx::Font::systemFontOfSize(size));
    label->setTextColor(color);
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setBackgroundColor(gfx::Color::clearColor());
    return label;
}

} // namespace

std::shared_ptr<WQCouponSuccessViewController> WQCouponSuccessViewController::create()
{
    return std::shared_ptr<WQCouponSuccessViewController>(new WQCouponSuccessViewController());
}

std::string WQCouponSuccessViewController::couponValueText(const Value& discountAmount)
{
    double fen = 0;
    if (discountAmount.isNumber())
        fen = discountAmount.doubleValue();
    else if (discountAmount.isString())
        fen = Text::doubleValue(discountAmount.string());
    if (!std::isfinite(fen))
        fen = 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", fen / 100);
    return buffer;
}

void WQCouponSuccessViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    const auto& screen = WQMainScreenManager::sharedInstance();
    const double w = screen.deviceWidth(), h = screen.deviceHeight();
    view()->setBackgroundColor(gfx::Color::clearColor());
    std::weak_ptr<WQCouponSuccessViewController> weak
        = std::static_pointer_cast<WQCouponSuccessViewController>(sharedController());
    tap_ = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
        if (auto page = weak.lock())
            page->dismiss();
    });
    tap_->setDelegate(std::static_pointer_cast<ui::GestureRecognizerDelegate>(weak.lock()));
    view()->addGestureRecognizer(tap_);

    contentView_ = ui::ImageView::create(gfx::Rect((w - 365) / 2, (h - 437.5) / 2, 365, 437.5));
    contentView_->setImage(kvmpImageForName("sahua"));
    contentView_->setUserInteractionEnabled(true);
    redBgImageView_ = ui::ImageView::create(gfx::Rect(45, 31.25, 275, 375));
    redBgImageView_->setImage(kvmpImageForName("getCouponSucess"));
    redBgImageView_->setUserInteractionEnabled(true);
    const double cw = 275;
    congratulationLabel_ = wqCouponLabel(gfx::Rect(0, 50, cw, 30), 20, wqCouponRGB(255, 228, 0));
    congratulationLabel_->setText("恭喜获得");
    // The 60-point digits need more than their 60-point row: the box grows about the row's middle.
    const double valueHeight = std::max(60.0, gfx::Font::systemFontOfSize(60).lineHeight());
    couponValueLabel_ = wqCouponLabel(
        gfx::Rect(0, 120 - (valueHeight - 60) / 2, cw, valueHeight), 60, gfx::Color::whiteColor());
    couponValueLabel_->setText(couponValueText(discountAmount_));
    couponCategoryButton_
        = ui::Button::create(gfx::Rect((cw - 158) / 2, 190, 158, 25), ui::ButtonType::Custom);
    couponCategoryButton_->setBackgroundImage(kvmpImageForName("CouponNameBg"));
    couponCategoryButton_->setTitleColor(gfx::Color::whiteColor(), ui::ControlStateNormal);
    couponCategoryButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
    if (couponType_.isString())
        couponCategoryButton_->setTitle(couponType_.string(), ui::ControlStateNormal);
    couponCategoryButton_->setUserInteractionEnabled(false);
    plumoraLabel_ = wqCouponLabel(gfx::Rect((cw - 200) / 2, 228, 200, 26), 12, gfx::Color::blackColor());
    const std::string hint = "您可以到 普路摩-电子券 中查看";
    gfx::TextAttributes base;
    base.font = gfx::Font::systemFontOfSize(12);
    gfx::AttributedString text(hint, base);
    gfx::TextAttributes faded;
    faded.foregroundColor = gfx::Color(1, 1, 1, 0.5);
    gfx::TextAttributes yellow;
    yellow.foregroundColor = wqCouponRGB(255, 228, 0);
    text.addAttributes(faded, { 0, 5 });
    text.addAttributes(yellow, { 5, 7 });
    text.addAttributes(faded, { 13, 3 });
    plumoraLabel_->setAttributedText(text);
    watchCouponButton_ = ui::Button::create(gfx::Rect((cw - 175) / 2, 269, 175, 44), ui::ButtonType::Custom);
    watchCouponButton_->setBackgroundImage(kvmpImageForName("watchCoupon"));
    watchCouponButton_->setTitle("好的", ui::ControlStateNormal);
    watchCouponButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(18));
    watchCouponButton_->setTitleColor(wqCouponRGB(226, 51, 37), ui::ControlStateNormal);
    watchCouponButton_->setAccessibilityIdentifier("WQCouponSuccessViewController_watchCouponButton");
    watchCouponButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->dismiss();
        },
        ui::ControlEventTouchUpInside);
    for (const auto& v : std::initializer_list<std::shared_ptr<ui::View>> { congratulationLabel_,
             couponValueLabel_, couponCategoryButton_, plumoraLabel_, watchCouponButton_ })
        redBgImageView_->addSubview(v);
    contentView_->addSubview(redBgImageView_);
    view()->addSubview(contentView_);
}

bool WQCouponSuccessViewController::shouldReceiveTouch(ui::GestureRecognizer&, ui::Touch& touch)
{
    const gfx::Point at = touch.locationInView(view().get());
    const auto button = redBgImageView_->convertRectToView(watchCouponButton_->frame(), view().get());
    if (button.contains(at))
        return false;
    const auto card = contentView_->convertRectToView(redBgImageView_->frame(), view().get());
    return !card.contains(at);
}

void WQCouponSuccessViewController::dismiss()
{
    // The button and the outside tap may both arrive; the order ends once.
    if (dismissing_)
        return;
    dismissing_ = true;
    auto done = [] {
        if (WQDataCenter::sharedInstance().isNeedShowRegistiView())
            WQPayCommon::showRegistSimplePwdView();
        else
            WQPayCommon::prepareToCloseCashier();
    };
    if (auto caller = WQDataCenter::sharedInstance().delegateController())
        dismissPopupViewControllerWithanimationType(*caller, 2, done);
    else
        done();
}
