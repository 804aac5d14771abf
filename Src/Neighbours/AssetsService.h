#pragma once

#include <functional>

// The assets tab's variant switch query, until the assets feature is built: records the request and
// answers neither block, as while it is on its way.
class AssetsService {
public:
    static void beginSwitchHeepRequest(std::function<void()> success, std::function<void()> failure);
};
