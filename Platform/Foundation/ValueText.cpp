/*
 * Turns loosely typed values into text by testing the value's kind and picking a way to print it.
 * The keyed forms look the value up and, but for the last one in the file, hand it to the
 * one-value form, so a change to a reading there reaches both. The present forms check the kind
 * first and then reuse the plain reading. Because a bool also counts as a number, readings that
 * treat bools specially test for them before numbers.
 */
#include "Platform/Foundation/ValueText.h"

#include <cstdio>

namespace platform {

std::string stringOnly(const Value& value)
{
    return value.isString() ? value.string() : std::string();
}

std::string stringOnly(const Value& dictionary, std::string_view key)
{
    return stringOnly(dictionary[key]);
}

std::string textOrNumber(const Value& value)
{
    if (value.isString())
        return value.string();
    return value.isNumber() ? value.description() : std::string();
}

std::string textOrNumber(const Value& dictionary, std::string_view key)
{
    return textOrNumber(dictionary[key]);
}

std::string textOrNonBoolNumber(const Value& value)
{
    // The bool test has to come first: textOrNumber alone would give 1 or 0 for a bool.
    return value.isBool() ? std::string() : textOrNumber(value);
}

std::string textOrNonBoolNumber(const Value& dictionary, std::string_view key)
{
    return textOrNonBoolNumber(dictionary[key]);
}

std::string textOrNumberOrBoolWord(const Value& value)
{
    // Asked before the number reading, which would otherwise turn true into "1".
    if (value.isBool())
        return value.boolValue() ? "true" : "false";
    return textOrNumber(value);
}

std::string textOrNumberOrBoolWord(const Value& dictionary, std::string_view key)
{
    return textOrNumberOrBoolWord(dictionary[key]);
}

std::string textOrWholeNumber(const Value& value)
{
    if (value.isString())
        return value.string();
    return value.isNumber() ? std::to_string(value.integerValue()) : std::string();
}

std::string textOrWholeNumber(const Value& dictionary, std::string_view key)
{
    return textOrWholeNumber(dictionary[key]);
}

std::string textOrShortNumber(const Value& value)
{
    if (value.isString())
        return value.string();
    if (!value.isNumber())
        return {};
    const double number = value.doubleValue();
    // Truncates and compares: 3.0 equals 3 and prints "3", while 2.5 does not equal 2 and goes on
    // to "%g". Without this step 1234567 would print as "1.23457e+06".
    if (number == static_cast<double>(static_cast<long long>(number)))
        return std::to_string(static_cast<long long>(number));
    // Ample for "%g", whose six digits, sign and exponent stay far below 64 characters.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", number);
    return buffer;
}

std::string textOrDescription(const Value& value)
{
    if (value.isString())
        return value.string();
    return value.isNull() ? std::string() : value.description();
}

std::string textOrDescription(const Value& dictionary, std::string_view key)
{
    return textOrDescription(dictionary[key]);
}

bool isNullWord(std::string_view text)
{
    // The comparison is exact, so "NULL" or " null" counts as ordinary text.
    return text == "null" || text == "(null)";
}

std::string withoutNullWord(std::string text)
{
    if (isNullWord(text))
        return {};
    return text;
}

std::optional<std::string> presentWithoutNullWord(std::optional<std::string> text)
{
    // The optional is tested before it is read. A held "" passes through unchanged; a held "null"
    // becomes nothing.
    if (text && isNullWord(*text))
        return std::nullopt;
    return text;
}

std::optional<std::string> presentString(const Value& value)
{
    if (!value.isString())
        return std::nullopt;
    return value.string();
}

std::optional<std::string> presentString(const Value& dictionary, std::string_view key)
{
    return presentString(dictionary[key]);
}

std::optional<std::string> presentTextOrNumber(const Value& value)
{
    // With other kinds turned away here, an empty result can only come from an empty text.
    if (!value.isString() && !value.isNumber())
        return std::nullopt;
    return textOrNumber(value);
}

std::optional<std::string> presentTextOrNumber(const Value& dictionary, std::string_view key)
{
    return presentTextOrNumber(dictionary[key]);
}

std::optional<std::string> presentTextOrNonBoolNumber(const Value& value)
{
    // Bools are refused here because presentTextOrNumber would accept them as numbers.
    if (value.isBool())
        return std::nullopt;
    return presentTextOrNumber(value);
}

std::optional<std::string> presentTextOrNonBoolNumber(const Value& dictionary, std::string_view key)
{
    return presentTextOrNonBoolNumber(dictionary[key]);
}

std::optional<std::string> presentTextOrWholeNumber(const Value& value)
{
    if (!value.isString() && !value.isNumber())
        return std::nullopt;
    return textOrWholeNumber(value);
}

std::optional<std::string> presentTextOrDescription(const Value& value)
{
    if (value.isNull())
        return std::nullopt;
    return textOrDescription(value);
}

std::optional<std::string> presentTextOrDescription(const Value& dictionary, std::string_view key)
{
    return presentTextOrDescription(dictionary[key]);
}

std::optional<std::string> presentTextOrNumberOrBoolWord(const Value& dictionary, std::string_view key)
{
    // One lookup serves both the kind test and the reading. Bools need no test of their own, since
    // isNumber lets them through.
    const Value& value = dictionary[key];
    if (!value.isString() && !value.isNumber())
        return std::nullopt;
    return textOrNumberOrBoolWord(value);
}

} // namespace platform
