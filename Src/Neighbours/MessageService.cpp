/*
 * Records the unbinding and posts a non-empty success block to the main run loop; the failure
 * block is never called.
 */
#include "Src/Neighbours/MessageService.h"

#include "Platform/Foundation/RunLoop.h"
#include "Src/Neighbours/NeighbourCallLog.h"

void MessageService::unbindAccountWithSuccess(
    std::function<void()> success, std::function<void(long, const std::string&)>)
{
    NeighbourCallLog::shared().record("MessageService unbindAccountWithSuccess");
    if (success)
        platform::RunLoop::main().post(std::move(success));
}
