/*
 * Keeps a password in step between a platform text field and the field's own copy, and draws the
 * simple form's dots from that copy. Keys reach the text field, which asks
 * shouldChangeCharactersInRange first; that filter refuses or accepts the change, updates
 * passcode_ and starts or stops the completion timer. When the timer fires, validatePasscode hands
 * the digits to the delegate. Clearing and destruction both cancel the timer and overwrite the two
 * copies.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/PasswordField/WQPasscodeField.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Device/WQDeviceInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Keypad/WQNumberInputView.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TapGestureRecognizer.h"

#include <cmath>

using namespace platform;

namespace {

constexpr gfx::Size wqPasscodeFieldSize { 270, 44 };

} // namespace

WQPasscodeField::WQPasscodeField()
    : View({ 0, 0, wqPasscodeFieldSize.width, wqPasscodeFieldSize.height })
{
}

// The writes go through a volatile pointer so the compiler cannot drop them as stores nobody
// reads. clear() comes last because the loop needs the old size, and clear() alone would leave the
// characters in the buffer.
void WQPasscodeField::wipeSecret(std::string& text)
{
    volatile char* bytes = text.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        bytes[i] = 0;
    text.clear();
}

std::shared_ptr<WQPasscodeField> WQPasscodeField::create()
{
    auto field = std::shared_ptr<WQPasscodeField>(new WQPasscodeField());
    // Runs after the shared pointer exists, not in the constructor: loadDefaults passes the field
    // on as the text field's delegate through sharedField(), which needs a shared owner.
    field->loadDefaults();
    return field;
}

std::shared_ptr<WQPasscodeField> WQPasscodeField::initWithFrame(const gfx::Rect&)
{
    return create();
}

std::shared_ptr<WQPasscodeField> WQPasscodeField::samplePasscodeField()
{
    auto field = create();
    field->setIsSample(true);
    std::weak_ptr<WQPasscodeField> weakField = field;
    // The pad has no number-pad keyboard of the phone's kind: the component's digit keypad stands in.
    if (WQDeviceInfo::isTargetForIPad()) {
        auto keypad = WQNumberInputView::create();
        keypad->setDelegate(std::static_pointer_cast<WQIdentificationCardViewDelegate>(field));
        field->passcodeTextField_->setInputView(keypad);
        field->passcodeTextField_->addAction(
            [weakField](ui::Control&) {
                if (auto self = weakField.lock())
                    self->upadateFieldStatus();
            },
            ui::ControlEventEditingChanged);
    }
    // The field holds the recognizer, so the closure keeps only a weak pointer to avoid a cycle.
    auto tap = ui::TapGestureRecognizer::create([weakField](ui::GestureRecognizer&) {
        if (auto self = weakField.lock())
            self->handleSingleFingerEvent();
    });
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    field->addGestureRecognizer(tap);
    return field;
}

std::shared_ptr<WQPasscodeField> WQPasscodeField::complexPasscodeField()
{
    auto field = create();
    field->setIsSample(false);
    field->layer().setBorderWidth(1);
    field->layer().setBorderColor(gfx::Color::colorWithRed(221 / 255.0, 221 / 255.0, 221 / 255.0));
    field->setClipsToBounds(true);
    return field;
}

WQPasscodeField::~WQPasscodeField()
{
    cancelValidation();
    wipeSecret(passcode_);
    if (passcodeTextField_) {
        // The text field's own copy: it is ours alone, so it is overwritten in place.
        wipeSecret(const_cast<std::string&>(passcodeTextField_->text()));
        passcodeTextField_->setText("");
    }
}

void WQPasscodeField::loadDefaults()
{
    maximumLength_ = 6;
    dotSpacing_ = 30;
    dotColor_ = gfx::Color::blackColor();
    // Set before the left view below, which takes its width from it.
    leftGap_ = 10;
    dotSize_ = { 15, 15 };
    passcodeTextField_ = ui::TextField::create(bounds());
    auto leftView = View::create({ 0, 0, leftGap_, bounds().size.height });
    leftView->setBackgroundColor(gfx::Color::clearColor());
    passcodeTextField_->setLeftView(leftView);
    passcodeTextField_->setLeftViewMode(ui::TextFieldViewMode::Always);
    passcodeTextField_->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(sharedField()));
    passcodeTextField_->setSecureTextEntry(true);
    passcodeTextField_->setAccessibilityIdentifier("WQPasscodeField_passcodeTextField");
    setBackgroundColor(gfx::Color::clearColor());
}

void WQPasscodeField::setIsSample(bool sample)
{
    isSample_ = sample;
    setNeedsLayout();
    setNeedsDisplay();
}

void WQPasscodeField::setMaximumLength(unsigned long length)
{
    maximumLength_ = length;
    setNeedsDisplay();
}

void WQPasscodeField::setDotSpacing(double spacing)
{
    dotSpacing_ = spacing;
    setNeedsDisplay();
}

void WQPasscodeField::setDotColor(gfx::Color color)
{
    dotColor_ = color;
    setNeedsDisplay();
}

void WQPasscodeField::setDotSize(gfx::Size size)
{
    dotSize_ = size;
    setNeedsDisplay();
}

void WQPasscodeField::setFrame(const gfx::Rect& frame)
{
    View::setFrame(frame);
    setNeedsLayout();
    setNeedsDisplay();
}

void WQPasscodeField::setPasscode(std::string passcode)
{
    // The old digits are overwritten first, since the assignment may free or reuse their buffer
    // without clearing it.
    wipeSecret(passcode_);
    passcode_ = std::move(passcode);
}

void WQPasscodeField::clearTextfieldText()
{
    // Cancelled first; a timer left running would report an empty passcode to the delegate.
    cancelValidation();
    wipeSecret(const_cast<std::string&>(passcodeTextField_->text()));
    passcodeTextField_->setText("");
    setPasscode("");
    if (isSample_)
        setNeedsDisplay();
}

gfx::Size WQPasscodeField::samplePasscodeContentSize() const
{
    // With no places the formula below would count minus one gap and give a width of -30 by
    // default.
    if (maximumLength_ == 0)
        return { 0, dotSize_.height };
    double places = static_cast<double>(maximumLength_);
    // Six places of 15 with five gaps of 30 make 90 + 150 = 240.
    return { places * dotSize_.width + (places - 1) * dotSpacing_, dotSize_.height };
}

std::vector<gfx::Rect> WQPasscodeField::filledDotRects() const
{
    std::vector<gfx::Rect> dots;
    if (!isSample_ || maximumLength_ == 0)
        return dots;
    gfx::Size content = samplePasscodeContentSize();
    // Centres the row on whole points. In the default 270 x 44 field x is (270 - 240) / 2 = 15 and
    // y is 14.5 rounded down to 14; the dots then start at 15, 60, 105 and so on, 45 apart, and
    // the last one ends at 255.
    double x = std::floor((bounds().size.width - content.width) / 2);
    double y = std::floor((bounds().size.height - content.height) / 2);
    auto typed = static_cast<unsigned long>(Text::length(passcode_));
    for (unsigned long i = 0; i < maximumLength_; ++i) {
        // Typed places come first, so three digits fill the three leftmost dots; the loop's bound
        // keeps the dots within maximumLength_.
        if (i < typed)
            dots.push_back({ x, y, dotSize_.width, dotSize_.height });
        x += dotSize_.width + dotSpacing_;
    }
    return dots;
}

void WQPasscodeField::drawRect(gfx::DrawingContext& context, const gfx::Rect& rect)
{
    View::drawRect(context, rect);
    if (!isSample_)
        return;
    context.setFillColor(dotColor_);
    for (auto& dot : filledDotRects())
        context.fillEllipseInRect(dot);
}

void WQPasscodeField::layoutSubviews()
{
    View::layoutSubviews();
    // Hidden, not removed: in the simple form the text field still takes the keys while the dots
    // stand for its text.
    passcodeTextField_->setHidden(isSample_);
    passcodeTextField_->setKeyboardType(
        isSample_ ? ui::KeyboardType::NumberPad : ui::KeyboardType::ASCIICapable);
    // Layout runs many times; the check adds the text field only when it is not already a child.
    if (passcodeTextField_->superview().get() != this)
        addSubview(passcodeTextField_);
    if (isSample_) {
        if (auto background = kvmpImageForName("sample_passcode_bg"))
            setBackgroundColor(gfx::Color::colorWithPatternImage(background));
    } else {
        passcodeTextField_->setFrame(bounds());
    }
}

bool WQPasscodeField::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    if (replacement == "\n")
        return false;
    // The text as it would become. The text field itself changes only after true is returned, so
    // field.text() is still the old one here.
    std::string next = Text::replacingCharacters(field.text(), range, replacement);
    // The whole replacement is refused, not cut: four digits pasted after three make seven, so the
    // three stay. The refused text is a secret too and is wiped. Returning before cancelValidation
    // matters, as a refused seventh digit changes nothing and must leave the waiting completion in
    // place.
    if (isSample_ && static_cast<unsigned long>(Text::length(next)) > maximumLength_) {
        wipeSecret(next);
        return false;
    }
    // Whatever changes the text makes a waiting completion stale.
    cancelValidation();
    // Worked out before the move below, after which next no longer holds the text reliably.
    bool full = isSample_ && static_cast<unsigned long>(Text::length(next)) == maximumLength_;
    setPasscode(std::move(next));
    if (isSample_)
        setNeedsDisplay();
    // Comes after the cancel and the new passcode, so at most one timer waits and it reports the
    // digits just stored.
    if (full)
        scheduleValidation();
    return true;
}

bool WQPasscodeField::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return false;
}

void WQPasscodeField::identificationCardInputView(WQIdentificationCardInputView&, const std::string& key)
{
    // The text field asks its delegate (the filter above) before it takes the key, as a keyboard's
    // key does, so a refused key leaves it unchanged.
    passcodeTextField_->insertText(key);
}

void WQPasscodeField::identificationCardInputViewDidTapBackspace(WQIdentificationCardInputView&)
{
    passcodeTextField_->deleteBackward();
}

void WQPasscodeField::upadateFieldStatus()
{
    // Compared first, so equal text is not wiped and copied again. The completion timer is not
    // touched here.
    if (passcode_ != passcodeTextField_->text())
        setPasscode(passcodeTextField_->text());
    setNeedsDisplay();
}

void WQPasscodeField::handleSingleFingerEvent()
{
    clearTextfieldText();
    if (passcodeTextField_->canBecomeFirstResponder())
        passcodeTextField_->becomeFirstResponder();
}

void WQPasscodeField::scheduleValidation()
{
    std::weak_ptr<WQPasscodeField> weakSelf = sharedField();
    // One shot on the main run loop. The weak pointer lets the field be released while the timer
    // waits.
    completionTimer_ = RunLoop::main().addTimer(CompletionDelay, false, [weakSelf] {
        if (auto self = weakSelf.lock()) {
            // The id is dropped before the delegate is called: the timer has fired, so a delegate
            // that clears the field must not cancel it, and hasPendingCompletion() already answers
            // false.
            self->completionTimer_ = 0;
            self->validatePasscode();
        }
    });
}

void WQPasscodeField::cancelValidation()
{
    if (!completionTimer_)
        return;
    RunLoop::main().cancelTimer(completionTimer_);
    completionTimer_ = 0;
}

void WQPasscodeField::validatePasscode()
{
    // Only a full entry is reported: the timer is cancelled by every change after it was set.
    if (auto delegate = delegate_.lock())
        delegate->samplePasscodeDidCompleteInput(passcode_);
}
