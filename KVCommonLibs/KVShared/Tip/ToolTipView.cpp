/*
 * Shows a text in a dark rounded box over a host and takes it away after a time that grows with
 * the number of lines. Setters store a value, clear laidOut_ and ask for a layout; the next
 * layoutSubviews() measures the text, picks the time, places box and label and starts a named
 * timer. The timer or a touch calls Dismiss(), which fades and lifts the view, removes it and then
 * tells the delegate. A tip serves once, since nothing lowers dismissing_ again.
 */
#include "KVCommonLibs/KVShared/Tip/ToolTipView.h"

#include "KVCommonLibs/KVBase/Timer/KVTimer.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

#include <cmath>

using platform::gfx::Color;
using platform::gfx::Rect;

namespace {
// The key under which the timer is started and stopped; all uses must name the same string.
constexpr const char* DismissSelector = "Dismiss";
constexpr double DefaultAnimationDuration = 0.2;
} // namespace

ToolTipView::ToolTipView(const Rect& frame)
    : View(frame)
{
}

std::shared_ptr<ToolTipView> ToolTipView::initWithFrame(const Rect& frame)
{
    std::shared_ptr<ToolTipView> tip(new ToolTipView(frame));
    tip->setUp();
    return tip;
}

std::shared_ptr<ToolTipView> ToolTipView::initWithView(const std::shared_ptr<platform::ui::View>& host)
{
    // A tip needs somewhere to show; without a host there is nothing to show it on.
    if (!host)
        return nullptr;
    return initWithFrame(host->bounds());
}

void ToolTipView::setUp()
{
    labelFont_ = platform::gfx::Font::boldSystemFontOfSize(16);
    xOffset_ = 0;
    yOffset_ = 0;
    setAutoresizingMask(platform::ui::AutoresizingFlexibleLeftMargin
        | platform::ui::AutoresizingFlexibleRightMargin | platform::ui::AutoresizingFlexibleTopMargin
        | platform::ui::AutoresizingFlexibleBottomMargin);
    setOpaque(false);
    setBackgroundColor(Color::clearColor());
    label_ = platform::ui::Label::create(bounds());
    label_->setLineBreakMode(platform::gfx::LineBreakMode::WordWrap);
    label_->setAdjustsFontSizeToFitWidth(false);
    label_->setNumberOfLines(0);
    // Box and label are created here but join the view tree only in a layout with a non-empty
    // text.
    bkView_ = View::create(bounds());
}

ToolTipView::~ToolTipView()
{
    stopTimerWithSel(this, DismissSelector);
}

void ToolTipView::setLabelText(std::string text)
{
    labelText_ = std::move(text);
    // Without this the next layout would return at once and keep the old text and time.
    laidOut_ = false;
    setNeedsLayout();
}

void ToolTipView::setLabelFont(platform::gfx::Font font)
{
    labelFont_ = std::move(font);
    laidOut_ = false;
    setNeedsLayout();
}

void ToolTipView::setXOffset(double offset)
{
    xOffset_ = offset;
    laidOut_ = false;
    setNeedsLayout();
}

void ToolTipView::setYOffset(double offset)
{
    yOffset_ = offset;
    laidOut_ = false;
    setNeedsLayout();
}

void ToolTipView::layoutSubviews()
{
    if (laidOut_ || dismissing_)
        return;
    // Set before the work, because setFrame() below can itself bring about another layout.
    laidOut_ = true;
    // Width and height are read before the frame grows, so box and label are centred on the same
    // size.
    double W = bounds().size.width;
    double H = bounds().size.height;
    double S = platform::ui::Screen::mainScreen().bounds().size.width;
    if (!labelText_.empty()) {
        platform::gfx::TextAttributes attributes;
        attributes.font = labelFont_;
        platform::gfx::AttributedString text(labelText_, attributes);
        auto measured = platform::gfx::TextLayout::boundingSize(
            text, { S - 40, 1000 }, platform::gfx::LineBreakMode::WordWrap);
        double tw = measured.width;
        double th = measured.height;
        // One line's height: the text limited to its first line.
        double lh = platform::gfx::TextLayout::boundingSize(
            text, { 0, 0 }, platform::gfx::LineBreakMode::WordWrap, 1)
                        .height;
        // Adding 0.5 rounds to the nearest line count: 57 / 19 + 0.5 = 3.5 is cut to 3, which
        // gives 9 seconds.
        long n = lh > 0 ? static_cast<long>(th / lh + 0.5) : 1;
        switch (n) {
        case 1:
            autoHideInterval_ = 3;
            break;
        case 2:
            autoHideInterval_ = 6;
            break;
        case 3:
            autoHideInterval_ = 9;
            break;
        case 4:
            autoHideInterval_ = 12;
            break;
        default:
            autoHideInterval_ = 15;
            break;
        }
        // On a screen 320 wide, a text of 100 gets a box of 135, while one of 280 would need 315
        // and is held to 300.
        double bw = tw + 35;
        if (bw >= S - 20)
            bw = S - 20;
        // A positive offset is the top of the box itself; zero or a negative one shifts it from
        // the centre. With H = 480 and a text 19 high the box is 64 high, so offset 0 puts it at
        // 208 and -50 at 158.
        double by = yOffset_ > 0 ? yOffset_ : (H - (th + 45)) / 2 + yOffset_;
        bkView_->setFrame({ (W - bw) / 2, by, bw, th + 45 });
        bkView_->setBackgroundColor(Color(0, 0, 0, 0.8));
        bkView_->layer().setCornerRadius(10);
        if (bkView_->superview().get() != this)
            addSubview(bkView_);
        label_->setFont(labelFont_);
        label_->setTextAlignment(platform::gfx::TextAlignment::Center);
        label_->setOpaque(false);
        label_->setBackgroundColor(Color::clearColor());
        label_->setTextColor(Color::whiteColor());
        label_->setText(labelText_);
        Rect frame = this->frame();
        if (frame.size.width < tw + 40)
            frame.size.width = tw + 40;
        frame.size.height += th + 4;
        setFrame(frame);
        // Follows the same two cases as the box: 25 points below its top for a positive offset,
        // otherwise 22.5 from top and bottom. xOffset_ moves the label alone.
        double ly = yOffset_ > 0 ? yOffset_ + 25 : (H - th) / 2 + yOffset_;
        label_->setFrame({ std::floor((W - tw) / 2) + xOffset_, ly, tw, th });
        if (label_->superview().get() != this)
            addSubview(label_);
    }
    // A tip that has had no text still has interval 0, gets no timer and stays until Dismiss() is
    // called.
    if (autoHideInterval_ > 0) {
        startTimerWithInterval<ToolTipView>(std::static_pointer_cast<ToolTipView>(sharedView()),
            autoHideInterval_, DismissSelector, false, [](ToolTipView& tip) { tip.Dismiss(); });
    }
}

void ToolTipView::Dismiss()
{
    stopTimerWithSel(this, DismissSelector);
    // A touch during the fade ends here, so the delegate is told once.
    if (dismissing_)
        return;
    dismissing_ = true;
    auto self = std::static_pointer_cast<ToolTipView>(sharedView());
    View::animateWithDuration(
        DefaultAnimationDuration,
        [self] {
            self->setAlpha(0);
            Rect frame = self->frame();
            frame.origin.y -= 10;
            self->setFrame(frame);
        },
        [self](bool) { self->dismissAnimationDidStop(); });
}

void ToolTipView::dismissAnimationDidStop()
{
    // The delegate receives a reference to this tip after the host has let go of it, so the object
    // must be held until the call returns.
    auto keep = sharedView();
    removeFromSuperview();
    if (auto listener = delegate())
        listener->tipViewWasHidden(*this);
}

void ToolTipView::touchesBegan(const platform::ui::TouchSet&, const platform::ui::Event&)
{
    Dismiss();
}
