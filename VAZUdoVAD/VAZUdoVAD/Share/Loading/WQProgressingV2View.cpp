#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQProgressingV2View.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<WQProgressingV2View> WQProgressingV2View::initWithFrame(const gfx::Rect&)
{
    auto view = std::shared_ptr<WQProgressingV2View>(new WQProgressingV2View());
    view->build();
    return view;
}

void WQProgressingV2View::setMessageTitle(std::shared_ptr<ui::Label> label)
{
    if (messageTitle_)
        messageTitle_->removeFromSuperview();
    messageTitle_ = std::move(label);
    if (messageTitle_)
        addSubview(messageTitle_);
}

void WQProgressingV2View::setActivityView(std::shared_ptr<ui::ActivityIndicatorView> spinner)
{
    if (activityView_)
        activityView_->removeFromSuperview();
    activityView_ = std::move(spinner);
    if (activityView_)
        addSubview(activityView_);
}

void WQProgressingV2View::startActivityViewAnimating()
{
    if (activityView_)
        activityView_->startAnimating();
}

void WQProgressingV2View::stopActivityViewAnimating()
{
    if (activityView_)
        activityView_->stopAnimating();
}

WQProgressingV2View::WQProgressingV2View()
    : View({ 0, 0, WQMainScreenManager::sharedInstance().deviceWidth(), 32 })
{
}

void WQProgressingV2View::build()
{
    auto label = ui::Label::create();
    label->setFont(gfx::Font::systemFontOfSize(10));
    label->setTextColor(gfx::Color::grayColor());
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setBackgroundColor(gfx::Color::clearColor());
    setMessageTitle(label);

    auto spinner = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    spinner->startAnimating();
    setActivityView(spinner);
}

void WQProgressingV2View::layoutSubviews()
{
    View::layoutSubviews();
    double midX = bounds().size.width / 2;
    gfx::Size spinner = activityView_ ? activityView_->bounds().size : gfx::Size();
    if (activityView_)
        activityView_->setCenter({ midX, spinner.height / 2 });
    if (!messageTitle_)
        return;
    if (messageTitle_->text().empty()) {
        messageTitle_->setFrame({});
        return;
    }
    messageTitle_->sizeToFit();
    gfx::Size size = messageTitle_->bounds().size;
    messageTitle_->setFrame({ midX - size.width / 2, spinner.height + 2, size.width, size.height });
}
