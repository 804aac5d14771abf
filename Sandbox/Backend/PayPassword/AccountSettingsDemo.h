#pragma once

#include "Sandbox/Backend/Login/LoginRole.h"

#include <string>

namespace sandbox {

class SandboxStore;

// The demo accounts of the account settings: one that never opened the six-digit password (its status
// is "-1"; it has a pay password and a bound phone), and one that signs in with an e-mail address and
// has no bound phone (the forced binding after login).
class AccountSettingsDemo {
public:
    static LoginRole::Account sixDigitUnsetAccount();
    static LoginRole::Account emailAccount();
    // Stores both once per store.
    [[nodiscard]] static bool seed(SandboxStore& store, LoginRole& login, std::string* error = nullptr);
};

} // namespace sandbox
