#pragma once

#include <functional>
#include <string>

namespace platform {
class Value;
}

// Removes a payee from the user's recent payees: a wallet account or a card. The callers take the row
// out at once; the answer changes nothing on screen. Each call answers once.
class TransferAccountsService {
public:
    static constexpr const char* kDeleteContactPath = "transferService/deleteMemtransContact.do";
    static constexpr const char* kDeleteCardPath = "transferService/deleteUserTransferCard.do";
    using Success = std::function<void()>;
    using Failure = std::function<void(const std::string& code, const std::string& message)>;

    static void requestTransferAccountsDeletePayerMemberID(
        const std::string& payerMemberID, const std::string& payeeMemberID, Success success, Failure failure);
    static void requestTransferBankCardDeleteCardNo(
        const std::string& cardNo, Success success, Failure failure);
    // "data" of a JSON object: written as JSON, encrypted, then URL-encoded.
    static std::string sealedJSON(const platform::Value& object);
};
