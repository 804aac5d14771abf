/*
 * Draws a styled text through a cached layout and answers taps from that same layout. A new text
 * drops the cache and asks for a redraw; the layout is then rebuilt by the next drawing or by the
 * first call of lines(), whichever comes first. A touch passes through questionAtPoint, and the
 * delegate hears of it only when a question was found.
 */
#include "Src/OnlineCustomerService/View/OnlineServiceAttributedTextView.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Touch.h"

using platform::gfx::Point;

std::shared_ptr<OnlineServiceAttributedTextView>
OnlineServiceAttributedTextView::initWithMutableAttributedString(
    std::optional<OnlineServiceAttributedString> text)
{
    auto view = std::shared_ptr<OnlineServiceAttributedTextView>(new OnlineServiceAttributedTextView());
    view->setMessageAttributeStr(std::move(text));
    return view;
}

OnlineServiceAttributedTextView::OnlineServiceAttributedTextView()
    : View(platform::gfx::Rect())
{
    setBackgroundColor(platform::gfx::Color::clearColor());
}

void OnlineServiceAttributedTextView::setMessageAttributeStr(
    std::optional<OnlineServiceAttributedString> text)
{
    messageAttributeStr_ = std::move(text);
    // The old layout's line ranges index the old text. Kept, they would be used to look up
    // attributes in the new one.
    attributedFrame_.reset();
    setNeedsDisplay();
}

std::string OnlineServiceAttributedTextView::displayedText() const
{
    return messageAttributeStr_ ? messageAttributeStr_->string() : std::string();
}

// Needs a text: the optional is dereferenced unchecked, so both callers test it first.
void OnlineServiceAttributedTextView::layOut()
{
    const auto size = bounds().size;
    auto layout = std::make_shared<platform::gfx::TextLayout>(messageAttributeStr_->text());
    layout->setMaxWidth(size.width);
    layout->setMaxHeight(size.height);
    attributedFrame_ = layout;
    // Remembered so that drawRect can tell a resized view from one whose layout still fits.
    laidOutSize_ = size;
}

void OnlineServiceAttributedTextView::drawRect(
    platform::gfx::DrawingContext& context, const platform::gfx::Rect&)
{
    if (!messageAttributeStr_)
        return;
    // The text is laid out again only when the bounds changed since.
    if (!attributedFrame_ || laidOutSize_ != bounds().size)
        layOut();
    attributedFrame_->draw(context, Point(0, 0));
    const auto shown = attributedFrame_->lines();
    PLATFORM_LOG_VERBOSE("line count = %ld", static_cast<long>(shown.size()));
    for (const auto& line : shown)
        PLATFORM_LOG_VERBOSE("ascent = %f,descent = %f,leading = %f", line.ascent, line.descent, 0.0);
}

std::vector<platform::gfx::TextLayout::Line> OnlineServiceAttributedTextView::lines()
{
    if (!messageAttributeStr_)
        return {};
    // A changed size alone does not lay out again here, so taps keep matching the lines on screen
    // until the next drawing.
    if (!attributedFrame_)
        layOut();
    return attributedFrame_->lines();
}

std::optional<std::string> OnlineServiceAttributedTextView::questionAtPoint(Point point)
{
    for (const auto& line : lines()) {
        PLATFORM_LOG_VERBOSE("y:%f", line.origin.y);
        // With baselines at 20 and 42, a tap at y = 30 skips the first line and takes the second;
        // one at y = 50 skips both and finds nothing.
        if (point.x < line.origin.x || point.y > line.origin.y)
            continue;
        // The line's first run that carries a question answers.
        for (long index = line.range.location; index < line.range.end(); ++index)
            if (auto question
                = messageAttributeStr_->attribute(OnlineServiceAttributedString::kQuestionAttribute, index);
                question && !question->empty())
                return question;
        // The first line that matches decides, even without a question; going on would answer with
        // the question of a line further down.
        return std::nullopt;
    }
    return std::nullopt;
}

void OnlineServiceAttributedTextView::touchesBegan(
    const platform::ui::TouchSet& touches, const platform::ui::Event& event)
{
    (void)event;
    if (!messageAttributeStr_ || touches.empty())
        return;
    const Point point = touches.front()->locationInView(this);
    PLATFORM_LOG_VERBOSE("touch:{%f, %f}", point.x, point.y);
    // The delegate is held weakly; one that is unset or already gone simply misses the tap.
    if (auto question = questionAtPoint(point))
        if (auto listener = delegate_.lock())
            listener->textTouched(*question);
}
