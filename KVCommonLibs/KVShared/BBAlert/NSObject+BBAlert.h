#pragma once

#include <functional>
#include <optional>
#include <string>

class BBAlertViewDelegate;

// One-call alerts for any object (in practice a page): a style-0 alert titled with the localized
// "system-info", with the given buttons and blocks, shown at once.
void alertBBMessage(const std::string& message, const std::optional<std::string>& cancelTitle,
    const std::optional<std::string>& confirmTitle, std::function<void()> cancelBlock,
    std::function<void()> confirmBlock);
void alertBBMessage(
    const std::string& message, const std::optional<std::string>& btnTitle, std::function<void()> block);
// Dismisses the visible alerts whose delegate is the receiver, without their dismissal call-backs.
void dismissAllCustomAlerts(const BBAlertViewDelegate* receiver);
