#pragma once

#include "Platform/UI/AlertView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The system alert with blocks: index 0 runs the cancel block, any other index the confirm block.
// Setting a block makes the wrapper the alert's delegate; a wrapper with no block set has no delegate
// and runs nothing. A shown wrapper keeps itself alive until its alert is dismissed.
class KVUIAlertView : public platform::ui::AlertViewDelegate,
                      public std::enable_shared_from_this<KVUIAlertView> {
public:
    static std::shared_ptr<KVUIAlertView> create(const std::string& title, const std::string& message,
        const std::optional<std::string>& cancelButtonTitle,
        const std::optional<std::string>& otherButtonTitle);

    void setCancelBlock(std::function<void()> block);
    void setConfirmBlock(std::function<void()> block);
    void show();
    const std::shared_ptr<platform::ui::AlertView>& alertView() const { return alert_; }

    void willDismissWithButtonIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

private:
    KVUIAlertView() = default;

    std::shared_ptr<platform::ui::AlertView> alert_;
    std::function<void()> cancelBlock_;
    std::function<void()> confirmBlock_;
    std::shared_ptr<KVUIAlertView> selfWhileShown_;
};

// One-call system alerts titled with the localized "system-info".
void alertMessage(const std::string& message, const std::optional<std::string>& cancelTitle,
    const std::optional<std::string>& confirmTitle, std::function<void()> cancelBlock,
    std::function<void()> confirmBlock);
void alertMessage(
    const std::string& message, const std::optional<std::string>& btnTitle, std::function<void()> block);
