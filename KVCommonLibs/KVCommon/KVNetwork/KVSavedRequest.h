#pragma once

#include "Platform/Foundation/Value.h"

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
};
