#include "Src/More/BoundPhone/Controller/SmsCountDown.h"

#include "KVCommonLibs/KVBase/Timer/Calculagraph.h"

SmsCountDown::SmsCountDown(std::function<void(int remaining)> tick)
    : tick_(std::move(tick))
{
}

SmsCountDown::~SmsCountDown()
{
    if (timer_) {
        timer_->removeObserver(token_);
        timer_->stop();
    }
}

void SmsCountDown::start()
{
    if (!timer_) {
        timer_ = Calculagraph::create();
        token_ = timer_->addObserver("time", [this](const platform::KeyValueChange& change) {
            if (!running_)
                return;
            const int remaining = kSeconds - static_cast<int>(change.newValue.doubleValue());
            if (remaining <= 0) {
                stop();
                if (tick_)
                    tick_(0);
                return;
            }
            if (tick_)
                tick_(remaining);
        });
    }
    running_ = true;
    timer_->start();
}

void SmsCountDown::stop()
{
    running_ = false;
    if (timer_)
        timer_->stop();
}
