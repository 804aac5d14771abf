/*
 * Removes nulls from a list, copying only when something changes. Nested lists come back through
 * the same function and nested dictionaries through its dictionary counterpart, so unchanged
 * branches can keep their storage.
 */
#include "KVCommonLibs/KVFoundation/Additions/NSArray+RemoveNull.h"

#include "KVCommonLibs/KVFoundation/Additions/NSDictionary+RemoveNull.h"

using platform::Value;

Value arrayByRemovingNull(const Value& array)
{
    return arrayByRemovingNullRecursively(array, true);
}

// A list without nulls comes back as it is (sharing its storage); the copy starts at the first
// element that changes.
Value arrayByRemovingNullRecursively(const Value& array, bool recursively)
{
    if (!array.isArray())
        return array;
    const auto& items = array.arrayItems();
    std::optional<Value::Array> cleaned;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Value& item = items[i];
        std::optional<Value> child;
        if (recursively && (item.isDictionary() || item.isArray())) {
            Value cleanedItem = item.isDictionary() ? dictionaryByRemovingNullRecursively(item, true)
                                                    : arrayByRemovingNullRecursively(item, true);
            // Shared storage means the nested value had nothing to remove, so it does not force a
            // copy of this list.
            if (!cleanedItem.sharesPayloadWith(item))
                child = std::move(cleanedItem);
        }
        const bool changed = item.isNull() || child.has_value();
        // For [1, null, [2, null]] the copy starts at index 1 with [1]; the null is skipped, and
        // the nested list is added as [2], giving [1, [2]]. A list of nothing but nulls becomes an
        // empty list.
        if (changed && !cleaned) {
            cleaned.emplace();
            cleaned->reserve(items.size());
            cleaned->insert(cleaned->end(), items.begin(), items.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (!cleaned || item.isNull())
            continue;
        cleaned->push_back(child ? std::move(*child) : item);
    }
    if (!cleaned)
        return array;
    return Value(std::move(*cleaned));
}
