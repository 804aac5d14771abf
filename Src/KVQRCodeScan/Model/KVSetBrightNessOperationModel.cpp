/*
 * Moves the screen brightness in small steps on a serial queue, so two ramps of one model never
 * overlap. Starting a ramp raises generation_ at once and gives the queued job that number; a job
 * continues only while its number is the latest. The level to return to must be stored with
 * setCurrentBrightness before the lowering ramp runs, because that ramp reads it when it begins.
 */
#include "Src/KVQRCodeScan/Model/KVSetBrightNessOperationModel.h"

#include "Platform/Device/Screen.h"
#include "Platform/Foundation/DispatchQueue.h"

#include <algorithm>

namespace {

std::mutex& brightnessModelMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Never destroyed at exit: its queue's thread must not be joined after the run loops are gone.
std::unique_ptr<KVSetBrightNessOperationModel>& brightnessModel()
{
    static auto* model = new std::unique_ptr<KVSetBrightNessOperationModel>();
    return *model;
}

} // namespace

KVSetBrightNessOperationModel& KVSetBrightNessOperationModel::shareInstance()
{
    std::lock_guard lock(brightnessModelMutex());
    if (!brightnessModel())
        brightnessModel() = std::make_unique<KVSetBrightNessOperationModel>();
    return *brightnessModel();
}

void KVSetBrightNessOperationModel::releaseObject()
{
    // Declared outside the lock's scope so the old model is destroyed after the mutex is free; its
    // destructor winds down the queue, and shareInstance() need not wait for that.
    std::unique_ptr<KVSetBrightNessOperationModel> gone;
    {
        std::lock_guard lock(brightnessModelMutex());
        gone = std::move(brightnessModel());
    }
}

KVSetBrightNessOperationModel::KVSetBrightNessOperationModel()
    : operationQueue_(platform::DispatchQueue::createSerial("brightness"))
{
}

KVSetBrightNessOperationModel::~KVSetBrightNessOperationModel()
{
    // A running ramp ends at its next step; the queue then finishes and joins.
    generation_.fetch_add(1);
    operationQueue_.reset();
}

void KVSetBrightNessOperationModel::setHightBrightnessOperation()
{
    // fetch_add returns the old value, so adding 1 gives the number this ramp owns.
    const unsigned long generation = generation_.fetch_add(1) + 1;
    operationQueue_->async([this, generation] { setHightBrightness(generation); });
}

void KVSetBrightNessOperationModel::setLowBrightnessOperation()
{
    const unsigned long generation = generation_.fetch_add(1) + 1;
    operationQueue_->async([this, generation] { setLowBrightness(generation); });
}

void KVSetBrightNessOperationModel::waitForRamps()
{
    operationQueue_->drain();
}

void KVSetBrightNessOperationModel::setHightBrightness(unsigned long generation)
{
    double b = platform::device::Screen::brightness();
    if (b >= kHigh)
        return;
    while (generation_.load() == generation) {
        b += kStep;
        // The last step may overshoot, so it is clamped: 0.7995 goes to 0.8005 and is set as 0.8.
        platform::device::Screen::setBrightness(std::min(b, kHigh));
        if (b >= kHigh)
            return;
    }
}

void KVSetBrightNessOperationModel::setLowBrightness(unsigned long generation)
{
    double a = platform::device::Screen::brightness();
    if (a < kLowest)
        return;
    // A stored 0.5 is the target as it is; a stored 0.1, or the initial 0, becomes 0.3.
    const double target = std::max(currentBrightness(), kLowest);
    if (a <= target)
        return;
    while (generation_.load() == generation) {
        a -= kStep;
        platform::device::Screen::setBrightness(std::max(a, target));
        if (a <= target)
            return;
    }
}
