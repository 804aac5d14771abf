#pragma once

// The repayment pages by class name: the real ones, and named pages for those whose features come
// later (all repayment records, the bank-card detail). Idempotent.
class KVCreditCardPages {
public:
    static void registerAll();
};
