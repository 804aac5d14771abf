#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Validators that answer a validation-result record with an error key instead of a message.
// Stateless; any thread.
class ValidStringUtil {
public:
    static constexpr const char* kDomain = "ValideError";
    static constexpr const char* kErrorDescKey = "ErrorDesc";
    static constexpr const char* kErrorNull = "Error_Null";
    static constexpr const char* kErrorNotValide = "Error_NotValide";
    static constexpr const char* kErrorLength = "Error_Length";

    // The record: domain "ValideError", code 1 for a valid input, 0 with the error key
    // (the details' "ErrorDesc") for an invalid one.
    struct Result {
        std::string domain = kDomain;
        long code = 1;
        std::string errorDesc; // empty for code 1

        bool isValid() const { return code == 1; }
        static Result valid() { return {}; }
        static Result invalid(std::string key) { return { kDomain, 0, std::move(key) }; }
        bool operator==(const Result&) const = default;
    };

    // 2 to 10 Chinese characters, Latin letters or "/".
    static bool checkBoardPersonName(std::string_view text);
    static Result chineseChecking(std::string_view text, std::int64_t from, std::int64_t to);
    static Result NumOrCharacterChecking(std::string_view text);
    // 11 characters, "1" then one of "3", "4", "5", "8".
    static Result phoneNumChecking(std::string_view text);
    // 11 characters with "1" first; a longer text is checked on its first 11 characters once every
    // white space is gone (fewer than 11 left: not valid).
    static Result MobileRechargeNumChecking(std::string_view text);
    // Letters and digits only, at least one of each, minBit to maxBit characters.
    static Result NumAndCharacterChecking(std::string_view text, std::int64_t minBit, std::int64_t maxBit);
    // 18 characters (17 digits and a digit or X, x, W, w) or 15 digits; "Error_Length" for other lengths.
    static Result valideIdentifyCard(std::string_view text);
};
