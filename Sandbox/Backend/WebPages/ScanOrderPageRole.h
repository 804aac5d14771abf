#pragma once

#include <string>

namespace sandbox {

class SandboxServer;
class SandboxStore;

// The shopping site's order page that a paid scanned point-of-sale order ends on: where the payment of
// the order stands, on the content host. It names no account and no amount, since anyone holding the
// order number may open it.
class ScanOrderPageRole {
public:
    static constexpr const char* kOrderPagePath = "/tessaro-web-mobile/scanPay/QavPaySuccess.htm";
    static void install(SandboxServer& server);

    // The demo user's order of 12.34 waiting at a shop's till, whose code the scan page reads; kept
    // as it stands when the store has it already (paid or not). False when it could not be stored.
    static constexpr const char* kDemoOrderCode = "https://pay.plumora.example/o/PQDEMOPOS1";
    static constexpr const char* kDemoPayOrderId = "PQDEMOPOS1";
    [[nodiscard]] static bool seedDemoOrder(SandboxStore& store, const std::string& alias);
};

} // namespace sandbox
