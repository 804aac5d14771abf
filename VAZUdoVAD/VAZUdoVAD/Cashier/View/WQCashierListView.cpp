/*
 * Builds one cashier row and derives its whole geometry from its bounds and the width of its
 * title. The factory creates all subviews once through build; after that the presets and the arrow
 * switch change text, colour or visibility and ask for a new layout. layoutSubviews then works
 * from both ends: the title fixes the left limit, the arrow (or its absence) the right one, and
 * the value, the dot and the tap area are placed between or against them.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQCashierListView.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

gfx::Color wqListRGB(double r, double g, double b)
{
    return gfx::Color(r / 255.0, g / 255.0, b / 255.0, 1);
}

} // namespace

std::shared_ptr<WQCashierListView> WQCashierListView::initWithFrame(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<WQCashierListView>(new WQCashierListView(frame));
    view->build();
    return view;
}

WQCashierListView::WQCashierListView(const gfx::Rect& frame)
    : View(frame)
{
}

void WQCashierListView::build()
{
    // One device pixel in points, so a 3x screen gives 1/3; it replaces the 0.5 the field starts
    // with.
    lineHeight_ = 1.0 / ui::Screen::mainScreen().scale();
    line_ = ui::View::create();
    line_->setBackgroundColor(wqListRGB(220, 220, 220));
    leftLabel_ = ui::Label::create();
    leftLabel_->setNumberOfLines(1);
    leftLabel_->setTextAlignment(gfx::TextAlignment::Left);
    leftLabel_->setFont(gfx::Font::systemFontOfSize(15));
    leftLabel_->setTextColor(wqListRGB(153, 153, 153));
    leftLabel_->setBackgroundColor(gfx::Color::clearColor());
    midLabel_ = ui::Label::create();
    midLabel_->setNumberOfLines(1);
    midLabel_->setTextAlignment(gfx::TextAlignment::Right);
    midLabel_->setFont(gfx::Font::systemFontOfSize(15));
    midLabel_->setTextColor(wqListRGB(102, 102, 102));
    midLabel_->setBackgroundColor(gfx::Color::clearColor());
    midLabel_->setAccessibilityIdentifier("WQCashierListView_midLabel");
    rightImageView_ = ui::ImageView::create(kvmpImageForName("wq2_cashierarrow"));
    clickButton_ = ui::Button::create();
    clickButton_->setBackgroundColor(gfx::Color::clearColor());
    clickButton_->setExclusiveTouch(true);
    clickButton_->setAccessibilityIdentifier("WQCashierListView_clickButton");
    addSubview(line_);
    addSubview(leftLabel_);
    addSubview(midLabel_);
    addSubview(rightImageView_);
    addSubview(redDotView());
    // Added last so that it lies above the labels, the arrow and the dot and gets the taps within
    // its frame.
    addSubview(clickButton_);
}

std::shared_ptr<ui::View> WQCashierListView::redDotView()
{
    if (!redDotView_) {
        redDotView_ = ui::View::create(gfx::Rect(0, 0, 6, 6));
        const auto red = wqListRGB(255, 60, 48);
        redDotView_->setBackgroundColor(red);
        // Half of the 6-point side, which turns the square into a circle.
        redDotView_->layer().setCornerRadius(3);
        redDotView_->setClipsToBounds(true);
        redDotView_->layer().setBorderWidth(1);
        redDotView_->layer().setBorderColor(red);
        redDotView_->setHidden(true);
    }
    return redDotView_;
}

void WQCashierListView::setIsHiddenRightImage(bool hidden)
{
    isHiddenRightImage_ = hidden;
    rightImageView_->setHidden(hidden);
    // The value's right edge depends on this flag, so the row is laid out at once rather than in
    // the next pass.
    setNeedsLayout();
    layoutIfNeeded();
}

void WQCashierListView::loadPayMethodSetting()
{
    leftLabel_->setText("支付方式");
    leftLabel_->sizeToFit();
    setNeedsLayout();
}

void WQCashierListView::loadInstallMentSetting()
{
    // Only the value's colour tells this preset's style from the default grey;
    // loadPayMethodSetting does not touch that colour.
    midLabel_->setTextColor(wqListRGB(51, 153, 255));
    leftLabel_->setText("分期信息");
    leftLabel_->sizeToFit();
    setNeedsLayout();
}

namespace {

// A label box of the given height, grown about its centre to the font's line height so that the
// drawn text is never cut.
gfx::Rect wqListLabelBox(const ui::Label& label, double x, double y, double width, double height)
{
    // With a line height of 17.2, line is 18: a 16-point box at y 14 becomes 18 points high at y
    // 13, keeping its centre.
    const double line = std::ceil(label.font().lineHeight());
    if (line <= height)
        return gfx::Rect(x, y, width, height);
    return gfx::Rect(x, y - (line - height) / 2, width, line);
}

} // namespace

void WQCashierListView::layoutSubviews()
{
    const double w = bounds().size.width;
    const double t = bounds().size.height;
    const double y = (t - 16) / 2;
    const double titleWidth = leftLabel_->sizeThatFits(gfx::Size(1e6, 1e6)).width;
    leftLabel_->setFrame(wqListLabelBox(*leftLabel_, 13, y, titleWidth, 16));
    const double titleRight = 13 + titleWidth;
    // Without an image the arrow counts as 0 by 0 and the value moves right by its width.
    gfx::Size arrow = rightImageView_->image() ? rightImageView_->image()->size() : gfx::Size(0, 0);
    const double arrowX = w - 15 - arrow.width;
    rightImageView_->setFrame(gfx::Rect(arrowX, (t - arrow.height) / 2 + 1, arrow.width, arrow.height));
    // For a row 320 wide and an arrow of 8, arrowX is 297 and the value ends at 292; with the
    // arrow hidden it ends at 307.
    const double valueRight = isHiddenRightImage_ ? w - 13 : arrowX - 5;
    midLabel_->setFrame(
        wqListLabelBox(*midLabel_, titleRight, y, std::max(0.0, valueRight - titleRight), 16));
    // Hangs on the value's right edge, overlapping it by 2 points, so it follows the arrow switch
    // too.
    redDotView_->setFrame(gfx::Rect(valueRight - 2, 10, 6, 6));
    // Starts where the title ends and runs to the row's right edge at full height; the clamp keeps
    // the width from going negative when the title is wider than the row.
    clickButton_->setFrame(gfx::Rect(titleRight, 0, std::max(0.0, w - titleRight), t));
    line_->setFrame(gfx::Rect(0, t - lineHeight_, w, lineHeight_));
}
