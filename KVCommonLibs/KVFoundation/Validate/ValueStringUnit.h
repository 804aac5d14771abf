#pragma once

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Validators that answer "Success" or the Chinese message the page shows, the thousands commas of
// amount texts and the same masks and text formatting as InsureValidate. Stateless; any thread.
class ValueStringUnit {
public:
    static constexpr const char* kSuccess = "Success";

    static std::string validateCertificate(std::string_view text);
    static std::string ValidateEmail(std::string_view text);
    static std::string ValidatePhoneNum(std::string_view text);
    // 2 to 16 common Chinese characters, "•" or the middle dot "·".
    static std::string validateChinese(std::string_view text);
    static std::string validateAge(std::string_view birthday, long long minAge, long long maxAge);
    static std::string validateCertificate(std::string_view text, long insuranceType);
    static std::string validateBirthday(std::string_view birthday, long insuranceType);
    static std::string getBirthdayFromCertificate(std::string_view certificate);

    // Commas between groups of three integer digits ("1234567.89" gives "1,234,567.89"); a leading
    // "-" stays in front of the groups.
    static std::string amountAddDouhao(std::string_view amount);
    static std::string amountRemoveDouhao(std::string_view amount);

    static std::string phonenum(std::string_view text);
    static std::string idCard(std::string_view text);
    static std::string name(std::string_view text);
    static std::string email(std::string_view address);
    static std::string addWhiteSpaceInStrForPhoneNumber(std::string_view text);
    static std::string addWhiteSpaceForBarCode(std::string_view text);
    static std::optional<std::string> addWhiteSpaceInStr(
        std::string_view current, std::string_view typed, platform::Range range, std::int32_t index);
    // Every white space and line break removed.
    static std::string deleteWhiteSpaceInStr(std::string_view text);
    // The first `length` characters and "..." when the text is longer.
    static std::string formatString(std::string_view text, std::int32_t length);
    // A compact date "20170102153045" as "yyyy-MM" (6), "yyyy-MM-dd" (8) or "yyyy-MM-dd HH:mm:ss" (14);
    // nothing for another length or a text too short.
    static std::optional<std::string> formatDateString(std::string_view text, std::int32_t length);
    static platform::Date todayAfterSeveralDays(long long days);
    static platform::Date todayAfterSeveralMonths(long long months, long long days);
};
