#pragma once

#include "Platform/Foundation/RunLoop.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::gfx {
class Color;
struct Rect;
} // namespace platform::gfx
namespace platform::ui {
class Button;
}

// The 60-second wait of an SMS page's "获取校验码" button: disabled with "60S", "59S", ... "0S" on its
// disabled state in white, enabled again with its normal title 60 s after the start. Time spent in the
// background is taken off on return, in whole seconds. The timer runs on the main run loop and stops
// when the count passes zero, when stop() is called and when the countdown is destroyed, so a page
// that goes leaves no timer behind.
class WQSmsResendCountdown {
public:
    static constexpr int kSeconds = 60;
    static constexpr const char* kIdleTitle = "获取校验码";

    // The code button of the SMS pages: 16-point "获取校验码" (or the page's own idle title) in the given
    // colour on the component's button images for each state; its action is the page's.
    static std::shared_ptr<platform::ui::Button> makeButton(const platform::gfx::Rect& frame, long tag,
        const platform::gfx::Color& titleColor, std::string_view idleTitle = kIdleTitle);

    // The title the button gets back when the wait is over.
    explicit WQSmsResendCountdown(std::string idleTitle = kIdleTitle)
        : idleTitle_(std::move(idleTitle))
    {
    }
    ~WQSmsResendCountdown();
    WQSmsResendCountdown(const WQSmsResendCountdown&) = delete;
    WQSmsResendCountdown& operator=(const WQSmsResendCountdown&) = delete;

    // Disables the button, sets 60 and shows it at once; a count already running starts again.
    void setupSendQuickSmsBtn(const std::shared_ptr<platform::ui::Button>& button);
    void updateRemainSeconds();
    // When the app leaves and comes back (the clock's wall time).
    void enterBackground();
    void enterForeground();
    void stop();

    bool isRunning() const { return timer_.has_value() || suspended_; }
    int remainSeconds() const { return remainSeconds_; }

private:
    void finish();

    std::string idleTitle_;
    std::weak_ptr<platform::ui::Button> button_;
    std::optional<platform::TimerId> timer_;
    std::optional<double> enterBackgroundDate_;
    int remainSeconds_ = 0;
    bool suspended_ = false;
};
