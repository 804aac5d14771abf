#include "VQX_IOS/QxAppUsePeriod.h"

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/QxWatchSession.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Date.h"

#include <cmath>

void QxAppUsePeriod::start(std::string startTime)
{
    auto& info = QXIOSSystemInfo::shareInstance();
    std::lock_guard lock(mutex_);
    startUptime_ = info.uptime();
    startWallClock_ = platform::Clock::current().now();
    appUse_ = std::make_pair(QxWatchSession::appNameForUse(), std::move(startTime));
}

std::optional<QxAppUsePeriod::Times> QxAppUsePeriod::end(const std::string& endTime)
{
    auto& info = QXIOSSystemInfo::shareInstance();
    const std::string name = QxWatchSession::appNameForUse();
    std::lock_guard lock(mutex_);
    const long long endUptime = info.uptime();
    if (!appUse_ || appUse_->first != name)
        return std::nullopt;
    Times times { appUse_->second, endTime };
    const double now = platform::Clock::current().now();
    const double wall = std::fabs(now - startWallClock_);
    const double difference = static_cast<double>(endUptime - startUptime_);
    if (std::fabs(wall - std::fabs(difference)) > 20.0) {
        const double start
            = now - (correction_ == StartCorrection::UptimeSpan ? std::fabs(difference) : difference);
        times.start
            = Qx_Pf_Info::formatDate(platform::Date::fromTimeIntervalSince1970(start), "yyyyMMddHHmmssSSS");
    }
    appUse_.reset();
    return times;
}

std::optional<std::string> QxAppUsePeriod::takeStartWithoutWaiting()
{
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock() || !appUse_ || appUse_->first != QxWatchSession::appNameForUse())
        return std::nullopt;
    auto start = std::move(appUse_->second);
    appUse_.reset();
    return start;
}
