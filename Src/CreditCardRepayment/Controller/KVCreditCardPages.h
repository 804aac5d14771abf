#pragma once

// The repayment pages by class name: the real ones, and a named page for the bank-card detail, whose
// feature comes later. The records of all cards are a bill list and live with the bills (the shell registers
// them through KVCreditCardRecordViewController::registerClass). Idempotent.
class KVCreditCardPages {
public:
    static void registerAll();
};
