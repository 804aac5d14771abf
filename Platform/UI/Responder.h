#pragma once

#include <functional>
#include <string>
#include <memory>
#include <vector>

namespace platform::ui {

class Event;
class Touch;
class View;

using TouchSet = std::vector<std::shared_ptr<Touch>>;

// The base of everything that takes part in event handling: views, windows, view controllers and
// the application. Unhandled touches travel along nextResponder(). Exactly one responder (or none)
// is the first responder at a time; observers hear every change, which is how the keyboard learns
// that a text input began or ended editing.
class Responder : public std::enable_shared_from_this<Responder> {
public:
    virtual ~Responder();
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;

    virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    // Asks the current first responder to resign first; false when it refuses or this one cannot become it.
    virtual bool becomeFirstResponder();
    // False when this is not the first responder or refuses to resign.
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;

    // The current first responder, if any.
    static std::shared_ptr<Responder> firstResponder();
    // Called after every change of the first responder, with the old and the new one (either may be null).
    using FirstResponderObserver = std::function<void(
        const std::shared_ptr<Responder>& previous, const std::shared_ptr<Responder>& current)>;
    static long addFirstResponderObserver(FirstResponderObserver observer);
    static void removeFirstResponderObserver(long id);

    // What the keyboard shows while this responder is first: a replacement for the keyboard and a
    // bar above it. Text inputs answer isTextInput() so a keyboard knows to appear.
    virtual std::shared_ptr<View> inputView() const { return nullptr; }
    virtual std::shared_ptr<View> inputAccessoryView() const { return nullptr; }
    virtual bool isTextInput() const { return false; }
    // Text typed on a keyboard goes to the first responder through these (text inputs override them).
    virtual void insertText(const std::string& text);
    virtual void deleteBackward() { }

    // Whether the responder offers an edit action ("copy:", "paste:" ... of MenuController) now;
    // the edit menu asks before it shows. None by default.
    virtual bool canPerformAction(const std::string& action)
    {
        (void)action;
        return false;
    }

    // Touches a responder does not handle go on to the next responder.
    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);

protected:
    Responder() = default;

private:
    static void setFirstResponder(const std::shared_ptr<Responder>& responder);
};

} // namespace platform::ui
