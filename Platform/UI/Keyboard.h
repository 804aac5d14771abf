#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Geometry.h"

#include <memory>
#include <string>

namespace platform::ui {

class ApplicationWindow;
class Responder;
class View;

// Posted (object: none) around the keyboard's movements; the user info carries the frames below.
constexpr const char* KeyboardWillShowNotification = "UIKeyboardWillShowNotification";
constexpr const char* KeyboardDidShowNotification = "UIKeyboardDidShowNotification";
constexpr const char* KeyboardWillHideNotification = "UIKeyboardWillHideNotification";
constexpr const char* KeyboardDidHideNotification = "UIKeyboardDidHideNotification";
// Frames in screen coordinates, as dictionaries {"x", "y", "width", "height"}; read them with
// frameFromUserInfo.
constexpr const char* KeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
constexpr const char* KeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
constexpr const char* KeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
constexpr const char* KeyboardAnimationCurveUserInfoKey = "UIKeyboardAnimationCurveUserInfoKey";

// The on-screen keyboard. It follows the first responder: a text input (or any responder with an
// input view) that becomes first responder brings up the system keyboard or its own input view, with
// its input accessory view above, in a window of its own just above the app's normal windows (so the
// application then has a second window); a first responder that is none of those sends it away,
// and so does having no first responder by the next turn of the main loop (so moving from one field
// to the next keeps it up). Will-show and will-hide are posted at once, did-show and did-hide when the 0.25 s
// movement has passed on the clock. Typing goes to the first responder one character at a time, as
// key presses do, so a text input's should-change check sees every character. Composing (marked)
// text is held here while it is being composed and inserted as a whole when it is committed.
// Main thread only.
class Keyboard {
public:
    static Keyboard& shared();

    bool isVisible() const { return visible_; }
    // In screen coordinates; empty while hidden.
    gfx::Rect frame() const { return visible_ ? frame_ : gfx::Rect {}; }
    std::shared_ptr<ApplicationWindow> window() const { return window_; }
    // The view shown as the keyboard (the system keyboard's or the responder's input view).
    std::shared_ptr<View> keyboardView() const { return shownInput_; }
    std::shared_ptr<View> accessoryView() const { return shownAccessory_; }
    // The system keyboard's own view (shown when the responder has no input view).
    std::shared_ptr<View> systemKeyboardView();
    // The number pad, shown instead of the letter keyboard for a field that asks for a number pad:
    // 1 2 3 / 4 5 6 / 7 8 9 / (empty) 0 delete in rows of a quarter of its height. The bottom-left key
    // is left empty for the field's own use (a done key); numberPadView() answers the pad while it is
    // on show and null otherwise, so a field adds its key only to a pad that is up. A field that asks
    // for the decimal pad gets the same grid with a "." key in that corner (a pad of its own, which
    // numberPadView() never answers: its corner is taken).
    std::shared_ptr<View> numberPadView() const;
    // The empty bottom-left slot of the pad, in the pad's coordinates.
    static gfx::Rect numberPadEmptySlot();

    // The keyboard click of a custom input view; counted so tests can hear it.
    void playInputClick() { ++inputClicks_; }
    long inputClickCount() const { return inputClicks_; }

    // Each character goes to the first responder's insertText; false when no text input is first.
    bool typeText(const std::string& text);
    bool deleteBackward(int count = 1);
    // The return key: a line break for the first responder (text fields turn it into their return action).
    bool pressReturn();
    // Composing text: shown as marked until committed, then inserted as typed text.
    void setMarkedText(const std::string& text);
    const std::string& markedText() const { return markedText_; }
    bool hasMarkedText() const { return !markedText_.empty(); }
    bool unmarkText();

    static gfx::Rect frameFromUserInfo(const Value& userInfo, const char* key);
    static constexpr double animationDuration = 0.25;
    static constexpr double systemKeyboardHeight = 216;

    // Hides at once without notifications and forgets what it showed (a test's set-up).
    void reset();
    // Starts following the first responder; the application calls it when its first window is made.
    void install();

private:
    Keyboard() = default;
    void firstResponderChanged(const std::shared_ptr<Responder>& current);
    void show(const std::shared_ptr<Responder>& responder);
    void hide();
    void postLater(const char* name, Value userInfo);

    bool installed_ = false;
    long observer_ = 0;
    bool visible_ = false;
    gfx::Rect frame_;
    std::shared_ptr<ApplicationWindow> window_;
    std::shared_ptr<View> host_;
    std::shared_ptr<View> systemKeyboard_;
    std::shared_ptr<View> numberPad_;
    std::shared_ptr<View> decimalPad_;
    long inputClicks_ = 0;
    std::shared_ptr<View> shownInput_;
    std::shared_ptr<View> shownAccessory_;
    std::string markedText_;
    long generation_ = 0;
};

} // namespace platform::ui
