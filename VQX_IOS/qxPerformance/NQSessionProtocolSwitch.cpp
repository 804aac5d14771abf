#include "VQX_IOS/qxPerformance/NQSessionProtocol.h"

#include "VQX_IOS/QxLog.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/URLProtocol.h"

void NQSessionProtocol::setEnabled(bool enabled)
{
    defineClass();
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject(platform::Value(enabled), qxPfWatchManager::kTidewatchEnableKey);
    if (enabled) {
        platform::net::URLProtocol::registerClass(kClassName);
        QxLog::always("---NQSessionProtocol register---");
    } else {
        platform::net::URLProtocol::unregisterClass(kClassName);
        QxLog::always("---NQSessionProtocol remove register---");
    }
    defaults.synchronize();
}

bool NQSessionProtocol::isEnabled()
{
    return platform::UserDefaults::standard().boolForKey(qxPfWatchManager::kTidewatchEnableKey);
}
