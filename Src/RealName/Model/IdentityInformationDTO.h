#pragma once

#include <string>

// The identity check's request: the typed name and the identity-card number without blanks.
// `accountNo` and `idCardType` are carried but not sent (the check sends the signed-in account).
struct IdentityInformationDTO {
    std::string name;
    std::string idNo;
    std::string accountNo;
    std::string idCardType;
};
