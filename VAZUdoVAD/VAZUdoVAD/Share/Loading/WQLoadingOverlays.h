#pragma once

#include <memory>

namespace platform::ui {
class ProgressHUD;
class View;
} // namespace platform::ui

// The component's waiting overlays on any view, for the entry and the flow coordinators: each a
// progress overlay in custom-view mode, shown animated. Null for a null view. Main thread only.

// The security-check view ("正在安全检测...") while an order is handed to a cashier.
std::shared_ptr<platform::ui::ProgressHUD> wqShowSafetyCheckOverlay(
    const std::shared_ptr<platform::ui::View>& view);
// The payment-result view ("支付结果处理中") with margin 10 while a payment is confirmed.
std::shared_ptr<platform::ui::ProgressHUD> wqShowProgressingOverlay(
    const std::shared_ptr<platform::ui::View>& view);
// Hides every overlay of the view, animated; each leaves the view when hidden.
void wqHideOverlays(const std::shared_ptr<platform::ui::View>& view);
