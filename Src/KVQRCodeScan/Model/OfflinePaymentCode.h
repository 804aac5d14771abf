#pragma once

#include "Platform/Foundation/Value.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The three fixed tables the offline payment code is scrambled with. They are shared with the back
// end's decoder, so they come from a setting (JSON, see fromValue) and never from the source.
struct OfflinePaymentCodeTables {
    // One group's inversion in a pattern: the group (0 the group of 3 at positions 6-8, 1-4 the groups
    // of 4, 5-9 the groups of 6 of field C), the key bit (1-4) that chooses the start, or 0 for a fixed
    // start, and the start (0 the group's first bit, 1 its second) for a key bit of 0 and of 1.
    struct Inversion {
        int group = 0;
        int keyBit = 0;
        int startIfZero = 0;
        int startIfOne = 1;
    };

    std::array<int, 120> stepPermutation {};
    // Chosen by the key bit at position 5: patterns[0] for 0, patterns[1] for 1.
    std::array<std::vector<Inversion>, 2> patterns;
    // Eight pairs of digit positions (0-15) exchanged in the 16-digit number.
    std::array<std::array<int, 2>, 8> digitPairs {};

    // {"stepPermutation": [120 numbers], "patterns": [[{"group", "keyBit", "startIfZero",
    // "startIfOne"}, ...], [...]], "digitPairs": [[a, b] x 8]}; nothing unless every table has its
    // shape (a permutation, groups at most once per pattern, pairs covering each position once).
    static std::optional<OfflinePaymentCodeTables> fromValue(const platform::Value& value);
    platform::Value toValue() const;
};

// The tables the app's generator uses: set by the app's settings (the host and tests); none until then.
void setOfflinePaymentCodeTables(std::optional<OfflinePaymentCodeTables> tables);
std::optional<OfflinePaymentCodeTables> offlinePaymentCodeTables();

// The offline payment code of a moment ("yyyyMMddHHmmss", local time) and an authorisation number:
// the half-year counter and 16 scrambled digits, zero-terminated, into `output` (at least 20 bytes:
// three counter digits from 2050). Returns 0 when written. An authorisation number that is not a
// decimal number from 0 to 2^30 - 1 (after the C library's leading blanks and sign), a malformed
// date, or no tables return non-zero and write nothing.
int makeOfflinePaymentCode(const char* date, const char* authorisation, char* output);
int makeOfflinePaymentCode(
    const char* date, const char* authorisation, char* output, const OfflinePaymentCodeTables& tables);
