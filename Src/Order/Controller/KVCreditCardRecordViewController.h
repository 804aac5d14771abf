#pragma once

#include "Src/Order/Controller/KVBillManageRootViewController.h"

#include <memory>

// The repayment records of all the user's cards: the bill list fixed to card repayments, titled
// "还款记录", without the bill-type filter. Rows, paging and the bill detail are the bill list's own, so it
// lives with the bills; the card repayment home opens it by its class name.
class KVCreditCardRecordViewController : public KVBillManageRootViewController {
public:
    static constexpr const char* kClassName = "KVCreditCardRecordViewController";
    static constexpr const char* kTitle = "还款记录";
    static constexpr long kRepaymentBillIndex = 5;

    // A page already set to the card repayments.
    static std::shared_ptr<KVCreditCardRecordViewController> create();
    // Makes the class known by name (the repayment home opens it so). Idempotent.
    static void registerClass();

protected:
    KVCreditCardRecordViewController() = default;
    void viewDidLoad() override;
};
