/*
 * Builds the payment-result content as one fixed row, with the spinner at the left and the message
 * beside it. Both are handed to the base class, which owns them and controls the spinner.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQProgressingView.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<WQProgressingView> WQProgressingView::initWithFrame(const gfx::Rect&)
{
    auto view = std::shared_ptr<WQProgressingView>(new WQProgressingView());
    view->build();
    return view;
}

WQProgressingView::WQProgressingView()
    : WQLoadingContentView({ 0, 0, 110, 30 })
{
}

void WQProgressingView::build()
{
    // Starting at x 10 and 110 wide, the label centres its text at x 65, to the right of the
    // spinner centred at x 10. Both share the vertical centre 15.
    auto label = ui::Label::create({ 10, 0, 110, 30 });
    label->setText("支付结果处理中");
    label->setFont(gfx::Font::systemFontOfSize(12));
    label->setTextColor(gfx::Color::whiteColor());
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setBackgroundColor(gfx::Color::clearColor());
    setMessageTitle(label);

    auto spinner = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::White);
    spinner->setCenter({ 10, 15 });
    spinner->startAnimating();
    setActivityView(spinner);
}
