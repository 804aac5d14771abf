/*
 * Keeps the shared hotline number in one mutex-guarded object that is created on first use and
 * starts with the default.
 */
#include "KVCommonLibs/KVCommon/KVServiceHotline.h"

#include <mutex>

namespace {

struct HotlineValue {
    std::mutex mutex;
    std::string number = KVServiceHotline::kDefaultNumber;
};

HotlineValue& hotlineValue()
{
    static HotlineValue value;
    return value;
}

} // namespace

std::string KVServiceHotline::number()
{
    auto& value = hotlineValue();
    std::lock_guard lock(value.mutex);
    return value.number;
}

void KVServiceHotline::setNumber(std::string number)
{
    auto& value = hotlineValue();
    std::lock_guard lock(value.mutex);
    value.number = std::move(number);
}

std::string KVServiceHotline::orShared(const std::string& own)
{
    // An empty own setting counts as unset; the shared number is read at the time of the call, so
    // a later setNumber() shows in the next one.
    return own.empty() ? number() : own;
}

void KVServiceHotline::reset()
{
    setNumber(kDefaultNumber);
}
