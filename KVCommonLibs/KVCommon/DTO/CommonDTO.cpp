/*
 * Reads single fields out of a reply dictionary for the record classes. readString and readValue
 * leave the field alone when there is nothing usable, while the Encode functions return an empty
 * optional and leave the choice to the caller.
 */
#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/ValueText.h"

using platform::Value;

void CommonDTO::encodeFromDictionary(const Value&) { }

void CommonDTO::readString(const Value& dictionary, std::string_view key, std::string& field)
{
    const Value& value = dictionary[key];
    // The null-like test has to come before the conversion, which would pass the text "null"
    // through unchanged.
    if (!dictionary.contains(key) || isNullLikeValue(value))
        return;
    // A list or dictionary under the key yields no text, so the field keeps its value.
    if (auto text = EncodeStringFromDictionary(dictionary, key))
        field = *text;
}

void CommonDTO::readValue(const Value& dictionary, std::string_view key, Value& field)
{
    const Value& value = dictionary[key];
    if (!dictionary.contains(key) || isNullLikeValue(value))
        return;
    field = value;
}

std::optional<std::string> EncodeStringFromDictionary(const Value& dictionary, std::string_view key)
{
    return platform::presentTextOrNumber(dictionary, key);
}

std::optional<Value> EncodeArrayFromDictionary(const Value& dictionary, std::string_view key)
{
    const Value& value = dictionary[key];
    if (value.isArray())
        return value;
    return std::nullopt;
}
