#pragma once

// The repayment pages by class name: the real ones, and a titled stand-in for the bank-card detail
// where the card feature, which registers the real detail, is not linked in. The records of all cards are a
// bill list and live with the bills (the shell registers them through
// KVCreditCardRecordViewController::registerClass). Idempotent.
class KVCreditCardPages {
public:
    static void registerAll();
};
