#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <optional>
#include <string>

// The real-name status query (one parameter, `service`) and the one mapping of its reply to a home
// page state that every opener uses.
class RealNameHomePageService {
public:
    using Success = std::function<void(const platform::Value& reply)>;
    using Failure = std::function<void(long code, const std::string& message)>;

    static void beginRealNameMessageGetRequestWith(Success success, Failure failure);

    // The state of a reply ("00" 0; "01" 1, 3 or 5; "02" 2, 3 or 6), setting the signed-in user's
    // identify flag; nothing (flag untouched) for another level.
    static std::optional<int> mapState(const platform::Value& reply);
};
