#pragma once

#include "Sandbox/Backend/Login/LoginRole.h"

#include <string>

namespace sandbox {

class SandboxStore;

// The app host's frozen demo account: frozen for card fraud with no appeal yet, so its holder's
// sign-in ends in the freeze alert and "立即解冻" opens the self-service appeal. After an appeal its
// sign-in says the appeal is under review.
class FrozenAccountDemo {
public:
    static LoginRole::Account cardFraudAccount();
    // Stores the account and its freeze once per store; a later run keeps the appeal it holds.
    [[nodiscard]] static bool seed(SandboxStore& store, LoginRole& login, std::string* error = nullptr);
};

} // namespace sandbox
