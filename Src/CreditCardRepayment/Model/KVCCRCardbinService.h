#pragma once

#include "Src/CreditCardRepayment/Model/KVCCRCardbinDTO.h"

#include <memory>
#include <optional>
#include <string>

class KVCCRCardbinServiceDelegate {
public:
    virtual ~KVCCRCardbinServiceDelegate() = default;
    // (YES, none, the record) or (NO, the message, none).
    virtual void repaymentCardbinWithResult(
        bool result, const std::optional<std::string>& errorCode, const std::shared_ptr<KVCCRCardbinDTO>& dto)
        = 0;
};

// Asks whether a card number is already one of the user's saved repayment cards, and otherwise what
// its BIN tells. Reports once per request on the main queue, while the delegate lives.
class KVCCRCardbinService {
public:
    std::weak_ptr<KVCCRCardbinServiceDelegate> delegate;
    // `cardNo`: the digits without blanks.
    void repaymentCardbinRequest(const std::string& cardNo);

    // The record of an accepted reply's `response`, or none when it cannot be read: a match ("T") must
    // carry a non-empty "matchProducts" list, any other answer a "cardBinInfo" object.
    static std::shared_ptr<KVCCRCardbinDTO> parseCardbinResponse(const platform::Value& response);
};
