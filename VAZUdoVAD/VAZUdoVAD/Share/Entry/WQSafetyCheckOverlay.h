#pragma once

#include <functional>
#include <memory>

namespace platform::ui {
class View;
}

// The security-check overlay the legacy entries show while the cashier data loads: a view with the
// text "正在安全检测..." over the caller's view. The presentation is replaceable, so the component's
// progress overlay can take it over; the default adds a tagged view and removes every such view.
class WQSafetyCheckOverlay {
public:
    static constexpr long kTag = 23970;
    static constexpr const char* kText = "正在安全检测...";

    static void show(const std::shared_ptr<platform::ui::View>& view);
    static void hideAll(const std::shared_ptr<platform::ui::View>& view);
    // Whether an overlay is on the view (the default presentation's).
    static bool isShown(const std::shared_ptr<platform::ui::View>& view);

    using Presenter = std::function<void(const std::shared_ptr<platform::ui::View>&)>;
    // Both empty: back to the default.
    static void setPresentation(Presenter show, Presenter hideAll);
};
