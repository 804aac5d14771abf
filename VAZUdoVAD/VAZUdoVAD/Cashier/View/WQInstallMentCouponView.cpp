/*
 * Draws a filled tag with notched sides behind a small white title. The presets and the title
 * setter all end in calculateFrame, which fits the view to the title and asks for a redraw;
 * drawRect then traces the outline from the stored width and colour.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQInstallMentCouponView.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<WQInstallMentCouponView> WQInstallMentCouponView::create()
{
    auto view = std::shared_ptr<WQInstallMentCouponView>(new WQInstallMentCouponView());
    view->titleLabel_ = ui::Label::create();
    view->titleLabel_->setBackgroundColor(gfx::Color::clearColor());
    view->titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    view->titleLabel_->setTextColor(gfx::Color::whiteColor());
    view->titleLabel_->setFont(gfx::Font::systemFontOfSize(11));
    view->addSubview(view->titleLabel_);
    return view;
}

WQInstallMentCouponView::WQInstallMentCouponView()
    : View(gfx::Rect(0, 0, 0, 12))
{
    setBackgroundColor(gfx::Color::clearColor());
}

void WQInstallMentCouponView::loadMinusConfig()
{
    bgColor_ = gfx::Color(251 / 255.0, 97 / 255.0, 134 / 255.0, 1);
    couponTitle_ = "立减";
    calculateFrame();
}

void WQInstallMentCouponView::loadFreeTicketsConfig()
{
    // Sets the colour alone; the title comes later through setCouponTitle, and until then a new
    // tag stays 0 wide.
    bgColor_ = gfx::Color(65 / 255.0, 159 / 255.0, 225 / 255.0, 1);
    calculateFrame();
}

void WQInstallMentCouponView::setCouponTitle(std::string title)
{
    couponTitle_ = std::move(title);
    calculateFrame();
}

void WQInstallMentCouponView::calculateFrame()
{
    titleLabel_->setText(couponTitle_);
    titleLabel_->sizeToFit();
    // A title 22 wide gives 38, that is 8 on each side. An empty title gives 0 without the
    // padding, which makes drawRect skip the shape.
    titileLabelWidth_ = couponTitle_.empty() ? 0 : titleLabel_->bounds().size.width + 16;
    auto f = frame();
    setFrame(gfx::Rect(f.origin.x, f.origin.y, titileLabelWidth_, 12));
    titleLabel_->setFrame(gfx::Rect(0, 0, titileLabelWidth_, 12));
    // The outline depends on both the width and the colour, so it has to be drawn again even when
    // the size stays the same.
    setNeedsDisplay();
}

void WQInstallMentCouponView::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    const double w = titileLabelWidth_, h = 12;
    if (w <= 0)
        return;
    // A ticket: three 2-point notches down each side.
    context.beginPath();
    context.moveTo({ 0, 0 });
    // Goes down the left side in steps of 2: (2,2), (0,4), (2,6), (0,8), (2,10), (0,12).
    for (int i = 1; i <= 6; ++i)
        context.lineTo({ i % 2 ? 2.0 : 0.0, h * i / 6 });
    context.lineTo({ w, h });
    // Comes back up the right side from (w-2,10) to (w,0); closing the path then draws the top
    // edge.
    for (int i = 1; i <= 6; ++i)
        context.lineTo({ i % 2 ? w - 2 : w, h - h * i / 6 });
    context.closePath();
    context.setFillColor(bgColor_);
    context.fillPath();
}
