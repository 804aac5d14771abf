/*
 * Holds one message and its completion; a non-empty completion_ is what marks a message as being
 * composed.
 */
#include "Platform/Device/MessageComposer.h"

namespace platform::device {

MessageComposer& MessageComposer::shared()
{
    static MessageComposer composer;
    return composer;
}

bool MessageComposer::compose(std::vector<std::string> recipients, std::string body, Completion completion)
{
    if (!canSendText_)
        return false;
    recipients_ = std::move(recipients);
    body_ = std::move(body);
    // A do-nothing function replaces an empty completion, so isComposing() and finish() still see
    // a message.
    completion_ = completion ? std::move(completion) : [](MessageComposeResult) {};
    return true;
}

bool MessageComposer::finish(MessageComposeResult result)
{
    if (!completion_)
        return false;
    auto completion = std::move(completion_);
    // Cleared before the call, so a completion that starts a new message with compose() keeps it.
    completion_ = nullptr;
    completion(result);
    return true;
}

void MessageComposer::reset()
{
    canSendText_ = false;
    recipients_.clear();
    body_.clear();
    completion_ = nullptr;
}

} // namespace platform::device
