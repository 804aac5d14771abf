#pragma once

#include <optional>
#include <string>
#include <string_view>

// The login-password rules shared by registration, the reset and the password pages: the login rule,
// the detailed rule with its messages and the character filter of password fields. Lengths and
// character runs count UTF-16 units; the pattern tests are whole-text ICU matches. Stateless.
class PasswordVerifyUtil {
public:
    // 6 to 20 units, not only digits, not only letters, not only permitted symbols and white space.
    static bool verifyLoginPassword(const std::optional<std::string>& password);
    // The detailed rule; on failure `error` (when given) gets the message of the first step broken and
    // is left untouched on success.
    static bool verifyRegistePassword(const std::optional<std::string>& password, std::string* error);
    // Every character may stand in a password: ASCII letters and digits, the permitted symbols, white
    // space. The empty text is refused.
    static bool isPasswordEdit(std::string_view text);

    static bool isAllSameChars(std::string_view text);
    static bool hasAllIncreaseChars(std::string_view text);
    static bool hasAllDecreaseChars(std::string_view text);
    static bool hasIllegalSymbol(std::string_view text);
    static bool isAllNum(std::string_view text);
    static bool isAllLetter(std::string_view text);
    static bool isAllSymbol(std::string_view text);
    static bool isAllFitSymbol(std::string_view text);

    static constexpr const char* kLengthMessage = "请输入6-20位密码！";
    static constexpr const char* kSameCharsMessage = "密码不能为同一字符！";
    static constexpr const char* kRunMessage = "密码不能输入连续字符！";
    static constexpr const char* kOneKindMessage = "密码不能为纯粹的数字，字母或者符号！";
    static constexpr const char* kIllegalMessage = "密码只能由英文、数字以及符号组成！";
};
