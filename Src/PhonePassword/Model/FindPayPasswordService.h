#pragma once

#include "Platform/Foundation/Value.h"
#include "Src/PhonePassword/Model/FindPayPasswordDTO.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class ViewController;
}

class FindPayPasswordServiceDelegate {
public:
    virtual ~FindPayPasswordServiceDelegate() = default;
    virtual bool respondsToGetValidateSecurityQuestionInfoResult() const { return true; }
    virtual void getValidateSecurityQuestionInfoResult(
        bool result, const std::optional<std::string>& errorMsg)
    {
        (void)result, (void)errorMsg;
    }
};

// The pay-password recovery's back-end operations. beginGetFindMode asks which means of recovery the
// account has and makes the flow record and the flow's first page; the caller presents the page in a
// KVProtocolNavigationController with the record stored in its `userInfo` first. The reset request
// carries the new password (the typed text, or the six digits' MD5) with the proofs of the route and
// the SMS step's one-time key, which it forgets once the reset went through. The question check
// reports to the weak delegate. All through KVHttpClient, GET, `data` encrypted. Main thread.
class FindPayPasswordService : public std::enable_shared_from_this<FindPayPasswordService> {
public:
    using ModeSuccess = std::function<void(bool ok, std::shared_ptr<platform::ui::ViewController> firstPage,
        std::optional<FindPayPasswordDTO> record, const std::optional<std::string>& message)>;
    using ResetSuccess = std::function<void(bool ok, const std::optional<std::string>& message)>;
    using Failure = std::function<void(long code, const std::string& message)>;

    static constexpr const char* kSamePasswordText = "支付密码不能与登录密码一致";
    static constexpr const char* kWrongAnswerFormat = "回答错误，还有%@次机会";
    static constexpr const char* kFifthWrongAnswerText
        = "当前问题已经答错五次，明日零点后重试或通过PC端找回支付密码";

    static std::shared_ptr<FindPayPasswordService> create();

    // kind 1: the six-digit password; 2: the 6-20 character one.
    static void beginGetFindMode(long kind, ModeSuccess success, Failure failure);
    static void beginSetNewPayPasswordRequest(const std::string& password,
        const std::optional<FindPayPasswordDTO>& record, ResetSuccess success, Failure failure);

    std::shared_ptr<FindPayPasswordServiceDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<FindPayPasswordServiceDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void beginValidateSecurityQuestionRequest(
        const std::string& answer, const std::string& securityQuestionNo);
    void getValidateSecurityQuestionInfoOK(bool ok, const std::optional<std::string>& errorMsg);

    // The replies judged as the operations do.
    static void judgeFindMode(long kind, const platform::Value& reply, const ModeSuccess& success);
    static void judgeReset(const platform::Value& reply, const ResetSuccess& success);
    static std::pair<bool, std::optional<std::string>> judgeQuestion(const platform::Value& reply);
    // The field text of the reset request (before encryption).
    static std::string resetFieldText(
        const std::string& password, const std::optional<FindPayPasswordDTO>& record);

private:
    FindPayPasswordService() = default;
    std::weak_ptr<FindPayPasswordServiceDelegate> delegate_;
};
