#pragma once

#include <string>

// Settings of the balance pages: the recharge order's signing key, the six characters the payment
// server shares (never logged), and the wallet's mobile web host of the account-upgrade page (base
// address, no trailing slash). Compiled-in defaults, overridable at start. Thread-safe.
class KVBalanceSettings {
public:
    static constexpr const char* kDefaultRechargeSignKey = "Pl8Rc6";
    static std::string rechargeSignKey();
    static void setRechargeSignKey(std::string key);
    static constexpr const char* kDefaultMobileWebBaseURL = "https://m.plumora.com";
    static std::string mobileWebBaseURL();
    static void setMobileWebBaseURL(std::string url);
    static void reset();
};
