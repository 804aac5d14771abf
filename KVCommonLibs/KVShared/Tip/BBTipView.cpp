/*
 * Shows a timed text box over a host view. The factory measures the text to choose how long it
 * stays; show() adds the tip to the host, fades it in and starts a one-shot run-loop timer; the
 * timer or a touch then leads to dismiss(), which fades out and ends in finishDismiss(). The
 * height from heightWithMessage() feeds the showing time, the layout of picture and label and the
 * box painted in drawRect(), so a change to it moves all three. The dismissing_ flag decides
 * whether a finished fade-out may still remove the tip.
 */
#include "KVCommonLibs/KVShared/Tip/BBTipView.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

#include <cmath>

using platform::gfx::Color;
using platform::gfx::Rect;

namespace {
constexpr double FontSize = 16;
constexpr double TextWidth = 260;
constexpr double NominalLineHeight = 20;
constexpr double FadeInDuration = 0.3;
constexpr double FadeOutDuration = 0.2;

// The shown time for a text of n lines.
double showTimeForLines(long lines)
{
    switch (lines) {
    case 1:
        return 3;
    case 2:
        return 5;
    case 3:
        return 8;
    case 4:
        return 12;
    default:
        return 0;
    }
}

// Measures the message itself limited to one line, so the divisor comes from the same text and
// font as the full height. An empty message is measured as "M", and the nominal height stands in
// for a zero result, so the caller does not divide by zero.
double lineHeight(const std::string& message)
{
    platform::gfx::TextAttributes attributes;
    attributes.font = platform::gfx::Font::systemFontOfSize(FontSize);
    platform::gfx::AttributedString text(message.empty() ? std::string("M") : message, attributes);
    double h = platform::gfx::TextLayout::boundingSize(
        text, { TextWidth, 1000 }, platform::gfx::LineBreakMode::CharWrap, 1)
                   .height;
    return h > 0 ? h : NominalLineHeight;
}
} // namespace

BBTipView::BBTipView(const Rect& frame)
    : View(frame)
{
}

std::shared_ptr<BBTipView> BBTipView::initWithView(
    const std::shared_ptr<platform::ui::View>& view, std::string message, double posY)
{
    std::shared_ptr<BBTipView> tip(new BBTipView(view ? view->bounds() : Rect {}));
    tip->fatherView_ = view;
    tip->labelText_ = std::move(message);
    tip->posY_ = posY;
    tip->dimBackground_ = true;
    tip->setBackgroundColor(Color::clearColor());
    tip->setOpaque(false);
    // The time goes by the number of lines. Counting 20-point lines and cutting the count would give
    // a one-line tip no time at all (a line of the font is a little under or over 20 points), so the
    // text's height is divided by the measured height of one line and rounded.
    long lines = std::lround((heightWithMessage(tip->labelText_) - 10) / lineHeight(tip->labelText_));
    // With lines of 19 points, two lines give a message height of 48: (48 - 10) / 19 = 2, hence 5
    // seconds. The time is chosen here once; setLabelText() leaves it as it is.
    tip->showTime_ = showTimeForLines(lines);
    return tip;
}

BBTipView::~BBTipView()
{
    // The timer holds the tip only weakly, so a tip can be destroyed while its timer is still
    // pending.
    if (dlgTimer_)
        platform::RunLoop::main().cancelTimer(dlgTimer_);
}

// initWithView() subtracts the same 10 points of padding before it counts lines, so the two must
// change together.
double BBTipView::heightWithMessage(const std::string& message)
{
    platform::gfx::TextAttributes attributes;
    attributes.font = platform::gfx::Font::systemFontOfSize(FontSize);
    platform::gfx::AttributedString text(message, attributes);
    return platform::gfx::TextLayout::boundingSize(
               text, { TextWidth, 1000 }, platform::gfx::LineBreakMode::CharWrap)
               .height
        + 10;
}

// Made on first use, so a caller can style the label before the tip is laid out. Its text and
// frame are overwritten by layoutSubviews().
const std::shared_ptr<platform::ui::Label>& BBTipView::label()
{
    if (!label_) {
        label_ = platform::ui::Label::create();
        label_->setBackgroundColor(Color::clearColor());
        label_->setNumberOfLines(0);
        label_->setLineBreakMode(platform::gfx::LineBreakMode::CharWrap);
        label_->setFont(platform::gfx::Font::systemFontOfSize(FontSize));
        label_->setTextAlignment(platform::gfx::TextAlignment::Center);
    }
    return label_;
}

void BBTipView::setLabelText(std::string text)
{
    labelText_ = std::move(text);
    // Both are needed: layout resizes the picture and the label, while the rounded box around them
    // is painted and follows only on a redraw.
    setNeedsLayout();
    setNeedsDisplay();
}

void BBTipView::setDimBackground(bool dim)
{
    dimBackground_ = dim;
    setNeedsDisplay();
}

void BBTipView::show()
{
    auto host = fatherView();
    if (!host)
        return;
    // Cleared first, so that a fade-out still running finds the flag down when it completes and
    // leaves the tip in place.
    dismissing_ = false;
    host->addSubview(sharedView());
    setAlpha(0);
    auto self = std::static_pointer_cast<BBTipView>(sharedView());
    View::animateWithDuration(FadeInDuration, [self] { self->setAlpha(1); });
    // A repeated show() starts the full time again; the earlier timer would otherwise end it too
    // soon.
    cancelTimer();
    std::weak_ptr<BBTipView> weak = self;
    dlgTimer_ = platform::RunLoop::main().addTimer(showTime_, false, [weak] {
        if (auto tip = weak.lock()) {
            // The one-shot timer has fired, so its id is dropped before dismiss() and is not
            // cancelled later.
            tip->dlgTimer_ = 0;
            tip->dismiss();
        }
    });
}

void BBTipView::dismiss()
{
    dismiss(true);
}

void BBTipView::dismiss(bool animated)
{
    if (!animated) {
        // This also works in the middle of a fade-out: finishDismiss() lowers the flag, so the
        // completion that follows does nothing.
        finishDismiss();
        return;
    }
    // A touch or the timer during the fade must not start a second one.
    if (dismissing_)
        return;
    dismissing_ = true;
    auto self = std::static_pointer_cast<BBTipView>(sharedView());
    View::animateWithDuration(
        FadeOutDuration, [self] { self->setAlpha(0); },
        [self](bool) {
            // A show during the fade brought the tip back: it stays.
            if (self->dismissing_)
                self->finishDismiss();
        });
}

void BBTipView::finishDismiss()
{
    // Removal may release the host's reference to the tip; this one keeps the object alive until
    // the function returns.
    auto keep = sharedView();
    dismissing_ = false;
    cancelTimer();
    removeFromSuperview();
}

void BBTipView::cancelTimer()
{
    if (!dlgTimer_)
        return;
    platform::RunLoop::main().cancelTimer(dlgTimer_);
    dlgTimer_ = 0;
}

void BBTipView::layoutSubviews()
{
    View::layoutSubviews();
    // The box's picture and text are subviews; they are placed here rather than while drawing,
    // where the view tree must not change.
    double m = heightWithMessage(labelText_);
    if (!backgroundImage_) {
        backgroundImage_ = platform::ui::ImageView::create(kvCommonImage("alert_message_lbg.png"));
        addSubview(backgroundImage_);
    }
    // The picture sits 5 points inside the painted box on every side. For a message height of 30
    // it is 50 high at posY_ + 5, within a box 60 high at posY_.
    backgroundImage_->setFrame({ 25, posY_ + 5, 270, m + 20 });
    auto& text = label();
    text->setFrame({ 30, posY_ + 5, 260, m + 20 });
    text->setText(labelText_);
    // The label may exist without a superview, since label() does not add it. On the first layout
    // it is added after the picture and so lies above it.
    if (text->superview().get() != this)
        addSubview(text);
}

void BBTipView::drawRect(platform::gfx::DrawingContext& context, const Rect& rect)
{
    View::drawRect(context, rect);
    double bh = heightWithMessage(labelText_) + 30;
    if (dimBackground_) {
        platform::gfx::Gradient shade { { Color(0, 0, 0, 0), Color(0, 0, 0, 0.6) }, { 0, 1 } };
        // The box runs from x = 20 to x = 300, so its middle is 160. The shade is clear there and
        // darkens to 60 % black 350 points away.
        platform::gfx::Point centre { 160, posY_ + bh / 2 };
        context.drawRadialGradient(shade, centre, 0, centre, 350, false, true);
    }
    context.beginPath();
    context.addRoundedRect({ 20, posY_, 280, bh }, 6);
    context.setFillColor(Color(1, 1, 1, 0.8));
    context.fillPath();
}

void BBTipView::touchesBegan(const platform::ui::TouchSet&, const platform::ui::Event&)
{
    dismiss();
}
