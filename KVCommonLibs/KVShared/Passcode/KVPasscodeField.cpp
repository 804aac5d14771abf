/*
 * Takes in a pay password through an inner text field and, in the simple kind, paints dots in
 * place of the characters. Each edit passes through shouldChangeCharactersInRange, which accepts
 * or refuses it and stores the resulting text in passcode_; the redraw requested there makes
 * drawRect paint that many dots. Owners start input with passcodeFieldWillShow, and end it with
 * passcodeFieldWillDismiss followed by passcodeFieldDidDismiss, which erases the text.
 */
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeField.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/TapGestureRecognizer.h"

#include <cmath>

using namespace platform;

std::shared_ptr<KVPasscodeField> KVPasscodeField::simplePasscodeField()
{
    return initWithType(0);
}

std::shared_ptr<KVPasscodeField> KVPasscodeField::complexPasscodeField()
{
    return initWithType(1);
}

std::shared_ptr<KVPasscodeField> KVPasscodeField::initWithType(long type)
{
    // setup() can't move into the constructor: it calls shared_from_this(), which needs a
    // shared_ptr that already owns the object.
    std::shared_ptr<KVPasscodeField> field(new KVPasscodeField(type == 0));
    field->setup();
    return field;
}

KVPasscodeField::KVPasscodeField(bool simple)
    : View({ { 0, 0 }, { kWidth, kHeight } })
    , simple_(simple)
{
}

void KVPasscodeField::setup()
{
    const auto pattern = gfx::Image::imageNamed(simple_ ? "passcode_simple_bg" : "passcode_complex_bg");
    if (pattern)
        setBackgroundColor(gfx::Color::colorWithPatternImage(pattern));
    else
        setBackgroundColor(gfx::Color::whiteColor());
    layer().setBorderWidth(1);
    layer().setBorderColor(gfx::Color::fromHex(0xDDDDDD));

    passcodeTextField_ = ui::TextField::create(bounds());
    auto margin = ui::View::create({ { 0, 0 }, { 10, kHeight } });
    passcodeTextField_->setLeftView(margin);
    passcodeTextField_->setLeftViewMode(ui::TextFieldViewMode::Always);
    passcodeTextField_->setSecureTextEntry(true);
    passcodeTextField_->setKeyboardType(
        simple_ ? ui::KeyboardType::NumberPad : ui::KeyboardType::ASCIICapable);
    passcodeTextField_->setReturnKeyType(simple_ ? ui::ReturnKeyType::Default : ui::ReturnKeyType::Next);
    // The simple kind hides the text field but still makes it first responder, so it collects the
    // typing while this view paints the dots.
    passcodeTextField_->setHidden(simple_);
    passcodeTextField_->setDelegate(std::static_pointer_cast<KVPasscodeField>(shared_from_this()));
    addSubview(passcodeTextField_);

    // The view owns the recognizer and so its closure; a strong pointer here would form a cycle
    // and keep the field alive.
    std::weak_ptr<KVPasscodeField> weak = std::static_pointer_cast<KVPasscodeField>(shared_from_this());
    addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
        // The keyboard comes back after it was dismissed.
        auto self = weak.lock();
        if (self && !self->passcodeTextField_->isFirstResponder())
            self->passcodeTextField_->becomeFirstResponder();
    }));
}

void KVPasscodeField::setDotColor(gfx::Color color)
{
    dotColor_ = color;
    setNeedsDisplay();
}

void KVPasscodeField::addTarget(ui::Control::Action action, unsigned events)
{
    passcodeTextField_->addAction(std::move(action), events);
}

void KVPasscodeField::clearPasscode()
{
    // The text is held twice, in the text field and in passcode_, so both are emptied together,
    // and the redraw removes the dots.
    passcodeTextField_->setText("");
    passcode_.clear();
    setNeedsDisplay();
}

void KVPasscodeField::passcodeFieldWillShow()
{
    passcodeTextField_->becomeFirstResponder();
}

void KVPasscodeField::passcodeFieldWillDismiss()
{
    passcodeTextField_->resignFirstResponder();
}

void KVPasscodeField::passcodeFieldDidDismiss()
{
    clearPasscode();
}

std::vector<gfx::Rect> KVPasscodeField::dotRects(std::size_t count) const
{
    // The row is laid out for six dots whatever the length, so each dot keeps its place.
    const double rowWidth = kMaximumLength * kDotSize + (kMaximumLength - 1) * kDotSpacing;
    // With the 270 x 44 size the row is 6 * 19 + 5 * 26 = 244 wide, so left is 13 and top is
    // floor(12.5) = 12. Dots start 45 apart, at x 13, 58 and so on up to 238. A count above six
    // still gives six rectangles.
    const double left = std::floor((bounds().size.width - rowWidth) / 2);
    const double top = std::floor((bounds().size.height - kDotSize) / 2);
    std::vector<gfx::Rect> rects;
    for (std::size_t i = 0; i < count && i < kMaximumLength; ++i)
        rects.push_back(
            { { left + static_cast<double>(i) * (kDotSize + kDotSpacing), top }, { kDotSize, kDotSize } });
    return rects;
}

bool KVPasscodeField::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    if (replacement == "\n")
        return false;
    // The delegate is asked before the field changes, so the result of the edit is worked out
    // here. In the simple kind a seventh character, or a paste that would pass six, is refused
    // whole and passcode_ keeps its old value.
    const std::string proposed = Text::replacingCharacters(field.text(), range, replacement);
    if (simple_ && static_cast<std::size_t>(Text::length(proposed)) > kMaximumLength)
        return false;
    passcode_ = proposed;
    setNeedsDisplay();
    return true;
}

bool KVPasscodeField::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void KVPasscodeField::drawRect(gfx::DrawingContext& context, const gfx::Rect& rect)
{
    View::drawRect(context, rect);
    if (!simple_)
        return;
    // passcode_ is counted with Text::length, the same measure as the limit of six, so dots and
    // accepted characters agree.
    context.setFillColor(dotColor_);
    for (const auto& dot : dotRects(static_cast<std::size_t>(Text::length(passcode_))))
        context.fillEllipseInRect(dot);
}
