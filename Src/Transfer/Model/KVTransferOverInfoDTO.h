#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>

// The result record of a paid order: when it was paid, what became of it, a line of advice. Shared by
// the transfers (progress and refund pages, the bill detail) and the card repayments.
class KVTransferOverInfoDTO : public CommonDTO {
public:
    std::string paySuccessTime;
    std::string overStatus;
    std::string overStatusName;
    std::string overStatusTime;
    std::string overStatusInfo;
    std::string outOrderNo;
    std::string costTime;
};
