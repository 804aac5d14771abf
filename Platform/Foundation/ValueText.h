#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The text of a value, in the readings reply and record code needs. The readings differ only in which
// kinds they take and how a number becomes text; dropping the null words is a separate step over any
// of them (`withoutNullWord`), and so is telling "not there" from "empty" (the present forms). Every
// reading has a form for a dictionary's key: a missing key, or a holder that is not a dictionary,
// reads as the null object. None of them throws or fails; what a reading does not take reads as empty.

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

// The words servers and the platform write for "nothing": "null", and "(null)" (what "%@" prints for a
// missing object). The one list every reader of a reply checks; "<null>", the null object's own
// description, is not among them.
bool isNullWord(std::string_view text);
// Empty in place of a null word; any other text unchanged. Applied to a reading above, it gives what a
// reply means by "nothing": `withoutNullWord(textOrNumber(reply, "name"))`.
std::string withoutNullWord(std::string text);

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
std::optional<std::string> presentTextOrNumberOrBoolWord(const Value& dictionary, std::string_view key);
// Nothing in place of a null word; anything else unchanged: `presentWithoutNullWord(presentString(reply,
// "name"))`.
std::optional<std::string> presentWithoutNullWord(std::optional<std::string> text);

} // namespace platform
