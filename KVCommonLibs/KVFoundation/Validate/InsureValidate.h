#pragma once

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Checks of what the user typed in the insurance, login and card forms, and the text operations
// pages use around user data: masks before a number or name is shown, blanks for reading, clean-up
// of pasted phone numbers, date offsets and the device identifier kept in the keychain.
// Stateless (apart from the keychain item); any thread. Nothing here logs what it is given.
//
// "Null-like" texts are "null" and "(null)"; "blank" is empty or only blanks and tabs.
class InsureValidate {
public:
    // Yes/no checks; a pattern must match the whole text.
    static bool isValidateEmail(std::string_view text); // no ".." and name@host.domain
    static bool isValidatePhoneNum(std::string_view text); // "1" and 10 more ASCII digits
    static bool validateChinese(std::string_view text); // 2 to 32 common Chinese characters or "•"
    static bool isAllNum(std::string_view text); // Unicode decimal digits (full-width too)
    static bool validateUnsignInterger(std::string_view text); // ASCII digits
    static bool validateNumber(std::string_view text); // digits with an optional fraction, no sign
    static bool validateCard(std::string_view text); // exactly 12 ASCII digits
    static bool validateTourLine(std::string_view text); // more than 2 characters besides blanks

    // Message checks: nothing when valid, else the message to show.
    static std::optional<std::string> validateCertificate(std::string_view text);
    // The age test on a "yyyy-MM-dd" birthday: passes only when birthday + minAge years < now <
    // birthday + maxAge years. A birthday that does not read as a date fails.
    static std::optional<std::string> validateAge(
        std::string_view birthday, long long minAge, long long maxAge);
    // The certificate check, then the age test on its birthday: ages 2 to 70 for any non-zero type,
    // 18 to 80 for type 0.
    static std::optional<std::string> validateCertificate(std::string_view text, long insuranceType);
    static std::optional<std::string> validateBirthday(std::string_view birthday, long insuranceType);
    // "yyyy-MM-dd" from characters 7 to 14 of an 18-character certificate number.
    static std::string getBirthdayFromCertificate(std::string_view certificate);

    // Masks.
    static std::string phonenum(std::string_view text); // 11 characters: "138******78"; others unchanged
    static std::string idCard(std::string_view text); // first + 16 asterisks + last
    static std::string name(std::string_view text); // first + one asterisk per further character
    static std::string email(std::string_view address); // "ab***f@x.cn"

    // Blanks for reading.
    static std::string addWhiteSpaceInStrForPhoneNumber(std::string_view text); // 11 characters as 3 4 4
    static std::string addWhiteSpaceForBarCode(std::string_view text); // 14 or more: blanks after 4, 8, 12
    // Grouping as the user types, from a text field's change check: the field's new text in groups of
    // `index` digits, or nothing to refuse the change (a typed character other than a digit).
    static std::optional<std::string> addWhiteSpaceInStr(
        std::string_view current, std::string_view typed, platform::Range range, std::int32_t index);
    // The same with a first group of `index` and later groups of `index1`; "x" and "X" are allowed
    // beside the digits (the check character of an identity-card number).
    static std::optional<std::string> addWhiteSpaceInStr(std::string_view current, std::string_view typed,
        platform::Range range, std::int32_t index, std::int32_t index1);

    // Clean-up.
    static std::string deleteWhiteSpaceInStr(std::string_view text); // "" for a null-like text
    static std::string deleteSpecialStr(std::string_view text); // symbols trimmed from both ends
    static std::string deleteSpecialStr1(std::string_view text); // every "-" removed
    // The 11-digit mobile number of a contact's or pasted number ("+86 138-1234-5678"), or nothing.
    static std::optional<std::string> checkMobilePhoneWithStr(std::string_view text);

    // The device identifier kept in the keychain under "KVDeviceId" / "SERVICE_DeviceId"; when none is
    // stored, the per-vendor identifier, stored again. Never logged.
    static std::string keychainDevice();
    static constexpr const char* kDeviceIdAccount = "KVDeviceId";
    static constexpr const char* kDeviceIdService = "SERVICE_DeviceId";

    // Date offsets from the current moment, time of day kept.
    static platform::Date todayAfterSeveralDays(long long days);
    // Months and days + 1 days from now (0 and 0 give this time tomorrow).
    static platform::Date todayAfterSeveralMonths(long long months, long long days);
};
