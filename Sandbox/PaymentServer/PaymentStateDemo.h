#pragma once

#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"

#include <string>
#include <vector>

namespace sandbox {

class SandboxStore;

// The demo accounts of the payment component's account roads: one per state of the payment server's
// account that leads a payment somewhere else (not activated, never offered the six digits, bindable to
// the shopping account, without security phone, an e-mail login name paying in the legacy cashier, and a
// wallet login that has no payment account yet, which an overseas order sends to the registration). Each
// state is the payment server's own data; the flows change it as they go (activating, registering the six
// digits, binding), so it holds until its road has been walked to its end.
class PaymentStateDemo {
public:
    struct Entry {
        std::string state; // what the account shows, for a person choosing one ("not activated" ...)
        std::string road; // where a payment by it leads
        LoginRole::Account login;
        PaymentCashier::Account payment;
    };

    static std::vector<Entry> accounts();
    // The account of that state; empty login name when there is none.
    static Entry accountInState(const std::string& state);
    // Stores each account once per store: its wallet login and its payment side in its state.
    [[nodiscard]] static bool seed(SandboxStore& store, LoginRole& login, std::string* error = nullptr);

    static constexpr const char* kNotActivated = "not activated";
    static constexpr const char* kNeverOfferedSixDigits = "never offered six digits";
    static constexpr const char* kBindable = "bindable to a wallet account";
    static constexpr const char* kNoSecurityPhone = "no security phone";
    static constexpr const char* kEmailLogin = "an e-mail login name";
    static constexpr const char* kNoPaymentAccount = "no payment account";
};

} // namespace sandbox
