#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

class UserAuthAndLevelDTO;

class AuthAndLevelViewConfirmDelegate {
public:
    virtual ~AuthAndLevelViewConfirmDelegate() = default;
    // The tapped button: tag 0 the cancel (or only) button, 1 the other.
    virtual void AuthAndLevelButtonClicked(platform::ui::Button& button) { (void)button; }
    // The "了解更多" link; true lets it go on.
    virtual bool textViewShouldInteractWithURL(const std::string& url)
    {
        (void)url;
        return true;
    }
};

// The payment-limit alert: a card over a black layer at 70 % opacity with the title, the record's
// `form43LimitMsg` (followed by the link " 了解更多" unless the level is "0") and one or two buttons.
class AuthAndLevelView : public platform::ui::View {
public:
    static constexpr const char* kMoreLink = " 了解更多";
    static constexpr const char* kMoreURL = "authandlevel://more";
    static std::shared_ptr<AuthAndLevelView> initWithFrame(const platform::gfx::Rect& frame,
        std::weak_ptr<platform::ui::View> owner, const std::shared_ptr<UserAuthAndLevelDTO>& content,
        const std::string& title, const std::string& cancelButtonTitle,
        const std::optional<std::string>& otherButtonTitles);

    void setDelegate(std::weak_ptr<AuthAndLevelViewConfirmDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<platform::ui::Label>& messageLabel() const { return messageLabel_; }
    const std::shared_ptr<platform::ui::Button>& moreButton() const { return moreButton_; }

protected:
    explicit AuthAndLevelView(const platform::gfx::Rect& frame);

private:
    void build(const std::shared_ptr<UserAuthAndLevelDTO>& content, const std::string& title,
        const std::string& cancelTitle, const std::optional<std::string>& otherTitle);

    std::weak_ptr<AuthAndLevelViewConfirmDelegate> delegate_;
    std::weak_ptr<platform::ui::View> owner_;
    std::shared_ptr<platform::ui::Label> messageLabel_;
    std::shared_ptr<platform::ui::Button> moreButton_;
};
