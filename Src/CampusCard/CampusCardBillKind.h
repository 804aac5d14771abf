#pragma once

// The campus card's orders among the bills (bill mode 6): their detail query and the re-issue of an
// unpaid one, installed into the bills' hooks (KVBillKindHooks) by the app at start.
class CampusCardBillKind {
public:
    static constexpr long kBillMode = 6;
    static void install();
};
