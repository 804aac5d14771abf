#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform::ui {
class BarButtonItem;
class Button;
} // namespace platform::ui

// The factory of the round "more" button of web and list pages. The platform's bar button items are
// complete descriptions, so the factory hands out one of those with its container as custom view.
class KVUIBarButtonItem {
public:
    using Configure = std::function<void(const std::vector<std::shared_ptr<platform::ui::Button>>& buttons)>;
    // A 44 x 44 container holding one custom button with "more_big_icon"; `configure`, when given, is
    // called once before the item is returned with a one-element list holding that button.
    static std::shared_ptr<platform::ui::BarButtonItem> initWebRightItem(const Configure& configure);
};
