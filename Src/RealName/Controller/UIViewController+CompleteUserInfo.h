#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class ViewController;
}
class CompleteInfoDelegate;

// The one gate of the features that need an activated, verified account. Signed out: login first,
// then the same check. Information already submitted: the review tip, never the alert. Otherwise
// the alert "您的账户暂未实名，请先实名" and, on "去实名认证", the "completeAndPrimaryRealname" flow with
// the page as its complete-information delegate (the page must be one, or the flow reports to nobody).
void doWhenAccountNotActive(const std::shared_ptr<platform::ui::ViewController>& page,
    const std::optional<std::string>& key, std::weak_ptr<CompleteInfoDelegate> delegate = {});
void activeAccount(const std::shared_ptr<platform::ui::ViewController>& page,
    const std::optional<std::string>& key, std::weak_ptr<CompleteInfoDelegate> delegate = {});
void completeUserInfo(const std::shared_ptr<platform::ui::ViewController>& page,
    const std::optional<std::string>& key, std::weak_ptr<CompleteInfoDelegate> delegate = {});

inline constexpr const char* kRealNameGateText = "您的账户暂未实名，请先实名";
