#include "Src/Neighbours/LaunchAdService.h"

#include "Platform/Foundation/RunLoop.h"
#include "Src/Neighbours/NeighbourCallLog.h"

std::shared_ptr<LaunchAdService> LaunchAdService::create()
{
    return std::make_shared<LaunchAdService>();
}

void LaunchAdService::beginGetLaunchInfoRequest()
{
    NeighbourCallLog::shared().record("LaunchAdService beginGetLaunchInfoRequest");
    // The block is set after the request starts, so the answer always comes later.
    auto self = shared_from_this();
    platform::RunLoop::main().post([self] {
        if (self->block_)
            self->block_(false, "", "", "");
    });
}
