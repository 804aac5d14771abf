#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The text of a value, in the readings reply and record code needs. Every reading has a form for a
// dictionary's key: a missing key, or a holder that is not a dictionary, reads as the null object.
// None of them throws or fails; what a reading does not take reads as empty.

// A text as it is; numbers, bools, the null object and everything else read as empty.
std::string stringOnly(const Value& value);
std::string stringOnly(const Value& dictionary, std::string_view key);

// A text as it is, a number as `description` prints it (bools as 1 and 0); anything else empty.
std::string textOrNumber(const Value& value);
std::string textOrNumber(const Value& dictionary, std::string_view key);

// A text as it is, a number but not a bool as `description` prints it; anything else (bools too) empty.
std::string textOrNonBoolNumber(const Value& value);
std::string textOrNonBoolNumber(const Value& dictionary, std::string_view key);

// A text as it is, a bool as "true" or "false", any other number as `description` prints it; anything
// else empty.
std::string textOrNumberOrBoolWord(const Value& value);
std::string textOrNumberOrBoolWord(const Value& dictionary, std::string_view key);

// A text as it is, a number as its whole part in plain digits (1.9 as 1, bools as 1 and 0);
// anything else empty.
std::string textOrWholeNumber(const Value& value);
std::string textOrWholeNumber(const Value& dictionary, std::string_view key);

// A text as it is, a number as "%g" writes it (six significant digits) unless it is whole, which reads
// in plain digits (bools as 1 and 0); anything else empty.
std::string textOrShortNumber(const Value& value);

// A text as it is, any other value but the null object as its `description`; the null object empty.
std::string textOrDescription(const Value& value);
std::string textOrDescription(const Value& dictionary, std::string_view key);

// Empty in place of the words servers and the platform write for "nothing" ("null", "(null)");
// any other text unchanged.
std::string withoutNullWord(std::string text);

// The readings above with the null words read as empty too: what a reply means by "nothing".
std::string stringUnlessNull(const Value& dictionary, std::string_view key);
std::string textOrNumberUnlessNull(const Value& value);
std::string textOrNumberUnlessNull(const Value& dictionary, std::string_view key);
std::string textOrDescriptionUnlessNull(const Value& dictionary, std::string_view key);
std::string textOrNumberOrBoolWordUnlessNull(const Value& dictionary, std::string_view key);

// The same readings for a caller that must tell "not there" from "empty": nothing where the plain
// form reads empty because the value is missing or of a kind it does not take; an empty text stays.
std::optional<std::string> presentString(const Value& value);
std::optional<std::string> presentString(const Value& dictionary, std::string_view key);
std::optional<std::string> presentTextOrNumber(const Value& value);
std::optional<std::string> presentTextOrNumber(const Value& dictionary, std::string_view key);
std::optional<std::string> presentTextOrNonBoolNumber(const Value& value);
std::optional<std::string> presentTextOrNonBoolNumber(const Value& dictionary, std::string_view key);
std::optional<std::string> presentTextOrWholeNumber(const Value& value);
std::optional<std::string> presentTextOrDescription(const Value& value);
std::optional<std::string> presentTextOrDescription(const Value& dictionary, std::string_view key);
// Nothing in place of the null words; anything else unchanged.
std::optional<std::string> presentWithoutNullWord(std::optional<std::string> text);
std::optional<std::string> presentTextOrNumberUnlessNull(const Value& dictionary, std::string_view key);
std::optional<std::string> presentTextOrDescriptionUnlessNull(const Value& dictionary, std::string_view key);
std::optional<std::string> presentTextOrNumberOrBoolWordUnlessNull(
    const Value& dictionary, std::string_view key);

} // namespace platform
