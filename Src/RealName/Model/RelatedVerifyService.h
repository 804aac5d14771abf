#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <string>

class IdentityInformationRqestBackDTO;

// The association road on "realAuthService/userRealAuth.do": find the main account that holds the
// identity the caller checked last, send an SMS code to its bound phone, and associate this account
// with it by that code and the main account's pay password. Each sends its business object as the PBE
// text of its compact JSON; "0000" reaches success with the whole reply, any other code failure with
// the code as a number (0 when it is none) and the server's message.
class RelatedVerifyService {
public:
    using Success = std::function<void(const platform::Value& answer)>;
    using Failure = std::function<void(long code, const std::string& message)>;
    static constexpr const char* kPath = "realAuthService/userRealAuth.do";

    static void beginGetMainAccountMessageRequestWith(
        const IdentityInformationRqestBackDTO& reply, Success success, Failure failure);
    // The text is not sent: the server knows the main account's phone.
    static void beginRelatedVerifyMessageCodeRequestWith(
        const std::string& unused, Success success, Failure failure);
    static void beginSendRelatedVerifyRequestWithPassWord(const std::string& password,
        const std::string& validateId, const std::string& validateCode,
        const IdentityInformationRqestBackDTO& dto, Success success, Failure failure);
    // The association's business object (the pay password goes only inside the sealed data).
    static platform::Value relateBody(const std::string& password, const std::string& validateId,
        const std::string& validateCode, const IdentityInformationRqestBackDTO& dto);
};
