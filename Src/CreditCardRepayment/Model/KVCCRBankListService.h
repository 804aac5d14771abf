#pragma once

#include "Src/CreditCardRepayment/Model/KVCCRBankInfoDTO.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

using KVCCRBankGroup = std::vector<std::shared_ptr<KVCCRBankInfoDTO>>;

class KVCCRBankListServiceDelegate {
public:
    virtual ~KVCCRBankListServiceDelegate() = default;
    // (YES, none, the groups: the hot group first, then the letter groups) or (NO, the message, none).
    virtual void repaymentBankListInfoWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::vector<KVCCRBankGroup>>& bankListArr)
        = 0;
};

// The banks whose credit cards can be repaid, grouped for the supported-bank list. Reports once per
// request on the main queue, while the delegate lives.
class KVCCRBankListService {
public:
    std::weak_ptr<KVCCRBankListServiceDelegate> delegate;
    void repaymentBankListInfoRequest();

    // Element 0 holds the banks marked hot ("T") in reply order, always present; then every bank in
    // reply order cut into runs of the same first UTF-16 unit of its head letter. A bank without a
    // head letter joins no letter group. `first` is the first element of the reply's `response`.
    static std::vector<KVCCRBankGroup> parseBankListInfoList(const platform::Value& first);
};
