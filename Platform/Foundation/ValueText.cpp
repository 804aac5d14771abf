#include "Platform/Foundation/ValueText.h"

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

std::string textOrNonBoolNumber(const Value& dictionary, std::string_view key)
{
    const Value& value = dictionary[key];
    return value.isBool() ? std::string() : textOrNumber(value);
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

std::string withoutNullWord(std::string text)
{
    if (text == "null" || text == "(null)")
        return {};
    return text;
}

std::string stringUnlessNull(const Value& dictionary, std::string_view key)
{
    return withoutNullWord(stringOnly(dictionary, key));
}

std::string textOrNumberUnlessNull(const Value& value)
{
    return withoutNullWord(textOrNumber(value));
}

std::string textOrNumberUnlessNull(const Value& dictionary, std::string_view key)
{
    return withoutNullWord(textOrNumber(dictionary, key));
}

std::string textOrDescriptionUnlessNull(const Value& dictionary, std::string_view key)
{
    return withoutNullWord(textOrDescription(dictionary, key));
}

std::optional<std::string> presentString(const Value& dictionary, std::string_view key)
{
    const Value& value = dictionary[key];
    if (!value.isString())
        return std::nullopt;
    return value.string();
}

std::optional<std::string> presentTextOrNumber(const Value& dictionary, std::string_view key)
{
    const Value& value = dictionary[key];
    if (!value.isString() && !value.isNumber())
        return std::nullopt;
    return textOrNumber(value);
}

std::optional<std::string> presentTextOrNonBoolNumber(const Value& dictionary, std::string_view key)
{
    if (dictionary[key].isBool())
        return std::nullopt;
    return presentTextOrNumber(dictionary, key);
}

std::optional<std::string> presentTextOrDescription(const Value& dictionary, std::string_view key)
{
    const Value& value = dictionary[key];
    if (value.isNull())
        return std::nullopt;
    return textOrDescription(value);
}

std::optional<std::string> presentWithoutNullWord(std::optional<std::string> text)
{
    if (text && (*text == "null" || *text == "(null)"))
        return std::nullopt;
    return text;
}

std::optional<std::string> presentTextOrNumberUnlessNull(const Value& dictionary, std::string_view key)
{
    return presentWithoutNullWord(presentTextOrNumber(dictionary, key));
}

std::optional<std::string> presentTextOrDescriptionUnlessNull(const Value& dictionary, std::string_view key)
{
    return presentWithoutNullWord(presentTextOrDescription(dictionary, key));
}

} // namespace platform
