#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace platform {
class DispatchQueue;
}

// Raises the screen's brightness to 0.8 while a payment code shows and brings it back down to what it
// was (never below 0.3) when the page goes away, in steps of 0.001 on a serial queue of its own.
// Starting a ramp ends the one running at its next step and drops any not yet begun. One process-wide
// instance; its operations are called on the main thread.
class KVSetBrightNessOperationModel {
public:
    static constexpr double kHigh = 0.8;
    static constexpr double kLowest = 0.3;
    static constexpr double kStep = 0.001;

    static KVSetBrightNessOperationModel& shareInstance();
    // Drops the queue and both ramps; the next shareInstance() makes a new model.
    static void releaseObject();

    double currentBrightness() const { return currentBrightness_.load(); }
    void setCurrentBrightness(double brightness) { currentBrightness_.store(brightness); }

    void setHightBrightnessOperation();
    void setLowBrightnessOperation();
    // Waits until the ramps queued so far have run (tests).
    void waitForRamps();

    KVSetBrightNessOperationModel();
    ~KVSetBrightNessOperationModel();

private:
    // The ramps; each runs while `generation` is still the one it started with.
    void setHightBrightness(unsigned long generation);
    void setLowBrightness(unsigned long generation);

    std::shared_ptr<platform::DispatchQueue> operationQueue_;
    std::atomic<double> currentBrightness_ { 0 };
    std::atomic<unsigned long> generation_ { 0 };
};
