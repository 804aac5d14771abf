#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <string>

// Whether invitation codes are accepted now ("suis/queryUsableSet.do", service
// "suis_query_usable_set"): success with the reply (its "usable" is "true" or "false") when
// "responseCode" is "0000", else the failure block with the code and "responseMsg"; a network failure
// passes the client's code and message. The least the registration link needs. Main thread.
class CodeSignalService {
public:
    using Success = std::function<void(const platform::Value& reply)>;
    using Failure = std::function<void(long code, const std::string& message)>;

    static void beginCodeSignalActiveRequestWith(Success success, Failure failure);
    // Whether the signed-in user is a member of the recommendation programme (GET "recommend/isMember.do"
    // through PlumoraNetworkClient, no parameters): success with the reply (its "memberType" is "1" for a
    // member) when "responseCode" is "0000", else the failure block with the code and "responseMsg".
    static void beginRequestIsMember(Success success, Failure failure);

    static constexpr const char* kPath = "suis/queryUsableSet.do";
    static constexpr const char* kService = "suis_query_usable_set";
    static constexpr const char* kIsMemberPath = "recommend/isMember.do";
};
