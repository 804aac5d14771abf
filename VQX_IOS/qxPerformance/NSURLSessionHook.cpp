#include "VQX_IOS/qxPerformance/NSURLSessionHook.h"

#include "VQX_IOS/QxLog.h"
#include "VQX_IOS/qxPerformance/URLSessionHookDelegate.h"

#include "Platform/Net/URLSession.h"

#include <atomic>
#include <mutex>

namespace {
std::mutex gSessionHookMutex;
bool gSessionHookStarted = false;
} // namespace

std::shared_ptr<platform::net::URLSessionDelegate> NSURLSessionHook::sessionHookDelegate(
    std::shared_ptr<platform::net::URLSessionDelegate> delegate)
{
    // A delegate that is a wrapper already stays as it is.
    if (std::dynamic_pointer_cast<URLSessionHookDelegate>(delegate))
        return delegate;
    return std::make_shared<URLSessionHookDelegate>(std::move(delegate));
}

void NSURLSessionHook::startSessionHook()
{
    std::lock_guard lock(gSessionHookMutex);
    if (gSessionHookStarted)
        return;
    gSessionHookStarted = true;
    platform::net::URLSession::setDelegateWrapper(&NSURLSessionHook::sessionHookDelegate);
    QxLog::always("URLSessionHookAgent-startAgent");
}

void NSURLSessionHook::stopSessionHook()
{
    std::lock_guard lock(gSessionHookMutex);
    if (!gSessionHookStarted)
        return;
    gSessionHookStarted = false;
    platform::net::URLSession::setDelegateWrapper(nullptr);
    QxLog::always("URLSessionHookAgent-stopAgent");
}

bool NSURLSessionHook::isStarted() const
{
    std::lock_guard lock(gSessionHookMutex);
    return gSessionHookStarted;
}
