#pragma once

// The repayment pages by class name: the real ones, and a named page for the bank-card detail, whose
// feature comes later. The records of all cards sit above the bills and register themselves
// (KVCreditCardRecordViewController::registerClass). Idempotent.
class KVCreditCardPages {
public:
    static void registerAll();
};
