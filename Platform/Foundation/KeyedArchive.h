#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An unordered collection of distinct values: what KeyedArchive writes as a set (NSSet).
struct ValueSet {
    Value::Array items;
};

// Keyed archives of the value types, in the platform's layout: a binary property list holding
// "$archiver" "NSKeyedArchiver", "$version" 100000, "$top" {"root": reference} and "$objects" (the
// "$null" marker first, then every object once, containers pointing at their members by reference,
// each class-typed object pointing at its "$classname"/"$classes" entry).
// Texts, numbers and data are stored inline; dates, arrays, dictionaries, sets and the null object
// (NSNull) as class-typed objects. Unarchiving reads such archives, whether made here or on the
// platform, and refuses malformed ones (bad references, cycles, unknown classes) with a message, as it
// does graphs nested past PropertyList::kMaxDepth or expanding past its budgets, an object shared by
// several containers counting at each place. Without `error`, a refusal is logged as one warning.
//
// Objects of the app's own classes (those that code themselves by keys) are archived too, once their
// class is registered: in a Value such an object is a dictionary whose kClassKey entry names the class
// and whose other entries are its coded keys. Unarchiving gives the same dictionary back; an archive
// holding objects of a class nobody registered is refused as before.
class KeyedArchive {
public:
    static constexpr const char* kClassKey = "$classname";

    struct KeyedClass {
        std::string name; // the class name written to the archive
        std::vector<std::string> keys; // the keys its objects code, in this order
        // Two objects of the class are one in a set when their values under this key are equal
        // (empty: when every coded key is equal).
        std::string identityKey;
    };
    // Registers (or replaces) a class. Thread-safe.
    static void registerClass(KeyedClass keyedClass);
    static bool isRegisteredClass(std::string_view name);
    // An object of a registered class as a Value: the class name and the given keys.
    static Value object(std::string_view className, std::initializer_list<Value::Entry> fields);

    static Data archive(const Value& root);
    // The root is archived as a set; equal items are kept once.
    static Data archive(const ValueSet& root);

    // Sets come back as arrays; `rootIsSet` (when given) tells whether the root object was a set.
    static std::optional<Value> unarchive(
        const Data& bytes, std::string* error = nullptr, bool* rootIsSet = nullptr);
};

} // namespace platform
