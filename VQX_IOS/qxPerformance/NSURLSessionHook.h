#pragma once

#include <memory>

namespace platform::net {
class URLSessionDelegate;
}

// A second, switchable way of timing the app's loads: while started, every URL session made (or given
// a delegate) gets a URLSessionHookDelegate around its delegate. Nothing in the app starts it. Start
// and stop are idempotent; stop leaves the delegates of sessions made afterwards alone (sessions
// wrapped meanwhile keep their wrapper, which passes every call on).
class NSURLSessionHook {
public:
    void startSessionHook();
    void stopSessionHook();
    bool isStarted() const;

    // What the hook does to a session's delegate.
    static std::shared_ptr<platform::net::URLSessionDelegate> sessionHookDelegate(
        std::shared_ptr<platform::net::URLSessionDelegate> delegate);
};
