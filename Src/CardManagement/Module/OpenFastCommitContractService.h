#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

struct OpenFastCommitContractDTO;

class OpenFastCommitContractDelegate {
public:
    virtual ~OpenFastCommitContractDelegate() = default;
    virtual void commitContractServiceCompleteResult(
        bool result, const std::optional<std::string>& errorMsg, const std::string& bankCardName)
    {
        (void)result;
        (void)errorMsg;
        (void)bankCardName;
    }
};

// The quick-pay contract ("quickpaySignSubmit"): the code with the pending signing's identifiers; the
// back end then adds the card. The bank's display name goes back with every answer.
class OpenFastCommitContractService {
public:
    static constexpr const char* kPath = "quickpayService/quickpayBankCard.do";

    std::string bankCardName;
    std::weak_ptr<OpenFastCommitContractDelegate> delegate;

    void beginCommitContractWithDTO(const OpenFastCommitContractDTO& dto);
    // The eight members of the request (the keychain's device id among them).
    static platform::Value commitFields(const OpenFastCommitContractDTO& dto);

private:
    void commitContractServiceBackResult(bool result, const std::optional<std::string>& errorCode);
};
