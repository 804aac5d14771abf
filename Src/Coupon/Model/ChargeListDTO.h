#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>

// One commission of the invitation programme: the invited friend's login name ("userAlias"), when the
// friend registered with the code ("bindDate") and the commission in yuan ("amount"), as they come.
class ChargeListDTO : public CommonDTO {
public:
    void encodeFromDictionary(const platform::Value& dictionary) override;
    // The month the record belongs to: the first seven characters of `bindDate` (all of a shorter one).
    std::string monthKey() const;

    std::string qavLoginId;
    std::string bindDate;
    std::string amount;
};
