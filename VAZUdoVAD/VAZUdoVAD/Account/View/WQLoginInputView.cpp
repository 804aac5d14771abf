#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQLoginInputView.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQTTInputTitleView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<WQLoginInputView> WQLoginInputView::create()
{
    auto view = std::shared_ptr<WQLoginInputView>(new WQLoginInputView());
    view->addSubview(view->pleaseInputLabel());
    view->addSubview(view->accountInputView());
    return view;
}

WQLoginInputView::WQLoginInputView()
    : View(gfx::Rect(0, 0, WQMainScreenManager::sharedInstance().deviceWidth(), 114))
{
    setBackgroundColor(gfx::Color::clearColor());
}

const std::shared_ptr<ui::Label>& WQLoginInputView::pleaseInputLabel()
{
    if (!pleaseInputLabel_) {
        const double w = WQMainScreenManager::sharedInstance().deviceWidth();
        pleaseInputLabel_ = ui::Label::create(gfx::Rect(w * 0.03125, 50, w * 0.9375, 15));
        pleaseInputLabel_->setTextColor(gfx::Color::blackColor());
        pleaseInputLabel_->setFont(gfx::Font::systemFontOfSize(14));
        pleaseInputLabel_->setTextAlignment(gfx::TextAlignment::Left);
        pleaseInputLabel_->setText("请登录您的普路摩账号进行支付");
    }
    return pleaseInputLabel_;
}

const std::shared_ptr<WQTTInputTitleView>& WQLoginInputView::accountInputView()
{
    if (!accountInputView_) {
        const double w = WQMainScreenManager::sharedInstance().deviceWidth();
        accountInputView_ = WQTTInputTitleView::initWithTitle("请输入普路摩账号");
        accountInputView_->setFrame(
            gfx::Rect(w * 0.03125, pleaseInputLabel()->frame().maxY() + 5, w * 0.9375, 44));
    }
    return accountInputView_;
}
