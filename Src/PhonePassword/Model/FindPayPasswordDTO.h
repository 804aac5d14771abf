#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Platform/Foundation/Value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform::ui {
class NavigationController;
}

// The record of one pay-password recovery: the password being reset (`findPwdType` 1 six-digit, 2 the
// 6-20 character one), the account's means (`securityType` 0-3, -1 unknown; `assetsStatus`), the
// proof chosen so far (`findPwdMode` 0 SMS with ID or card, 1 question, 2 card) and what the reset
// request carries. It travels in the flow navigation controller's `userInfo` under
// "FindPayPasswordDTO" as a dictionary; pages read it afresh (inFlow) and write it back (storeInFlow),
// holding no copy. Outside a KVProtocolNavigationController there is no record.
class FindPayPasswordDTO : public CommonDTO {
public:
    static constexpr const char* kUserInfoKey = "FindPayPasswordDTO";

    std::string securityQuestionNo;
    std::string securityQuestion;
    std::string errorCode;
    std::string errorMessage;
    std::string securityAnswer;
    std::int64_t securityType = 0;
    bool assetsStatus = false;
    std::string quickCardNumber;
    std::int64_t findPwdMode = 0;
    std::int64_t findPwdType = 0;

    platform::Value toValue() const;
    static FindPayPasswordDTO fromValue(const platform::Value& value);

    // The record of the flow the navigation controller runs; nothing outside a flow controller or
    // before a record was stored.
    static std::optional<FindPayPasswordDTO> inFlow(const platform::ui::NavigationController* navigation);
    // Writes the record into the flow; false (nothing written) outside a flow controller.
    bool storeInFlow(platform::ui::NavigationController* navigation) const;
};
