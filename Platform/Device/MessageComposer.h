#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::device {

enum class MessageComposeResult { Cancelled, Sent, Failed };

// The text-message composer: whether the device can send texts (set by the host and by tests; false
// until set), and one composed message at a time. compose() records the recipients and the body and
// keeps the completion; finish() (the user's send or cancel, fed by the host or a test) hands the
// result to it once. Main thread.
class MessageComposer {
public:
    static MessageComposer& shared();

    bool canSendText() const { return canSendText_; }
    void setCanSendText(bool can) { canSendText_ = can; }

    using Completion = std::function<void(MessageComposeResult result)>;
    // False (and nothing kept) when the device cannot send texts.
    bool compose(std::vector<std::string> recipients, std::string body, Completion completion);
    bool isComposing() const { return static_cast<bool>(completion_); }
    const std::vector<std::string>& recipients() const { return recipients_; }
    const std::string& body() const { return body_; }
    // Ends the message being composed with the result; false when none is.
    bool finish(MessageComposeResult result);
    // Back to the start: cannot send, nothing composed.
    void reset();

private:
    MessageComposer() = default;
    bool canSendText_ = false;
    std::vector<std::string> recipients_;
    std::string body_;
    Completion completion_;
};

} // namespace platform::device
