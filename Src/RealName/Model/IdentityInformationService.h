#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

struct IdentityInformationDTO;
class IdentityInformationRqestBackDTO;

// The identity check's answer: a result, the reply record on success and a message on failure.
class IdentityInformationServideDelegate {
public:
    virtual ~IdentityInformationServideDelegate() = default;
    virtual void IdentityInformationWithResult(bool result,
        const std::shared_ptr<IdentityInformationRqestBackDTO>& backDto,
        const std::optional<std::string>& message)
        = 0;
};

// The identity-card road's two operations: the identity check (realAuth, "k=v" text sealed with the
// session key) and the complete user information of an account that is not activated (a JSON text
// sealed likewise). Both are GET requests whose parameters hold only sealed data.
class IdentityInformationService {
public:
    using CompleteSuccess = std::function<void(const platform::Value& reply)>;
    using CompleteFailure = std::function<void(
        const std::optional<std::string>& code, const std::optional<std::string>& message)>;

    static constexpr const char* kServerBusy = "抱歉，服务器忙，请稍后重试。";
    static constexpr const char* kIdType = "131000000010";

    std::weak_ptr<IdentityInformationServideDelegate> delegate;

    // The "k=v" text of a check, or nothing when a value could break the pairs ("&" or "=").
    static std::optional<std::string> identityText(
        const std::string& accountNo, const std::string& idNo, const std::string& name);

    void beginSendIdentityInformationRequestWithDto(const IdentityInformationDTO& dto);
    void QueryCompletionWithResult(bool result,
        const std::shared_ptr<IdentityInformationRqestBackDTO>& backDto,
        const std::optional<std::string>& message);
    // The reply of a check as the delegate gets it.
    void judgeIdentityReply(const platform::Value& reply);

    static void begincompleteUserInfo(
        const platform::Value& info, CompleteSuccess success, CompleteFailure failure);
    // The JSON the submission seals (13 members).
    static platform::Value completeUserInfoJSON(const platform::Value& info);
};
