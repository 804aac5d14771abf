#pragma once

#include "Platform/Foundation/KeyValueObserving.h"

#include <functional>
#include <memory>

class Calculagraph;

// The 60-second wait before a code can be sent again, over the shared seconds counter: `tick` hears
// the seconds left from 60 down to 0 (at 0 the counter has stopped). Stops when released. Main thread.
class SmsCountDown {
public:
    static constexpr int kSeconds = 60;
    explicit SmsCountDown(std::function<void(int remaining)> tick);
    // A wait whose ticks go to the page's `tick` while the page lives (the code pages' countDown).
    template <class Page>
    static std::unique_ptr<SmsCountDown> forPage(
        const std::shared_ptr<Page>& page, void (Page::*tick)(int remaining))
    {
        std::weak_ptr<Page> weak = page;
        return std::make_unique<SmsCountDown>([weak, tick](int remaining) {
            if (auto alive = weak.lock())
                ((*alive).*tick)(remaining);
        });
    }
    ~SmsCountDown();
    SmsCountDown(const SmsCountDown&) = delete;
    SmsCountDown& operator=(const SmsCountDown&) = delete;

    void start();
    void stop();
    bool isRunning() const { return running_; }

private:
    std::function<void(int remaining)> tick_;
    std::shared_ptr<Calculagraph> timer_;
    platform::ObservationToken token_ {};
    bool running_ = false;
};
