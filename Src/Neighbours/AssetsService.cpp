#include "Src/Neighbours/AssetsService.h"

#include "Src/Neighbours/NeighbourCallLog.h"

void AssetsService::beginSwitchHeepRequest(std::function<void()> success, std::function<void()> failure)
{
    (void)success, (void)failure;
    NeighbourCallLog::shared().record("AssetsService beginSwitchHeepRequest");
}
