#include "KVCommonLibs/KVFoundation/Additions/NSDictionary+RemoveNull.h"

#include "KVCommonLibs/KVFoundation/Additions/NSArray+RemoveNull.h"

using platform::Value;

Value dictionaryByRemovingNull(const Value& dictionary)
{
    return dictionaryByRemovingNullRecursively(dictionary, true);
}

Value dictionaryByRemovingNullRecursively(const Value& dictionary, bool recursively)
{
    if (!dictionary.isDictionary())
        return dictionary;
    Value::Dictionary cleaned;
    for (const auto& [key, value] : dictionary.dictionaryItems()) {
        if (value.isNull())
            continue;
        if (recursively && value.isDictionary())
            cleaned.set(key, dictionaryByRemovingNullRecursively(value, true));
        else if (recursively && value.isArray())
            cleaned.set(key, arrayByRemovingNullRecursively(value, true));
        else
            cleaned.set(key, value);
    }
    return Value(std::move(cleaned));
}
