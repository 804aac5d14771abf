#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class WQMCashierInitModel;

// The transfer cashier's server operations, as far as the second entry needs them: its initialisation.
class WQTransNetWorkClient {
public:
    static constexpr const char* kRenderTransCashierDeskPath = "showCashier/sdkTransShowCashier.do";
    using ModelSuccess = std::function<void(const std::shared_ptr<WQMCashierInitModel>& model)>;
    using Failure = std::function<void(const std::string& code, const std::optional<std::string>& message)>;

    // Posts the order description (encrypted like every text request) and reads the cashier data.
    static void renderTransCashierDeskWithParameters(
        const std::string& description, ModelSuccess success, Failure failure);
};
