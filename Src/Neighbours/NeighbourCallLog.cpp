/*
 * Keeps one process-wide list of call lines behind a mutex and echoes each line to the verbose
 * log.
 */
#include "Src/Neighbours/NeighbourCallLog.h"

#include "Platform/Foundation/Logger.h"

#include <algorithm>

NeighbourCallLog& NeighbourCallLog::shared()
{
    // Never deleted, so calls made while other statics are destroyed still find it.
    static NeighbourCallLog* log = new NeighbourCallLog;
    return *log;
}

void NeighbourCallLog::record(std::string call)
{
    // Must come before the move below, which gives the text away.
    PLATFORM_LOG_VERBOSE("stand-in: %s", call.c_str());
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

std::vector<std::string> NeighbourCallLog::calls() const
{
    std::lock_guard lock(mutex_);
    // The copy is made under the lock.
    return calls_;
}

bool NeighbourCallLog::contains(const std::string& call) const
{
    std::lock_guard lock(mutex_);
    return std::find(calls_.begin(), calls_.end(), call) != calls_.end();
}

void NeighbourCallLog::clear()
{
    std::lock_guard lock(mutex_);
    calls_.clear();
}
