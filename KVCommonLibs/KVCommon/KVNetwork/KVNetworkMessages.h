#pragma once

#include <string>

// The failure texts both HTTP clients give their callers: every failure carries a code and a message
// ready to show, and transport messages name the host by a one-letter tag.
class KVNetworkMessages {
public:
    // "f" back end, "p" pay-passport host, "e" passport host (of the environment in use), "" otherwise.
    static std::string hostTag(const std::string& url);
    // The user's message of a URL-loading code, with the tag (or without, when `withTag` is false).
    static std::string messageForError(long code, const std::string& tag, bool withTag = true);
    // "系统繁忙，请稍后再试(N%ld)": a reply that gave no object.
    static std::string emptyReplyMessage(long code = kEmptyReplyCode);

    static constexpr long kEmptyReplyCode = 601;
    static constexpr long kSessionTimeoutCode = 5015;
};
