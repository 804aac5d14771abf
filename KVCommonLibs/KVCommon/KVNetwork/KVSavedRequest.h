#pragma once

#include "Platform/Foundation/Value.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// A request kept for a replay after a session time-out: what the HTTP client needs to send it again
// with the caller's own callbacks. It travels as the object of the time-out notification.
struct KVSavedRequest {
    using Success = std::function<void(const platform::Value& responseObject)>;
    using Failure = std::function<void(long code, const std::string& message)>;

    std::string url; // empty when it was missing
    std::string requestMethod; // empty when it was missing
    std::optional<platform::Value> parameters;
    Success success;
    Failure failure;
    // Set on the replay, so that a second time-out ends in the failure callback instead of another round.
    bool isReplay = false;
    // The session the request went out under (currentSession() when the client sent it). A time-out
    // that arrives for an older session than the current one is a late answer from before a sign-in
    // round that has already dealt with that session: it needs no round of its own.
    std::uint64_t session = 0;

    // The number of the client's session: it grows by one each time a silent sign-in round ends,
    // renewed or not, since either way the session the waiting requests were sent under is over.
    // Any thread.
    static std::uint64_t currentSession();
    static void endSession();
};
