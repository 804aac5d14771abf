#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQProtocalView.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQProtocolModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQBankAgreementServiceViewController.h"

#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ViewController.h"

using namespace platform;

std::shared_ptr<WQProtocalView> WQProtocalView::initWithFrame(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<WQProtocalView>(new WQProtocalView(frame));
    view->setBackgroundColor(gfx::Color::clearColor());
    view->containtView_ = ui::View::create(gfx::Rect(0, 0, 0, 0));
    view->containtView_->setBackgroundColor(gfx::Color::clearColor());
    view->addSubview(view->containtView_);
    return view;
}

WQProtocalView::WQProtocalView(const gfx::Rect& frame)
    : View(frame)
{
}

void WQProtocalView::setProtocolList(std::vector<std::shared_ptr<WQProtocolModel>> list)
{
    protocolList_ = std::move(list);
    auto old = containtView_->subviews();
    for (auto& button : old)
        button->removeFromSuperview();
    const double height = bounds().size.height;
    double x = 0;
    std::weak_ptr<WQProtocalView> weakSelf = std::static_pointer_cast<WQProtocalView>(sharedView());
    for (std::size_t i = 0; i < protocolList_.size(); ++i) {
        const auto title = protocolList_[i] ? protocolList_[i]->title() : std::string();
        auto measure = ui::Label::create();
        measure->setFont(gfx::Font::systemFontOfSize(14));
        measure->setText(title);
        const double width = measure->sizeThatFits(gfx::Size(1e6, height)).width;
        if (i > 0)
            x += 2;
        auto button = ui::Button::create(gfx::Rect(x, 0, width, height));
        button->setTag(static_cast<long>(i));
        button->setTitle(title);
        button->setTitleColor(gfx::Color(144 / 255.0, 144 / 255.0, 144 / 255.0, 1));
        button->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
        button->addAction(
            [weakSelf](ui::Control& sender) {
                if (auto self = weakSelf.lock())
                    self->goReadprotocol(sender.tag());
            },
            ui::ControlEventTouchUpInside);
        containtView_->addSubview(button);
        x += width;
    }
    containtView_->setFrame(gfx::Rect(0, 0, x, height));
    setNeedsLayout();
}

void WQProtocalView::goReadprotocol(long index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= protocolList_.size() || !protocolList_[index])
        return;
    const auto& agreement = *protocolList_[index];
    if (!WQBankAgreementServiceViewController::isLoadableAddress(agreement.redirectUrl()))
        return;
    auto caller = WQDataCenter::sharedInstance().delegateController();
    if (!caller)
        return;
    auto page = WQBankAgreementServiceViewController::create();
    page->setTitleString(agreement.title());
    page->setProtocolURLString(agreement.redirectUrl());
    caller->presentViewController(WQBaseNavgationController::create(page), true);
}

void WQProtocalView::layoutSubviews()
{
    auto frame = containtView_->frame();
    frame.origin.x = (bounds().size.width - frame.size.width) / 2;
    frame.origin.y = (bounds().size.height - frame.size.height) / 2;
    containtView_->setFrame(frame);
}
