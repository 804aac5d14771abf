#pragma once

#include <optional>
#include <string>

// The contract request's form: the code the bank sent and the pending signing it belongs to.
struct OpenFastCommitContractDTO {
    std::optional<std::string> smsSessionID; // sent as "" when unset
    std::string phoneCode;
    std::string authPK;
    std::string isRealCert;
    std::string identifier;
    std::string scene;
    std::string accountNO;
};
