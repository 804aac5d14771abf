#pragma once

#include "Platform/Foundation/Value.h"

#include <string>

// The request log lines of the common HTTP clients: a verbose success line with the reply and an
// error line per failed request. Addresses keep their query's names but lose its values, and replies
// pass the log redaction, so no secret reaches a log; reply bodies appear at the verbose level only.
class KVNetworkLog {
public:
    // "https://h/p?a=1&b=2#x" gives "https://h/p?a&b".
    static std::string loggedAddress(const std::string& url);
    // "\n%@ SUCCESS: \n%@\nRESPONSE: \n%@", verbose.
    static void logSuccess(const std::string& method, const std::string& url, const platform::Value& reply);
    // "\n%@ FAILED: \n%@\nERROR_CODE: %ld\nERROR: %@", error level.
    static void logFailure(
        const std::string& method, const std::string& url, long code, const std::string& message);
};
