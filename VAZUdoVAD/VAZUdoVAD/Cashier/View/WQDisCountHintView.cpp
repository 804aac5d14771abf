/*
 * Shows up to two discount lines under one title and sizes itself to them. Each text setter stores
 * its string, fills the matching label and calls caculateFrame, which sets the view's height and
 * requests a layout; layoutSubviews then tests the same two strings again to place or collapse
 * each label. The height rule and the layout have to agree on what counts as a line: a string that
 * is present and not empty.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQDisCountHintView.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

#include <algorithm>

using namespace platform;

namespace {

std::shared_ptr<ui::Label> wqHintLabel(
    const std::string& text, gfx::Color color, gfx::TextAlignment alignment)
{
    auto label = ui::Label::create();
    label->setNumberOfLines(1);
    label->setBackgroundColor(gfx::Color::clearColor());
    label->setFont(gfx::Font::systemFontOfSize(15));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setText(text);
    return label;
}

// The frame given to a label or view that has nothing to show; it takes no room and needs no
// hidden flag.
const gfx::Rect kWQHintZero(0, 0, 0, 0);

} // namespace

std::shared_ptr<WQDisCountHintView> WQDisCountHintView::create()
{
    auto view = std::shared_ptr<WQDisCountHintView>(new WQDisCountHintView());
    view->build();
    return view;
}

WQDisCountHintView::WQDisCountHintView()
    : View(gfx::Rect(0, 0, 0, 0))
{
}

void WQDisCountHintView::build()
{
    lineHeight_ = 1.0 / ui::Screen::mainScreen().scale();
    setBackgroundColor(gfx::Color::clearColor());
    // With no discount the block is 0 high and shows nothing of its rows.
    setClipsToBounds(true);
    const gfx::Color grey153(153 / 255.0, 153 / 255.0, 153 / 255.0, 1);
    const gfx::Color grey102(102 / 255.0, 102 / 255.0, 102 / 255.0, 1);
    const gfx::Color red(0.988, 0.357, 0.122, 1);
    discountHintLabel_ = wqHintLabel("优惠信息", grey153, gfx::TextAlignment::Left);
    couponHintLabel_ = wqHintLabel("电子券", grey102, gfx::TextAlignment::Right);
    couponDetailLabel_ = wqHintLabel("", red, gfx::TextAlignment::Right);
    couponDetailLabel_->setAccessibilityIdentifier("WQDisCountHintView_couponDetailLabel");
    salesHintLabel_ = wqHintLabel("立减", grey102, gfx::TextAlignment::Right);
    salseDetailLabel_ = wqHintLabel("", red, gfx::TextAlignment::Right);
    salseDetailLabel_->setAccessibilityIdentifier("WQDisCountHintView_salseDetailLabel");
    arrowImageView_ = ui::ImageView::create(kvmpImageForName("wq2_cashierarrow"));
    clickButton_ = ui::Button::create();
    clickButton_->setBackgroundColor(gfx::Color::clearColor());
    clickButton_->setExclusiveTouch(true);
    line_ = ui::View::create();
    line_->setBackgroundColor(gfx::Color(232 / 255.0, 232 / 255.0, 232 / 255.0, 1));
    // The list names the base type because its elements are pointers to different view classes.
    // The button comes last so that it lies above the rest and gets the taps.
    for (const auto& v :
        std::initializer_list<std::shared_ptr<ui::View>> { discountHintLabel_, couponHintLabel_,
            couponDetailLabel_, salesHintLabel_, salseDetailLabel_, arrowImageView_, line_, clickButton_ })
        addSubview(v);
}

void WQDisCountHintView::setCouponDetailStr(std::optional<std::string> text)
{
    couponDetailStr_ = std::move(text);
    couponDetailLabel_->setText(couponDetailStr_.value_or(""));
    caculateFrame();
}

void WQDisCountHintView::setSalseDetailStr(std::optional<std::string> text)
{
    salseDetailStr_ = std::move(text);
    salseDetailLabel_->setText(salseDetailStr_.value_or(""));
    caculateFrame();
}

// Changes only the height, to 0, 37 or 74, and keeps the origin and width the owner set. The
// strings must be stored before this runs, since the height is read from them and not from the
// labels.
void WQDisCountHintView::caculateFrame()
{
    for (const auto& label :
        { discountHintLabel_, couponHintLabel_, couponDetailLabel_, salesHintLabel_, salseDetailLabel_ })
        label->sizeToFit();
    auto f = frame();
    double height = 0;
    if (couponDetailStr_ && !couponDetailStr_->empty())
        height += 37;
    if (salseDetailStr_ && !salseDetailStr_->empty())
        height += 37;
    f.size.height = height;
    setFrame(f);
    setNeedsLayout();
}

void WQDisCountHintView::layoutSubviews()
{
    const double w = bounds().size.width;
    const double h = bounds().size.height;
    const bool c = couponDetailStr_ && !couponDetailStr_->empty();
    const bool s = salseDetailStr_ && !salseDetailStr_->empty();
    auto size = [](const std::shared_ptr<ui::Label>& l) { return l->sizeThatFits(gfx::Size(1e6, 1e6)); };
    const auto titleSize = size(discountHintLabel_);
    // With two lines the title shares the first line, 15 points from the top; with one line it is
    // centred, so a title 18 high in a block of 37 starts at 9.5.
    const double titleTop = (c && s) ? 15 : (h - titleSize.height) / 2;
    // Without a line everything is collapsed and the button gets height 0, so the block cannot be
    // tapped either.
    if (!c && !s) {
        for (const auto& v :
            std::initializer_list<std::shared_ptr<ui::View>> { discountHintLabel_, arrowImageView_, line_,
                couponDetailLabel_, salseDetailLabel_, couponHintLabel_, salesHintLabel_ })
            v->setFrame(kWQHintZero);
        clickButton_->setFrame(gfx::Rect(0, 0, w, 0));
        return;
    }
    discountHintLabel_->setFrame(gfx::Rect(13, titleTop, titleSize.width, titleSize.height));
    const auto arrow = arrowImageView_->image() ? arrowImageView_->image()->size() : gfx::Size(0, 0);
    arrowImageView_->setFrame(
        gfx::Rect(w - 15 - arrow.width, (h - arrow.height) / 2, arrow.width, arrow.height));
    line_->setFrame(gfx::Rect(0, h - lineHeight_, w, lineHeight_));
    // Both amounts end here, 5 points left of the arrow: 292 for a block 320 wide with an arrow of
    // 8.
    const double amountRight = w - 15 - arrow.width - 5;
    gfx::Rect coupon = kWQHintZero;
    if (c) {
        const auto cs = size(couponDetailLabel_);
        coupon = gfx::Rect(amountRight - cs.width, titleTop, cs.width, cs.height);
    }
    couponDetailLabel_->setFrame(coupon);
    gfx::Rect sales = kWQHintZero;
    if (s) {
        const auto ss = size(salseDetailLabel_);
        // Mirrors the coupon line: with h 74, the coupon at 15 and a text 18 high, top is 41,
        // which leaves the same 15 points below. A lone reduction takes the title's line instead.
        const double top = c ? h - coupon.origin.y - ss.height : titleTop;
        sales = gfx::Rect(amountRight - ss.width, top, ss.width, ss.height);
    }
    salseDetailLabel_->setFrame(sales);
    // With two lines the words share one right edge, left of the wider amount: amounts starting at
    // 250 and 240 give 235. With one line the missing amount counts as 0, so max picks the one
    // that is there.
    const double wordRight = ((c && s) ? std::min(coupon.origin.x, sales.origin.x)
                                       : std::max(c ? coupon.origin.x : 0.0, s ? sales.origin.x : 0.0))
        - 5;
    const auto cw = size(couponHintLabel_);
    couponHintLabel_->setFrame(
        c ? gfx::Rect(wordRight - cw.width, coupon.origin.y, cw.width, cw.height) : kWQHintZero);
    const auto sw = size(salesHintLabel_);
    salesHintLabel_->setFrame(
        s ? gfx::Rect(wordRight - sw.width, sales.origin.y, sw.width, sw.height) : kWQHintZero);
    // The tap area begins after the title and covers both lines, the amounts and the arrow.
    const double titleRight = 13 + titleSize.width;
    clickButton_->setFrame(gfx::Rect(titleRight, 0, w - titleRight, h));
}
