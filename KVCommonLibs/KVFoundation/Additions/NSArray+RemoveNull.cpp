#include "KVCommonLibs/KVFoundation/Additions/NSArray+RemoveNull.h"

#include "KVCommonLibs/KVFoundation/Additions/NSDictionary+RemoveNull.h"

using platform::Value;

Value arrayByRemovingNull(const Value& array)
{
    return arrayByRemovingNullRecursively(array, true);
}

Value arrayByRemovingNullRecursively(const Value& array, bool recursively)
{
    if (!array.isArray())
        return array;
    Value::Array cleaned;
    for (const auto& item : array.arrayItems()) {
        if (item.isNull())
            continue;
        if (recursively && item.isDictionary())
            cleaned.push_back(dictionaryByRemovingNullRecursively(item, true));
        else if (recursively && item.isArray())
            cleaned.push_back(arrayByRemovingNullRecursively(item, true));
        else
            cleaned.push_back(item);
    }
    return Value(std::move(cleaned));
}
