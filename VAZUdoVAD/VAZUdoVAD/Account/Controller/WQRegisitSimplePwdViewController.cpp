#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQRegisitSimplePwdViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQChangeSimplePwdViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQPageFeedback.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"

using namespace platform;

namespace {

std::shared_ptr<ui::Label> wqRegisitTip(
    const gfx::Rect& frame, const std::string& text, double size, double grey)
{
    auto label = ui::Label::create(frame);
    label->setText(text);
    label->setFont(gfx::Font::systemFontOfSize(size));
    label->setTextColor(gfx::Color(grey, grey, grey, 1));
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setBackgroundColor(gfx::Color::clearColor());
    return label;
}

} // namespace

std::shared_ptr<WQRegisitSimplePwdViewController> WQRegisitSimplePwdViewController::create()
{
    return std::shared_ptr<WQRegisitSimplePwdViewController>(new WQRegisitSimplePwdViewController());
}

void WQRegisitSimplePwdViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    setTitle("普路摩");
    setEdgesForExtendedLayout(ui::RectEdgeNone);
    navigationItem()->setHidesBackButton(true);
    std::weak_ptr<WQRegisitSimplePwdViewController> weak
        = std::static_pointer_cast<WQRegisitSimplePwdViewController>(sharedController());
    wqAddImageBackButton(*this, "WQ_backbtn2_icon", [weak] {
        if (auto page = weak.lock())
            page->backAction();
    });
    view()->setBackgroundColor(gfx::Color(0.929, 0.929, 0.929, 1));
    const auto bounds = view()->bounds().size;
    contentView_ = ui::View::create(gfx::Rect(10, 20, bounds.width - 20, bounds.height - 40 - 64));
    contentView_->setBackgroundColor(gfx::Color::whiteColor());
    const double c = contentView_->frame().size.width;

    auto image = kvmpImageForName("WQ_Phonepayment_bg");
    const gfx::Size imageSize = image ? image->size() : gfx::Size(120, 100);
    bgImageView_
        = ui::ImageView::create(gfx::Rect((c - imageSize.width) / 2, 20, imageSize.width, imageSize.height));
    bgImageView_->setImage(image);
    bgImageView_->setBackgroundColor(gfx::Color::clearColor());
    contentView_->addSubview(bgImageView_);
    const double h = imageSize.height;
    contentView_->addSubview(
        wqRegisitTip(gfx::Rect((c - 240) / 2, h + 40, 240, 20), "仅限于手机的六位数支付密码", 15, 0.2));
    contentView_->addSubview(wqRegisitTip(
        gfx::Rect((c - 266) / 2, h + 60, 266, 18), "新设备使用需要短信校验，保证账户安全。", 14, 0.6));
    contentView_->addSubview(
        wqRegisitTip(gfx::Rect((c - 168) / 2, h + 78, 168, 18), "(不影响原支付密码的使用)", 14, 0.6));

    openedImmediatelyBtn_ = ui::Button::create(gfx::Rect(10, h + 116, c - 20, 40), ui::ButtonType::Custom);
    openedImmediatelyBtn_->setTitle(std::string("确认开通"), ui::ControlStateNormal);
    openedImmediatelyBtn_->setTitleColor(gfx::Color::whiteColor(), ui::ControlStateNormal);
    openedImmediatelyBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
    openedImmediatelyBtn_->setBackgroundImage(wqresizeImage("button"), ui::ControlStateNormal);
    openedImmediatelyBtn_->setBackgroundImage(wqresizeImage("button_pressed"), ui::ControlStateHighlighted);
    openedImmediatelyBtn_->setAccessibilityIdentifier("WQRegisitSimplePwd.open");
    wqAddPageAction(*openedImmediatelyBtn_, *this, [weak] {
        if (auto page = weak.lock())
            page->openSimplePwd();
    });
    contentView_->addSubview(openedImmediatelyBtn_);
    view()->addSubview(contentView_);
}

void WQRegisitSimplePwdViewController::openSimplePwd()
{
    if (auto nav = navigationController())
        nav->pushViewController(WQChangeSimplePwdViewController::create(), true);
}

void WQRegisitSimplePwdViewController::backAction()
{
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}
