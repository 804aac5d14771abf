#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <optional>
#include <string>

// What the fund services share: the operation addresses under "ridozaze/fundService/" and
// "ridozaze/purse/", the encrypted request (`service` and the PBE `data` of "k=v" pairs) and the plain
// one (fields as parameters), both with `partner` "QAV-MOBILE", and the reading of reply texts.
namespace FundRequest {

inline constexpr const char* kPartner = "QAV-MOBILE";
inline constexpr const char* kServerBusy = "抱歉，服务器忙，请稍后重试。";

std::string fundServiceURL(const std::string& file);
std::string purseURL(const std::string& file);
std::string changeCreditURL(const std::string& file);

// A reply value as text: numbers by their decimal text; absent, null, "null" and "(null)" give "".
std::string replyText(const platform::Value& dictionary, const char* key);
// The same, but absent (nothing) for a missing or null-like value.
std::optional<std::string> replyOptionalText(const platform::Value& dictionary, const char* key);
bool isNullLike(const std::string& text);
// The app's localized text for "ServerBusy" (the busy text when the strings lack it).
std::string serverBusyText();
// A refusal's message for a tip: the busy text when there is none (missing, empty or null-like).
std::string messageOrBusy(const std::optional<std::string>& message);

// "k=v" pairs joined by "&" in the dictionary's order, values unencoded (texts as they are, numbers by
// their decimal text, other kinds left out). A value holding "&", "=", "%" or "+" would change the pairs
// the server reads back, so such a dictionary gives nothing and no request goes out.
std::optional<std::string> unencodedPairs(const platform::Value& dictionary);

// {"service", "data"}: the PBE text of the pairs, or "" when it cannot be made; nothing when the pairs
// are refused.
std::optional<platform::Value> encryptedParameters(const std::string& service, const platform::Value& fields);

// The signed-in user's wallet account number and login name ("" when signed out).
std::string accountNo();
std::string logonId();

using Success = std::function<void(const platform::Value& reply)>;
using Failure = std::function<void(const std::string& message)>;
// Sends through the app's client; both blocks run on the main queue.
void send(const std::string& url, const std::string& method, const platform::Value& parameters,
    Success success, Failure failure);

} // namespace FundRequest
