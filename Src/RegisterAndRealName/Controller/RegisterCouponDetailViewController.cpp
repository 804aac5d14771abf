#include "Src/RegisterAndRealName/Controller/RegisterCouponDetailViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Coupon/Model/CodeSignalPages.h"
#include "Src/Coupon/Model/RedPacketShareSheet.h"
#include "Src/UIWebView/KVWebViewController.h"

#include <mutex>

using namespace platform;

std::shared_ptr<RegisterCouponDetailViewController> RegisterCouponDetailViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<RegisterCouponDetailViewController>(
            kClassName, "", [] { return RegisterCouponDetailViewController::create(); });
    });
    return std::shared_ptr<RegisterCouponDetailViewController>(new RegisterCouponDetailViewController());
}

RegisterCouponDetailViewController::RegisterCouponDetailViewController()
{
    setTitle("红包详情");
}

void RegisterCouponDetailViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds();
    const double width = screen.size.width;
    const double top = 64;
    view()->setBackgroundColor(gfx::Color::fromHex(0xF5F5F5));
    detailView_ = ui::View::create({ { 0, top }, { width, screen.size.height - top } });
    detailView_->setBackgroundColor(gfx::Color::clearColor());

    auto amount = ui::Label::create({ { 0, 40 }, { width, 50 } });
    amount->setText("10元");
    amount->setFont(gfx::Font::boldSystemFontOfSize(40));
    amount->setTextColor(gfx::Color::fromHex(0xE8541E));
    amount->setTextAlignment(gfx::TextAlignment::Center);
    detailView_->addSubview(amount);
    auto note = ui::Label::create({ { 20, 100 }, { width - 40, 40 } });
    note->setText("新人红包已放入您的账户，邀请好友注册，一起领取");
    note->setNumberOfLines(0);
    note->setFont(gfx::Font::systemFontOfSize(14));
    note->setTextColor(gfx::Color::fromHex(0x353D44));
    note->setTextAlignment(gfx::TextAlignment::Center);
    detailView_->addSubview(note);

    std::weak_ptr<RegisterCouponDetailViewController> weak
        = std::static_pointer_cast<RegisterCouponDetailViewController>(sharedController());
    auto share = ui::Button::create({ { 17, 170 }, { width - 34, 44 } });
    share->setTag(101);
    share->setTitle(std::string("分享给好友"));
    share->setTitleColor(gfx::Color::whiteColor());
    share->setBackgroundColor(gfx::Color::fromHex(0x3399FF));
    share->layer().setCornerRadius(5);
    share->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->sharebuttonTapped();
        },
        ui::ControlEventTouchUpInside);
    detailView_->addSubview(share);
    auto rules = ui::Button::create({ { 17, 230 }, { width - 34, 30 } });
    rules->setTag(200);
    rules->setTitle(std::string("活动规则"));
    rules->setTitleColor(gfx::Color::fromHex(0x2E8FFD));
    rules->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
    rules->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->couponAgreementbuttonTapped();
        },
        ui::ControlEventTouchUpInside);
    detailView_->addSubview(rules);
    view()->addSubview(detailView_);
}

std::shared_ptr<ui::Button> RegisterCouponDetailViewController::shareButton() const
{
    return detailView_ ? std::dynamic_pointer_cast<ui::Button>(detailView_->viewWithTag(101)) : nullptr;
}

std::shared_ptr<ui::Button> RegisterCouponDetailViewController::agreementButton() const
{
    return detailView_ ? std::dynamic_pointer_cast<ui::Button>(detailView_->viewWithTag(200)) : nullptr;
}

void RegisterCouponDetailViewController::sharebuttonTapped()
{
    // Each share makes a new sheet; the previous one goes.
    shareView_ = RedPacketShareSheet::show(
        platform::Value::dictionary({ { "shareTitleKey", kShareTitle }, { "shareContentKey", kShareContent },
            { "shareImageKey", kShareImage },
            { "shareURLKey", CodeSignalPages::staticBase() + kSharePath } }),
        kShareOrigin);
}

void RegisterCouponDetailViewController::couponAgreementbuttonTapped()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    auto rules = KVWebViewController::initWithUrl(CodeSignalPages::staticBase() + kRulePath);
    navigation->pushViewController(rules, true);
}
