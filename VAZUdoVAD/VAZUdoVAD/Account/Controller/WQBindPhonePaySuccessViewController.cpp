#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQBindPhonePaySuccessViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQBindAccountViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQGuideSimPwdViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQPageFeedback.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Crypto/WQPasswdUtil.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"

using namespace platform;

std::shared_ptr<WQBindPhonePaySuccessViewController> WQBindPhonePaySuccessViewController::create()
{
    return std::shared_ptr<WQBindPhonePaySuccessViewController>(new WQBindPhonePaySuccessViewController());
}

std::string WQBindPhonePaySuccessViewController::bindingText(const std::string& maskedAccount)
{
    return "确认开启后普路摩账号" + maskedAccount
        + "将与本次购物的巴扎罗账号绑定,后续提交支付无需进行登录校验";
}

void WQBindPhonePaySuccessViewController::viewDidLoad()
{
    WQBaseTableViewController::viewDidLoad();
    setEdgesForExtendedLayout(ui::RectEdgeNone);
    navigationItem()->setHidesBackButton(true);
    setTitle(kTitle);
    const gfx::Color grey(0.949, 0.949, 0.949, 1);
    view()->setBackgroundColor(grey);
    auto table = tableView();
    table->setBackgroundColor(grey);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setScrollEnabled(false);
    loadActivateToastView();
}

void WQBindPhonePaySuccessViewController::loadActivateToastView()
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    const double left = w * 0.03125;
    const double width = w * 0.9375;

    // The amount in red inside "成功支付…元", the icon on its left, the two centred together.
    amountLabel_ = ui::Label::create();
    amountLabel_->setTextAlignment(gfx::TextAlignment::Left);
    amountLabel_->setBackgroundColor(gfx::Color::clearColor());
    amountLabel_->setAttributedText(
        WQGuideSimPwdViewController::successText(WQDataCenter::sharedInstance().payMoney().value_or("")));
    const auto size = amountLabel_->sizeThatFits(gfx::Size(width, 30));
    const double together = 30 + 5 + size.width;
    auto icon = ui::ImageView::create(gfx::Rect((w - together) / 2, 40, 30, 30));
    icon->setImage(kvmpImageForName("pay_successful_icon"));
    amountLabel_->setFrame(gfx::Rect(icon->frame().maxX() + 5, 40, size.width, 30));
    view()->addSubview(icon);
    view()->addSubview(amountLabel_);

    auto offer = ui::Label::create(gfx::Rect(left, amountLabel_->frame().maxY() + 40, width, 15));
    offer->setText(kOfferTitle);
    offer->setTextColor(gfx::Color::blackColor());
    offer->setFont(gfx::Font::systemFontOfSize(15));
    offer->setBackgroundColor(gfx::Color::clearColor());
    view()->addSubview(offer);

    bindingLabel_ = safetySeToastView(offer->frame().maxY() + 10);
    view()->addSubview(bindingLabel_);

    std::weak_ptr<WQBindPhonePaySuccessViewController> weak
        = std::static_pointer_cast<WQBindPhonePaySuccessViewController>(sharedController());
    openButton_ = createNextStepBtnWithTitle("确定开启", [weak] {
        if (auto page = weak.lock())
            page->nextStepAction();
    });
    openButton_->setFrame(gfx::Rect(left, bindingLabel_->frame().maxY() + 50, width, 40));
    openButton_->setEnabled(true);
    openButton_->setAccessibilityIdentifier("WQBindPhonePaySuccess.open");
    view()->addSubview(openButton_);

    declineButton_ = ui::Button::create(
        gfx::Rect(left, openButton_->frame().maxY() + 20, width, 40), ui::ButtonType::Custom);
    declineButton_->setTitle(std::string("暂不开启"), ui::ControlStateNormal);
    declineButton_->setTitleColor(gfx::Color(0.6, 0.6, 0.6, 1), ui::ControlStateNormal);
    declineButton_->setBackgroundColor(gfx::Color::whiteColor());
    declineButton_->layer().setBorderWidth(1);
    declineButton_->layer().setBorderColor(gfx::Color(0.867, 0.867, 0.867, 1));
    declineButton_->layer().setCornerRadius(5);
    declineButton_->setAccessibilityIdentifier("WQBindPhonePaySuccess.decline");
    wqAddPageAction(*declineButton_, *this, [weak] {
        if (auto page = weak.lock())
            page->donotOpenAction();
    });
    view()->addSubview(declineButton_);
}

std::shared_ptr<ui::Label> WQBindPhonePaySuccessViewController::safetySeToastView(double top)
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto label = ui::Label::create(gfx::Rect(w * 0.03125, top, w * 0.9375, 60));
    label->setNumberOfLines(3);
    label->setLineBreakMode(gfx::LineBreakMode::WordWrap);
    label->setFont(gfx::Font::systemFontOfSize(13));
    label->setTextColor(gfx::Color(0.6, 0.6, 0.6, 1));
    label->setBackgroundColor(gfx::Color::clearColor());
    label->setText(
        bindingText(WQPasswdUtil::hideAccount(WQDataCenter::sharedInstance().userInfo_userName())));
    return label;
}

void WQBindPhonePaySuccessViewController::nextStepAction()
{
    if (auto nav = navigationController())
        nav->pushViewController(WQBindAccountViewController::create(), true);
}

void WQBindPhonePaySuccessViewController::donotOpenAction()
{
    // The order was paid before this page: one report, however often the button is touched.
    if (closing_)
        return;
    closing_ = true;
    WQPayCommon::closeAfterPaymentPage(*this);
}
