#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Src/CreditCardRepayment/Model/KVCCRBankInfoDTO.h"

#include <memory>
#include <string>
#include <vector>

// A letter group of banks read from the grouped reply shape ({"bank": {"firstLetter", "letterBanks":
// [{"letterBank": [...]}]}}). The bank list service builds its groups as plain lists instead; this
// record reads the other shape for callers that get it.
class KVCCRBankListDTO : public CommonDTO {
public:
    std::string firstLetter;
    std::vector<std::shared_ptr<KVCCRBankInfoDTO>> bankArr;

    void encodeFromDictionary(const platform::Value& dictionary) override;
    void parserBankInfo(const platform::Value& banks);
};
