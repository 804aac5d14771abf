#include "Src/LoginAndUserInfo/KVLoginLockStep.h"

#include <utility>

namespace {

struct LockStepAnswers {
    KVLoginLockStep::Question gestureNeeded;
    KVLoginLockStep::Question touchIDNeeded;
    KVLoginLockStep::Offer touchIDOffer;
};

LockStepAnswers& answers()
{
    static LockStepAnswers installed;
    return installed;
}

} // namespace

void KVLoginLockStep::setGestureNeeded(Question needed)
{
    answers().gestureNeeded = std::move(needed);
}

void KVLoginLockStep::setTouchID(Question needed, Offer offer)
{
    answers().touchIDNeeded = std::move(needed);
    answers().touchIDOffer = std::move(offer);
}

bool KVLoginLockStep::gestureNeeded()
{
    return answers().gestureNeeded && answers().gestureNeeded();
}

bool KVLoginLockStep::touchIDNeeded()
{
    return !answers().touchIDNeeded || answers().touchIDNeeded();
}

void KVLoginLockStep::offerTouchID(std::function<void()> enabled)
{
    if (answers().touchIDOffer)
        answers().touchIDOffer(std::move(enabled));
}
