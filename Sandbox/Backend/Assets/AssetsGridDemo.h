#pragma once

#include "Sandbox/Backend/Login/LoginRole.h"

#include <string>

namespace sandbox {

class SandboxStore;

// The app host's demo account whose "我的" tab the back end answers in the grid layout: it holds every
// kind of asset the grid has a tile for (the balance, the pay fund, fixed-term wealth, funds,
// crowdfunding, a consumer-credit limit and a policy), so each tile shows its figure.
class AssetsGridDemo {
public:
    static constexpr const char* kState = "the Mine tab in the grid layout";
    static constexpr const char* kRoad = "the Mine tab shows the grid of asset tiles, each with its figure";

    static LoginRole::Account account();
    // Stores the account, its assets and its layout once per store; a later run keeps what the
    // flows changed (its balance, its fund holding).
    [[nodiscard]] static bool seed(SandboxStore& store, LoginRole& login, std::string* error = nullptr);
};

} // namespace sandbox
