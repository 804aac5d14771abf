/*
 * Turns a Value tree into a binary property list in the NSKeyedArchiver layout and reads such a
 * list back. Writing flattens the tree: Archiver appends entries to "$objects", links them by
 * index, and wraps the table once the root's index is known. Reading checks the outer layout, then
 * Unarchiver follows references down from the root, keeping each object's value and size so that a
 * shared one is decoded a single time. Both directions consult one process-wide table of
 * registered classes, guarded by a mutex, so a class has to be registered before its objects are
 * archived or read.
 */
#include "Platform/Foundation/KeyedArchive.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/Text.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr const char* kArchiver = "NSKeyedArchiver";
constexpr long long kVersion = 100000;

// A reference to an entry of "$objects", as the property list holds it.
Value reference(std::size_t index)
{
    return Value::dictionary({ { "CF$UID", Value(static_cast<unsigned long long>(index)) } });
}

bool isReference(const Value& value)
{
    // The size check keeps a dictionary that merely has "CF$UID" among other keys from passing as
    // a reference.
    return value.isDictionary() && value.size() == 1 && value["CF$UID"].isInteger();
}

std::mutex& keyedClassMutex()
{
    // Created on first use, so static initialisers in other files can register classes whatever
    // order they run in.
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, KeyedArchive::KeyedClass, std::less<>>& keyedClasses()
{
    static std::map<std::string, KeyedArchive::KeyedClass, std::less<>> classes;
    return classes;
}

std::optional<KeyedArchive::KeyedClass> keyedClassNamed(std::string_view name)
{
    std::lock_guard lock(keyedClassMutex());
    auto found = keyedClasses().find(name);
    if (found == keyedClasses().end())
        return std::nullopt;
    // Hands out a copy made under the lock: a pointer into the map could change under the caller
    // when registerClass() replaces the class.
    return found->second;
}

// The registered class of an object value, if it is one.
std::optional<KeyedArchive::KeyedClass> keyedClassOf(const Value& value)
{
    if (!value.isDictionary())
        return std::nullopt;
    const Value& name = value[KeyedArchive::kClassKey];
    if (!name.isString())
        return std::nullopt;
    // A dictionary naming an unregistered class yields nothing here, so encode() stores it as a
    // plain dictionary with "$classname" as one of its keys.
    return keyedClassNamed(name.string());
}

// Builds the "$objects" table of one archive. finish() comes last and once, because it moves the
// table out. Traced for ["a", "a"]: the array reserves index 1, the first "a" becomes 2, the
// second finds 2 in texts_, the NSArray class entry becomes 3, and entry 1 is then filled with
// members 2, 2 and class 3.
class Archiver {
public:
    // Taking index 0 up front keeps it from any encoded object, since the reader treats it as
    // null. The marker is not entered in texts_, so a text value "$null" gets an entry of its own
    // and comes back as text.
    Archiver() { objects_.push_back("$null"); }

    // Appends the value and all below it, depth first, and returns the index for its container to
    // refer to. Only texts and class entries are shared; equal numbers, dates or containers get an
    // entry each.
    std::size_t encode(const Value& value)
    {
        switch (value.type()) {
        case Value::Type::Null:
            // Null becomes an NSNull object rather than a reference to index 0; the reader turns
            // both into null.
            return add(Value::dictionary({ { "$class", classReference("NSNull") } }));
        case Value::Type::String: {
            // Equal texts are stored once, as the platform's archiver does for the same object.
            auto found = texts_.find(value.string());
            if (found != texts_.end())
                return found->second;
            std::size_t index = add(value);
            texts_.emplace(value.string(), index);
            return index;
        }
        case Value::Type::Bool:
        case Value::Type::Integer:
        case Value::Type::Double:
        case Value::Type::Data:
            return add(value);
        case Value::Type::Date:
            return add(Value::dictionary({ { "NS.time", value.date().timeIntervalSinceReferenceDate() },
                { "$class", classReference("NSDate") } }));
        case Value::Type::Array:
            return encodeList(value.arrayItems(), "NSArray");
        case Value::Type::Dictionary: {
            // Asked before the plain case, since an object of a registered class is a dictionary
            // too.
            if (auto keyed = keyedClassOf(value))
                return encodeKeyedObject(value, *keyed);
            // Kept as an index, not as a reference to the element: encoding the members appends to
            // objects_ and may reallocate it.
            std::size_t index = reserve();
            Value::Array keys;
            Value::Array objects;
            for (const auto& [key, item] : value.dictionaryItems()) {
                keys.push_back(reference(encode(Value(key))));
                objects.push_back(reference(encode(item)));
            }
            // The right side is evaluated first, so a class entry that classReference() appends is
            // in place before objects_[index] is looked up.
            objects_[index] = Value::dictionary({ { "NS.keys", Value(std::move(keys)) },
                { "NS.objects", Value(std::move(objects)) }, { "$class", classReference("NSDictionary") } });
            return index;
        }
        }
        return 0;
    }

    // Writes just the registered keys, in their registered order. A key the value lacks is left
    // out rather than written as null, and the class name travels in the "$class" entry instead of
    // as a key.
    std::size_t encodeKeyedObject(const Value& value, const KeyedArchive::KeyedClass& keyed)
    {
        std::size_t index = reserve();
        Value::Dictionary entries;
        for (const auto& key : keyed.keys)
            if (value.contains(key))
                entries.set(key, reference(encode(value[key])));
        entries.set("$class", classReference(keyed.name));
        objects_[index] = Value(std::move(entries));
        return index;
    }

    // Serves arrays and the set at the root of an archive; the two differ only in the class name
    // written.
    std::size_t encodeList(const Value::Array& items, const char* className)
    {
        std::size_t index = reserve();
        Value::Array members;
        members.reserve(items.size());
        for (const auto& item : items)
            members.push_back(reference(encode(item)));
        objects_[index] = Value::dictionary(
            { { "NS.objects", Value(std::move(members)) }, { "$class", classReference(className) } });
        return index;
    }

    Data finish(std::size_t root)
    {
        Value archive = Value::dictionary({
            { "$version", kVersion },
            { "$archiver", kArchiver },
            { "$top", Value::dictionary({ { "root", reference(root) } }) },
            { "$objects", Value(std::move(objects_)) },
        });
        return PropertyList::write(archive, PropertyList::Format::Binary);
    }

private:
    Value::Array objects_;
    // Index of each text already stored, dictionary keys included.
    std::unordered_map<std::string, std::size_t> texts_;
    // Index of each class entry already written, so a thousand arrays point at one NSArray entry.
    std::unordered_map<std::string, std::size_t> classes_;

    // Entries are appended and never removed, so a returned index stays valid until finish().
    std::size_t add(Value value)
    {
        objects_.push_back(std::move(value));
        return objects_.size() - 1;
    }

    // A container takes its place before its members, as on the platform.
    std::size_t reserve() { return add(Value()); }

    // Finds the class entry or appends it. "$classes" runs from the class itself up to NSObject,
    // for example ["NSArray", "NSObject"]; decodeObject() walks that chain when the class is not
    // registered.
    Value classReference(const std::string& name)
    {
        auto found = classes_.find(name);
        if (found != classes_.end())
            return reference(found->second);
        Value::Array chain { Value(name) };
        if (name.rfind("NSMutable", 0) == 0 && !keyedClassNamed(name))
            chain.push_back(Value("NS" + name.substr(9)));
        chain.push_back(Value("NSObject"));
        std::size_t index
            = add(Value::dictionary({ { "$classname", name }, { "$classes", Value(std::move(chain)) } }));
        classes_.emplace(name, index);
        return reference(index);
    }
};

// What a class name decodes to. Keyed is set by decodeObject() for registered classes and does not
// come from kindOfClass(); entries stored inline stay Unknown.
enum class Kind { Unknown, Array, Set, Dictionary, Date, Data, String, Null, Keyed };

Kind kindOfClass(std::string_view name)
{
    // Ordered sets count as arrays, so one at the root leaves rootIsSet false.
    if (name == "NSArray" || name == "NSMutableArray" || name == "NSOrderedSet"
        || name == "NSMutableOrderedSet")
        return Kind::Array;
    if (name == "NSSet" || name == "NSMutableSet")
        return Kind::Set;
    if (name == "NSDictionary" || name == "NSMutableDictionary")
        return Kind::Dictionary;
    if (name == "NSDate")
        return Kind::Date;
    if (name == "NSData" || name == "NSMutableData")
        return Kind::Data;
    if (name == "NSString" || name == "NSMutableString")
        return Kind::String;
    if (name == "NSNull")
        return Kind::Null;
    return Kind::Unknown;
}

// Decodes "$objects" from the root reference. Shared objects are decoded once and their values share
// one payload, but what the graph expands to (every object counted at each place it is reached, as
// a caller walking the result meets it) is held to the property-list budgets, so a small archive
// cannot unfold into billions of objects in its reader.
class Unarchiver {
public:
    explicit Unarchiver(const Value::Array& objects)
        : objects_(objects)
        , decoded_(objects.size())
        , measures_(objects.size())
    {
    }

    // Message of the first failure, to be read after decodeReference() returned false. The decoder
    // is finished then, since objects on the failed path stay marked Decoding.
    std::string error;

    // The size of a decoded object's tree: objects and text/data bytes (saturated past the budgets)
    // and the levels of references below it.
    struct Measure {
        // Starts at one for the object itself. The dictionary {"ab": "xyz"} measures 3 objects
        // (itself, key, item), 5 bytes and one level below.
        std::uint64_t objects = 1;
        std::uint64_t bytes = 0;
        int below = 0;
    };

    // Resolves one reference into out and reports the size of its tree in measure. Members come
    // back here through decodeObject() with depth + 1, and each entry moves from Fresh to Decoding
    // to Done. For index 0 kind is left as the caller set it.
    bool decodeReference(const Value& ref, int depth, Value& out, Measure& measure, Kind* kind = nullptr)
    {
        if (!isReference(ref))
            return fail("expected an object reference");
        long long index = ref["CF$UID"].integerValue();
        if (index < 0 || static_cast<unsigned long long>(index) >= objects_.size())
            return fail("object reference " + std::to_string(index) + " out of range");
        measure = Measure {};
        if (index == 0) {
            out = Value();
            return true;
        }
        auto i = static_cast<std::size_t>(index);
        Entry& entry = measures_[i];
        // Meeting an entry whose decoding has not finished means the path led back to itself, as
        // with an array that lists its own index.
        if (entry.state == State::Decoding)
            return fail("object graph has a cycle");
        // Depth is checked again for a finished object, because one first decoded near the root
        // may be shared from much deeper. If it has two levels below it and is reached at depth d,
        // its deepest item sits at d + 2.
        if (entry.state == State::Done) {
            // Shared objects are decoded once; copies share their payload.
            if (depth + entry.measure.below > PropertyList::kMaxDepth)
                return fail(depthMessage());
            out = decoded_[i];
            // The caller charges this in full again, without a new walk. When lists each hold the
            // previous one twice, starting from a single number, the counts go 1, 3, 7, 15, so the
            // object budget is reached after few entries.
            measure = entry.measure;
            if (kind)
                *kind = entry.kind;
            return true;
        }
        if (depth > PropertyList::kMaxDepth)
            return fail(depthMessage());
        entry.state = State::Decoding;
        Kind decodedKind = Kind::Unknown;
        if (!decodeObject(objects_[i], depth, out, decodedKind, measure))
            return false;
        Entry& done = measures_[i];
        done.state = State::Done;
        done.kind = decodedKind;
        done.measure = measure;
        decoded_[i] = out;
        if (kind)
            *kind = decodedKind;
        return true;
    }

private:
    enum class State { Fresh, Decoding, Done };
    struct Entry {
        State state = State::Fresh;
        Kind kind = Kind::Unknown;
        Measure measure;
    };
    // Borrowed from the caller; the array must outlive the decoder.
    const Value::Array& objects_;
    // decoded_ and measures_ run parallel to objects_ and are sized once in the constructor, so an
    // Entry reference stays valid across the recursion.
    std::vector<Value> decoded_;
    std::vector<Entry> measures_;

    static std::string depthMessage()
    {
        return "archive nested deeper than " + std::to_string(PropertyList::kMaxDepth) + " levels";
    }

    bool fail(std::string message)
    {
        // The first message wins: it is set where the failure arose, and the callers above only
        // pass false on.
        if (error.empty())
            error = std::move(message);
        return false;
    }

    // Adds a member's tree to its container's; false once the container is past a budget.
    bool addMember(Measure& container, const Measure& member)
    {
        // Totals are checked after each member, so an archive past its budget stops there instead
        // of after its whole list has been decoded.
        container.objects += member.objects;
        container.bytes += member.bytes;
        // The member's own levels plus the step down to it; the deepest member decides.
        container.below = std::max(container.below, member.below + 1);
        if (container.objects > PropertyList::kMaxExpandedObjects)
            return fail(
                "archive expands past " + std::to_string(PropertyList::kMaxExpandedObjects) + " objects");
        if (container.bytes > PropertyList::kMaxExpandedBytes)
            return fail("archive expands past " + std::to_string(PropertyList::kMaxExpandedBytes)
                + " bytes of text and data");
        return true;
    }

    static std::uint64_t payloadSize(const Value& value)
    {
        if (value.isString())
            return value.string().size();
        if (value.isData())
            return value.data().size();
        return 0;
    }

    // Decodes one table entry. measure arrives reset to a single object; texts and data set its
    // bytes, and containers grow it through addMember().
    bool decodeObject(const Value& object, int depth, Value& out, Kind& kind, Measure& measure)
    {
        if (!object.isDictionary()) {
            if (object.isArray())
                return fail("unexpected array in $objects");
            out = object; // texts, numbers and data are stored inline
            measure.bytes = payloadSize(out);
            return true;
        }
        Value classEntry;
        if (!decodeClass(object["$class"], classEntry))
            return false;
        kind = Kind::Unknown;
        std::string className = classEntry["$classname"].string();
        // The registry is asked before the platform names, so a registration wins even for a class
        // that derives from NSArray or NSDictionary.
        if (auto keyed = keyedClassNamed(className)) {
            kind = Kind::Keyed;
            return decodeKeyedObject(object, *keyed, depth, out, measure);
        }
        // A subclass the reader does not know decodes as the first platform class it derives from.
        for (const auto& name : classEntry["$classes"].arrayItems()) {
            // For "$classes" ["MyList", "NSMutableArray", "NSArray", "NSObject"] the first name
            // gives Unknown and the second gives Array, which ends the loop.
            kind = kindOfClass(name.string());
            if (kind != Kind::Unknown)
                break;
        }
        // Reached when the chain is empty or names no platform class; the class's own name may
        // still decide.
        if (kind == Kind::Unknown)
            kind = kindOfClass(className);
        switch (kind) {
        case Kind::Array:
        // Both come back as arrays. The difference survives only in kind, which unarchive()
        // requests for the root alone.
        case Kind::Set:
            return decodeList(object["NS.objects"], depth, out, measure);
        case Kind::Dictionary:
            return decodeDictionary(object, depth, out, measure);
        case Kind::Date: {
            const Value& time = object["NS.time"];
            if (!time.isNumber())
                return fail("date without NS.time");
            out = Value(Date::fromTimeIntervalSinceReferenceDate(time.doubleValue()));
            return true;
        }
        case Kind::Data:
            if (!object["NS.data"].isData())
                return fail("data object without NS.data");
            out = object["NS.data"];
            measure.bytes = payloadSize(out);
            return true;
        case Kind::String:
            if (object["NS.string"].isString()) {
                out = object["NS.string"];
                measure.bytes = payloadSize(out);
                return true;
            }
            if (object["NS.bytes"].isData()) {
                // Texts are UTF-8, as those of the list around them: a bad sequence reads as U+FFFD.
                out = Value(Text::validUTF8(stringFromData(object["NS.bytes"].data())));
                // Measured after the repair, because U+FFFD takes three bytes in UTF-8 and the
                // text can be longer than its NS.bytes.
                measure.bytes = payloadSize(out);
                return true;
            }
            return fail("string object without its text");
        case Kind::Null:
            out = Value();
            return true;
        case Kind::Keyed:
        case Kind::Unknown:
            break;
        }
        return fail(
            "cannot decode objects of class " + (className.empty() ? std::string("(unnamed)") : className));
    }

    // An object of a registered class: its coded keys that the archive holds; others are ignored.
    bool decodeKeyedObject(
        const Value& object, const KeyedArchive::KeyedClass& keyed, int depth, Value& out, Measure& measure)
    {
        Value::Dictionary entries;
        // This entry is what keyedClassOf() looks for, so the decoded value can be archived again
        // as the same class.
        entries.set(KeyedArchive::kClassKey, Value(keyed.name));
        for (const auto& key : keyed.keys) {
            // A key missing from the archive stays missing, unlike a key that refers to null,
            // which is set to a null value.
            if (!object.contains(key))
                continue;
            Value item;
            Measure member;
            if (!decodeReference(object[key], depth + 1, item, member) || !addMember(measure, member))
                return false;
            entries.set(key, std::move(item));
        }
        out = Value(std::move(entries));
        return true;
    }

    // Reads the class entry straight from the table, not through decodeReference(): it has no
    // "$class" of its own and counts toward neither depth nor budgets.
    bool decodeClass(const Value& ref, Value& out)
    {
        if (!isReference(ref))
            return fail("object without a $class reference");
        long long index = ref["CF$UID"].integerValue();
        // Index 0 is refused too, since it holds the "$null" marker and not a class entry.
        if (index <= 0 || static_cast<unsigned long long>(index) >= objects_.size())
            return fail("class reference out of range");
        out = objects_[static_cast<std::size_t>(index)];
        if (!out["$classname"].isString())
            return fail("class entry without $classname");
        return true;
    }

    bool decodeList(const Value& members, int depth, Value& out, Measure& measure)
    {
        if (!members.isArray())
            return fail("list without NS.objects");
        Value::Array items;
        items.reserve(members.size());
        for (const auto& ref : members.arrayItems()) {
            Value item;
            Measure member;
            if (!decodeReference(ref, depth + 1, item, member) || !addMember(measure, member))
                return false;
            items.push_back(std::move(item));
        }
        out = Value(std::move(items));
        return true;
    }

    bool decodeDictionary(const Value& object, int depth, Value& out, Measure& measure)
    {
        const Value& keys = object["NS.keys"];
        const Value& values = object["NS.objects"];
        // Keys and items are paired by position, so the lengths must match before the loop indexes
        // both arrays.
        if (!keys.isArray() || !values.isArray() || keys.size() != values.size())
            return fail("dictionary with unmatched NS.keys and NS.objects");
        Value::Dictionary entries;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            Value key;
            Value item;
            Measure keyMeasure;
            Measure itemMeasure;
            if (!decodeReference(keys[i], depth + 1, key, keyMeasure) || !addMember(measure, keyMeasure)
                || !decodeReference(values[i], depth + 1, item, itemMeasure)
                || !addMember(measure, itemMeasure))
                return false;
            // Values keep text keys; number keys are kept by their description.
            if (key.isString())
                entries.set(key.string(), std::move(item));
            else if (key.isNumber())
                entries.set(key.description(), std::move(item));
            else
                return fail("dictionary key that is neither text nor number");
        }
        out = Value(std::move(entries));
        return true;
    }
};

} // namespace

void KeyedArchive::registerClass(KeyedClass keyedClass)
{
    // A replacement affects later lookups; an encode or decode step that already holds its copy
    // finishes with the old keys.
    std::lock_guard lock(keyedClassMutex());
    std::string name = keyedClass.name;
    keyedClasses()[name] = std::move(keyedClass);
}

bool KeyedArchive::isRegisteredClass(std::string_view name)
{
    return keyedClassNamed(name).has_value();
}

// Checks neither name nor keys. If the class is not registered when the value is archived, it is
// stored as a plain dictionary; if it is, keys outside its list are not written.
Value KeyedArchive::object(std::string_view className, std::initializer_list<Value::Entry> fields)
{
    Value value = Value::dictionary({ { kClassKey, Value(std::string(className)) } });
    for (const auto& entry : fields)
        value.set(entry.first, entry.second);
    return value;
}

Data KeyedArchive::archive(const Value& root)
{
    Archiver archiver;
    std::size_t index = archiver.encode(root);
    return archiver.finish(index);
}

Data KeyedArchive::archive(const ValueSet& root)
{
    // Objects of a class with an identity key are told apart by that key through a hash, so a set of
    // thousands of them archives in linear time; other items compare whole.
    Value::Array distinct;
    // Positions in distinct of the items without an identity key, so whole comparisons skip the
    // others: with distinct holding keyed, 5, keyed, "x", plain is 1, 3.
    std::vector<std::size_t> plain;
    std::unordered_set<std::string> identities;
    for (const auto& item : root.items) {
        if (auto keyed = keyedClassOf(item); keyed && !keyed->identityKey.empty()) {
            const Value& id = item[keyed->identityKey];
            // The class name keeps equal identities of different classes apart, and the letter
            // keeps types apart: the text "7" gives "s7" after the separator, while the number 7
            // gives a part starting with "j".
            std::string key = keyed->name + '\x1F' + (id.isString() ? "s" + id.string() : "j" + id.toJSON());
            // The first item with an identity is kept, even when a later one differs in its other
            // fields.
            if (identities.insert(std::move(key)).second)
                distinct.push_back(item);
            continue;
        }
        bool seen = false;
        for (std::size_t index : plain) {
            if (distinct[index] == item) {
                seen = true;
                break;
            }
        }
        if (!seen) {
            plain.push_back(distinct.size());
            distinct.push_back(item);
        }
    }
    Archiver archiver;
    // encode() would write the list as NSArray, so the set goes to encodeList() directly.
    std::size_t index = archiver.encodeList(distinct, "NSSet");
    return archiver.finish(index);
}

// An empty optional means the archive was refused. One whose root is null succeeds and gives an
// optional holding a null Value, so callers must tell the two apart.
std::optional<Value> KeyedArchive::unarchive(const Data& bytes, std::string* error, bool* rootIsSet)
{
    auto fail = [&](std::string message) -> std::optional<Value> {
        if (error)
            *error = std::move(message);
        else
            PLATFORM_LOG_WARNING("keyed archive not read: %s", message.c_str());
        return std::nullopt;
    };
    // Cleared before the first check, so a refusal leaves it false.
    if (rootIsSet)
        *rootIsSet = false;
    std::string message;
    auto plist = PropertyList::read(bytes, &message);
    if (!plist)
        return fail("not a keyed archive: " + message);
    if ((*plist)["$archiver"].string() != kArchiver)
        return fail("not a keyed archive: no \"$archiver\" \"NSKeyedArchiver\"");
    if (!(*plist)["$version"].isInteger())
        return fail("keyed archive without $version");
    const Value& objects = (*plist)["$objects"];
    // The decoder takes index 0 as null without looking at the entry, so the marker is verified
    // here.
    if (!objects.isArray() || objects.size() == 0 || objects[0].string() != "$null")
        return fail("keyed archive without \"$objects\" starting with \"$null\"");
    const Value& root = (*plist)["$top"]["root"];
    // Works on the array inside plist, which lives until this function returns.
    Unarchiver unarchiver(objects.arrayItems());
    Value value;
    Kind kind = Kind::Unknown;
    Unarchiver::Measure measure;
    if (!unarchiver.decodeReference(root, 0, value, measure, &kind))
        return fail(unarchiver.error);
    if (rootIsSet)
        *rootIsSet = kind == Kind::Set;
    return value;
}

} // namespace platform
