#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

// Receives the outcome of one SMS-code request: YES with no text, or NO with the text to show.
class SendSmsServiceDelegate {
public:
    virtual ~SendSmsServiceDelegate() = default;
    virtual void sendSmsWithResult(bool result, const std::optional<std::string>& message) = 0;
};

// Asks the back end to send a verification code by SMS to a mobile for a scene ("FTIS-M-002" binding a
// phone or the new number of a change, "FTIS-M-007" the phone that proves the user before a change).
// The number and scene travel RSA-encrypted in `data`; nothing here logs them. Each outcome goes to the
// weak delegate once, in the order the replies arrive; a gone delegate drops it. Main thread.
class SendSmsService : public std::enable_shared_from_this<SendSmsService> {
public:
    static constexpr const char* kBindScene = "FTIS-M-002";
    static constexpr const char* kBoundPhoneCheckScene = "FTIS-M-007";
    static constexpr const char* kPath = "smsCode/sendSmsCode.do";

    static std::shared_ptr<SendSmsService> create()
    {
        return std::shared_ptr<SendSmsService>(new SendSmsService());
    }

    std::shared_ptr<SendSmsServiceDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SendSmsServiceDelegate> delegate) { delegate_ = std::move(delegate); }

    void beginsendSmsRequestWithStr(const std::string& mobileNo, const std::string& actionType);
    // The single funnel of every outcome.
    void QueryCompletionWithResult(bool result, const std::optional<std::string>& message);

    // The reply judged: YES and nothing, or NO and the text to show.
    static std::pair<bool, std::string> judgeReply(const platform::Value& reply);

private:
    SendSmsService() = default;
    std::weak_ptr<SendSmsServiceDelegate> delegate_;
};
