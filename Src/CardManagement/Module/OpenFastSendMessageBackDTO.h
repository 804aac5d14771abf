#pragma once

#include "Platform/Foundation/Value.h"

#include <string>

// The signing SMS reply: the pending signing's identifiers, sent back with the code.
struct OpenFastSendMessageBackDTO {
    std::string authPK; // `quickAuthId`
    std::string smsSessioinID; // `smsSessionId`
    std::string bankAuthNO;
    std::string bankCheckFlag;
    std::string phoneCodeCheckFlag;
    std::string bankNameAbbr;
    std::string hiddenPhone;
    std::string cardNo;
    std::string warning;
    std::string phoneNumber; // set by the card information page: the reserved phone typed, or ""

    void encodeFromDictionary(const platform::Value& reply);
};
