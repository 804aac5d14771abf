#include "Platform/Foundation/Date.h"

#include "Platform/Foundation/Clock.h"

namespace platform {

Date Date::now()
{
    return fromTimeIntervalSince1970(Clock::current().now());
}

} // namespace platform
