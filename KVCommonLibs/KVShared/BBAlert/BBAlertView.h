#pragma once

#include "KVCommonLibs/KVShared/BBAlert/BBAlertViewDelegate.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class ApplicationWindow;
class Button;
class Label;
class TextView;
} // namespace platform::ui

// The app's modal alert: a transparent view as large as the screen that dims it and holds a box
// (contentView) with a title, a message, an optional view of the caller's and one or two buttons.
// Alerts show on one mask window above the app at the alert window level, and stack: an alert shown
// while another shows hides it until the newer one leaves. Four layouts (style 0 plain, 1 titled with
// icon and separator, 2 compact, 3 a box of the caller's) and the message alert with a close button.
// While shown an alert is held by the mask window and the stack. Main thread only.
class BBAlertView : public platform::ui::View {
public:
    using Block = std::function<void()>;
    using Text = std::optional<std::string>;

    // Style 0. A missing title or button title leaves that element out; an empty title still counts.
    static std::shared_ptr<BBAlertView> initWithTitle(const Text& title, const Text& message,
        std::weak_ptr<BBAlertViewDelegate> delegate, const Text& cancelButtonTitle,
        const Text& otherButtonTitles);
    // Styles 0, 1 and 2; 3 and other values give a bare alert without content.
    static std::shared_ptr<BBAlertView> initWithStyle(int style, const Text& title, const Text& message,
        std::shared_ptr<platform::ui::View> customView, std::weak_ptr<BBAlertViewDelegate> delegate,
        const Text& cancelButtonTitle, const Text& otherButtonTitles);
    // The message alert with only a close button.
    static std::shared_ptr<BBAlertView> initWithMessage(const Text& message);
    // Style 3: the caller's box, centred on the screen.
    static std::shared_ptr<BBAlertView> initWithContentView(std::shared_ptr<platform::ui::View> contentView);
    ~BBAlertView() override;

    void show();
    void dismiss();

    void setCancelBlock(Block block) { cancelBlock_ = std::move(block); }
    void setConfirmBlock(Block block) { confirmBlock_ = std::move(block); }
    void setCloseBlock(Block block) { closeBlock_ = std::move(block); }

    const std::shared_ptr<platform::ui::Label>& titleLabel();
    const std::shared_ptr<platform::ui::Label>& bodyTextLabel();
    const std::shared_ptr<platform::ui::TextView>& bodyTextView();
    std::shared_ptr<platform::ui::View> customView() const { return customView_; }
    void setCustomView(std::shared_ptr<platform::ui::View> view) { customView_ = std::move(view); }
    const std::shared_ptr<platform::ui::View>& contentView();
    std::shared_ptr<platform::ui::View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<platform::ui::View> view) { backgroundView_ = std::move(view); }
    const std::shared_ptr<platform::ui::Button>& cancelButton();
    const std::shared_ptr<platform::ui::Button>& otherButton();
    const std::shared_ptr<platform::ui::Button>& closeButton();
    // The title label, body label, body text view or buttons when made; null otherwise (for tests).
    bool hasTitleLabel() const { return titleLabel_ != nullptr; }
    bool hasBodyTextLabel() const { return bodyTextLabel_ != nullptr; }
    bool hasBodyTextView() const { return bodyTextView_ != nullptr; }

    bool isVisible() const { return visible_; }
    bool dimBackground() const { return dimBackground_; }
    void setDimBackground(bool dim);
    int style() const { return style_; }
    long clickedButtonIndex() const { return clickedButtonIndex_; }
    bool shouldDismissAfterConfirm() const { return shouldDismissAfterConfirm_; }
    void setShouldDismissAfterConfirm(bool dismiss) { shouldDismissAfterConfirm_ = dismiss; }
    std::shared_ptr<BBAlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<BBAlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // 0 left, 1 centred (default), 2 right.
    long contentAlignment() const { return contentAlignment_; }
    void setContentAlignment(long alignment);

    void buttonTapped(platform::ui::Button& button);
    void closeBtnPressed(platform::ui::Button& button);

    // Class-wide: the stack of alerts on the mask window, oldest first.
    static void dismissAllAlerts();
    static std::shared_ptr<BBAlertView> getStackTopAlertView();
    static std::shared_ptr<platform::ui::ApplicationWindow> maskWindow();
    static std::vector<std::shared_ptr<BBAlertView>> alertStack();
    // 20 for an empty text, else its height in the 16-point system font, 250 wide, plus 10.
    static double heightOfString(const Text& text);
    // Drops the mask window and the stack at once, without animations or call-backs (a test's set-up).
    static void reset();

    void drawRect(platform::gfx::DrawingContext& context, const platform::gfx::Rect& rect) override;

protected:
    BBAlertView();

private:
    void initData();
    void buildStyle0(const Text& title, const Text& message, const Text& cancel, const Text& other);
    void buildStyle1(const Text& title, const Text& message, const Text& cancel, const Text& other);
    void buildStyle2(const Text& title, const Text& message, const Text& cancel, const Text& other);
    void buildMessageAlert(const Text& message);
    std::shared_ptr<platform::ui::Button> makeButton(bool close);

    void dismissAlertView();
    void registerObservers();
    void removeObservers();
    void orientationDidChange();
    bool shouldRotateToOrientation(int orientation) const;
    void sizeToFitOrientation(bool transform);
    platform::gfx::AffineTransform transformForOrientation() const;
    void bounce0Animation();

    static void presentMaskWindow();
    static void dismissMaskWindow();
    static void addAlertViewOnMaskWindow(const std::shared_ptr<BBAlertView>& alert);
    static void removeAlertViewFormMaskWindow(const std::shared_ptr<BBAlertView>& alert);
    static void pushAlertViewInStack(const std::shared_ptr<BBAlertView>& alert);

    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> bodyTextLabel_;
    std::shared_ptr<platform::ui::TextView> bodyTextView_;
    std::shared_ptr<platform::ui::View> customView_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::View> backgroundView_;
    bool visible_ = false;
    bool dimBackground_ = true;
    int orientation_ = 0;
    int style_ = 0;
    Block cancelBlock_;
    Block confirmBlock_;
    Block closeBlock_;
    long clickedButtonIndex_ = 0;
    bool shouldDismissAfterConfirm_ = true;
    std::weak_ptr<BBAlertViewDelegate> delegate_;
    std::shared_ptr<platform::ui::Button> cancelButton_;
    std::shared_ptr<platform::ui::Button> otherButton_;
    long contentAlignment_ = 1;
    std::shared_ptr<platform::ui::Button> closeButton_;
    platform::ObserverToken orientationObserver_;
};
