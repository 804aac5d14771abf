#pragma once

#include "Platform/Foundation/CharacterSet.h"

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The platform's "not found" location.
inline constexpr long NotFound = LONG_MAX;

// A span of UTF-16 code units: where the platform string counts or cuts text, it counts these.
struct Range {
    long location = 0;
    long length = 0;

    constexpr long end() const { return location + length; }
    constexpr bool found() const { return location != NotFound; }
    constexpr bool operator==(const Range&) const = default;
};

enum class ComparisonResult { Ascending = -1, Same = 0, Descending = 1 };

// The platform string's operations over UTF-8 std::string, as static functions of one class.
//
// Every index, length and range counts UTF-16 code units, as the platform string does: a Chinese
// character counts 1, an emoji outside the Basic Multilingual Plane counts 2 (a surrogate pair).
// Requests are never fatal: ranges are clamped to the text, and an index past the end answers 0
// or the empty text. Cutting between the two halves of a surrogate pair leaves a half that UTF-8
// cannot hold; it comes out as U+FFFD. Invalid UTF-8 input is read with U+FFFD for each bad
// sequence. Case mapping uses the root locale, so it gives the same result on every device.
class Text {
public:
    // Options of comparison and search; combine with |.
    enum CompareOptions : unsigned {
        CompareDefault = 0,
        CaseInsensitive = 1u << 0, // Unicode simple case folding
        Backwards = 1u << 2, // search from the end
        Anchored = 1u << 3, // match only at the start (or, with Backwards, at the end)
        NumericSearch = 1u << 6, // runs of ASCII digits compare by value: "a2" < "a10"
    };
    friend constexpr CompareOptions operator|(CompareOptions a, CompareOptions b)
    {
        return static_cast<CompareOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
    }

    // Number of UTF-16 code units.
    static long length(std::string_view text);
    // The UTF-16 code unit at an index, or 0 when the index is outside the text.
    static char16_t characterAt(std::string_view text, long index);

    static std::string substringFrom(std::string_view text, long from);
    static std::string substringTo(std::string_view text, long to);
    static std::string substring(std::string_view text, Range range);
    // The text with `range` replaced by `replacement`; the range is clamped to the text.
    static std::string replacingCharacters(std::string_view text, Range range, std::string_view replacement);

    // Range of the first (or, with Backwards, the last) occurrence, or {NotFound, 0}.
    // An empty search text is never found, like the platform's.
    static Range rangeOf(
        std::string_view text, std::string_view search, CompareOptions options = CompareDefault);
    static Range rangeOf(
        std::string_view text, std::string_view search, CompareOptions options, Range within);
    // Range of the first code point that belongs to the set, or {NotFound, 0}.
    static Range rangeOfCharacter(
        std::string_view text, const CharacterSet& set, CompareOptions options = CompareDefault);
    static bool contains(
        std::string_view text, std::string_view search, CompareOptions options = CompareDefault);
    static bool hasPrefix(std::string_view text, std::string_view prefix);
    static bool hasSuffix(std::string_view text, std::string_view suffix);

    // The pieces between occurrences of `separator`; an empty text gives one empty piece,
    // an empty separator gives the whole text.
    static std::vector<std::string> components(std::string_view text, std::string_view separator);
    static std::vector<std::string> components(std::string_view text, const CharacterSet& separators);
    static std::string joined(const std::vector<std::string>& pieces, std::string_view separator);
    static std::string replacingOccurrences(std::string_view text, std::string_view target,
        std::string_view replacement, CompareOptions options = CompareDefault);

    // Removes members of the set from both ends (or one end).
    static std::string trimming(std::string_view text, const CharacterSet& set);
    static std::string trimmingLeading(std::string_view text, const CharacterSet& set);
    static std::string trimmingTrailing(std::string_view text, const CharacterSet& set);
    // The usual trim: white space and line breaks at both ends.
    static std::string trimmed(std::string_view text)
    {
        return trimming(text, CharacterSet::whitespaceAndNewlines());
    }

    static std::string uppercase(std::string_view text);
    static std::string lowercase(std::string_view text);
    // First character of each word in title case, the rest in lower case; words are delimited by
    // white space and line breaks only ("hello-world" gives "Hello-world").
    static std::string capitalized(std::string_view text);

    // Numeric values with the platform string's reading: leading white space and line breaks are
    // skipped, an optional sign, then digits up to the first character that is not part of the
    // number; a text that does not start that way gives 0.
    // intValue saturates at INT_MAX / INT_MIN, longLongValue at LLONG_MAX / LLONG_MIN.
    static int intValue(std::string_view text);
    static long long longLongValue(std::string_view text);
    static long integerValue(std::string_view text) { return static_cast<long>(longLongValue(text)); }
    // Decimal digits with an optional fraction and exponent; overflow gives +-HUGE_VAL.
    static double doubleValue(std::string_view text);
    static float floatValue(std::string_view text) { return static_cast<float>(doubleValue(text)); }
    // true when the text, after white space, a sign and leading zeros, starts with Y, y, T, t or a digit 1-9.
    static bool boolValue(std::string_view text);

    // Compares UTF-16 code units, optionally case-folded and with digit runs by value.
    static ComparisonResult compare(
        std::string_view a, std::string_view b, CompareOptions options = CompareDefault);
    static ComparisonResult caseInsensitiveCompare(std::string_view a, std::string_view b)
    {
        return compare(a, b, CaseInsensitive);
    }

    static bool isValidUTF8(std::string_view text);
    // The text with U+FFFD in place of each bad UTF-8 sequence (valid text comes back as it is).
    static std::string validUTF8(std::string_view text);

    // Conversions; invalid input becomes U+FFFD.
    static std::u16string toUTF16(std::string_view text);
    static std::string fromUTF16(std::u16string_view text);
};

} // namespace platform
