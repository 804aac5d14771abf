#pragma once

#include <optional>
#include <string>

namespace platform::ui {
class ViewController;
}

// The transfer cashier's feedback and opening, as far as the second entry needs them: the logo overlay,
// its removal, the opening of the cashier for the stored model and the advanced real-name dialog (type 2).
// Until the transfer cashier's own sheet exists, the cashier opened is the 2.0 half-screen one.
class WQTransCommon {
public:
    static void showSafeMountWithDelegate(platform::ui::ViewController& controller);
    static void dismissHuDWithDelegate(platform::ui::ViewController& controller);
    static void showCashier();
    static void showAMLWebVigewWithError(const std::string& code, const std::optional<std::string>& message);
};
