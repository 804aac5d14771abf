#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class AlertView;
class ApplicationWindow;
class Button;
class Label;
class TextField;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(AlertView& alertView, long buttonIndex)
    {
        (void)alertView, (void)buttonIndex;
    }
    virtual void willPresentAlertView(AlertView& alertView) { (void)alertView; }
    virtual void didPresentAlertView(AlertView& alertView) { (void)alertView; }
    virtual void willDismissWithButtonIndex(AlertView& alertView, long buttonIndex)
    {
        (void)alertView, (void)buttonIndex;
    }
    virtual void didDismissWithButtonIndex(AlertView& alertView, long buttonIndex)
    {
        (void)alertView, (void)buttonIndex;
    }
    // Asked when an alert with text fields shows and after each edit of its fields: whether the
    // first button other than cancel can be touched.
    virtual bool alertViewShouldEnableFirstOtherButton(AlertView& alertView)
    {
        (void)alertView;
        return true;
    }
};

enum class AlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

// The system's alert: a title, a message and buttons in a box over a dimmed screen, shown in a
// window of its own at the alert level, above the app. A touched button tells the delegate
// clickedButtonAtIndex, then willDismiss, and didDismiss once the 0.2 s fade has passed on the
// clock. The cancel button (when given) has index 0, the others follow in order. Alerts shown while
// another one shows wait underneath it until it is dismissed. A shown alert is kept alive until it is
// dismissed, so its creator need not hold it. The text-input styles put one field (plain or secure)
// or two (a login and a secure password) between the message and the buttons; when the alert shows,
// the first field becomes first responder, so the keyboard comes up over the alert and the box moves
// above it. The return key moves from the login to the password field and, in the last field, touches
// the first other button when it is enabled. Dismissal ends the editing. Main thread only.
class AlertView : public View {
public:
    static std::shared_ptr<AlertView> create(std::string title, std::string message,
        std::weak_ptr<AlertViewDelegate> delegate = {},
        std::optional<std::string> cancelButtonTitle = std::nullopt,
        std::vector<std::string> otherButtonTitles = {});
    ~AlertView() override;

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::string& message() const { return message_; }
    void setMessage(std::string message);
    void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
    AlertViewStyle alertViewStyle() const { return style_; }
    void setAlertViewStyle(AlertViewStyle style);
    // The style's fields: index 0 for the plain and secure styles; 0 (login) and 1 (password) for
    // login and password. Null for any other index, as with the default style.
    std::shared_ptr<TextField> textFieldAtIndex(long index) const;

    long addButtonWithTitle(std::string title);
    long numberOfButtons() const { return static_cast<long>(buttonTitles_.size()); }
    std::string buttonTitleAtIndex(long index) const;
    long cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(long index) { cancelIndex_ = index; }
    long firstOtherButtonIndex() const;
    // The button showing a title (for drivers and tests); null when there is none.
    std::shared_ptr<Button> buttonAtIndex(long index) const;

    void show();
    // As though the button were touched, without telling clickedButtonAtIndex.
    void dismissWithClickedButtonIndex(long index, bool animated);
    bool isVisible() const { return visible_; }

    // Alerts on screen, oldest first (the last one is in front).
    static std::vector<std::shared_ptr<AlertView>> visibleAlerts();
    // Removes every alert at once, without telling delegates (a test's set-up).
    static void removeAll();

    std::string displayedText() const override { return title_; }

protected:
    AlertView();
    void layoutSubviews() override;

private:
    void build();
    void rebuildButtons();
    void buttonTouched(long index);
    void rebuildFields();
    void fieldReturned(const TextField& field);
    void updateFirstOtherButton();

    std::string title_;
    std::string message_;
    std::weak_ptr<AlertViewDelegate> delegate_;
    AlertViewStyle style_ = AlertViewStyle::Default;
    std::vector<std::string> buttonTitles_;
    long cancelIndex_ = -1;
    bool visible_ = false;
    bool dismissing_ = false;
    std::shared_ptr<ApplicationWindow> window_;
    std::shared_ptr<View> box_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> messageLabel_;
    std::vector<std::shared_ptr<Button>> buttons_;
    std::vector<std::shared_ptr<TextField>> fields_;
    std::vector<std::shared_ptr<View>> fieldLines_; // the hairlines between fields
    std::shared_ptr<View> fieldBox_;
};

} // namespace platform::ui
