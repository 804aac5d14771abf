/*
 * Draws a progress bar from two stacked layers that carry the same text, and shows progress by
 * changing only the width of the upper, clipping layer. The parts are created first and sized
 * second, and the setters then work directly on them.
 */
#include "KVRedPaper/View/ZDProgressView.h"

#include "Platform/UI/Label.h"

#include <algorithm>
#include <cmath>

using platform::gfx::Color;
using platform::gfx::Rect;

std::shared_ptr<ZDProgressView> ZDProgressView::initWithFrame(const Rect& frame)
{
    std::shared_ptr<ZDProgressView> view(new ZDProgressView(frame));
    view->zdInit();
    // Must follow zdInit, which creates the parts sized here. It gives the filled part the full
    // width, so the bar looks complete until setProgress is called.
    view->zdFrame(frame);
    return view;
}

void ZDProgressView::zdInit()
{
    twoView_ = platform::ui::View::create();
    twoView_->setClipsToBounds(true);
    twoLabel_ = platform::ui::Label::create();
    oneView_ = platform::ui::View::create();
    oneView_->setClipsToBounds(true);
    oneLabel_ = platform::ui::Label::create();
    for (const auto& label : { oneLabel_, twoLabel_ }) {
        label->setTextAlignment(platform::gfx::TextAlignment::Center);
        label->setBackgroundColor(Color::clearColor());
        label->layer().setMasksToBounds(true);
    }
    oneLabel_->layer().setCornerRadius(5);
    // The order of adding is the drawing order: background, its text, then the filled part
    // covering both. oneLabel_ goes inside oneView_ so that it is cut off at the edge of the fill.
    addSubview(twoView_);
    addSubview(twoLabel_);
    addSubview(oneView_);
    oneView_->addSubview(oneLabel_);
}

void ZDProgressView::zdFrame(const Rect& frame)
{
    const double w = frame.size.width;
    const double h = frame.size.height;
    // Half the height as radius makes both ends semicircles.
    layer().setCornerRadius(h / 2);
    layer().setMasksToBounds(true);
    for (const auto& part : { oneView_, std::static_pointer_cast<platform::ui::View>(oneLabel_), twoView_,
             std::static_pointer_cast<platform::ui::View>(twoLabel_) })
        part->setFrame(Rect(0, 0, w, h));
    oneView_->layer().setCornerRadius(h / 2);
    twoView_->layer().setCornerRadius(h / 2);
}

void ZDProgressView::setNoColor(Color color)
{
    layer().setBorderColor(color);
    twoView_->setBackgroundColor(color);
    oneLabel_->setTextColor(Color::whiteColor());
}

void ZDProgressView::setPrsColor(Color color)
{
    oneView_->setBackgroundColor(color);
    twoLabel_->setTextColor(Color::whiteColor());
}

// Narrows oneView_ and leaves oneLabel_ at full width, so the text does not shift: at width 200 a
// progress of 0.25 shows the first 50 of an unmoved label. The width is read at the call, so a
// resized bar needs another call. Infinity counts as 0, not as full.
void ZDProgressView::setProgress(double progress)
{
    const auto size = frame().size;
    // Never past either end, whatever the caller worked out.
    const double share = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    oneView_->setFrame(Rect(0, 0, size.width * share, size.height));
}

double ZDProgressView::progressOf(double part, double whole)
{
    // Written as a negation so that a whole that is not a number is caught too. For valid input 3
    // of 4 gives 0.75 and 5 of 4 gives 1.
    if (!(whole > 0) || !std::isfinite(part))
        return 0;
    return std::clamp(part / whole, 0.0, 1.0);
}

void ZDProgressView::setBorderWidth(long width)
{
    layer().setBorderWidth(static_cast<double>(width));
}

// Both copies must hold the same text, or the letters would not join up at the edge of the fill.
void ZDProgressView::setText(const std::string& text)
{
    oneLabel_->setText(text);
    twoLabel_->setText(text);
}

void ZDProgressView::setTextFont(platform::gfx::Font font)
{
    oneLabel_->setFont(font);
    twoLabel_->setFont(font);
}
