#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

struct OpenFastSendMessageBackDTO;
struct OpenFastSendMessageDTO;

class SendMessageDelegate {
public:
    virtual ~SendMessageDelegate() = default;
    virtual void relativeAuthServiceCompleteResult(bool result, const std::optional<std::string>& errorMsg)
    {
        (void)result;
        (void)errorMsg;
    }
    virtual void sendMessageServiceCompleteResult(bool result,
        const std::shared_ptr<OpenFastSendMessageBackDTO>& backDTO,
        const std::optional<std::string>& errorMsg)
    {
        (void)result;
        (void)backDTO;
        (void)errorMsg;
    }
};

// The two server steps before the code: the real-name check of an unverified holder
// ("realAuthService/realAuth.do") and the signing SMS request ("quickpaySignSendMsg"). Each request
// answers its weak delegate once; an answer for a page that is gone is dropped.
class OpenFastSendMessageService {
public:
    static constexpr const char* kRealAuthPath = "realAuthService/realAuth.do";
    static constexpr const char* kQuickPayPath = "quickpayService/quickpayBankCard.do";
    static constexpr const char* kThreeAccounts
        = "您的身份信息已被3个账号认证，无法完成开通快捷并实名，请使用已认证的账户登录普路摩钱包";

    std::weak_ptr<SendMessageDelegate> delegate;

    void beginRelativeVerifyWithName(const std::string& name, const std::string& idNO);
    void beginSendMessageWithDTO(const OpenFastSendMessageDTO& dto);

    // The "k=v" text of the real-name check: the name loses "&" and "=", a number holding them is
    // refused (nothing), as the pairs could no longer be told apart.
    static std::optional<std::string> relativeVerifyText(
        const std::string& accountNo, const std::string& name, const std::string& idNO);
    // The 14 members of the SMS request.
    static platform::Value sendMessageFields(const OpenFastSendMessageDTO& dto);
    // The real-name reply's outcome: nothing for "go on", else the message.
    static std::optional<std::string> relativeVerifyRefusal(const platform::Value& reply);

private:
    void relativeAuthServiceBackResult(bool result, const std::optional<std::string>& errorCode);
    void sendMessageServiceBackResult(bool result, const std::shared_ptr<OpenFastSendMessageBackDTO>& backDTO,
        const std::optional<std::string>& errorCode);
};
