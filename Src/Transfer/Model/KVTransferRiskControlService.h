#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

class KVTransferRiskControlDelegate {
public:
    virtual ~KVTransferRiskControlDelegate() = default;
    virtual void transferRiskControlWithResult(bool result, const std::optional<std::string>& message) = 0;
    // Answers the account check only; callers that do not take it answer false in the check below.
    virtual void transferRiskControlWithResultOverLimit(bool result,
        const std::optional<std::string>& message, const std::optional<std::string>& overLimitCode)
    {
        (void)result;
        (void)message;
        (void)overLimitCode;
    }
    virtual bool respondsToOverLimit() const { return true; }
};

// Asks the back end whether a transfer may go ahead: the account check of a transfer to a wallet
// account, the fraud check of a transfer by scanned code and the card check. Amounts are two-decimal
// yuan text and go out with their point removed ("0.50" → "050"); the payer is the session's account.
class KVTransferRiskControlService {
public:
    static constexpr const char* kAccountPath = "transferService/transferBussiness.do";
    static constexpr const char* kFraudPath = "transferService/csiFraudDelectTransfer.do";
    static constexpr const char* kCardPath = "transferService/transfer.do";

    std::weak_ptr<KVTransferRiskControlDelegate> delegate;

    void transferCisRequest(
        const std::string& amount, const std::string& contactNo, const std::string& rcvrAccountName);
    void transferAccountRiskControlRequest(const std::string& amount, const std::string& contactNo);
    void transferRiskControlRequest();
    // The limit text of a refused code transfer ("result" "05").
    static std::string getErrorMessage(const platform::Value& reply);
};
