#pragma once

#include "Platform/Foundation/Value.h"

#include <string_view>

// What the request log lines may show of parameters and replies: the values of "data",
// "responseContent" and of every field named like a password, pin, key, token or card number are
// replaced by "***" at any depth, so no secret or encrypted payload reaches a log.
class KVLogRedactor {
public:
    static bool isSensitiveKey(std::string_view key);
    static platform::Value redacted(const platform::Value& value);
    static constexpr const char* kMask = "***";
};
