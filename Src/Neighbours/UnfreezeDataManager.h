#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>

// The frozen-account analysis of the real-name feature, until it is built: records the call and
// answers NO without data (no unfreeze page to open), on the main queue.
class UnfreezeDataManager {
public:
    using Finish = std::function<void(bool succeeded, const platform::Value& data)>;
    // The information {"riskTypeJsonStr", "freezeInfoJsonStr", "accountString", "accountNo"}.
    static void analysisUnfreezeInfo(const platform::Value& unfreezeInfo, Finish finish);
};
