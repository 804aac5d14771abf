#include "Src/TouchID/Service/KVTouchIDService.h"

#include "Platform/Device/Biometrics/Biometrics.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/RunLoop.h"

using platform::device::Biometrics;

bool KVTouchIDService::isSupportTouchID()
{
    auto& biometrics = Biometrics::shared();
    return biometrics.isFrameworkPresent() && biometrics.canEvaluate();
}

void KVTouchIDService::startTouchIDWithTitle(
    const std::string& fallbackTitle, Support support, NoSupport noSupport)
{
    auto& biometrics = Biometrics::shared();
    if (!biometrics.isFrameworkPresent()) {
        if (noSupport)
            noSupport(0);
        return;
    }
    if (!biometrics.canEvaluate()) {
        if (noSupport)
            noSupport(1);
        return;
    }
    biometrics.evaluate(kReason, fallbackTitle, [support = std::move(support)](bool success, long code) {
        PLATFORM_LOG_VERBOSE("%d %ld", success ? 1 : 0, code);
        platform::RunLoop::main().post([support, success, code] {
            if (support)
                support(success, success ? 0 : code);
        });
    });
}
