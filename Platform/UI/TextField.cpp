/*
 * Edits and draws a single line of text. The plain string is the text being edited, an optional
 * attributed form affects only drawing, and the selection is kept as a location and length in
 * UTF-16 units. Typing and deleting go through replace, which asks the delegate, changes the text,
 * drops the attributed form, moves the caret and then announces the change. Gaining or losing
 * first responder status switches editing_, which decides whether input is accepted, which side
 * views show and whether a caret is drawn. Layout, drawing and touch handling share the same
 * rectangle methods, so they agree on where things are.
 */
#include "Platform/UI/TextField.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/LongPressGestureRecognizer.h"
#include "Platform/UI/MenuController.h"
#include "Platform/UI/Pasteboard.h"
#include "Platform/UI/SubviewSlot.h"
#include "Platform/UI/Touch.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

constexpr double clearButtonSize = 19;

// A dot per character (surrogate pairs count once), as secure entry shows it.
std::string dots(const std::string& text)
{
    std::string result;
    for (char16_t unit : Text::toUTF16(text)) {
        // A character outside the basic plane takes two units; skipping the low half leaves one
        // dot for it.
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            continue;
        result += "\u2022";
    }
    return result;
}

} // namespace

std::shared_ptr<TextField> TextField::create(const gfx::Rect& frame)
{
    return std::shared_ptr<TextField>(new TextField(frame));
}

TextField::TextField(const gfx::Rect& frame)
    : Control(frame)
{
    setOpaque(false);
    setContentVerticalAlignment(ContentVerticalAlignment::Center);
}

// Setting the text from code puts the caret at the end and discards attributes, but asks no
// delegate and sends no change event.
void TextField::setText(std::string text)
{
    text_ = std::move(text);
    attributedText_.reset();
    long length = Text::length(text_);
    selection_ = { length, 0 };
    setNeedsLayout();
}

void TextField::setAttributedText(std::optional<gfx::AttributedString> text)
{
    // The plain string has to be read before the attributed text is moved away on the next line.
    text_ = text ? text->string() : std::string();
    attributedText_ = std::move(text);
    selection_ = { Text::length(text_), 0 };
}

void TextField::setAttributedPlaceholder(std::optional<gfx::AttributedString> placeholder)
{
    placeholder_ = placeholder ? placeholder->string() : std::string();
    attributedPlaceholder_ = std::move(placeholder);
}

void TextField::setBorderStyle(TextBorderStyle style)
{
    borderStyle_ = style;
    // A background colour that was already chosen is kept.
    if (style == TextBorderStyle::RoundedRect && !backgroundColor())
        setBackgroundColor(gfx::Color::whiteColor());
}

void TextField::setLeftView(std::shared_ptr<View> view)
{
    replaceSlotSubview(*this, leftView_, std::move(view), SlotPlacement::Front);
    setNeedsLayout();
}

void TextField::setRightView(std::shared_ptr<View> view)
{
    replaceSlotSubview(*this, rightView_, std::move(view), SlotPlacement::Front);
    setNeedsLayout();
}

void TextField::setSelectedRange(Range range)
{
    long length = Text::length(text_);
    // The location is clamped first because the room left for the length depends on it. In a text
    // of 5 units, { 3, 10 } becomes { 3, 2 } and { 9, 1 } becomes { 5, 0 }.
    long location = std::clamp(range.location, 0L, length);
    selection_ = { location, std::clamp(range.length, 0L, length - location) };
}

// Returns true without any callbacks when the field already has the focus. Otherwise the delegate
// can refuse before anything changes, and editing_ is set only once the base class has accepted,
// so the callbacks that follow see a field already in editing.
bool TextField::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder())
        return false;
    if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this))
        return false;
    if (!Control::becomeFirstResponder())
        return false;
    editing_ = true;
    if (clearsOnBeginEditing_ && !text_.empty()) {
        // This goes through setText, so the delegate is not asked about clearing and no change
        // event is sent.
        setText({});
    }
    selection_ = { Text::length(text_), 0 };
    setNeedsLayout();
    // Holding a reference keeps the field alive if the delegate or an action releases it, since it
    // is still used for the notification.
    auto self = sharedView();
    if (auto d = delegate())
        d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidBegin);
    NotificationCenter::defaultCenter().post(TextFieldTextDidBeginEditingNotification, self);
    return true;
}

// Mirrors becomeFirstResponder: a refusal by the delegate or the base class leaves editing_ on and
// sends nothing. The delegate hears of the end first, then the control's actions, then the
// notification observers.
bool TextField::resignFirstResponder()
{
    if (!isFirstResponder())
        return false;
    if (auto d = delegate(); d && !d->textFieldShouldEndEditing(*this))
        return false;
    if (!Control::resignFirstResponder())
        return false;
    editing_ = false;
    setNeedsLayout();
    auto self = sharedView();
    if (auto d = delegate())
        d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidEnd);
    NotificationCenter::defaultCenter().post(TextFieldTextDidEndEditingNotification, self);
    return true;
}

// Call this after the text and selection are updated, because actions and observers may read them
// straight away. The layout request comes along since the clear button, and with it the room for
// text, depends on whether the field is empty.
void TextField::textDidChange()
{
    auto self = sharedView();
    setNeedsLayout();
    sendActionsForControlEvents(ControlEventEditingChanged);
    NotificationCenter::defaultCenter().post(TextFieldTextDidChangeNotification, self);
}

// Expects a range that lies inside the text; insertText and deleteBackward clamp the selection
// before passing it on. When the delegate refuses, text, selection and attributes all stay as they
// were and no event is sent.
void TextField::replace(Range range, const std::string& replacement)
{
    if (auto d = delegate(); d && !d->shouldChangeCharactersInRange(*this, range, replacement))
        return;
    text_ = Text::replacingCharacters(text_, range, replacement);
    attributedText_.reset();
    // The caret lands just after the new text: replacing { 1, 3 } of "hello" with "XY" gives
    // "hXYo" and a caret at 3.
    selection_ = { range.location + Text::length(replacement), 0 };
    setSelectedRange(selection_);
    textDidChange();
}

void TextField::insertText(const std::string& text)
{
    // A lone newline stands for the return key and is never inserted. It is handled before the
    // editing check, and the exit event is sent unless the delegate returns false; without a
    // delegate it is sent.
    if (text == "\n") {
        auto self = sharedView();
        bool handled = true;
        if (auto d = delegate())
            handled = d->textFieldShouldReturn(*this);
        if (handled)
            sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
        return;
    }
    if (!editing_)
        return;
    setSelectedRange(selection_);
    replace(selection_, text);
}

// Removes the selection if there is one, otherwise the character before the caret. At the very
// start with nothing selected it returns before the delegate is asked.
void TextField::deleteBackward()
{
    if (!editing_)
        return;
    setSelectedRange(selection_);
    Range range = selection_;
    if (range.length == 0) {
        if (range.location == 0)
            return;
        // One character back: both halves of a surrogate pair.
        long back = 1;
        char16_t unit = Text::characterAt(text_, range.location - 1);
        // For a caret at 3 behind a pair stored at 1 and 2, both halves match and the range
        // becomes { 1, 2 }. Requiring a location of at least 2 keeps the second read inside the
        // text, and an unpaired half is removed alone.
        if (unit >= 0xDC00 && unit <= 0xDFFF && range.location >= 2) {
            char16_t high = Text::characterAt(text_, range.location - 2);
            if (high >= 0xD800 && high <= 0xDBFF)
                back = 2;
        }
        range = { range.location - back, back };
    }
    replace(range, "");
}

void TextField::clearText()
{
    // The delegate is asked even when the field is empty; in that case nothing changes and no
    // event follows.
    if (auto d = delegate(); d && !d->textFieldShouldClear(*this))
        return;
    if (text_.empty())
        return;
    text_.clear();
    attributedText_.reset();
    selection_ = { 0, 0 };
    textDidChange();
}

// Since the answer depends on editing_, each change of that flag has to be followed by a layout
// request for the side views to appear or disappear.
bool TextField::shows(TextFieldViewMode mode) const
{
    switch (mode) {
    case TextFieldViewMode::Never:
        return false;
    case TextFieldViewMode::WhileEditing:
        return editing_;
    case TextFieldViewMode::UnlessEditing:
        return !editing_;
    case TextFieldViewMode::Always:
        return true;
    }
    return false;
}

bool TextField::isClearButtonVisible() const
{
    // The right view and the clear button share the same end of the field, so a right view that is
    // showing wins.
    return !text_.empty() && shows(clearButtonMode_) && !(rightView_ && shows(rightViewMode_));
}

gfx::Rect TextField::leftViewRectForBounds(const gfx::Rect& bounds) const
{
    if (!leftView_)
        return gfx::Rect::zero();
    // The view keeps the size it was given and is only centred vertically: 20 high in a field of
    // 30 puts it 5 from the top.
    gfx::Size s = leftView_->frame().size;
    return { bounds.minX(), bounds.minY() + (bounds.size.height - s.height) / 2, s.width, s.height };
}

gfx::Rect TextField::rightViewRectForBounds(const gfx::Rect& bounds) const
{
    if (!rightView_)
        return gfx::Rect::zero();
    gfx::Size s = rightView_->frame().size;
    return { bounds.maxX() - s.width, bounds.minY() + (bounds.size.height - s.height) / 2, s.width,
        s.height };
}

gfx::Rect TextField::clearButtonRectForBounds(const gfx::Rect& bounds) const
{
    // In a field of 200 by 30 the button starts at x = 176 and y = 5.5, leaving 5 free at the
    // right.
    return { bounds.maxX() - clearButtonSize - 5, bounds.minY() + (bounds.size.height - clearButtonSize) / 2,
        clearButtonSize, clearButtonSize };
}

// Starts from the border inset and gives way to whatever is visible at either end. In a bordered
// field 200 wide showing the clear button, text runs from 7 to 172, which is 4 short of the
// button. The width stops at zero when the side views leave no room.
gfx::Rect TextField::textRectForBounds(const gfx::Rect& bounds) const
{
    double inset = borderStyle_ == TextBorderStyle::None ? 0 : 7;
    double left = bounds.minX() + inset;
    double right = bounds.maxX() - inset;
    if (leftView_ && shows(leftViewMode_))
        left = std::max(left, leftViewRectForBounds(bounds).maxX());
    if (rightView_ && shows(rightViewMode_))
        right = std::min(right, rightViewRectForBounds(bounds).minX());
    else if (isClearButtonVisible())
        right = std::min(right, clearButtonRectForBounds(bounds).minX() - 4);
    return { left, bounds.minY(), std::max(0.0, right - left), bounds.size.height };
}

// Hidden side views still get their frames, so showing one later needs no other placement. The
// clear button has no view here; drawRect paints it.
void TextField::layoutSubviews()
{
    if (leftView_) {
        leftView_->setHidden(!shows(leftViewMode_));
        leftView_->setFrame(leftViewRectForBounds(bounds()));
    }
    if (rightView_) {
        rightView_->setHidden(!shows(rightViewMode_));
        rightView_->setFrame(rightViewRectForBounds(bounds()));
    }
}

void TextField::endTracking(const Touch& touch, const Event&)
{
    if (!isTouchInside())
        return;
    gfx::Point p = touch.locationInView(this);
    // The touch area reaches 6 beyond the drawn button on every side, making 31 by 31 out of 19 by
    // 19. A tap there clears the text and returns, so it does not start editing in a field that
    // was idle.
    if (isClearButtonVisible() && clearButtonRectForBounds(bounds()).insetBy(-6, -6).contains(p)) {
        clearText();
        return;
    }
    becomeFirstResponder();
}

void TextField::didMoveToWindow()
{
    Control::didMoveToWindow();
    // The field can enter and leave windows many times, and the flag keeps it to one long-press
    // recognizer. This cannot be done in the constructor, where no shared pointer owns the field
    // yet.
    if (menuGestureAdded_ || !window())
        return;
    menuGestureAdded_ = true;
    // The recognizer is attached to the field, so a strong reference in its callback would let the
    // two keep each other alive.
    std::weak_ptr<View> weakSelf = sharedView();
    addGestureRecognizer(LongPressGestureRecognizer::create([weakSelf](GestureRecognizer& recognizer) {
        auto self = std::static_pointer_cast<TextField>(weakSelf.lock());
        // A long press reports several states; reacting to Began alone opens the menu once per
        // press.
        if (self && recognizer.state() == GestureRecognizerState::Began)
            self->showEditMenu();
    }));
}

bool TextField::canPerformAction(const std::string& action)
{
    bool hasText = !text_.empty();
    // Cut and copy need a selection, and secure entry refuses both so that its text cannot reach
    // the pasteboard through them. Selecting stays possible there, and unknown actions are
    // refused.
    if (action == EditActionCut || action == EditActionCopy)
        return selection_.length > 0 && !isSecureTextEntry();
    if (action == EditActionPaste)
        return Pasteboard::generalPasteboard().string().has_value();
    if (action == EditActionSelect || action == EditActionSelectAll)
        return hasText;
    return false;
}

bool TextField::showEditMenu()
{
    return MenuController::shared().showMenuForResponder(*this, convertRectToView(bounds(), nullptr));
}

gfx::Size TextField::sizeThatFits(gfx::Size size) const
{
    gfx::Size line = gfx::TextLayout::sizeOfLine(text_.empty() ? placeholder_ : text_, font_);
    double inset = borderStyle_ == TextBorderStyle::None ? 0 : 14;
    return { std::max(size.width, line.width + inset), std::max(line.height + (inset ? 13 : 0), 0.0) };
}

// The placeholder is readable even in secure entry, as only real text is turned into dots.
std::string TextField::displayedText() const
{
    if (text_.empty())
        return placeholder_;
    return isSecureTextEntry() ? dots(text_) : text_;
}

// Paints from back to front: background or border, the line of text, the caret and last the clear
// button.
void TextField::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    gfx::Rect b = bounds();
    // A disabled field without its own image falls back to the normal background.
    auto image = !isEnabled() && disabledBackground_ ? disabledBackground_ : background_;
    // An image takes the place of the border, except in the rounded style, which ignores images.
    if (image && borderStyle_ != TextBorderStyle::RoundedRect) {
        context.drawImage(*image, b);
    } else {
        switch (borderStyle_) {
        case TextBorderStyle::None:
            break;
        case TextBorderStyle::Line:
            context.setStrokeColor(gfx::Color::blackColor());
            context.setLineWidth(1);
            // A stroke is centred on its path, so moving in by half the line width keeps all of it
            // inside the bounds.
            context.strokeRect(b.insetBy(0.5, 0.5));
            break;
        case TextBorderStyle::Bezel:
            context.setStrokeColor(gfx::Color(0.5, 0.5, 0.5));
            context.setLineWidth(1);
            context.strokeRect(b.insetBy(0.5, 0.5));
            break;
        case TextBorderStyle::RoundedRect:
            context.setStrokeColor(gfx::Color(0.8, 0.8, 0.8));
            context.setLineWidth(0.5);
            context.beginPath();
            context.addRoundedRect(b.insetBy(0.25, 0.25), 5);
            context.strokePath();
            break;
        }
    }

    bool placeholder = text_.empty();
    gfx::Rect rect = placeholder ? placeholderRectForBounds(b)
                                 : (editing_ ? editingRectForBounds(b) : textRectForBounds(b));
    gfx::AttributedString shown;
    if (placeholder) {
        if (attributedPlaceholder_) {
            shown = *attributedPlaceholder_;
        } else {
            gfx::TextAttributes a;
            a.font = font_;
            a.foregroundColor = placeholderColor();
            shown = gfx::AttributedString(placeholder_, a);
        }
    } else if (isSecureTextEntry()) {
        // Secure entry is tested before the attributed text; the other way round, a field with
        // attributes would draw its real characters.
        gfx::TextAttributes a;
        a.font = font_;
        a.foregroundColor = textColor_;
        shown = gfx::AttributedString(dots(text_), a);
    } else if (attributedText_) {
        shown = *attributedText_;
    } else {
        gfx::TextAttributes a;
        a.font = font_;
        a.foregroundColor = textColor_;
        shown = gfx::AttributedString(text_, a);
    }
    if (!shown.empty()) {
        gfx::TextLayout layout(shown);
        layout.setNumberOfLines(1);
        layout.setLineBreakMode(gfx::LineBreakMode::Clip);
        layout.setAlignment(alignment_);
        layout.setMaxWidth(rect.size.width);
        gfx::Size size = layout.size();
        double y = rect.minY() + (rect.size.height - size.height) / 2;
        // The clip applies to the text alone; without the restore it would also cut off the clear
        // button, which lies outside this rectangle.
        context.save();
        context.clipToRect(rect);
        layout.drawInRect(context, { rect.minX(), y, rect.size.width, size.height });
        context.restore();
    }
    if (editing_) {
        // The caret after the text (or at the start of an empty field).
        gfx::TextLayout measure(placeholder ? gfx::AttributedString() : shown);
        // Text wider than the rectangle is clipped, so the caret stops at the right edge: 300 of
        // text in 165 of room puts it 165 from the left.
        double caretX = rect.minX() + (placeholder ? 0 : std::min(rect.size.width, measure.size().width));
        if (alignment_ == gfx::TextAlignment::Center)
            caretX = rect.midX() + (placeholder ? 0 : measure.size().width / 2);
        else if (alignment_ == gfx::TextAlignment::Right)
            caretX = rect.maxX();
        double h = font_.lineHeight();
        context.setFillColor(tintColor());
        context.fillRect({ caretX, rect.midY() - h / 2, 2, h });
    }
    // Uses the same rectangle that endTracking tests, so the two must change together. The cross
    // reaches 3.5 from the centre each way, well within the circle's radius of 9.5.
    if (isClearButtonVisible()) {
        gfx::Rect c = clearButtonRectForBounds(b);
        context.setFillColor(gfx::Color(0.78, 0.78, 0.8));
        context.fillEllipseInRect(c);
        context.setStrokeColor(gfx::Color::whiteColor());
        context.setLineWidth(1.5);
        context.beginPath();
        context.moveTo({ c.midX() - 3.5, c.midY() - 3.5 });
        context.lineTo({ c.midX() + 3.5, c.midY() + 3.5 });
        context.moveTo({ c.midX() + 3.5, c.midY() - 3.5 });
        context.lineTo({ c.midX() - 3.5, c.midY() + 3.5 });
        context.strokePath();
    }
}

} // namespace platform::ui
