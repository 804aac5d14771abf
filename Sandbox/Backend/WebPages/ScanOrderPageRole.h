#pragma once

namespace sandbox {

class SandboxServer;

// The shopping site's order page that a paid scanned point-of-sale order ends on: where the payment of
// the order stands, on the content host. It names no account and no amount, since anyone holding the
// order number may open it.
class ScanOrderPageRole {
public:
    static constexpr const char* kOrderPagePath = "/tessaro-web-mobile/scanPay/QavPaySuccess.htm";
    static void install(SandboxServer& server);
};

} // namespace sandbox
