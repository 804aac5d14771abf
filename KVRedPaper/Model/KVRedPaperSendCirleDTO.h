#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>

// The state of a freshly paid launch order: "11" in `statue` once the task is open, with the new task's
// link, number, secret code, opening time (text) and the most one joiner can receive (fen).
class KVRedPaperSendCirleDTO : public CommonDTO {
public:
    void encodeFromDictionary(const platform::Value& dictionary) override;

    std::string statue;
    std::string shareUrl;
    std::string taskOrderNo;
    std::string secretCode;
    std::string taskEndTime;
    float maxGetAmount = 0;
};
