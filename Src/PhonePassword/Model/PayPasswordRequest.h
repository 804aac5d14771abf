#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

// What the pay-password services share to build their requests and read their replies.
namespace PayPasswordRequest {

// The back end's address of an operation path such as "paymentPwd/resetPaymentPwd.do".
std::string backEndURL(std::string_view path);
// A reply text: the value as text (numbers by their decimal text); empty for absent and null-like.
std::string replyText(const platform::Value& dictionary, std::string_view key);
// Absent (nothing) for an absent or null-like value, else the text.
std::optional<std::string> replyOptionalText(const platform::Value& dictionary, std::string_view key);
// The `data` of a request: the PBE text, or empty when there is none.
std::string pbeData(const std::string& plain);
// The `data` of an RSA request: the Base64 RSA text, percent-escaped; empty when there is none.
std::string rsaData(const std::string& plain);
// The text or the fallback when the text is absent or null-like.
std::string messageOr(const std::optional<std::string>& message, const std::string& fallback);
// The password rule of the login and pay passwords: 6 to 20 characters, not all digits, not all ASCII
// letters and not only blanks and the 28 password symbols.
bool verifyPassword(const std::string& text);
// The signed-in user's fields (empty when signed out).
std::string accountNo();
std::string bindMobile();
std::string idNo();
std::string logonId();

inline constexpr const char* kServerBusy = "抱歉，服务器忙，请稍后重试。";
inline constexpr const char* kUnknownError = "未知错误";

} // namespace PayPasswordRequest
