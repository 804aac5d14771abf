/*
 * Animates a number shown as money text. Starting hooks a display link to the main run loop; each
 * tick moves the current number towards the end value, shows it, tells the handler and drops the
 * link on arrival. The start and end numbers must be set before starting, since equal numbers
 * finish at once without a link.
 */
#include "KVCommonLibs/KVShared/CountLabel/CXCountDownLabel.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/DisplayLink.h"

#include <cmath>
#include <cstdio>

using namespace platform;

std::shared_ptr<CXCountDownLabel> CXCountDownLabel::create(const gfx::Rect& frame)
{
    return std::shared_ptr<CXCountDownLabel>(new CXCountDownLabel(frame));
}

CXCountDownLabel::CXCountDownLabel(const gfx::Rect& frame)
    : Label(frame)
{
    setFont(gfx::Font::systemFontOfSize(20));
    setTextAlignment(gfx::TextAlignment::Center);
}

CXCountDownLabel::~CXCountDownLabel()
{
    if (countDownTimer_)
        countDownTimer_->invalidate();
}

std::string CXCountDownLabel::amountText(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    std::string sign;
    // The sign comes off first so that only digits are counted; left in, "-123456.00" would be
    // grouped as "-,123,456.00".
    if (!text.empty() && text[0] == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    auto point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: 1234567 gets one with 6 and
        // one with 3 left, giving "1,234,567".
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += ',';
        grouped += whole[i];
    }
    return sign + grouped + fraction;
}

void CXCountDownLabel::setStartNumber(double start, double end, Handler countDownHandeler)
{
    setStartNumber(start);
    setEndNumber(end);
    handler_ = std::move(countDownHandeler);
}

void CXCountDownLabel::setStartNumber(double start)
{
    currentNumber_ = start;
    startNumber_ = start;
}

void CXCountDownLabel::start()
{
    if (currentNumber_ == endNumber_) {
        if (handler_)
            handler_(*this, true, currentNumber_);
        return;
    }
    if (!countDownTimer_) {
        // The label owns the link, so a strong capture here would form a cycle and keep both
        // alive.
        std::weak_ptr<View> weakSelf = sharedView();
        countDownTimer_ = ui::DisplayLink::create(sharedView(), [weakSelf](ui::DisplayLink&) {
            if (auto self = std::static_pointer_cast<CXCountDownLabel>(weakSelf.lock()))
                self->countDown();
        });
        countDownTimer_->setFrameInterval(1);
    }
    countDownTimer_->addToRunLoop(RunLoop::main(), ui::RunLoopMode::Common);
}

void CXCountDownLabel::pause()
{
    if (countDownTimer_)
        countDownTimer_->setPaused(true);
    // A pause also reports stopped as true, so a handler that needs the real end must compare the
    // value with endNumber().
    if (handler_)
        handler_(*this, true, currentNumber_);
}

void CXCountDownLabel::resume()
{
    if (countDownTimer_)
        countDownTimer_->setPaused(false);
}

void CXCountDownLabel::countDown()
{
    double c = currentNumber_;
    double e = endNumber_;
    double d = std::fabs(c - e);
    double step;
    // With interval 30, 0 to 100 runs 30, 60, 90, 100. With interval 0, a distance of 100 gives a
    // first step of 2 * 10 = 20.
    if (countInterval_ > d)
        step = d;
    else if (countInterval_ > 0)
        step = countInterval_;
    else
        step = 2 * static_cast<double>(std::sqrt(static_cast<float>(d)));
    // Below a distance of 4 the root formula overshoots (3 gives about 3.46), so the step is cut
    // to what is left.
    step = std::min(step, d);
    // The last step lands on the end value itself, not on a rounding of c + (e - c).
    currentNumber_ = step >= d ? e : e > c ? c + step : c - step;
    double shown = currentNumber_;
    if (c == e) {
        currentNumber_ = endNumber_;
        shown = endNumber_;
    }
    setText(amountText(shown));
    // The handler may drop the label; keep it for the rest of the step.
    auto self = sharedView();
    if (handler_) {
        // A copy is called because the handler may replace handler_ while it runs.
        auto handler = handler_;
        handler(*this, currentNumber_ == endNumber_, currentNumber_);
    }
    // Compared again after the handler: if it set a new end number, the link stays and counting
    // goes on.
    if (currentNumber_ == endNumber_ && countDownTimer_) {
        countDownTimer_->invalidate();
        countDownTimer_.reset();
    }
}
