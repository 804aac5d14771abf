#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The base of every reply record. A record is made with its plain constructor and filled from the
// reply dictionary by encodeFromDictionary(), which each record overrides: it calls the base first and
// assigns a field only when its key is present and the value is not null-like (the null object,
// "null", "(null)"), so a field the reply does not supply keeps its initial value.
class CommonDTO {
public:
    virtual ~CommonDTO() = default;

    // A new record of type T filled from `dictionary`.
    template <class T> static std::shared_ptr<T> dtoFromDic(const platform::Value& dictionary)
    {
        auto record = std::make_shared<T>();
        record->encodeFromDictionary(dictionary);
        return record;
    }

    // Does nothing in the base.
    virtual void encodeFromDictionary(const platform::Value& dictionary);

protected:
    // The helpers of the reading rule: each assigns only a present, not null-like value.
    static void readString(const platform::Value& dictionary, std::string_view key, std::string& field);
    static void readValue(const platform::Value& dictionary, std::string_view key, platform::Value& field);
};

// A text value unchanged ("null" included), a number as its decimal text (true as "1"); nothing for a
// missing key, the null object, a list, a dictionary or anything else.
std::optional<std::string> EncodeStringFromDictionary(
    const platform::Value& dictionary, std::string_view key);
// The value when it is a list, otherwise nothing.
std::optional<platform::Value> EncodeArrayFromDictionary(
    const platform::Value& dictionary, std::string_view key);
