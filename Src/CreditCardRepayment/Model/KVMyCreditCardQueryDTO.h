#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>

// One saved repayment card, the record the repayment pages hand to each other. Every field takes the
// reply's value of its own name unchanged; a missing key leaves the field as it was (empty at creation).
class KVMyCreditCardQueryDTO : public CommonDTO {
public:
    std::string bankName;
    std::string bankCode;
    std::string cardNo;
    std::string cardHolderName;
    std::string remindDay;
    std::string remindId;
    std::string productId;
    std::string cardType;
    std::string iconUrl;
    std::string bankColour;

    void encodeFromDictionary(const platform::Value& dictionary) override;
    // The last four characters of the card number; a shorter number whole.
    std::string cardTail() const;
};
