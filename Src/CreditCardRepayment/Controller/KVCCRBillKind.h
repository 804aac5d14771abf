#pragma once

// The card repayments among the bills (bill mode 2): their detail query, the re-issue of an unpaid one
// and the progress page, installed into the bills' hooks (KVBillKindHooks) by the app at start.
class KVCCRBillKind {
public:
    static constexpr long kBillMode = 2;
    static void install();
};
