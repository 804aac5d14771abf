#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>

// One joiner of a task (a row of the participant list). The order number, account, name and status
// are empty for null-like values, so a row never shows "(null)".
class KVRedPaperDetailListInfoDTO : public CommonDTO {
public:
    void encodeFromDictionary(const platform::Value& dictionary) override;

    std::string subTaskOrderNo;
    std::string userNo;
    std::string userAlias;
    double getAmount = 0; // yuan; only from a present, not null-like value
    std::string payedTime;
    std::string isBest; // "0": the best packet of the task
    std::string subTaskStatus;
    std::string failCode; // "0207": the packets were gone
    std::string failReason;
};
