/*
 * Runs the wait before another SMS can be requested, on a button it holds weakly. Setup disables
 * the button, a repeating one-second timer counts down in its title, and the end of the count
 * enables it again. Going to the background cancels the timer and notes the time; coming back
 * subtracts the seconds spent away, or ends the count if they exceed what was left.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Sms/WQSmsResendCountdown.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Button.h"

#include <cmath>

using namespace platform;

WQSmsResendCountdown::~WQSmsResendCountdown()
{
    stop();
}

void WQSmsResendCountdown::setupSendQuickSmsBtn(const std::shared_ptr<ui::Button>& button)
{
    // Cancels a count still running, so a second setup never leaves two timers ticking, and drops
    // a pending resume.
    stop();
    button_ = button;
    if (button)
        button->setEnabled(false);
    remainSeconds_ = kSeconds;
    // The timer holds only this object's address; stop() in the destructor cancels it first.
    timer_ = RunLoop::main().addTimer(1, true, [this] { updateRemainSeconds(); });
    // Shows the first number at once instead of a second later.
    updateRemainSeconds();
}

void WQSmsResendCountdown::updateRemainSeconds()
{
    auto button = button_.lock();
    if (button) {
        button->setTitle(std::to_string(remainSeconds_) + "S", ui::ControlStateDisabled);
        button->setTitleColor(gfx::Color::whiteColor(), ui::ControlStateDisabled);
    }
    // Counting from 3, the titles are 3, 2 and 1 at seconds 0, 1 and 2; the call at second 3 sets
    // 0, drops to -1 and finishes straight away.
    --remainSeconds_;
    if (remainSeconds_ < 0)
        finish();
}

void WQSmsResendCountdown::finish()
{
    stop();
    if (auto button = button_.lock()) {
        button->setEnabled(true);
        button->setTitle(idleTitle_, ui::ControlStateNormal);
    }
}

void WQSmsResendCountdown::enterBackground()
{
    enterBackgroundDate_ = Clock::current().now();
    // A phone suspends the app's timers; the count resumes from the wall time on return.
    if (timer_) {
        RunLoop::main().cancelTimer(*timer_);
        timer_.reset();
        // Marks a count that was really interrupted, so returning with no count running leaves the
        // button alone.
        suspended_ = true;
    }
}

void WQSmsResendCountdown::enterForeground()
{
    if (!enterBackgroundDate_)
        return;
    const long elapsed = static_cast<long>(std::floor(Clock::current().now() - *enterBackgroundDate_));
    enterBackgroundDate_.reset();
    if (!suspended_)
        return;
    suspended_ = false;
    // With 10 left, 4.7 seconds away count as 4 and the title resumes at 6; 12 away finish here,
    // while exactly 10 leave 0 and the next tick finishes.
    if (remainSeconds_ < elapsed) {
        finish();
        return;
    }
    remainSeconds_ -= static_cast<int>(elapsed);
    if (auto button = button_.lock()) {
        button->setTitle(std::to_string(remainSeconds_) + "S", ui::ControlStateDisabled);
        button->setTitleColor(gfx::Color::whiteColor(), ui::ControlStateDisabled);
    }
    timer_ = RunLoop::main().addTimer(1, true, [this] { updateRemainSeconds(); });
}

void WQSmsResendCountdown::stop()
{
    // Works with no timer running too. The button is left as it is; enabling it is up to finish().
    if (timer_)
        RunLoop::main().cancelTimer(*timer_);
    timer_.reset();
    suspended_ = false;
}

std::shared_ptr<platform::ui::Button> WQSmsResendCountdown::makeButton(const platform::gfx::Rect& frame,
    long tag, const platform::gfx::Color& titleColor, std::string_view idleTitle)
{
    using namespace platform;
    auto button = ui::Button::create(frame);
    button->setTag(tag);
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
    button->setTitle(std::string(idleTitle), ui::ControlStateNormal);
    button->setTitleColor(titleColor, ui::ControlStateNormal);
    // The disabled look is the one seen during the countdown, which sets its title and colour for
    // that same state.
    button->setBackgroundImage(wqresizeImage("fetch_verify_code_button_disable"), ui::ControlStateDisabled);
    button->setBackgroundImage(wqresizeImage("fetch_verify_code_button"), ui::ControlStateNormal);
    button->setBackgroundImage(
        wqresizeImage("fetch_verify_code_button_pressed"), ui::ControlStateHighlighted);
    button->setBackgroundImage(wqresizeImage("fetch_verify_code_button_pressed"), ui::ControlStateSelected);
    return button;
}
