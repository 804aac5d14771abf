#include "KVCommonLibs/KVShared/TextInput/keyboardNumberPadReturnTextField.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Keyboard.h"

using namespace platform;

std::shared_ptr<keyboardNumberPadReturnTextField> keyboardNumberPadReturnTextField::create(
    const gfx::Rect& frame)
{
    auto field
        = std::shared_ptr<keyboardNumberPadReturnTextField>(new keyboardNumberPadReturnTextField(frame));
    field->setup();
    return field;
}

keyboardNumberPadReturnTextField::keyboardNumberPadReturnTextField(const gfx::Rect& frame)
    : TextField(frame)
{
}

keyboardNumberPadReturnTextField::~keyboardNumberPadReturnTextField()
{
    for (auto& token : observers_)
        NotificationCenter::defaultCenter().removeObserver(token);
    cancelScheduled();
    if (doneButton_)
        doneButton_->removeFromSuperview();
}

void keyboardNumberPadReturnTextField::setup()
{
    TextField::setKeyboardType(ui::KeyboardType::NumberPad);
    std::weak_ptr<View> weakSelf = sharedView();
    auto onDidShow = [weakSelf](const Notification&) {
        if (auto self = std::static_pointer_cast<keyboardNumberPadReturnTextField>(weakSelf.lock()))
            self->keyboardDidShow();
    };
    auto& center = NotificationCenter::defaultCenter();
    observers_.push_back(center.addObserver(ui::KeyboardDidShowNotification, nullptr, onDidShow));
    observers_.push_back(
        center.addObserver(ui::KeyboardWillShowNotification, nullptr, [weakSelf](const Notification&) {
            if (auto self = std::static_pointer_cast<keyboardNumberPadReturnTextField>(weakSelf.lock()))
                self->keyboardWillShow();
        }));
    observers_.push_back(center.addObserver(ui::ApplicationDidBecomeActiveNotification, nullptr, onDidShow));
}

void keyboardNumberPadReturnTextField::setKeyboardType(ui::KeyboardType)
{
    TextField::setKeyboardType(ui::KeyboardType::NumberPad);
}

const std::shared_ptr<ui::Button>& keyboardNumberPadReturnTextField::doneButton()
{
    if (!doneButton_) {
        doneButton_ = ui::Button::create({ 0, 163, 106, 53 }, ui::ButtonType::Custom);
        doneButton_->setAdjustsImageWhenHighlighted(false);
        doneButton_->setHidden(false);
        doneButton_->setImage(kvCommonImage("DoneUp3.png"), ui::ControlStateNormal);
        doneButton_->setImage(kvCommonImage("DoneDown3.png"), ui::ControlStateHighlighted);
        doneButton_->setAccessibilityIdentifier("keyboardDoneButton");
        std::weak_ptr<View> weakSelf = sharedView();
        doneButton_->addAction(
            [weakSelf](ui::Control&) {
                if (auto self = std::static_pointer_cast<keyboardNumberPadReturnTextField>(weakSelf.lock()))
                    self->doneButtonPressed();
            },
            ui::ControlEventTouchUpInside);
    }
    return doneButton_;
}

void keyboardNumberPadReturnTextField::addDoneButtonToKeyboard()
{
    // The pad leaves its bottom-left key free for this; no pad on show, no done key.
    if (ui::Application::shared().windows().size() < 2)
        return;
    auto pad = ui::Keyboard::shared().numberPadView();
    if (!pad)
        return;
    auto& button = doneButton();
    if (button->superview() != pad)
        pad->addSubview(button);
    else
        pad->bringSubviewToFront(button);
}

void keyboardNumberPadReturnTextField::keyboardDidShow()
{
    if (isFirstResponder())
        addDoneButtonToKeyboard();
}

void keyboardNumberPadReturnTextField::keyboardWillShow()
{
    if (!isFirstResponder() && doneButton_ && doneButton_->superview())
        doneButton_->removeFromSuperview();
}

bool keyboardNumberPadReturnTextField::mayBecomeFirstResponder()
{
    if (ui::Application::shared().windows().size() > 1) {
        std::weak_ptr<View> weakSelf = sharedView();
        scheduled_.push_back(RunLoop::main().addTimer(scheduleDelay, false, [weakSelf] {
            if (auto self = std::static_pointer_cast<keyboardNumberPadReturnTextField>(weakSelf.lock()))
                self->keyboardDidShow();
        }));
    }
    auto d = delegate();
    return d ? d->textFieldShouldBeginEditing(*this) : true;
}

bool keyboardNumberPadReturnTextField::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder() || !mayBecomeFirstResponder())
        return false;
    return TextField::becomeFirstResponder();
}

void keyboardNumberPadReturnTextField::cancelScheduled()
{
    for (TimerId id : scheduled_)
        RunLoop::main().cancelTimer(id);
    scheduled_.clear();
}

bool keyboardNumberPadReturnTextField::resignFirstResponder()
{
    if (!isFirstResponder())
        return false;
    cancelScheduled();
    if (doneButton_)
        doneButton_->removeFromSuperview();
    return TextField::resignFirstResponder();
}

void keyboardNumberPadReturnTextField::doneButtonPressed()
{
    auto d = doneDelegate_.lock();
    if (d && d->respondsToDoneTapped()) {
        d->doneTapped(*doneButton());
        return;
    }
    resignFirstResponder();
}
