#pragma once

#include <memory>

class KVMyCreditCardQueryDTO;

// The repayment form as the bank-card pages see it: they make it by its class name (registered with
// the repayment pages) and hand it the card to repay before it loads.
class KVRepaymentCardForm {
public:
    static constexpr const char* kClassName = "KVCCRViewController";

    virtual ~KVRepaymentCardForm() = default;
    virtual void setRepaymentDTO(std::shared_ptr<KVMyCreditCardQueryDTO> card) = 0;
};
