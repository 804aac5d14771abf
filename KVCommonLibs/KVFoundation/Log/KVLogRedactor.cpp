#include "KVCommonLibs/KVFoundation/Log/KVLogRedactor.h"

#include <algorithm>
#include <cctype>
#include <string>

using platform::Value;

bool KVLogRedactor::isSensitiveKey(std::string_view key)
{
    std::string lower(key);
    std::transform(
        lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string compact;
    for (char c : lower) {
        if (c != '_' && c != '-')
            compact += c;
    }
    if (compact == "data" || compact == "responsecontent")
        return true;
    static constexpr std::string_view kParts[] = { "password", "passwd", "pwd", "token", "key", "secret",
        "cardno", "cardnum", "cardnumber", "bankcard", "cvv", "cvn" };
    for (auto part : kParts) {
        if (compact.find(part) != std::string::npos)
            return true;
    }
    // "pin" as a word of its own ("pin", "payPin", "pinCode"), not inside "shipping" or "mapping".
    return compact == "pin" || compact.starts_with("pin") || compact.ends_with("pin");
}

Value KVLogRedactor::redacted(const Value& value)
{
    if (value.isDictionary()) {
        Value::Dictionary out;
        for (const auto& [key, item] : value.dictionaryItems())
            out.set(key, isSensitiveKey(key) && !item.isNull() ? Value(kMask) : redacted(item));
        return Value(std::move(out));
    }
    if (value.isArray()) {
        Value::Array out;
        for (const auto& item : value.arrayItems())
            out.push_back(redacted(item));
        return Value(std::move(out));
    }
    return value;
}
