#pragma once

#include <functional>

// The real-name rules alert of a user with frozen funds: "去实名" when primary verification is missing,
// else "去高级实名", with "取消". The block gets YES when the user goes on and is not called otherwise.
class SeniorRealNameService {
public:
    static void analysisRiskInfo(std::function<void(bool)> block);
};
