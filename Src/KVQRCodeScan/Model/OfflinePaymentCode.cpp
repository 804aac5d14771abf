/*
 * Packs a date, a time and an authorisation number into one 54-bit number, scrambles its bits and
 * then its decimal digits by the tables, and prints it after a half-year counter. From the most
 * significant bit there are 17 bits for the day and four-minute slot (field A), 7 for the permuted
 * two-second step (field B) and 30 for the authorisation number (field C). The tables are
 * process-wide state behind a mutex and must be installed before the three-argument
 * makeOfflinePaymentCode can work; the other overload takes them directly.
 */
#include "Src/KVQRCodeScan/Model/OfflinePaymentCode.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

using platform::Value;

namespace {

constexpr int kBits = 54;
constexpr std::int64_t kAuthorisationLimit = std::int64_t(1) << 30;
constexpr int kCommonMonthDays[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };

// First position (1-based, most significant first) and width of each inversion group.
struct Group {
    int first;
    int width;
};
// The groups join up without overlap from position 6 to 54. Positions 1 to 5 belong to none, so
// the key bits kept there survive the inversions.
constexpr Group kGroups[] = { { 6, 3 }, { 9, 4 }, { 13, 4 }, { 17, 4 }, { 21, 4 }, { 25, 6 }, { 31, 6 },
    { 37, 6 }, { 43, 6 }, { 49, 6 } };

std::uint64_t bitMask(int position)
{
    // Position 1 is shifted by 53 and position 54 by 0, so positions must stay within 1 to 54.
    return std::uint64_t(1) << (kBits - position);
}

bool bitAt(std::uint64_t code, int position)
{
    return (code & bitMask(position)) != 0;
}

std::mutex& tablesMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Touched only with tablesMutex() held, by the setter and the getter below.
std::optional<OfflinePaymentCodeTables>& installedTables()
{
    static std::optional<OfflinePaymentCodeTables> tables;
    return tables;
}

// `count` decimal digits of the date text from `at`.
int digitsAt(const char* text, int at, int count)
{
    // Does no checking of its own, so the caller must have verified the digits first. For
    // "20240315", at 4 and count 2 give 3.
    int value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 10 + (text[at + i] - '0');
    return value;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The authorisation number as the C library's text-to-long reads it, refusing what the code cannot
// carry: a trailing non-digit, a negative number or one of 2^30 or more. Empty text is 0.
std::optional<std::int64_t> authorisationNumber(const char* text)
{
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    std::int64_t value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p++ - '0');
        // Checked after each digit, so the value is below 2^30 before the next multiplication by
        // ten and cannot overflow, however long the text is.
        if (value >= kAuthorisationLimit)
            return std::nullopt;
    }
    // No digits at all read as 0, as the C library reads them.
    if (*p != '\0' || (negative && value != 0))
        return std::nullopt;
    return value;
}

// Inverts every second bit of the group from `start` (0 its first bit, 1 its second); only the one
// starting bit in the group of 3.
std::uint64_t invertGroup(std::uint64_t code, const Group& group, int start)
{
    if (group.width == 3)
        return code ^ bitMask(group.first + start);
    // In a group of 6, start 0 flips offsets 0, 2 and 4, and start 1 flips 1, 3 and 5. Flipping
    // the same bits again restores them.
    for (int offset = start; offset < group.width; offset += 2)
        code ^= bitMask(group.first + offset);
    return code;
}

} // namespace

std::optional<OfflinePaymentCodeTables> OfflinePaymentCodeTables::fromValue(const Value& value)
{
    if (!value.isDictionary())
        return std::nullopt;
    OfflinePaymentCodeTables tables;
    const Value& steps = value["stepPermutation"];
    if (!steps.isArray() || steps.size() != 120)
        return std::nullopt;
    std::array<bool, 120> seen {};
    for (std::size_t i = 0; i < 120; ++i) {
        const long long step = steps[i].integerValue();
        // The range tests must come before seen[step], which they keep inside the array. With 120
        // entries, all different and all from 0 to 119, the list is a full permutation.
        if (!steps[i].isNumber() || step < 0 || step >= 120 || seen[step])
            return std::nullopt;
        seen[step] = true;
        tables.stepPermutation[i] = static_cast<int>(step);
    }
    const Value& patterns = value["patterns"];
    if (!patterns.isArray() || patterns.size() != 2)
        return std::nullopt;
    for (std::size_t p = 0; p < 2; ++p) {
        if (!patterns[p].isArray())
            return std::nullopt;
        std::array<bool, 10> named {};
        for (std::size_t i = 0; i < patterns[p].size(); ++i) {
            const Value& entry = patterns[p][i];
            Inversion inversion;
            inversion.group = static_cast<int>(entry["group"].integerValue());
            inversion.keyBit = static_cast<int>(entry["keyBit"].integerValue());
            inversion.startIfZero = static_cast<int>(entry["startIfZero"].integerValue());
            inversion.startIfOne = static_cast<int>(entry["startIfOne"].integerValue());
            // The fields are read before the entry is known to be a dictionary, but nothing is
            // kept unless this whole test passes. The group range is tested ahead of named[],
            // which it indexes.
            if (!entry.isDictionary() || inversion.group < 0 || inversion.group > 9 || named[inversion.group]
                || inversion.keyBit < 0 || inversion.keyBit > 4 || inversion.startIfZero < 0
                || inversion.startIfZero > 1 || inversion.startIfOne < 0 || inversion.startIfOne > 1)
                return std::nullopt;
            named[inversion.group] = true;
            tables.patterns[p].push_back(inversion);
        }
    }
    const Value& pairs = value["digitPairs"];
    if (!pairs.isArray() || pairs.size() != 8)
        return std::nullopt;
    // Eight pairs of distinct positions from 0 to 15 use up all 16 digits, so no digit belongs to
    // two exchanges.
    std::array<bool, 16> paired {};
    for (std::size_t i = 0; i < 8; ++i) {
        if (!pairs[i].isArray() || pairs[i].size() != 2)
            return std::nullopt;
        for (std::size_t j = 0; j < 2; ++j) {
            const long long position = pairs[i][j].integerValue();
            if (!pairs[i][j].isNumber() || position < 0 || position > 15 || paired[position])
                return std::nullopt;
            paired[position] = true;
            tables.digitPairs[i][j] = static_cast<int>(position);
        }
    }
    return tables;
}

// Writes the same keys and nesting that fromValue reads, so a valid set of tables survives the
// round trip.
Value OfflinePaymentCodeTables::toValue() const
{
    Value steps = Value::array();
    for (int step : stepPermutation)
        steps.append(Value(static_cast<long long>(step)));
    Value both = Value::array();
    for (const auto& pattern : patterns) {
        Value entries = Value::array();
        for (const auto& inversion : pattern)
            entries.append(Value::dictionary({ { "group", Value(static_cast<long long>(inversion.group)) },
                { "keyBit", Value(static_cast<long long>(inversion.keyBit)) },
                { "startIfZero", Value(static_cast<long long>(inversion.startIfZero)) },
                { "startIfOne", Value(static_cast<long long>(inversion.startIfOne)) } }));
        both.append(entries);
    }
    Value pairs = Value::array();
    for (const auto& pair : digitPairs)
        pairs.append(
            Value::array({ Value(static_cast<long long>(pair[0])), Value(static_cast<long long>(pair[1])) }));
    return Value::dictionary({ { "stepPermutation", steps }, { "patterns", both }, { "digitPairs", pairs } });
}

void setOfflinePaymentCodeTables(std::optional<OfflinePaymentCodeTables> tables)
{
    std::lock_guard lock(tablesMutex());
    installedTables() = std::move(tables);
}

std::optional<OfflinePaymentCodeTables> offlinePaymentCodeTables()
{
    std::lock_guard lock(tablesMutex());
    // Hands out a copy, so a code can be generated without the lock while other tables are being
    // installed.
    return installedTables();
}

int makeOfflinePaymentCode(const char* date, const char* authorisation, char* output)
{
    const auto tables = offlinePaymentCodeTables();
    // Tested before the arguments, so without tables the result is -1 even for a malformed date.
    if (!tables)
        return -1;
    return makeOfflinePaymentCode(date, authorisation, output, *tables);
}

int makeOfflinePaymentCode(
    const char* date, const char* authorisation, char* output, const OfflinePaymentCodeTables& tables)
{
    if (!date || !authorisation || !output || std::strlen(date) != 14)
        return -2;
    for (int i = 0; i < 14; ++i)
        if (date[i] < '0' || date[i] > '9')
            return -2;
    const int year = digitsAt(date, 0, 4);
    const int month = digitsAt(date, 4, 2);
    const int day = digitsAt(date, 6, 2);
    const int hour = digitsAt(date, 8, 2);
    const int minute = digitsAt(date, 10, 2);
    const int second = digitsAt(date, 12, 2);
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return -2;
    const auto fieldC = authorisationNumber(authorisation);
    if (!fieldC)
        return -3;

    int dayNumber = day + (isLeapYear(year) ? 1 : 0);
    for (int m = 1; m < month; ++m)
        dayNumber += kCommonMonthDays[m - 1];
    // Folds the day number into 0 to 182: 183 gives 182 and 184 starts again at 0. This range is
    // why field A multiplies the time slot by 183.
    const int dayIndex = dayNumber <= 183 ? dayNumber - 1 : dayNumber - 184;
    // The day has 360 slots of four minutes. 10:07 is slot 10 * 15 + 1 = 151, and with day index
    // 40 field A is 151 * 183 + 40 = 27673. The largest value, 359 * 183 + 182 = 65879, fits in 17
    // bits.
    const std::uint64_t fieldA = std::uint64_t(hour * 15 + minute / 4) * 183 + dayIndex;
    // Two-second steps within the slot, 0 to 119: at minute 7, second 30 this is (3 * 60 + 30) / 2
    // = 105.
    const int step = ((minute % 4) * 60 + second) / 2;
    const std::uint64_t fieldB = static_cast<std::uint64_t>(tables.stepPermutation[step]);

    std::uint64_t code = (fieldA << 37) | (fieldB << 30) | static_cast<std::uint64_t>(*fieldC);
    // Both the pattern choice and the starts depend on positions 1 to 5 only, which no inversion
    // changes, so a decoder can read them from the scrambled number and undo the same flips.
    const auto& pattern = tables.patterns[bitAt(code, 5) ? 1 : 0];
    for (const auto& inversion : pattern) {
        // keyBit 0 never counts as set, so such an entry uses startIfZero whatever the code holds.
        const bool key = inversion.keyBit != 0 && bitAt(code, inversion.keyBit);
        code
            = invertGroup(code, kGroups[inversion.group], key ? inversion.startIfOne : inversion.startIfZero);
    }

    char digits[32];
    std::snprintf(digits, sizeof digits, "%016llu", static_cast<unsigned long long>(code));
    // Since no position occurs twice, the order of the swaps does not matter and repeating them
    // restores the digits.
    for (const auto& pair : tables.digitPairs)
        std::swap(digits[pair[0]], digits[pair[1]]);
    // Two counts a year from 2015: January 2015 gives 30 and August 2024 gives 30 + 18 + 1 = 49.
    // Earlier years share 20, and 999 is reached in the second half of 2499.
    const int counter = year < 2015 ? 20 : 30 + 2 * (year - 2015) + (month >= 7 ? 1 : 0);
    if (counter > 999)
        return -2; // the output area holds three counter digits at most
    // The code is below 10^16 (its top bits come from the day and time), so it has 16 digits exactly.
    std::snprintf(output, 20, "%d%.16s", counter, digits);
    return 0;
}
