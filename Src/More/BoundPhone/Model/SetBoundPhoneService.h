#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Value;
}

// Receives the outcome of one bind: YES with no text, or NO with the text to show.
class SetBoundPhoneServiceDelegate {
public:
    virtual ~SetBoundPhoneServiceDelegate() = default;
    virtual void setBoundPhoneWithResult(bool result, const std::optional<std::string>& message) = 0;
};

// Binds a mobile to the signed-in account that has none ("user/bindPhoneOfQAVWithEmail.do"), the
// account number and mobile PBE-encrypted in `data`. The back end binds only a number this account
// proved with its own binding code. Each outcome goes to the weak delegate once; a gone delegate
// drops it. Main thread.
class SetBoundPhoneService {
public:
    static constexpr const char* kPath = "user/bindPhoneOfQAVWithEmail.do";
    static constexpr const char* kService = "bind_phone_of_QAV_with_email";
    static std::shared_ptr<SetBoundPhoneService> create();

    void setDelegate(std::weak_ptr<SetBoundPhoneServiceDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void beginSendBoundPhoneRequestWithStr(const std::string& mobile);
    void QueryCompletionWithResult(bool result, const std::optional<std::string>& message);

    // The plain text before the encryption.
    static std::string bindText(const std::string& accountNo, const std::string& mobile);
    // The reply judged: YES and nothing, or NO and the text to show.
    static std::pair<bool, std::string> judgeReply(const platform::Value& reply);

private:
    SetBoundPhoneService() = default;
    std::weak_ptr<SetBoundPhoneServiceDelegate> delegate_;
    std::weak_ptr<SetBoundPhoneService> self_;
};
