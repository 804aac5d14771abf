#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>

// A repayment's progress: payment, status and order number, all texts, empty at creation. It reads
// nothing from replies (the result and progress pages use the transfers' progress record).
class KVCCROverInfoDTO : public CommonDTO {
public:
    std::string paySuccessTime;
    std::string overStatus;
    std::string overStatusTime;
    std::string overStatusInfo;
    std::string overStatusName;
    std::string outOrderNo;
};
