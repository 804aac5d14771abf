#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <optional>
#include <string>

// One red packet of the user's history: texts as received, amounts as yuan texts, and the status
// text of the user's state ("进行中", "退款中", "已退款", none for "13"/"15", "--" otherwise).
class KVMyRedPaperListInfoDTO : public CommonDTO {
public:
    void encodeFromDictionary(const platform::Value& dictionary) override;

    void setPersonSubTaskStatusStrByCode(const std::string& code);
    void setTimeSubTaskStatusStrByCode(const std::string& code);
    // The status text of a code, the same for both kinds of task.
    static std::optional<std::string> statusText(const std::string& code);

    std::string taskOrderNo;
    std::string hongbaoName;
    std::string createdTime;
    std::string getAmount;
    std::string payedAmount;
    std::string hbType;
    std::string showType;
    std::string subTaskStatus;
    std::optional<std::string> subTaskStatusString;
    std::string isReceive;
};
