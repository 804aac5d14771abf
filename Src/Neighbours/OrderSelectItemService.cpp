/*
 * Only records the request; both blocks are left unnamed and neither is ever called.
 */
#include "Src/Neighbours/OrderSelectItemService.h"

#include "Src/Neighbours/NeighbourCallLog.h"

void OrderSelectItemService::getOrderItemRequset(
    std::function<void(const platform::Value&)>, std::function<void(long, const std::string&)>)
{
    NeighbourCallLog::shared().record("OrderSelectItemService getOrderItemRequset");
}
