#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQPageFeedback.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQLoadingOverlays.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQProgressingV2View.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ProgressHUD.h"

using namespace platform;

std::shared_ptr<ui::View> wqOverlayHost(ui::ViewController& page)
{
    if (auto nav = page.navigationController())
        return nav->view();
    return page.view();
}

double wqSheetDuration(const std::string& text, double shortTime)
{
    return Text::length(text) <= 20 ? shortTime : 6;
}

void wqPresentSheet(ui::ViewController& page, const Value& text, double yOffset, double shortTime)
{
    if (!text.isString() || wq_isEmptyOrWhitespace(text.string()))
        return;
    auto host = wqOverlayHost(page);
    auto hud = ui::ProgressHUD::create(host);
    host->addSubview(hud);
    hud->setMode(ui::ProgressHUD::Mode::Text);
    hud->setDetailsLabelText(text.string());
    hud->setMargin(10);
    hud->setYOffset(yOffset);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->show(true);
    hud->hide(true, wqSheetDuration(text.string(), shortTime));
}

void wqShowLoading(ui::ViewController& page)
{
    auto hud = ui::ProgressHUD::showHUDAddedTo(wqOverlayHost(page), true);
    hud->setMode(ui::ProgressHUD::Mode::Indeterminate);
    hud->setMargin(10);
    hud->setYOffset(20);
    hud->setRemoveFromSuperViewOnHide(true);
}

void wqShowSafetyCheckLoading(ui::ViewController& page)
{
    wqShowSafetyCheckOverlay(wqOverlayHost(page));
}

void wqShowV2Loading(ui::ViewController& page, const std::string& text)
{
    auto host = wqOverlayHost(page);
    auto hud = ui::ProgressHUD::create(host);
    host->addSubview(hud);
    hud->setMode(ui::ProgressHUD::Mode::CustomView);
    hud->setColor(gfx::Color::clearColor());
    auto loading = WQProgressingV2View::initWithFrame();
    if (!text.empty())
        loading->messageTitle()->setText(text);
    hud->setCustomView(loading);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->show(true);
}

void wqDismissOverlays(ui::ViewController& page)
{
    ui::ProgressHUD::hideAllHUDsForView(*wqOverlayHost(page), true);
}

void wqAddPageAction(ui::Button& button, ui::ViewController& page, WQPageAction action)
{
    if (!action)
        return;
    button.addTarget(
        page.sharedController(), [action = std::move(action)](ui::Control&) { action(); },
        ui::ControlEventTouchUpInside);
}

std::shared_ptr<ui::Button> wqNextStepButton(
    ui::ViewController& page, const std::string& title, WQPageAction action, const gfx::Rect& frame, long tag)
{
    auto button = ui::Button::create(frame, ui::ButtonType::Custom);
    button->setTitle(title, ui::ControlStateNormal);
    button->setTitleColor(gfx::Color::whiteColor(), ui::ControlStateNormal);
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(18));
    button->setTag(tag);
    button->setEnabled(false);
    button->setBackgroundImage(wqresizeImage("button_disable"), ui::ControlStateDisabled);
    button->setBackgroundImage(wqresizeImage("button"), ui::ControlStateNormal);
    button->setBackgroundImage(wqresizeImage("button_pressed"), ui::ControlStateHighlighted);
    button->setBackgroundImage(wqresizeImage("button_pressed"), ui::ControlStateSelected);
    wqAddPageAction(*button, page, std::move(action));
    return button;
}

std::shared_ptr<ui::Label> wqWhiteTitleLabel(const std::string& text)
{
    auto label = ui::Label::create();
    label->setTextColor(gfx::Color::whiteColor());
    label->setBackgroundColor(gfx::Color::clearColor());
    label->setFont(gfx::Font::systemFontOfSize(18));
    label->setText(text);
    label->sizeToFit();
    return label;
}

void wqAddBackButton(ui::ViewController& page, WQPageAction action)
{
    auto button = ui::Button::create({ 0, 0, 10, 16 }, ui::ButtonType::Custom);
    button->setImage(kvmpImageForName("order_backbtn_icon"), ui::ControlStateNormal);
    button->setAccessibilityIdentifier("WQBase_backButton");
    wqAddPageAction(*button, page, std::move(action));
    page.navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(button));
}

void wqAddImageBackButton(ui::ViewController& page, const std::string& imageName, WQPageAction action)
{
    auto image = kvmpImageForName(imageName);
    const gfx::Size size = image ? image->size() : gfx::Size(10, 16);
    auto button = ui::Button::create({ 0, 0, size.width, size.height }, ui::ButtonType::Custom);
    button->setImage(image, ui::ControlStateNormal);
    button->setAccessibilityIdentifier("WQBase_backButton");
    wqAddPageAction(*button, page, std::move(action));
    page.navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(button));
}

void wqLeavePage(ui::ViewController& page)
{
    auto nav = page.navigationController();
    if (!nav || nav->viewControllers().size() < 2) {
        page.dismissViewControllerAnimated(true);
        return;
    }
    nav->popViewControllerAnimated(true);
}

std::shared_ptr<ui::ImageView> wqMakeContentBgView(ui::ViewController& page)
{
    page.view()->setBackgroundColor(gfx::Color(0.897, 0.897, 0.897));
    auto& screen = WQMainScreenManager::sharedInstance();
    double w = screen.deviceWidth();
    double h = screen.deviceHeight();
    auto panel = ui::ImageView::create(wqresizeImage("bg_down"));
    panel->setUserInteractionEnabled(true);
    panel->setFrame({ w * 0.015625, 15, w * 0.96875, h - 64 - 30 });
    return panel;
}
