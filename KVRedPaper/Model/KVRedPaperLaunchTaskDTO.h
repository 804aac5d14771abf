#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>

// The reply to creating a task order: the launcher's own sub-task order number (the key of the order
// status queries after payment) and the order string for the payment component.
class KVRedPaperLaunchTaskDTO : public CommonDTO {
public:
    void encodeFromDictionary(const platform::Value& dictionary) override;

    std::string strsubTaskOrderNo;
    // Only from an object under "subTaskPayInfo"; empty otherwise.
    std::string orderInfo;
};
