/*
 * Tests KeyedArchive both ways: values archived and read back, archives built by hand, and broken
 * ones that must be refused with a reason. An archive is a binary property list whose $objects
 * table starts with "$null"; objects point at one another by their index in that table, and $top
 * names the root. The helpers uid, classEntry and archiveOf build such tables, so the position of
 * an entry matters: inserting one shifts what the numbers after it mean. Inputs expected to decode
 * go mostly through unarchived, while refusals call KeyedArchive::unarchive directly to look at
 * the error.
 */
#include "Platform/Foundation/KeyedArchive.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using platform::Data;
using platform::Date;
using platform::KeyedArchive;
using platform::PropertyList;
using platform::Value;
using platform::ValueSet;

namespace platform {
// gtest finds this by argument-dependent lookup, so it has to stand in Value's own namespace. In
// the unnamed namespace below it would be passed over and failure messages would not show JSON.
static void PrintTo(const Value& value, std::ostream* out)
{
    *out << value.toJSON();
}
} // namespace platform

namespace {

// Makes a reference to a slot of $objects. The index is not checked, which lets tests point past
// the table or back at the object itself.
Value uid(long long index)
{
    return Value::dictionary({ { "CF$UID", Value(index) } });
}

// The chain runs from the class itself up to NSObject. The ancestors matter to the reader, which
// can accept a class it does not know by name through one that it does.
Value classEntry(const char* name, std::initializer_list<Value> chain)
{
    return Value::dictionary({ { "$classname", name }, { "$classes", Value::array(chain) } });
}

// An archive in the platform's layout, built by hand so tests can break it in chosen ways.
Data archiveOf(Value objects, Value root = uid(1), const char* archiver = "NSKeyedArchiver")
{
    // The root defaults to slot 1, the first after "$null". It is taken as a plain Value, so a
    // test can also pass something that is no reference at all.
    return PropertyList::write(Value::dictionary({
                                   { "$version", 100000 },
                                   { "$archiver", archiver },
                                   { "$top", Value::dictionary({ { "root", root } }) },
                                   { "$objects", std::move(objects) },
                               }),
        PropertyList::Format::Binary);
}

Value unarchived(const Data& bytes, bool* isSet = nullptr)
{
    std::string error;
    auto value = KeyedArchive::unarchive(bytes, &error, isSet);
    // An ASSERT is not possible in a function that returns a value, so a failure is recorded here
    // and a default Value handed on. That default equals a properly decoded null, and only this
    // line tells the two apart.
    EXPECT_TRUE(value.has_value()) << error;
    return value.value_or(Value());
}

} // namespace

TEST(KeyedArchiveTests, ValuesRoundTrip)
{
    // The text "$null" is included because slot 0 holds the same text as the marker for null: it
    // has to come back as text, and Value() as null. Empty containers, the lowest long long and a
    // fraction of a second are other edges.
    const std::vector<Value> values = {
        Value("text"),
        Value(""),
        Value("$null"),
        Value("中文"),
        Value(42),
        Value(LLONG_MIN),
        Value(2.5),
        Value(true),
        Value(Data { 0, 1, 0xff }),
        Value(Date::fromTimeIntervalSinceReferenceDate(123456.789)),
        Value(),
        Value::array({}),
        Value::dictionary(),
        Value::array({ 1, "two", Value(), Value::array({ 3 }), Value(Date::fromTimeIntervalSince1970(0)) }),
        Value::dictionary({
            { "cityCode", "110000" },
            { "cityName", "北京" },
            { "nested",
                Value::dictionary({ { "list", Value::array({ "a", "a", "b" }) }, { "none", Value() } }) },
            { "blob", Value(Data { 7 }) },
        }),
    };
    for (const auto& value : values) {
        SCOPED_TRACE(value.description());
        // Starts as true, so the false expected below has to be written by the call.
        bool isSet = true;
        Value back = unarchived(KeyedArchive::archive(value), &isSet);
        EXPECT_EQ(back, value);
        // The set test further down counts 1 and 1.0 as one item, so the type is checked besides
        // the value.
        EXPECT_EQ(back.type(), value.type());
        EXPECT_FALSE(isSet);
    }
}

TEST(KeyedArchiveTests, DictionaryOrderSurvives)
{
    // The keys are in neither rising nor falling order, so sorting them either way would show.
    Value value = Value::dictionary({ { "z", 1 }, { "a", 2 }, { "m", 3 } });
    EXPECT_EQ(
        unarchived(KeyedArchive::archive(value)).dictionaryItems().keys(), value.dictionaryItems().keys());
}

TEST(KeyedArchiveTests, LayoutIsThePlatformsKeyedArchive)
{
    Data bytes = KeyedArchive::archive(
        Value::dictionary({ { "list", Value::array({ "x", "x" }) }, { "when", Value(Date()) } }));
    ASSERT_GE(bytes.size(), 8u);
    // The eight bytes that open a binary property list. The size check above keeps the iterator
    // range valid.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "bplist00");
    auto plist = PropertyList::read(bytes);
    ASSERT_TRUE(plist.has_value());
    EXPECT_EQ((*plist)["$archiver"], Value("NSKeyedArchiver"));
    EXPECT_EQ((*plist)["$version"], Value(100000));
    const Value& objects = (*plist)["$objects"];
    EXPECT_EQ(objects[0], Value("$null"));
    const Value& root = (*plist)["$top"]["root"];
    // The index has to be an integer before it is used to follow the reference. In the dictionary
    // it leads to, NS.keys and NS.objects run in parallel: entry 0 of one belongs to entry 0 of
    // the other.
    ASSERT_TRUE(root["CF$UID"].isInteger());
    const Value& dictionary = objects[root["CF$UID"].intValue()];
    ASSERT_EQ(dictionary["NS.keys"].size(), 2u);
    ASSERT_EQ(dictionary["NS.objects"].size(), 2u);
    EXPECT_EQ(objects[dictionary["NS.keys"][0]["CF$UID"].intValue()], Value("list"));
    const Value& dictionaryClass = objects[dictionary["$class"]["CF$UID"].intValue()];
    EXPECT_EQ(dictionaryClass["$classname"], Value("NSDictionary"));
    EXPECT_EQ(dictionaryClass["$classes"], Value::array({ "NSDictionary", "NSObject" }));

    const Value& list = objects[dictionary["NS.objects"][0]["CF$UID"].intValue()];
    EXPECT_EQ(objects[list["$class"]["CF$UID"].intValue()]["$classname"], Value("NSArray"));
    // The same text is stored once and referred to twice.
    EXPECT_EQ(list["NS.objects"][0], list["NS.objects"][1]);

    const Value& date = objects[dictionary["NS.objects"][1]["CF$UID"].intValue()];
    // NS.time counts seconds from the reference date, which is where a default Date lies.
    EXPECT_EQ(date["NS.time"], Value(0.0));
    EXPECT_EQ(objects[date["$class"]["CF$UID"].intValue()]["$classname"], Value("NSDate"));
}

TEST(KeyedArchiveTests, SetsKeepDistinctItemsAndSayTheyAreSets)
{
    // Five items become three: the second "a" and the 1.0 repeat earlier ones and are left out,
    // and the rest keep the order in which they first appeared.
    Data bytes
        = KeyedArchive::archive(ValueSet { { Value("a"), Value(1), Value("a"), Value(1.0), Value("b") } });
    bool isSet = false;
    Value back = unarchived(bytes, &isSet);
    // The decoded value is an array, so this flag is what tells a set from a list.
    EXPECT_TRUE(isSet);
    EXPECT_EQ(back, Value::array({ "a", 1, "b" }));
    auto plist = PropertyList::read(bytes);
    ASSERT_TRUE(plist.has_value());
    const Value& objects = (*plist)["$objects"];
    const Value& root = objects[(*plist)["$top"]["root"]["CF$UID"].intValue()];
    EXPECT_EQ(objects[root["$class"]["CF$UID"].intValue()]["$classname"], Value("NSSet"));
}

TEST(KeyedArchiveTests, ReadsMutableClassesAndSubclassesThePlatformWrites)
{
    // Slots count from 0: the root dictionary is 1, its keys 2 and 3, the mutable string 4, the
    // list 6 and its number 7, with the classes at 5, 8 and 9. The list's second member points to
    // slot 0 and so decodes to null.
    Value objects = Value::array({
        "$null",
        Value::dictionary({ { "NS.keys", Value::array({ uid(2), uid(3) }) },
            { "NS.objects", Value::array({ uid(4), uid(6) }) }, { "$class", uid(9) } }),
        "name",
        "codes",
        Value::dictionary({ { "NS.string", "mutable text" }, { "$class", uid(5) } }),
        classEntry("NSMutableString", { "NSMutableString", "NSString", "NSObject" }),
        Value::dictionary({ { "NS.objects", Value::array({ uid(7), uid(0) }) }, { "$class", uid(8) } }),
        7,
        classEntry("MyList", { "MyList", "NSMutableArray", "NSArray", "NSObject" }),
        classEntry("NSMutableDictionary", { "NSMutableDictionary", "NSDictionary", "NSObject" }),
    });
    // MyList is read as a list because of the array classes in its chain, not because of its own
    // name.
    EXPECT_EQ(unarchived(archiveOf(objects)),
        Value::dictionary({ { "name", "mutable text" }, { "codes", Value::array({ 7, Value() }) } }));
}

TEST(KeyedArchiveTests, TextThatIsNoUTF8ComesBackWithReplacementCharactersAndStaysSo)
{
    // The byte ff can never occur in UTF-8, and e4 b8 begins a three-byte character that is cut
    // off. Each of the two faults gives one replacement character, so three bad bytes become two
    // characters.
    const std::string bytes("code\xff\xe4\xb8");
    const std::string text("code\uFFFD\uFFFD");
    // Kept as a text, as the bytes of a mutable string, and as a key.
    Value objects = Value::array({
        "$null",
        Value::dictionary({ { "NS.keys", Value::array({ uid(2) }) },
            { "NS.objects", Value::array({ uid(3) }) }, { "$class", uid(6) } }),
        bytes,
        Value::dictionary({ { "NS.objects", Value::array({ uid(2), uid(4) }) }, { "$class", uid(7) } }),
        Value::dictionary({ { "NS.bytes", Value(platform::dataFromString(bytes)) }, { "$class", uid(5) } }),
        classEntry("NSMutableString", { "NSMutableString", "NSString", "NSObject" }),
        classEntry("NSDictionary", { "NSDictionary", "NSObject" }),
        classEntry("NSArray", { "NSArray", "NSObject" }),
    });
    // Slot 2 is both the key and the first list member, and slot 4 carries the same bytes under
    // NS.bytes. The mended text therefore appears three times.
    const Value expected = Value::dictionary({ { text, Value::array({ text, text }) } });
    const Value value = unarchived(archiveOf(objects));
    EXPECT_EQ(value, expected);
    // The mended text is valid UTF-8 by now, so another trip must leave it alone and not add
    // further replacements.
    EXPECT_EQ(unarchived(KeyedArchive::archive(value)), expected);
    // A value the app made of the raw bytes archives to the same.
    EXPECT_EQ(unarchived(KeyedArchive::archive(Value::dictionary({ { bytes, Value::array({ bytes }) } }))),
        Value::dictionary({ { text, Value::array({ text }) } }));
}

namespace {

// Arrays `levels` deep around "leaf", each level referring to the one below twice.
Data doublingArchive(int levels)
{
    // Slots 0 to 2 are null, the array class and the leaf. Level k, counted from 0, lands in slot
    // k + 3 and points twice to slot k + 2, so each level adds one slot but doubles the leaves.
    Value::Array objects { Value("$null"), Value(classEntry("NSArray", { "NSArray", "NSObject" })),
        Value("leaf") };
    for (int level = 0; level < levels; ++level) {
        long long below = static_cast<long long>(objects.size()) - 1;
        objects.push_back(Value::dictionary(
            { { "NS.objects", Value::array({ uid(below), uid(below) }) }, { "$class", uid(1) } }));
    }
    // The last object added is the root: with 12 levels it is slot 14. The table is copied, not
    // moved, because the size is read in the same call and arguments have no fixed order of
    // evaluation.
    return archiveOf(Value(objects), uid(static_cast<long long>(objects.size()) - 1));
}

} // namespace

TEST(KeyedArchiveTests, SharedObjectsDecodeOnceAndShareTheirValue)
{
    Value back = unarchived(doublingArchive(12));
    const Value* node = &back;
    // Both halves of every level must be the same payload. Written out in full the result would
    // hold 2^12 = 4096 leaves; shared, it needs one array per level.
    for (int level = 0; level < 12; ++level) {
        ASSERT_EQ(node->size(), 2u);
        EXPECT_TRUE((*node)[0].sharesPayloadWith((*node)[1]));
        node = &(*node)[1];
    }
    EXPECT_EQ(*node, Value("leaf"));
}

TEST(KeyedArchiveTests, GraphsThatExpandPastTheBudgetAreRefused)
{
    // 2^40 leaves for whoever walks the result, from about 1.5 KB.
    std::string error;
    EXPECT_FALSE(KeyedArchive::unarchive(doublingArchive(40), &error).has_value());
    // The limit counts objects as a reader would meet them, not slots in the table, of which there
    // are only 43. Doubling passes 500000 at level 19, where there are 524288 leaves, while the 12
    // levels used above stay well below.
    EXPECT_NE(error.find("expands past 500000 objects"), std::string::npos) << error;

    // One 64 KB text shared by 1,000 entries of a list: 64 MB of text for a reader.
    Value::Array objects { Value("$null"), Value(classEntry("NSArray", { "NSArray", "NSObject" })),
        Value(std::string(64 * 1024, 'x')) };
    // About a thousand objects is far below the object limit, so the refusal has to come from the
    // separate count of bytes: 1000 times 65536 is 65,536,000.
    Value::Array members(1000, uid(2));
    objects.push_back(Value::dictionary({ { "NS.objects", Value(members) }, { "$class", uid(1) } }));
    EXPECT_FALSE(KeyedArchive::unarchive(archiveOf(Value(objects), uid(3)), &error).has_value());
    EXPECT_NE(error.find("bytes of text and data"), std::string::npos) << error;

    // A shared object reached at a depth that takes its own nesting past the limit.
    Value::Array chain { Value("$null"), Value(classEntry("NSArray", { "NSArray", "NSObject" })),
        Value("leaf") };
    // Each list points to the one below it just once, so the expanded size stays small and depth
    // is the only limit this chain comes near.
    for (int level = 0; level < PropertyList::kMaxDepth; ++level) {
        long long below = static_cast<long long>(chain.size()) - 1;
        chain.push_back(
            Value::dictionary({ { "NS.objects", Value::array({ uid(below) }) }, { "$class", uid(1) } }));
    }
    const long long deepest = static_cast<long long>(chain.size()) - 1;
    // Fine on its own, one level too deep under one more list that also holds a short path to it.
    EXPECT_TRUE(KeyedArchive::unarchive(archiveOf(Value(chain), uid(deepest)), &error).has_value()) << error;
    // Slot deepest + 1 lists the deep object twice, and slot deepest + 2, the root of the next
    // archive, wraps that list once more.
    chain.push_back(Value::dictionary(
        { { "NS.objects", Value::array({ uid(deepest), uid(deepest) }) }, { "$class", uid(1) } }));
    chain.push_back(
        Value::dictionary({ { "NS.objects", Value::array({ uid(deepest + 1) }) }, { "$class", uid(1) } }));
    // Depth belongs to the path from the root and not to the object. A shared object that is
    // acceptable by itself must still be refused where the path to it makes the total too deep.
    EXPECT_FALSE(KeyedArchive::unarchive(archiveOf(Value(chain), uid(deepest + 2)), &error).has_value());
    EXPECT_NE(error.find("nested deeper than 512"), std::string::npos) << error;
}

TEST(KeyedArchiveTests, ARefusalWithoutAnErrorToFillIsLoggedOnce)
{
    auto log = std::make_shared<platform::Logger::MemorySink>();
    // The sink is installed only around the one call, so the line count belongs to that call. It
    // is removed before the ASSERT, which could otherwise leave the test early with the sink still
    // in place.
    platform::Logger::addSink(log);
    EXPECT_FALSE(KeyedArchive::unarchive(doublingArchive(40)).has_value());
    platform::Logger::removeSink(log);
    ASSERT_EQ(log->lines().size(), 1u);
    EXPECT_NE(log->lines()[0].find("keyed archive not read"), std::string::npos);
}

struct MalformedCase {
    const char* what;
    Data bytes;
};

TEST(KeyedArchiveTests, MalformedArchivesAreRefused)
{
    Value arrayClass = classEntry("NSArray", { "NSArray", "NSObject" });
    // Slot i + 2 points forward to slot i + 3. The last of the 2000 lists is slot 2001 and points
    // to "bottom" in slot 2002, while the case "too deep" takes slot 2 as its root.
    std::vector<Value> deepChain { "$null", arrayClass };
    for (int i = 0; i < 2000; ++i)
        deepChain.push_back(
            Value::dictionary({ { "NS.objects", Value::array({ uid(i + 3) }) }, { "$class", uid(1) } }));
    deepChain.push_back("bottom");

    // In "longer cycle" slot 1 leads to slot 3 and back to 1, so looking for objects that contain
    // themselves directly would not be enough. In "unknown class" the chain of CityDto leads only
    // to NSObject, so no ancestor says how to read it. In "keys and objects differ" one key stands
    // against no object, which leaves nothing to pair it with.
    const std::vector<MalformedCase> cases = {
        { "empty", {} },
        { "not a plist", platform::dataFromString("hello") },
        { "plain plist", PropertyList::write(Value::array({ 1, 2 }), PropertyList::Format::Binary) },
        { "other archiver", archiveOf(Value::array({ "$null", "x" }), uid(1), "NSArchiver") },
        { "no $null", archiveOf(Value::array({ "x" }), uid(0)) },
        { "root out of range", archiveOf(Value::array({ "$null", "x" }), uid(7)) },
        { "root not a reference", archiveOf(Value::array({ "$null", "x" }), Value(1)) },
        { "member out of range",
            archiveOf(Value::array({ "$null",
                Value::dictionary({ { "NS.objects", Value::array({ uid(99) }) }, { "$class", uid(2) } }),
                arrayClass })) },
        { "cycle",
            archiveOf(Value::array({ "$null",
                Value::dictionary({ { "NS.objects", Value::array({ uid(1) }) }, { "$class", uid(2) } }),
                arrayClass })) },
        { "longer cycle",
            archiveOf(Value::array({ "$null",
                Value::dictionary({ { "NS.objects", Value::array({ uid(3) }) }, { "$class", uid(2) } }),
                arrayClass,
                Value::dictionary(
                    { { "NS.objects", Value::array({ uid(0), uid(1) }) }, { "$class", uid(2) } }) })) },
        { "class refers to itself",
            archiveOf(Value::array({ "$null", Value::dictionary({ { "$class", uid(1) } }) })) },
        { "no $class",
            archiveOf(Value::array({ "$null", Value::dictionary({ { "NS.objects", Value::array({}) } }) })) },
        { "unknown class",
            archiveOf(Value::array({ "$null", Value::dictionary({ { "$class", uid(2) } }),
                classEntry("CityDto", { "CityDto", "NSObject" }) })) },
        { "keys and objects differ",
            archiveOf(Value::array({ "$null",
                Value::dictionary({ { "NS.keys", Value::array({ uid(3) }) },
                    { "NS.objects", Value::array({}) }, { "$class", uid(2) } }),
                classEntry("NSDictionary", { "NSDictionary", "NSObject" }), "k" })) },
        { "date without time",
            archiveOf(Value::array({ "$null", Value::dictionary({ { "$class", uid(2) } }),
                classEntry("NSDate", { "NSDate", "NSObject" }) })) },
        { "too deep", archiveOf(Value(deepChain), uid(2)) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // Set to true beforehand: a refusal has to clear the flag too, not just leave it as it
        // was.
        bool isSet = true;
        EXPECT_FALSE(KeyedArchive::unarchive(c.bytes, &error, &isSet).has_value());
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(isSet);
    }
}

TEST(KeyedArchiveTests, CorruptedBytesNeverCrash)
{
    Data good = KeyedArchive::archive(Value::dictionary(
        { { "a", Value::array({ 1, "two", Value(Date()) }) }, { "b", Value(Data { 1 }) } }));
    // Starts behind the eight-byte signature, so the damage gets past the header check. Each byte
    // is tried with one bit flipped and with all bits flipped, each time on a fresh copy so that
    // only one byte is wrong.
    for (std::size_t i = 8; i < good.size(); ++i) {
        for (std::uint8_t mask : { std::uint8_t(0x01), std::uint8_t(0xff) }) {
            Data bytes = good;
            bytes[i] ^= mask;
            std::string error;
            auto value = KeyedArchive::unarchive(bytes, &error);
            // A flip may still leave a readable archive, for instance one with a different letter
            // in a text, so a value is acceptable. What must not happen is a failure without a
            // reason.
            EXPECT_TRUE(value.has_value() || !error.empty());
        }
    }
}

TEST(KeyedArchiveTests, ObjectsOfARegisteredClassKeepTheirClassAndKeysAndCountOncePerIdentity)
{
    // The entry names the class, the keys it is coded by and the key that identifies an object.
    // The registration is not undone here, so the name is one that the other tests in this file do
    // not use.
    KeyedArchive::registerClass({ "WalletTestCity", { "cityCode", "cityName" }, "cityCode" });
    ASSERT_TRUE(KeyedArchive::isRegisteredClass("WalletTestCity"));
    auto city = [](const char* code, const char* name) {
        return KeyedArchive::object("WalletTestCity", { { "cityCode", code }, { "cityName", name } });
    };
    ValueSet set;
    // The first and third city share the code 320100 but have different names. Identity goes by
    // cityCode alone, so the third is a repeat and its name is lost.
    set.items = { city("320100", "南京"), city("310100", "上海"), city("320100", "南京市") };
    const Data bytes = KeyedArchive::archive(set);

    // In the archive: one class entry of the app's class and one object per code, its keys by reference.
    auto plist = PropertyList::read(bytes);
    ASSERT_TRUE(plist);
    const Value& objects = (*plist)["$objects"];
    int cityObjects = 0;
    bool classEntryFound = false;
    // The table is searched and not addressed by slot, so the test does not depend on the order in
    // which the archive lays out its objects. Plain texts such as "$null" are asked for
    // "$classname" too, and that lookup must then give something that is not a string.
    for (const auto& object : objects.arrayItems()) {
        if (object["$classname"].isString() && object["$classname"].string() == "WalletTestCity") {
            classEntryFound = true;
            EXPECT_EQ(object["$classes"], Value::array({ "WalletTestCity", "NSObject" }));
        }
        if (object.isDictionary() && object.contains("cityCode")) {
            ++cityObjects;
            EXPECT_TRUE(object["cityCode"]["CF$UID"].isInteger());
            EXPECT_FALSE(object.contains("NS.keys")) << "coded by its own keys, not as a dictionary";
        }
    }
    EXPECT_TRUE(classEntryFound);
    EXPECT_EQ(cityObjects, 2) << "equal codes are one city";

    bool isSet = false;
    auto back = KeyedArchive::unarchive(bytes, nullptr, &isSet);
    ASSERT_TRUE(back);
    EXPECT_TRUE(isSet);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0], city("320100", "南京")) << "the first of equal cities is kept";
    EXPECT_EQ((*back)[1], city("310100", "上海"));

    // Nested in plain containers, and a key the object lacks stays absent.
    const Value nested = Value::dictionary(
        { { "list", Value::array({ KeyedArchive::object("WalletTestCity", { { "cityCode", "1" } }) }) } });
    // cityName is a registered key but was never given a value here. Reading must not add it, not
    // even as null.
    auto again = KeyedArchive::unarchive(KeyedArchive::archive(nested));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, nested);
    EXPECT_FALSE((*again)["list"][0].contains("cityName"));

    // A class nobody registered is a plain dictionary on the way in.
    const Value unknown = KeyedArchive::object("WalletTestNobody", { { "a", "1" } });
    auto plain = KeyedArchive::unarchive(KeyedArchive::archive(unknown));
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, unknown);
}
