#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>

// One task as the signed-in viewer sees it, the viewer's own sub-task included. Amounts marked yuan
// come in fen and are divided by 100; texts are kept as sent (empty when absent). `currentTime` is
// the server's clock of the reply (milliseconds since 1970), set by the service from the reply's top
// level, not from the task's data.
class KVRedPaperDetailDTO : public CommonDTO {
public:
    void encodeFromDictionary(const platform::Value& dictionary) override;

    double singleAmount = 0; // yuan
    float maxGetAmount = 0; // yuan
    std::string hbType; // "1" people-count, "2" time task
    std::string orderName;
    std::string status; // "101" open, "111"/"113" completed, "112"/"114" failed
    long subTaskCount = 0;
    std::string shareUrl; // empty for a null-like link
    std::string promoterUserNo;
    std::string promoterUserAlias;
    float personNum = 0;
    float participatedNum = 0;
    double participatedAmount = 0; // yuan
    double totalAmount = 0; // yuan
    std::string queryUserSubTaskStatus;
    std::string queryUserIsPartake; // "1": the viewer has joined
    std::string createdTime;
    std::string overTime;
    std::string closeTime;
    std::string showType; // "0": hidden from the hall
    std::string secretCode;
    std::string nowTime;
    double taskEndTime = 0; // milliseconds since 1970, server clock
    double queryUserGetAmount = 0; // yuan
    std::string queryUserSubTaskOrderNo;
    std::string queryUserIsBest; // "0": the viewer's packet is the best
    std::string queryUserFailCode;
    std::string queryUserFailReason;
    long openedPersonNum = 0;
    std::string redPaperNum = "(null)"; // the value's text; "(null)" when absent
    std::string queryUserIsFirst; // "0": the viewer grabbed first
    long redPaperGrapTime = 0; // seconds
    double currentTime = 0; // milliseconds since 1970, server clock
    float sharedMaxAmount = 0; // fen, undivided
};
