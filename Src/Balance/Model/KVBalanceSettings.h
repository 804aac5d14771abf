#pragma once

#include <string>

// Settings of the balance pages: the recharge order's signing key, the six characters the payment
// server shares (compiled-in default, overridable at start). Never logged. Thread-safe.
class KVBalanceSettings {
public:
    static constexpr const char* kDefaultRechargeSignKey = "Pl8Rc6";
    static std::string rechargeSignKey();
    static void setRechargeSignKey(std::string key);
    static void reset();
};
