#pragma once

#include "Platform/UI/Label.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class DisplayLink;
}

class CXCountDownLabel;

// A label that runs a number from a start to an end value, one step per display refresh, showing
// each value as grouped money text with two decimals ("1,234.50"). Without a fixed step (countInterval
// 0 or below) it moves by twice the square root of what is left, fast at first and slowing down, and
// lands exactly on the end value. The handler hears every step with stopped NO and the stop with YES.
class CXCountDownLabel : public platform::ui::Label {
public:
    using Handler = std::function<void(CXCountDownLabel& label, bool stopped, double current)>;

    static std::shared_ptr<CXCountDownLabel> create(const platform::gfx::Rect& frame = {});
    ~CXCountDownLabel() override;

    void setStartNumber(double start, double end, Handler countDownHandeler);
    void setStartNumber(double start);
    void setEndNumber(double end) { endNumber_ = end; }
    void setCurrentNumber(double current) { currentNumber_ = current; }
    void setCountInterval(double interval) { countInterval_ = interval; }
    void setCountDownHandeler(Handler handler) { handler_ = std::move(handler); }
    double startNumber() const { return startNumber_; }
    double endNumber() const { return endNumber_; }
    double currentNumber() const { return currentNumber_; }
    double countInterval() const { return countInterval_; }
    const std::shared_ptr<platform::ui::DisplayLink>& countDownTimer() const { return countDownTimer_; }

    void start();
    void pause();
    void resume();
    // One step; the display link's action.
    void countDown();

    // "%.2f" of the value with its whole part grouped by thousands.
    static std::string amountText(double value);

protected:
    explicit CXCountDownLabel(const platform::gfx::Rect& frame);

private:
    double startNumber_ = 0;
    double endNumber_ = 0;
    double currentNumber_ = 0;
    double countInterval_ = 0;
    Handler handler_;
    std::shared_ptr<platform::ui::DisplayLink> countDownTimer_;
};
