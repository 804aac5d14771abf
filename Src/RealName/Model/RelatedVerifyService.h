#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <string>

class IdentityInformationRqestBackDTO;

// The association road's find-main-account operation ("realAuthFindMainAccount" on
// "realAuthService/userRealAuth.do"): the back end answers for the identity the caller checked last,
// so the sealed business object is empty.
class RelatedVerifyService {
public:
    using Success = std::function<void(const platform::Value& answer)>;
    using Failure = std::function<void(long code, const std::string& message)>;
    static void beginGetMainAccountMessageRequestWith(
        const IdentityInformationRqestBackDTO& reply, Success success, Failure failure);
};
