/*
 * Edits and draws wrapped text inside a scroll view. text_ holds the plain form and
 * attributedText_ the optional styled one; ranges count UTF-16 units of text_. Drawing, carets and
 * hit tests all take their area from textRect and their string from shownText, so they agree on
 * where each character lies. Typing and deletion go through replace, which asks the delegate
 * first, while setText and setAttributedText don't ask it. A tap makes the view first responder
 * before it places the caret, because selection changes reach the delegate only while editing_ is
 * set.
 */
#include "Platform/UI/TextView.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Touch.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

} // namespace

std::shared_ptr<TextView> TextView::create(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<TextView>(new TextView(frame));
    // Runs after construction, once a shared_ptr already owns the view.
    view->ScrollView::install();
    return view;
}

TextView::TextView(const gfx::Rect& frame)
    : ScrollView(frame)
{
    setBackgroundColor(gfx::Color::whiteColor());
    setAlwaysBounceVertical(true);
    setShowsHorizontalScrollIndicator(false);
}

void TextView::setText(std::string text)
{
    text_ = std::move(text);
    // Dropping the styled form makes attributedText() build from text_ again. The caret moves to
    // the end without textViewDidChangeSelection being called.
    attributedText_.reset();
    selection_ = { Text::length(text_), 0 };
    updateContentSize();
}

gfx::AttributedString TextView::attributedText() const
{
    if (attributedText_)
        return *attributedText_;
    // Plain text is styled afresh on each call, so a new font, colour or alignment needs no
    // copying into the text. Styled text returns above with its own attributes.
    gfx::TextAttributes a;
    a.font = font_;
    a.foregroundColor = textColor_;
    gfx::ParagraphStyle paragraph;
    paragraph.alignment = alignment_;
    a.paragraphStyle = paragraph;
    return gfx::AttributedString(text_, a);
}

void TextView::setAttributedText(std::optional<gfx::AttributedString> text)
{
    // The plain string must be taken before the move below, which leaves the argument's contents
    // moved-from. No value means empty text.
    text_ = text ? text->string() : std::string();
    attributedText_ = std::move(text);
    selection_ = { Text::length(text_), 0 };
    updateContentSize();
}

void TextView::setFont(gfx::Font font)
{
    font_ = std::move(font);
    updateContentSize();
}

void TextView::setEditable(bool editable)
{
    // The flag changes before resigning, so the delegate's end-of-editing calls already see the
    // new value.
    editable_ = editable;
    if (!editable && isFirstResponder())
        resignFirstResponder();
}

void TextView::setTextContainerInset(gfx::EdgeInsets inset)
{
    textContainerInset_ = inset;
    updateContentSize();
}

void TextView::setAttributedPlaceholder(std::optional<gfx::AttributedString> placeholder)
{
    placeholder_ = placeholder ? placeholder->string() : std::string();
    attributedPlaceholder_ = std::move(placeholder);
}

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> delegate)
{
    textDelegate_ = delegate;
    // The same object also serves as the scroll delegate; one that is already gone clears that
    // role.
    if (auto d = delegate.lock())
        ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(d));
    else
        ScrollView::setDelegate({});
}

void TextView::setSelectedRange(Range range)
{
    long length = Text::length(text_);
    // The location is clamped first, then the length to what remains: in a text of 5 units, {3,
    // 10} becomes {3, 2} and {9, 1} becomes {5, 0}.
    long location = std::clamp(range.location, 0L, length);
    Range clamped { location, std::clamp(range.length, 0L, length - location) };
    if (clamped == selection_)
        return;
    selection_ = clamped;
    selectionDidChange();
}

void TextView::selectionDidChange()
{
    if (!editing_)
        return;
    // Holds the view for the length of the callback, in case the delegate lets go of it.
    auto self = sharedView();
    if (auto d = delegate())
        d->textViewDidChangeSelection(*this);
}

gfx::Rect TextView::textRect() const
{
    gfx::EdgeInsets in = textContainerInset_;
    // For bounds 320 wide, side insets of 10 and a padding of 5, the text gets 320 - 10 - 10 - 10
    // = 290. The height below is at least one line, so empty text still has room for a caret.
    double width = std::max(0.0, bounds().size.width - in.left - in.right - 2 * lineFragmentPadding);
    gfx::Size size = gfx::TextLayout::boundingSize(shownText(), { width, 0 });
    return { in.left + lineFragmentPadding, in.top, width, std::max(size.height, font_.lineHeight()) };
}

gfx::AttributedString TextView::shownText() const
{
    gfx::AttributedString shown = attributedText();
    // Phone links are added only to text that can't be edited; the stored text stays unmarked.
    if (editable_ || !(dataDetectorTypes_ & DataDetectorTypePhoneNumber))
        return shown;
    for (const Range& range : phoneNumberRanges(text_)) {
        // The link keeps digits only: "555-1234" becomes "tel:5551234", while the marked range
        // still covers the hyphen.
        std::string digits;
        for (char c : Text::substring(text_, range))
            if (c >= '0' && c <= '9')
                digits.push_back(c);
        gfx::TextAttributes link;
        link.link = "tel:" + digits;
        link.foregroundColor = tintColor();
        shown.addAttributes(link, { range.location, range.length });
    }
    return shown;
}

std::vector<Range> TextView::phoneNumberRanges(const std::string& text)
{
    // Collects runs of ASCII digits joined by single hyphens. In "call 555-1234." the run starts
    // at 5 and ends before 13, giving {5, 8}.
    std::vector<Range> ranges;
    const std::u16string units = Text::toUTF16(text);
    auto isDigit = [&](std::size_t i) { return i < units.size() && units[i] >= u'0' && units[i] <= u'9'; };
    std::size_t i = 0;
    while (i < units.size()) {
        if (!isDigit(i)) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        std::size_t end = i;
        long digits = 0;
        while (i < units.size()) {
            if (isDigit(i)) {
                ++digits;
                end = ++i;
            } else if (units[i] == u'-' && isDigit(i + 1)) {
                ++i;
            } else {
                break;
            }
        }
        // The whole run is judged: one of 17 digits is dropped, not cut to 15.
        if (digits >= 7 && digits <= 15)
            ranges.push_back({ static_cast<long>(start), static_cast<long>(end - start) });
    }
    return ranges;
}

std::optional<std::string> TextView::linkAtPoint(gfx::Point point) const
{
    if (text_.empty())
        return std::nullopt;
    const gfx::Rect area = textRect();
    gfx::TextLayout layout(shownText());
    layout.setMaxWidth(area.size.width);
    // The layout starts at its own origin, so the point is shifted from view coordinates into the
    // text area.
    return layout.linkAtPoint({ point.x - area.minX(), point.y - area.minY() });
}

gfx::Rect TextView::caretRectForIndex(long index) const
{
    gfx::Rect area = textRect();
    // Empty text has nothing to lay out, so the alignment alone places the caret; anything but
    // centre and right starts at the left edge.
    if (text_.empty()) {
        double x = area.minX();
        if (alignment_ == gfx::TextAlignment::Center)
            x = area.midX();
        else if (alignment_ == gfx::TextAlignment::Right)
            x = area.maxX();
        return { x, area.minY(), 2, font_.lineHeight() };
    }
    gfx::TextLayout layout(shownText());
    layout.setMaxWidth(area.size.width);
    gfx::Rect caret = layout.caretRectForIndex(std::clamp(index, 0L, Text::length(text_)));
    return { area.minX() + caret.minX(), area.minY() + caret.minY(), 2, std::max(caret.size.height, 1.0) };
}

void TextView::updateContentSize()
{
    gfx::Rect area = textRect();
    gfx::Size size { bounds().size.width, area.maxY() + textContainerInset_.bottom };
    // layoutSubviews comes here on every pass, so an unchanged size is not set again.
    if (size != contentSize())
        setContentSize(size);
}

void TextView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    updateContentSize();
}

void TextView::boundsSizeDidChange(gfx::Size oldSize)
{
    // Only the width changes how lines wrap; a change of height alone asks for no layout.
    if (oldSize.width != bounds().size.width)
        setNeedsLayout();
}

void TextView::scrollRangeToVisible(Range range)
{
    // Only the start of the range is followed. The negative inset grows the caret both ways: with
    // a top inset of 8, a caret from 8 to 28 becomes 0 to 36, so the first line brings its margin
    // into view.
    gfx::Rect caret = caretRectForIndex(range.location);
    scrollRectToVisible(caret.insetBy(0, -textContainerInset_.top), false);
}

bool TextView::becomeFirstResponder()
{
    // Already being first responder counts as success and asks the delegate nothing.
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder())
        return false;
    if (auto d = delegate(); d && !d->textViewShouldBeginEditing(*this))
        return false;
    if (!ScrollView::becomeFirstResponder())
        return false;
    // Set only after the base class agrees and before the delegate hears of it, so its callback
    // sees an editing view and selection changes made there are reported.
    editing_ = true;
    auto self = sharedView();
    if (auto d = delegate())
        d->textViewDidBeginEditing(*this);
    NotificationCenter::defaultCenter().post(TextViewTextDidBeginEditingNotification, self);
    return true;
}

bool TextView::resignFirstResponder()
{
    if (!isFirstResponder())
        return false;
    // A refusal leaves editing_ and the responder state as they were.
    if (auto d = delegate(); d && !d->textViewShouldEndEditing(*this))
        return false;
    if (!ScrollView::resignFirstResponder())
        return false;
    editing_ = false;
    auto self = sharedView();
    if (auto d = delegate())
        d->textViewDidEndEditing(*this);
    NotificationCenter::defaultCenter().post(TextViewTextDidEndEditingNotification, self);
    return true;
}

void TextView::replace(Range range, const std::string& replacement)
{
    auto self = sharedView();
    // Asked before anything changes, so a refusal leaves text, selection and content size alone.
    if (auto d = delegate(); d && !d->shouldChangeTextInRange(*this, range, replacement))
        return;
    if (attributedText_) {
        // Typing into attributed text takes the attributes around the insertion.
        attributedText_->replaceCharacters({ range.location, range.length }, replacement);
        text_ = attributedText_->string();
    } else {
        text_ = Text::replacingCharacters(text_, range, replacement);
    }
    long length = Text::length(text_);
    // The caret lands after the new text: replacing {1, 3} of "hello" with "ey" gives "heyo" and
    // caret 3. The minimum keeps it within the text.
    selection_ = { std::min(length, range.location + Text::length(replacement)), 0 };
    // The content must have its new size before scrolling, or a caret on a newly added line could
    // lie beyond the old extent. The delegate and observers hear last, when all state agrees.
    updateContentSize();
    scrollRangeToVisible(selection_);
    if (auto d = delegate())
        d->textViewDidChange(*this);
    NotificationCenter::defaultCenter().post(TextViewTextDidChangeNotification, self);
}

void TextView::insertText(const std::string& text)
{
    // Empty input does nothing, even with a selection; deletion has its own path.
    if (!editing_ || text.empty())
        return;
    replace(selection_, text);
}

void TextView::deleteBackward()
{
    if (!editing_)
        return;
    Range range = selection_;
    // A selection is deleted as it stands. A bare caret at 0 has nothing before it, so the
    // delegate isn't asked.
    if (range.length == 0) {
        if (range.location == 0)
            return;
        // One character back: both halves of a surrogate pair.
        long back = 1;
        // With "a" followed by one surrogate pair and the caret at 3, units 2 and 1 are the low
        // and high halves, so the range is {1, 2}. The test for 2 keeps the second lookup from
        // index -1.
        if (isLowSurrogate(Text::characterAt(text_, range.location - 1)) && range.location >= 2
            && isHighSurrogate(Text::characterAt(text_, range.location - 2)))
            back = 2;
        range = { range.location - back, back };
    }
    replace(range, "");
}

// A text view that can be neither edited nor selected lets touches go on (to a cell behind it,
// say); otherwise it keeps them.
void TextView::touchesBegan(const TouchSet& touches, const Event& event)
{
    // A touch that lands while the view is still coasting doesn't count as a tap.
    tapStarted_ = !isDecelerating();
    if (!editable_ && !selectable_)
        ScrollView::touchesBegan(touches, event);
}

void TextView::touchesMoved(const TouchSet& touches, const Event& event)
{
    if (!editable_ && !selectable_)
        ScrollView::touchesMoved(touches, event);
}

void TextView::touchesCancelled(const TouchSet& touches, const Event& event)
{
    tapStarted_ = false;
    if (!editable_ && !selectable_)
        ScrollView::touchesCancelled(touches, event);
}

void TextView::touchesEnded(const TouchSet& touches, const Event& event)
{
    bool tap = tapStarted_ && !isDragging();
    tapStarted_ = false;
    // Links come before the pass-on below, so they open even in text that can't be selected. A tap
    // beside a link goes on as usual.
    if (tap && !touches.empty() && !editable_ && dataDetectorTypes_ != DataDetectorTypeNone)
        if (auto link = linkAtPoint(touches.front()->locationInView(this))) {
            Application::shared().openURL(*link);
            return;
        }
    if (!editable_ && !selectable_) {
        ScrollView::touchesEnded(touches, event);
        return;
    }
    // Selectable text that can't be edited stops here: it keeps the touch but gets no caret.
    if (!tap || touches.empty() || !editable_)
        return;
    // Focus comes first, since setSelectedRange reports only while editing. The area and text are
    // read afterwards because the delegate may have changed them in its callbacks.
    if (!becomeFirstResponder())
        return;
    // The caret goes to the character under the finger.
    gfx::Point p = touches.front()->locationInView(this);
    gfx::Rect area = textRect();
    long index = Text::length(text_);
    if (!text_.empty()) {
        gfx::TextLayout layout(shownText());
        layout.setMaxWidth(area.size.width);
        index = layout.characterIndexAtPoint({ p.x - area.minX(), p.y - area.minY() });
    }
    setSelectedRange({ index, 0 });
}

gfx::Size TextView::sizeThatFits(gfx::Size size) const
{
    gfx::EdgeInsets in = textContainerInset_;
    // Without a positive width the current one is used. The offered height is ignored and the
    // width comes back unshrunk: three lines of 20 with insets of 8 above and below need 76.
    double width = size.width > 0 ? size.width : bounds().size.width;
    double textWidth = std::max(0.0, width - in.left - in.right - 2 * lineFragmentPadding);
    gfx::Size text = gfx::TextLayout::boundingSize(
        text_.empty() ? gfx::AttributedString() : shownText(), { textWidth, 0 });
    return { width, in.top + std::max(text.height, font_.lineHeight()) + in.bottom };
}

void TextView::drawPlaceholder(gfx::DrawingContext& context, const gfx::Rect& rect)
{
    gfx::AttributedString shown;
    // An attributed placeholder keeps its own font and colour; a plain one takes the view's font
    // and placeholderColor_.
    if (attributedPlaceholder_) {
        shown = *attributedPlaceholder_;
    } else {
        gfx::TextAttributes a;
        a.font = font_;
        a.foregroundColor = placeholderColor_;
        shown = gfx::AttributedString(placeholder_, a);
    }
    gfx::TextLayout layout(shown);
    layout.setAlignment(alignment_);
    layout.setMaxWidth(rect.size.width);
    layout.draw(context, rect.origin);
}

void TextView::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    gfx::Rect area = textRect();
    if (showsPlaceholder()) {
        drawPlaceholder(context, placeholderRect());
    } else if (!text_.empty()) {
        gfx::TextLayout layout(shownText());
        layout.setMaxWidth(area.size.width);
        layout.draw(context, area.origin);
    }
    if (editing_) {
        if (selection_.length > 0) {
            // The selection: from the start caret to the end caret, line by line.
            gfx::Rect from = caretRectForIndex(selection_.location);
            gfx::Rect to = caretRectForIndex(selection_.end());
            context.setFillColor(tintColor().colorWithAlphaComponent(0.2));
            if (from.minY() == to.minY()) {
                context.fillRect({ from.minX(), from.minY(), to.minX() - from.minX(), from.size.height });
            } else {
                context.fillRect({ from.minX(), from.minY(), area.maxX() - from.minX(), from.size.height });
                context.fillRect({ area.minX(), from.maxY(), area.size.width, to.minY() - from.maxY() });
                context.fillRect({ area.minX(), to.minY(), to.minX() - area.minX(), to.size.height });
            }
        } else {
            context.setFillColor(tintColor());
            context.fillRect(caretRectForIndex(selection_.location));
        }
    }
}

} // namespace platform::ui
