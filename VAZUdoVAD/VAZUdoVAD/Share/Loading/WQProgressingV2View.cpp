/*
 * Builds a grey spinner with a small text under it and centres both at layout time. Building sets
 * fonts and colours but no positions; layoutSubviews works these out from the current bounds, the
 * spinner's size and the text. The text starts empty, so only the spinner shows until the owner
 * sets one through messageTitle().
 */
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

WQProgressingV2View::WQProgressingV2View()
    : WQLoadingContentView({ 0, 0, WQMainScreenManager::sharedInstance().deviceWidth(), 32 })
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
    WQLoadingContentView::layoutSubviews();
    double midX = bounds().size.width / 2;
    const auto& spinnerView = activityView();
    // Without a spinner the height counts as zero, so the title moves up to y 2.
    gfx::Size spinner = spinnerView ? spinnerView->bounds().size : gfx::Size();
    if (spinnerView)
        spinnerView->setCenter({ midX, spinner.height / 2 });
    const auto& title = messageTitle();
    if (!title)
        return;
    // An empty title gets a zero frame, so no frame from an earlier text lingers.
    if (title->text().empty()) {
        title->setFrame({});
        return;
    }
    // The title is measured first, as its width decides its left edge. In a view 320 wide with a
    // spinner 20 high, a text 60 wide starts at x 130 and y 22.
    title->sizeToFit();
    gfx::Size size = title->bounds().size;
    title->setFrame({ midX - size.width / 2, spinner.height + 2, size.width, size.height });
}
