/*
 * Moves two identical labels left together inside a clipped view, so a text too wide for it loops
 * without end, and keeps a text that fits still. Changes of text, colour, font, size or window go
 * through restart(), which drops the timers, returns the text to its start and goes on only if
 * there is a window and the text is too wide. It then waits on a one-shot rest timer or goes
 * straight to startStepping(), whose repeating timer calls step(). They share offset_, which
 * placeLabels() turns into the two frames.
 */
#include "Platform/UI/ScrollingLabel.h"

#include "Platform/UI/Label.h"
#include "Platform/UI/TapGestureRecognizer.h"

#include <cmath>

namespace platform::ui {

namespace {
constexpr double kScrollingLabelStepInterval = 1.0 / 30;
} // namespace

std::shared_ptr<ScrollingLabel> ScrollingLabel::create(const gfx::Rect& frame)
{
    auto label = std::shared_ptr<ScrollingLabel>(new ScrollingLabel(frame));
    // Must follow construction: install() calls shared_from_this(), which needs an owning
    // shared_ptr to exist already.
    label->install();
    return label;
}

ScrollingLabel::ScrollingLabel(const gfx::Rect& frame)
    : View(frame)
{
}

ScrollingLabel::~ScrollingLabel()
{
    stopTimers();
}

void ScrollingLabel::install()
{
    setClipsToBounds(true);
    first_ = Label::create();
    second_ = Label::create();
    for (const auto& label : { first_, second_ }) {
        label->setUserInteractionEnabled(false);
        label->setBackgroundColor(gfx::Color::clearColor());
        addSubview(label);
    }
    // The label owns the recognizer and its closure, so a strong capture would form a cycle and
    // the label would never be destroyed.
    std::weak_ptr<ScrollingLabel> weak = std::static_pointer_cast<ScrollingLabel>(shared_from_this());
    tap_ = TapGestureRecognizer::create([weak](GestureRecognizer& recognizer) {
        auto self = weak.lock();
        if (self && recognizer.state() == GestureRecognizerState::Ended && self->tapEnabled_
            && self->tapAction_)
            self->tapAction_();
    });
    addGestureRecognizer(tap_);
    restyle();
}

void ScrollingLabel::setText(std::string text)
{
    // Setting the same text again returns early, so a running pass is not thrown back to its
    // start.
    if (text == text_)
        return;
    text_ = std::move(text);
    restyle();
}

void ScrollingLabel::setTextColor(gfx::Color color)
{
    textColor_ = color;
    restyle();
}

void ScrollingLabel::setFont(gfx::Font font)
{
    font_ = std::move(font);
    restyle();
}

void ScrollingLabel::setTextAlignment(gfx::TextAlignment alignment)
{
    alignment_ = alignment;
    placeLabels();
}

void ScrollingLabel::setGap(double gap)
{
    gap_ = gap < 0 ? 0 : gap;
    placeLabels();
}

void ScrollingLabel::setTapEnabled(bool enabled)
{
    tapEnabled_ = enabled;
    setUserInteractionEnabled(enabled);
}

bool ScrollingLabel::needsScrolling() const
{
    return !text_.empty() && textWidth_ > bounds().size.width;
}

void ScrollingLabel::restyle()
{
    for (const auto& label : { first_, second_ }) {
        label->setText(text_);
        label->setFont(font_);
        label->setTextColor(textColor_);
    }
    // Rounded up so that the label frames are not narrower than the measured line.
    textWidth_ = text_.empty() ? 0 : std::ceil(gfx::TextLayout::sizeOfLine(text_, font_).width);
    restart();
}

void ScrollingLabel::layoutSubviews()
{
    View::layoutSubviews();
    placeLabels();
}

void ScrollingLabel::boundsSizeDidChange(gfx::Size oldSize)
{
    View::boundsSizeDidChange(oldSize);
    restart();
}

void ScrollingLabel::didMoveToWindow()
{
    View::didMoveToWindow();
    restart();
}

void ScrollingLabel::placeLabels()
{
    const auto size = bounds().size;
    const bool moving = needsScrolling();
    double x = 0;
    // Alignment counts only for text that fits: a 60 point text centred in 100 points starts at
    // 20.
    if (!moving) {
        if (alignment_ == gfx::TextAlignment::Center)
            x = (size.width - textWidth_) / 2;
        else if (alignment_ == gfx::TextAlignment::Right)
            x = size.width - textWidth_;
    }
    first_->setFrame({ { x - offset_, 0 }, { textWidth_, size.height } });
    second_->setFrame({ { x - offset_ + textWidth_ + gap_, 0 }, { textWidth_, size.height } });
    second_->setHidden(!moving);
}

void ScrollingLabel::stopTimers()
{
    if (stepTimer_)
        stepTimer_->invalidate();
    if (restTimer_)
        restTimer_->invalidate();
    stepTimer_.reset();
    restTimer_.reset();
}

void ScrollingLabel::restart()
{
    // Old timers go first, so repeated calls never leave two of them running.
    stopTimers();
    offset_ = 0;
    placeLabels();
    if (!window() || !needsScrolling())
        return;
    if (pause_ > 0) {
        std::weak_ptr<ScrollingLabel> weak = std::static_pointer_cast<ScrollingLabel>(shared_from_this());
        restTimer_ = Timer::scheduled(pause_, false, [weak](Timer&) {
            if (auto self = weak.lock()) {
                // The rest timer has fired; clearing it leaves isRunning() to depend on the step
                // timer alone.
                self->restTimer_.reset();
                self->startStepping();
            }
        });
        return;
    }
    startStepping();
}

void ScrollingLabel::startStepping()
{
    if (stepTimer_)
        return;
    std::weak_ptr<ScrollingLabel> weak = std::static_pointer_cast<ScrollingLabel>(shared_from_this());
    stepTimer_ = Timer::scheduled(kScrollingLabelStepInterval, true, [weak](Timer&) {
        if (auto self = weak.lock())
            self->step();
    });
}

void ScrollingLabel::step()
{
    if (!window() || !needsScrolling()) {
        stopTimers();
        offset_ = 0;
        placeLabels();
        return;
    }
    offset_ += speed_ * kScrollingLabelStepInterval;
    // With a text of 200 and a gap of 40, the second label reaches x = 0 at offset 240, just where
    // the first stands at offset 0, so the reset does not show. At speed 30 each step moves 1
    // point.
    const double pass = textWidth_ + gap_;
    if (offset_ >= pass) {
        // A whole pass: the repetition stands where the text began.
        offset_ = 0;
        placeLabels();
        // With a pause, restart() swaps the step timer for a rest timer; without one, the step
        // timer simply keeps running.
        if (pause_ > 0) {
            stopTimers();
            restart();
        }
        return;
    }
    placeLabels();
}

} // namespace platform::ui
