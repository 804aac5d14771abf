/*
 * Builds the security-check content on a fixed 140 x 80 canvas: logo on top, message under it,
 * spinner at the bottom, each placed from the bottom edge of the one before. The label and spinner
 * go through the base class's setters, which add them as subviews and let the base start and stop
 * the spinner; the logo is added directly.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQActivityView.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<WQActivityView> WQActivityView::initWithFrame(const gfx::Rect&)
{
    // The constructor is protected, so make_shared cannot reach it. The subviews are added by
    // build() afterwards, so a view made any other way would stay empty.
    auto view = std::shared_ptr<WQActivityView>(new WQActivityView());
    view->build();
    return view;
}

WQActivityView::WQActivityView()
    : WQLoadingContentView({ 0, 0, 140, 80 })
{
}

void WQActivityView::build()
{
    double midX = bounds().size.width / 2;
    auto logo = ui::ImageView::create(kvmpImageForName("qav_logo_activity"));
    logo->setFrame({ 0, 0, 79, 22 });
    logo->setCenter({ midX, 10 });
    logoView_ = logo;
    addSubview(logo);

    auto label = ui::Label::create({ 0, 0, 84, 30 });
    // The logo is 22 high and centred at y 10, so it ends at 21; the label's centre is then 41 and
    // its bottom edge 56, which puts the spinner's centre at 71 of the 80 points.
    label->setCenter({ midX, logo->frame().maxY() + 20 });
    label->setText("正在安全检测...");
    label->setFont(gfx::Font::systemFontOfSize(12));
    label->setTextColor(gfx::Color::whiteColor());
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setBackgroundColor(gfx::Color::clearColor());
    setMessageTitle(label);

    auto spinner = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::White);
    spinner->setCenter({ midX, label->frame().maxY() + 15 });
    spinner->startAnimating();
    setActivityView(spinner);
}
