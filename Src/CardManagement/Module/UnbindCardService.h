#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Value;
}

class UnbindCardServiceDelegate {
public:
    virtual ~UnbindCardServiceDelegate() = default;
    virtual void verifyPasswordServiceCompleteResult(bool result, const std::optional<std::string>& errorMsg)
    {
        (void)result;
        (void)errorMsg;
    }
    virtual void unbindServiceCompleteResult(bool result, const std::optional<std::string>& errorMsg)
    {
        (void)result;
        (void)errorMsg;
    }
};

// The two requests of removing a card: the complex pay-password check ("pay_password_validate", an RSA
// text) and the unbind ("bankCardCancelBind"). Each answers once to the weak delegate on the main
// thread; the service keeps no state. Neither the password nor the text holding it is logged, and both
// are wiped once the request is built.
class UnbindCardService {
public:
    static constexpr const char* kPasswordPath = "validate/payPasswordValidate.do";
    static constexpr const char* kUnbindPath = "quickpayService/quickpayBankCard.do";
    static constexpr const char* kLockedCode = "error.user.payment.passwordvalidetimes";
    static constexpr const char* kLockedMessage
        = "您的账户支付功能已锁，请于明日零点后重试或通过PC找回支付密码解锁";

    std::weak_ptr<UnbindCardServiceDelegate> delegate;

    // The password is taken by value and wiped after sealing.
    void beginCheckUserPaymentPasswordWithAccountNO(const std::string& accountNo, std::string password);
    void beginUnbindCardWithCardID(const std::string& cardId, const std::string& quickAuthId);

    // The plain text that is RSA-sealed: "accountNo=…&password=<percent-encoded>&flag=bzo".
    static std::string passwordText(const std::string& accountNo, const std::string& password);
    // The unbind's JSON object, compact.
    static std::string unbindText(const std::string& cardId, const std::string& quickAuthId);

    void parsePasswordReply(const platform::Value& reply);
    void parseUnbindReply(const platform::Value& reply);
    void verifyPasswordServiceBackResult(bool result, const std::optional<std::string>& errorCode);
    void unbindServiceBackResult(bool result, const std::optional<std::string>& errorCode);
};
