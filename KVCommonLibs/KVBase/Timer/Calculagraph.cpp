#include "KVCommonLibs/KVBase/Timer/Calculagraph.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Application.h"

namespace {
constexpr long InvalidBackgroundTask = 0;
}

std::shared_ptr<Calculagraph> Calculagraph::create()
{
    std::shared_ptr<Calculagraph> counter(new Calculagraph());
    counter->self_ = counter;
    return counter;
}

Calculagraph::~Calculagraph()
{
    stop();
}

void Calculagraph::setTime(double time)
{
    double old = time_;
    time_ = time;
    didChangeValue("time", platform::Value(old), platform::Value(time));
}

void Calculagraph::start()
{
    stop();
    setTime(0);
    if (isMultitaskingSupported() && backgroundTask_ == InvalidBackgroundTask) {
        std::weak_ptr<Calculagraph> weak = self_;
        backgroundTask_ = platform::ui::Application::shared().beginBackgroundTask([weak] {
            platform::RunLoop::main().post([weak] {
                if (auto self = weak.lock(); self && self->backgroundTask_ != InvalidBackgroundTask) {
                    platform::ui::Application::shared().endBackgroundTask(self->backgroundTask_);
                    self->backgroundTask_ = InvalidBackgroundTask;
                }
            });
        });
    }
    std::weak_ptr<Calculagraph> weak = self_;
    auto timer = platform::Timer::scheduled(1.0, true, [weak](platform::Timer&) {
        if (auto self = weak.lock())
            self->refreshTime();
    });
    timer_ = timer;
    // The first tick is due at the moment of the call: it comes on the next pass of the loop.
    std::weak_ptr<platform::Timer> weakTimer = timer;
    platform::RunLoop::main().post([weak, weakTimer] {
        auto self = weak.lock();
        auto running = weakTimer.lock();
        if (self && running && running->isValid() && self->timer_ == running)
            self->refreshTime();
    });
    validate_ = true;
    selfWhileRunning_ = self_.lock();
}

void Calculagraph::refreshTime()
{
    setTime(time_ + 1);
    if (timeOut_ > 0 && time_ >= timeOut_)
        stop();
}

void Calculagraph::stop()
{
    if (!timer_ || !timer_->isValid())
        return;
    timer_->invalidate();
    timer_.reset();
    validate_ = false;
    if (isMultitaskingSupported())
        endBackgroundTaskLater();
    // Let go last: this may be the final reference.
    auto keep = std::move(selfWhileRunning_);
    selfWhileRunning_.reset();
    platform::RunLoop::main().post([keep] {});
}

void Calculagraph::endBackgroundTaskLater()
{
    std::weak_ptr<Calculagraph> weak = self_;
    long task = backgroundTask_;
    platform::RunLoop::main().post([weak, task] {
        auto self = weak.lock();
        if (!self) {
            // The counter is gone; its task still has to end.
            if (task != InvalidBackgroundTask)
                platform::ui::Application::shared().endBackgroundTask(task);
            return;
        }
        if (self->backgroundTask_ != InvalidBackgroundTask) {
            platform::ui::Application::shared().endBackgroundTask(self->backgroundTask_);
            self->backgroundTask_ = InvalidBackgroundTask;
        }
    });
}
