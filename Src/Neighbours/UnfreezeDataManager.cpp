/*
 * Records the account number and, when there is a finish block, posts it to the main run loop with
 * false and an empty value.
 */
#include "Src/Neighbours/UnfreezeDataManager.h"

#include "Platform/Foundation/RunLoop.h"
#include "Src/Neighbours/NeighbourCallLog.h"

void UnfreezeDataManager::analysisUnfreezeInfo(const platform::Value& unfreezeInfo, Finish finish)
{
    // Information that is not a dictionary is recorded without a number.
    NeighbourCallLog::shared().record("UnfreezeDataManager analysisUnfreezeInfo "
        + (unfreezeInfo.isDictionary() ? unfreezeInfo["accountNo"].string() : std::string()));
    if (!finish)
        return;
    platform::RunLoop::main().post([finish = std::move(finish)] { finish(false, platform::Value()); });
}
