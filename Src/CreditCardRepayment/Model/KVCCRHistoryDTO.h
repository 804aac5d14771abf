#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>

// A card summary of the repayment history list; no reply fills it (its reading is the base's).
class KVCCRHistoryDTO : public CommonDTO {
public:
    std::string cardHolderName;
    std::string bankName;
    std::string cardNo;
    std::string bankCode;
    std::string productId;
    std::string finishTime;
    std::string bankIconUrl;
};
