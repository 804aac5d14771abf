#include "KVCommonLibs/KVFoundation/Additions/NSDictionary+RemoveNull.h"

#include "KVCommonLibs/KVFoundation/Additions/NSArray+RemoveNull.h"

using platform::Value;

namespace {

// The cleaned value of a dictionary or list entry, or nothing when it has no null to remove.
std::optional<Value> cleanedChild(const Value& value, bool recursively)
{
    if (!recursively)
        return std::nullopt;
    if (value.isDictionary() || value.isArray()) {
        Value cleaned = value.isDictionary() ? dictionaryByRemovingNullRecursively(value, true)
                                             : arrayByRemovingNullRecursively(value, true);
        if (!cleaned.sharesPayloadWith(value))
            return cleaned;
    }
    return std::nullopt;
}

} // namespace

Value dictionaryByRemovingNull(const Value& dictionary)
{
    return dictionaryByRemovingNullRecursively(dictionary, true);
}

// A dictionary without nulls comes back as it is (sharing its storage), so a clean reply costs one
// walk and no copy; the copy starts at the first entry that changes.
Value dictionaryByRemovingNullRecursively(const Value& dictionary, bool recursively)
{
    if (!dictionary.isDictionary())
        return dictionary;
    const auto& entries = dictionary.dictionaryItems();
    std::optional<Value::Dictionary> cleaned;
    std::size_t index = 0;
    for (auto it = entries.begin(); it != entries.end(); ++it, ++index) {
        const auto& [key, value] = *it;
        std::optional<Value> child = value.isNull() ? std::nullopt : cleanedChild(value, recursively);
        const bool changed = value.isNull() || child.has_value();
        if (changed && !cleaned) {
            cleaned.emplace();
            cleaned->reserve(entries.size());
            for (auto kept = entries.begin(); kept != it; ++kept)
                cleaned->set(kept->first, kept->second);
        }
        if (!cleaned || value.isNull())
            continue;
        cleaned->set(key, child ? std::move(*child) : value);
    }
    if (!cleaned)
        return dictionary;
    return Value(std::move(*cleaned));
}
