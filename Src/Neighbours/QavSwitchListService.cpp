/*
 * Only records the query; the stored delegate is not called here.
 */
#include "Src/Neighbours/QavSwitchListService.h"

#include "Src/Neighbours/NeighbourCallLog.h"

void QavSwitchListService::beginGetQavSwitchList()
{
    NeighbourCallLog::shared().record("QavSwitchListService beginGetQavSwitchList");
}
