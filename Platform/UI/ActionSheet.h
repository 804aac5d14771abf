#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class ActionSheet;
class ApplicationWindow;
class Button;
class Label;

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void clickedButtonAtIndex(ActionSheet& sheet, long buttonIndex)
    {
        (void)sheet, (void)buttonIndex;
    }
    virtual void willDismissWithButtonIndex(ActionSheet& sheet, long buttonIndex)
    {
        (void)sheet, (void)buttonIndex;
    }
    virtual void didDismissWithButtonIndex(ActionSheet& sheet, long buttonIndex)
    {
        (void)sheet, (void)buttonIndex;
    }
};

// The system's action sheet: a title and a column of buttons rising from the bottom of a dimmed
// screen, in a window at the alert level. Button indexes follow the platform: the destructive button
// first (when given), then the other buttons, then the cancel button last, which sits apart at the
// bottom. A touched button tells the delegate clickedButtonAtIndex, willDismiss, and didDismiss after
// the 0.2 s movement on the clock. Kept alive while shown. Main thread only.
class ActionSheet : public View {
public:
    static std::shared_ptr<ActionSheet> create(std::string title,
        std::weak_ptr<ActionSheetDelegate> delegate = {},
        std::optional<std::string> cancelButtonTitle = std::nullopt,
        std::optional<std::string> destructiveButtonTitle = std::nullopt,
        std::vector<std::string> otherButtonTitles = {});

    const std::string& title() const { return title_; }
    void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }
    long numberOfButtons() const { return static_cast<long>(titles_.size()); }
    std::string buttonTitleAtIndex(long index) const;
    long cancelButtonIndex() const { return cancelIndex_; }
    long destructiveButtonIndex() const { return destructiveIndex_; }
    long firstOtherButtonIndex() const { return firstOtherIndex_; }

    // In the window above everything; the view is ignored (the sheet always covers the screen).
    void showInView(const std::shared_ptr<View>& view);
    void dismissWithClickedButtonIndex(long index, bool animated);
    bool isVisible() const { return visible_; }
    static std::vector<std::shared_ptr<ActionSheet>> visibleSheets();
    static void removeAll();

    std::string displayedText() const override { return title_; }

protected:
    ActionSheet();
    void layoutSubviews() override;

private:
    void build();
    void buttonTouched(long index);

    std::string title_;
    std::weak_ptr<ActionSheetDelegate> delegate_;
    std::vector<std::string> titles_;
    long cancelIndex_ = -1;
    long destructiveIndex_ = -1;
    long firstOtherIndex_ = -1;
    bool visible_ = false;
    bool dismissing_ = false;
    std::shared_ptr<ApplicationWindow> window_;
    std::shared_ptr<Label> titleLabel_;
    std::vector<std::shared_ptr<Button>> buttons_;
};

} // namespace platform::ui
