#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <optional>
#include <string>

// The feedback request ("user/feedback.do"): the text, the optional mobile number, the customer number
// and the app's user agent as JSON, percent-encoded and sealed with the session key. Success hears the
// reply of "responseCode" "0000"; failure (no code, the reply's message) any other reply, or (the
// client's code as text, its message) a network failure. An empty text sends nothing and answers
// nothing. Also the form's rules, which the page applies as the user types.
class KVUserFeedbackService {
public:
    KVUserFeedbackService() = delete;

    static constexpr long kLongestComment = 500;
    static constexpr long kPhoneLength = 13;

    using Success = std::function<void(const platform::Value& reply)>;
    using Failure = std::function<void(const std::optional<std::string>& code, const std::string& message)>;
    static void userFeedbackRequestWithSuccess(const std::optional<std::string>& comment,
        const std::string& phoneNum, Success success, Failure failure);

    // The business fields of a send, in the order they go out ("contact" only for a number).
    static platform::Value feedbackFields(const std::string& comment, const std::string& phoneNum);
    // "%@/%@ (%@; iOS %@; Scale/%0.2f)": executable, short version, device model, system, screen scale.
    static std::string userAgent();

    // The first `limit` UTF-16 units of the text, one unit fewer when the cut would split a surrogate
    // pair, so the kept text stays whole characters.
    static std::string cutToLength(const std::string& text, long limit = kLongestComment);
    // The counter under the text area: the length in UTF-16 units and "/500".
    static std::string counterText(const std::string& text);
    // A number the form sends: empty, or 13 characters beginning with "1".
    static bool isAcceptablePhone(const std::string& phoneNumber);
};
