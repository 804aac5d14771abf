#pragma once

#include "Platform/Foundation/KeyValueObserving.h"

#include <memory>

namespace platform {
class Timer;
}

// A seconds counter with a 1-second tick, as the SMS-code pages use it for their resend wait.
// `time` is observable under the key "time": observers hear 0 at start, 1 at once (the first tick
// comes on the next pass of the main loop), then one more each second. With a positive `timeOut`
// it stops by itself when `time` reaches it. While counting it holds an application background task.
// Main thread only.
class Calculagraph : public platform::KeyValueObserving {
public:
    static std::shared_ptr<Calculagraph> create();
    ~Calculagraph() override;

    void start();
    void refreshTime();
    void stop();
    double seconds() const { return time_; }
    bool isValidate() const { return validate_; }

    double time() const { return time_; }
    void setTime(double time);
    double timeOut() const { return timeOut_; }
    void setTimeOut(double timeOut) { timeOut_ = timeOut; }
    std::shared_ptr<platform::Timer> timer() const { return timer_; }
    void setTimer(std::shared_ptr<platform::Timer> timer) { timer_ = std::move(timer); }
    long backgroundTask() const { return backgroundTask_; }

    // The application keeps running in the background here, so it always answers YES.
    static bool isMultitaskingSupported() { return true; }

private:
    Calculagraph() = default;
    void endBackgroundTaskLater();

    double time_ = 0;
    double timeOut_ = 0;
    std::shared_ptr<platform::Timer> timer_;
    bool validate_ = false;
    long backgroundTask_ = 0;
    // The running counter keeps itself alive, as the platform's timer holds its target.
    std::shared_ptr<Calculagraph> selfWhileRunning_;
    std::weak_ptr<Calculagraph> self_;
};
