#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQGuideSimPwdViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQRegisitSimplePwdViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQPageFeedback.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Foundation/Text.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"

using namespace platform;

std::shared_ptr<WQGuideSimPwdViewController> WQGuideSimPwdViewController::create()
{
    return std::shared_ptr<WQGuideSimPwdViewController>(new WQGuideSimPwdViewController());
}

const std::shared_ptr<ui::ImageView>& WQGuideSimPwdViewController::contentBgView()
{
    if (contentBgView_)
        return contentBgView_;
    auto& screen = WQMainScreenManager::sharedInstance();
    const double w = screen.deviceWidth();
    contentBgView_ = ui::ImageView::create(gfx::Rect(w / 64, 15, w * 31 / 32, screen.deviceHeight() - 94));
    contentBgView_->setImage(wqresizeImage("bg_down"));
    contentBgView_->setUserInteractionEnabled(true);
    return contentBgView_;
}

gfx::AttributedString WQGuideSimPwdViewController::successText(const std::string& fen)
{
    const std::string amount = wq_formatMoneyWithAmount(fen);
    gfx::AttributedString text;
    gfx::TextAttributes plain;
    plain.font = gfx::Font::systemFontOfSize(18);
    plain.foregroundColor = gfx::Color(63 / 255.0, 63 / 255.0, 63 / 255.0, 1);
    gfx::TextAttributes highlighted;
    highlighted.font = gfx::Font::systemFontOfSize(16);
    highlighted.foregroundColor = gfx::Color(0.987, 0.214, 0.04, 1);
    text.append("成功支付", plain);
    text.append(amount, highlighted);
    text.append("元", plain);
    return text;
}

void WQGuideSimPwdViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    setEdgesForExtendedLayout(ui::RectEdgeNone);
    view()->setBackgroundColor(gfx::Color(0.897, 0.897, 0.897, 1));
    navigationItem()->setHidesBackButton(true);
    setTitle("普路摩");
    std::weak_ptr<WQGuideSimPwdViewController> weak
        = std::static_pointer_cast<WQGuideSimPwdViewController>(sharedController());
    auto skip = ui::Button::create(gfx::Rect(0, 0, 44, 44), ui::ButtonType::Custom);
    skip->setTitle(std::string("跳过"), ui::ControlStateNormal);
    skip->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(14));
    skip->setAccessibilityIdentifier("WQGuideSimPwd.skip");
    wqAddPageAction(*skip, *this, [weak] {
        if (auto page = weak.lock())
            page->backAction();
    });
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(skip));
    view()->addSubview(contentBgView());
    loadActivateToastView();
}

void WQGuideSimPwdViewController::loadActivateToastView()
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto panel = contentBgView();
    const double panelWidth = panel->frame().size.width;

    successLabel_ = ui::Label::create();
    successLabel_->setTextAlignment(gfx::TextAlignment::Left);
    successLabel_->setBackgroundColor(gfx::Color::clearColor());
    successLabel_->setAttributedText(successText(WQDataCenter::sharedInstance().payMoney().value_or("")));
    const auto size = successLabel_->sizeThatFits(gfx::Size(panelWidth, 30));
    const double together = 30 + 5 + size.width;
    auto icon = ui::ImageView::create(gfx::Rect((panelWidth - together) / 2, 70, 30, 30));
    icon->setImage(kvmpImageForName("pay_successful_icon"));
    successLabel_->setFrame(gfx::Rect(icon->frame().maxX() + 5, 70, size.width, 30));

    auto suggestion = ui::Label::create(gfx::Rect(0, successLabel_->frame().maxY() + 10, w * 31 / 32, 50));
    suggestion->setNumberOfLines(2);
    suggestion->setLineBreakMode(gfx::LineBreakMode::WordWrap);
    suggestion->setTextAlignment(gfx::TextAlignment::Center);
    suggestion->setTextColor(gfx::Color(153 / 255.0, 153 / 255.0, 153 / 255.0, 1));
    suggestion->setFont(gfx::Font::systemFontOfSize(15));
    suggestion->setBackgroundColor(gfx::Color::clearColor());
    suggestion->setText(kSuggestion);

    std::weak_ptr<WQGuideSimPwdViewController> weak
        = std::static_pointer_cast<WQGuideSimPwdViewController>(sharedController());
    auto button = wqNextStepButton(
        *this, "马上设置",
        [weak] {
            if (auto page = weak.lock())
                page->nextStepAction();
        },
        gfx::Rect(w / 32, suggestion->frame().maxY() + 50, w * 29 / 32, 40), kNextStepButtonTag);
    button->setEnabled(true);
    button->setAccessibilityIdentifier("WQGuideSimPwd.set");

    panel->addSubview(icon);
    panel->addSubview(successLabel_);
    panel->addSubview(suggestion);
    panel->addSubview(button);
}

void WQGuideSimPwdViewController::backAction()
{
    WQPayCommon::closeAfterPaymentPage(*this);
}

void WQGuideSimPwdViewController::nextStepAction()
{
    if (auto nav = navigationController())
        nav->pushViewController(WQRegisitSimplePwdViewController::create(), true);
}
