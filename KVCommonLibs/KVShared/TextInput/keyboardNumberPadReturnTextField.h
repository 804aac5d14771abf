#pragma once

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/TextField.h"

#include <memory>
#include <vector>

namespace platform::ui {
class Button;
}

// Told when the done key of a number-pad field is pressed; a delegate that answers keeps the
// keyboard up (it decides what happens next).
class KeyboardDoneTappedDelegate {
public:
    virtual ~KeyboardDoneTappedDelegate() = default;
    virtual bool respondsToDoneTapped() const { return true; }
    virtual void doneTapped(platform::ui::Button& doneButton) { (void)doneButton; }
};

// A text field that always shows the number pad and puts its own done key ("DoneUp3.png", pressed
// "DoneDown3.png") into the pad's empty bottom-left slot (0, 163, 106 x 53) while it is the first
// responder: placed when the keyboard has shown, when the app becomes active again and 0.02 s after
// the field agreed to become first responder; taken away when it resigns or another field's keyboard
// is about to show. The done key closes the keyboard unless a done delegate answers doneTapped.
class keyboardNumberPadReturnTextField : public platform::ui::TextField {
public:
    static std::shared_ptr<keyboardNumberPadReturnTextField> create(const platform::gfx::Rect& frame = {});
    ~keyboardNumberPadReturnTextField() override;

    // The number pad, whatever type is asked for.
    void setKeyboardType(platform::ui::KeyboardType type) override;
    const std::shared_ptr<platform::ui::Button>& doneButton();
    void setDoneButtonDelegate(std::weak_ptr<KeyboardDoneTappedDelegate> delegate)
    {
        doneDelegate_ = std::move(delegate);
    }
    std::shared_ptr<KeyboardDoneTappedDelegate> doneButtonDelegate() const { return doneDelegate_.lock(); }

    void addDoneButtonToKeyboard();
    void keyboardDidShow();
    void keyboardWillShow();
    void doneButtonPressed();

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    static constexpr double scheduleDelay = 0.02;

protected:
    explicit keyboardNumberPadReturnTextField(const platform::gfx::Rect& frame);

private:
    void setup();
    bool mayBecomeFirstResponder();
    void cancelScheduled();

    std::shared_ptr<platform::ui::Button> doneButton_;
    std::weak_ptr<KeyboardDoneTappedDelegate> doneDelegate_;
    std::vector<platform::ObserverToken> observers_;
    std::vector<platform::TimerId> scheduled_;
};
