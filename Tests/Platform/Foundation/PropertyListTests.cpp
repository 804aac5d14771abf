/*
 * Checks that PropertyList writes a Value as XML or binary bytes and reads it back unchanged, and
 * that it refuses harmful or broken input with a message. Ordinary values go through roundTrip()
 * in both forms. Input that no writer produces is built by HandMadeBinaryList and the small
 * helpers after it, which feed the tests on depth, size, cycles and NUL characters. The tests near
 * the end cover what a round trip does change: bytes that are no UTF-8, and NULs, become
 * replacement characters.
 */
#include "Platform/Foundation/PropertyList.h"

#include "Platform/Foundation/Logger.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using platform::Data;
using platform::Date;
using platform::PropertyList;
using platform::Value;

namespace platform {
// GoogleTest finds this through the namespace of Value, so it has to stand in platform and not in
// the unnamed namespace below. Failures then show JSON in place of raw bytes.
static void PrintTo(const Value& value, std::ostream* out)
{
    *out << value.toJSON();
}
} // namespace platform

namespace {

const PropertyList::Format kFormats[] = { PropertyList::Format::XML, PropertyList::Format::Binary };

std::string formatName(PropertyList::Format format)
{
    return format == PropertyList::Format::XML ? "XML" : "binary";
}

// A failed read is recorded as a test failure with its message, and a null Value is returned in
// its place. The caller can go on comparing without touching an empty optional.
Value roundTrip(const Value& value, PropertyList::Format format)
{
    Data bytes = PropertyList::write(value, format);
    std::string error;
    auto back = PropertyList::read(bytes, &error);
    EXPECT_TRUE(back.has_value()) << error;
    return back.value_or(Value());
}

} // namespace

TEST(PropertyListTests, ScalarsRoundTripInBothForms)
{
    // The values sit at the edges of the forms: both ends of the 64-bit range, fractions such as
    // 1/3 that need many digits in XML text, a four-byte UTF-8 character, and & and < that XML
    // must escape. The dates are whole seconds, since XML keeps no more.
    const std::vector<Value> values = {
        Value(true),
        Value(false),
        Value(0),
        Value(42),
        Value(-7),
        Value(LLONG_MAX),
        Value(LLONG_MIN),
        Value(0.1),
        Value(-1e300),
        Value(1.0 / 3.0),
        Value(""),
        Value("plain"),
        Value("中文 \xF0\x9F\x98\x80 & <tag>"),
        Value(Data {}),
        Value(Data { 0, 1, 2, 0xff }),
        Value(Date::fromTimeIntervalSinceReferenceDate(0)),
        Value(Date::fromTimeIntervalSinceReferenceDate(-86400)),
        Value(Date::fromTimeIntervalSince1970(1700000000)),
    };
    for (auto format : kFormats) {
        for (const auto& value : values) {
            SCOPED_TRACE(formatName(format) + ": " + value.description());
            Value back = roundTrip(value, format);
            // The type is compared by itself, so an integer that came back as a real, or data that
            // came back as text, is named as such.
            EXPECT_EQ(back.type(), value.type());
            EXPECT_EQ(back, value);
        }
    }
}

TEST(PropertyListTests, BinaryDatesKeepMicrosecondsXmlKeepsSeconds)
{
    // The negative values lie before the reference date, where cutting and flooring a fraction go
    // different ways. The bound of 1.0 for XML allows either.
    for (double seconds : { 500000000.25, -86400.5, 12.000001, -3.75, 1.5 }) {
        SCOPED_TRACE(seconds);
        Value date(Date::fromTimeIntervalSinceReferenceDate(seconds));
        Value binary = roundTrip(date, PropertyList::Format::Binary);
        // The stored form holds a date to within a microsecond.
        EXPECT_NEAR(binary.date().timeIntervalSinceReferenceDate(), seconds, 1.5e-6);
        Value xml = roundTrip(date, PropertyList::Format::XML);
        EXPECT_TRUE(xml.isDate());
        EXPECT_NEAR(xml.date().timeIntervalSinceReferenceDate(), seconds, 1.0);
    }
}

// The stored form cannot hold every microsecond and cuts them short; a date read back must be stored
// the same way again instead of drifting a microsecond a time.
TEST(PropertyListTests, BinaryDatesAreStoredTheSameWayOnceReadBack)
{
    for (double seconds : { 519423924.123457, 316473092.000007, 1.000001, 2000000000.999999, -7200.123457,
             788918400.3, 12345.678901, 721692800.0034003 }) {
        SCOPED_TRACE(seconds);
        const Value date(Date::fromTimeIntervalSinceReferenceDate(seconds));
        // The first write holds the date as given, which may not fit the stored form. The
        // comparison therefore starts from the date read back: writing that one and writing it
        // again after another read must give the same bytes and the same date.
        const platform::Data first = PropertyList::write(date, PropertyList::Format::Binary);
        const auto back = PropertyList::read(first);
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(back->date().timeIntervalSinceReferenceDate(), seconds, 1.5e-6);
        const platform::Data second = PropertyList::write(*back, PropertyList::Format::Binary);
        const auto again = PropertyList::read(second);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(PropertyList::write(*again, PropertyList::Format::Binary), second);
        EXPECT_EQ(*again, *back);
    }
}

TEST(PropertyListTests, NestedContainersRoundTripKeepingOrder)
{
    // The key "zeta" comes before "alpha" on purpose: a writer or reader that sorts its keys would
    // swap them.
    Value value = Value::dictionary({
        { "zeta",
            Value::array(
                { 1, "two", Value::array({ 3.5 }), Value::dictionary({ { "deep", Value(Data { 9 }) } }) }) },
        { "alpha", Value::dictionary({ { "when", Value(Date::fromTimeIntervalSinceReferenceDate(12)) } }) },
        { "empty", Value::array({}) },
        { "none", Value::dictionary() },
    });
    for (auto format : kFormats) {
        SCOPED_TRACE(formatName(format));
        Value back = roundTrip(value, format);
        EXPECT_EQ(back, value);
        // Checks the order of the keys directly, so the test does not depend on whether == for
        // dictionaries looks at order.
        EXPECT_EQ(back.dictionaryItems().keys(), value.dictionaryItems().keys());
    }
}

TEST(PropertyListTests, NullsAreLeftOutOfContainers)
{
    // In an array, leaving out a null shifts what follows: "x" moves from index 1 to index 0. A
    // null on its own has no form at all, so writing it gives no bytes.
    Value value = Value::dictionary(
        { { "kept", 1 }, { "gone", Value() }, { "list", Value::array({ Value(), "x" }) } });
    for (auto format : kFormats) {
        Value back = roundTrip(value, format);
        EXPECT_EQ(back, Value::dictionary({ { "kept", 1 }, { "list", Value::array({ "x" }) } }));
    }
    EXPECT_TRUE(PropertyList::write(Value()).empty());
}

TEST(PropertyListTests, XmlFormIsTheStandardOne)
{
    // No format is passed here, so this also fixes XML as the default.
    std::string xml = platform::stringFromData(
        PropertyList::write(Value::dictionary({ { "name", "a" }, { "count", 3 }, { "on", true } })));
    EXPECT_NE(xml.find("<?xml"), std::string::npos);
    EXPECT_NE(xml.find("<key>name</key>"), std::string::npos);
    EXPECT_NE(xml.find("<string>a</string>"), std::string::npos);
    EXPECT_NE(xml.find("<integer>3</integer>"), std::string::npos);
    EXPECT_NE(xml.find("<true/>"), std::string::npos);
    Data binary = PropertyList::write(Value::array({ 1 }), PropertyList::Format::Binary);
    // Stops here if the output is short, as the next line reads eight bytes from the start.
    ASSERT_GE(binary.size(), 8u);
    EXPECT_EQ(std::string(binary.begin(), binary.begin() + 8), "bplist00");
}

TEST(PropertyListTests, ReadsHandWrittenXml)
{
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>CFBundleVersion</key><string>1.2.3</string>
  <key>Build</key><integer>-15</integer>
  <key>Scale</key><real>2.5</real>
  <key>Blob</key><data>SGVsbG8=</data>
  <key>Since</key><date>2001-01-02T00:00:00Z</date>
  <key>List</key><array><false/><string>x</string></array>
</dict>
</plist>)";
    auto value = PropertyList::read(platform::dataFromString(xml));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ((*value)["CFBundleVersion"], Value("1.2.3"));
    EXPECT_EQ((*value)["Build"], Value(-15));
    EXPECT_EQ((*value)["Scale"], Value(2.5));
    EXPECT_EQ((*value)["Blob"], Value(platform::dataFromString("Hello")));
    // Reference time starts at midnight on the first day of that year, so midnight on the second
    // day is 24 * 3600 = 86400 seconds.
    EXPECT_EQ((*value)["Since"], Value(Date::fromTimeIntervalSinceReferenceDate(86400)));
    EXPECT_EQ((*value)["List"], Value::array({ false, "x" }));
}

TEST(PropertyListTests, GarbageIsRefusedWithAMessage)
{
    std::vector<Data> bad = {
        {},
        platform::dataFromString("not a plist"),
        platform::dataFromString("<plist><dict><key>a</key></plist>"),
        platform::dataFromString("bplist00"),
        platform::dataFromString("bplist00\x01\x02\x03garbage-garbage-garbage-garbage"),
    };
    // A valid binary list with its trailer cut off.
    Data truncated = PropertyList::write(Value::array({ 1, 2, 3 }), PropertyList::Format::Binary);
    // The trailer is the last 32 bytes, so after the cut the reader finds other bytes where it
    // expects sizes, counts and offsets.
    truncated.resize(truncated.size() - 10);
    bad.push_back(truncated);
    for (const auto& bytes : bad) {
        std::string error;
        EXPECT_FALSE(PropertyList::read(bytes, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(PropertyListTests, CorruptedBinaryNeverCrashes)
{
    Data good = PropertyList::write(
        Value::dictionary({ { "a", Value::array({ 1, "two", 3.0 }) }, { "b", Value(Data { 1, 2 }) } }),
        PropertyList::Format::Binary);
    // Flip every byte in turn: each read either fails or answers some value, and never crashes.
    for (std::size_t i = 8; i < good.size(); ++i) {
        // A fresh copy for each position keeps the damage to one byte at a time.
        Data bytes = good;
        bytes[i] ^= 0xff;
        (void)PropertyList::read(bytes);
    }
    EXPECT_TRUE(PropertyList::read(good).has_value());
}

namespace {

// A binary property list put together object by object, so tests can build what no writer makes:
// shared members, cycles, keys with NUL characters. Object 0 is the top; references are indexes.
class HandMadeBinaryList {
public:
    // Takes the object as stored, marker byte included, and returns the index by which containers
    // refer to it. Since object 0 is the top, the outermost container has to be added first.
    std::size_t add(std::vector<std::uint8_t> object)
    {
        objects_.push_back(std::move(object));
        return objects_.size() - 1;
    }
    // A container marker (0xA0 array, 0xD0 dictionary) with `count` members and its references.
    std::size_t addContainer(std::uint8_t marker, std::size_t count, const std::vector<std::size_t>& refs)
    {
        // Up to 14 members the count sits in the low half of the marker. From 15 on that half is
        // 0xF and an integer object follows, where 0x12 announces four bytes: 20,000 entries of a
        // dictionary start as DF 12 00 00 4E 20. A dictionary needs twice `count` references, all
        // keys first and then all values; the number is not checked here.
        std::vector<std::uint8_t> object;
        if (count < 15) {
            object.push_back(static_cast<std::uint8_t>(marker | count));
        } else {
            object = { static_cast<std::uint8_t>(marker | 0xF), 0x12 };
            appendBigEndian(object, count, 4);
        }
        // The references are written once their size is known.
        containers_.push_back({ objects_.size(), refs });
        // Added after the entry in containers_, which uses the old size as this object's index. In
        // the other order the references would be appended to the wrong object.
        objects_.push_back(std::move(object));
        return objects_.size() - 1;
    }
    std::size_t size() const { return objects_.size(); }

    Data bytes() const
    {
        // One size serves every reference, chosen so that the highest index fits: one byte for up
        // to 255 objects, four for the 200,001 objects of the deep list.
        const std::size_t refSize = objects_.size() < 256 ? 1 : objects_.size() < 65536 ? 2 : 4;
        // The references are appended to a copy, so the list itself stays unchanged and bytes()
        // may be called again, even after more objects are added.
        std::vector<std::vector<std::uint8_t>> objects = objects_;
        for (const auto& [index, refs] : containers_) {
            for (std::size_t ref : refs)
                appendBigEndian(objects[index], ref, refSize);
        }
        Data out = platform::dataFromString("bplist00");
        std::vector<std::size_t> offsets;
        for (const auto& object : objects) {
            offsets.push_back(out.size());
            out.insert(out.end(), object.begin(), object.end());
        }
        const std::size_t table = out.size();
        // The table starts behind all objects, so a size that can hold its position can hold each
        // object's offset too.
        const std::size_t offsetSize = table < 256 ? 1 : table < 65536 ? 2 : 4;
        for (std::size_t offset : offsets)
            appendBigEndian(out, offset, offsetSize);
        // The trailer is 32 bytes: six zeros, the two sizes, then eight bytes each for the object
        // count, the index of the top object and the start of the offset table.
        std::vector<std::uint8_t> trailer(6, 0);
        trailer.push_back(static_cast<std::uint8_t>(offsetSize));
        trailer.push_back(static_cast<std::uint8_t>(refSize));
        appendBigEndian(trailer, objects.size(), 8);
        appendBigEndian(trailer, 0, 8);
        appendBigEndian(trailer, table, 8);
        out.insert(out.end(), trailer.begin(), trailer.end());
        return out;
    }

private:
    std::vector<std::vector<std::uint8_t>> objects_;
    std::vector<std::pair<std::size_t, std::vector<std::size_t>>> containers_;

    static void appendBigEndian(std::vector<std::uint8_t>& out, std::uint64_t value, std::size_t size)
    {
        // The test compares before it decrements, so the unsigned counter ends cleanly at 0.
        // Writing 20,000 in four bytes gives 00 00 4E 20; bits above `size` bytes are dropped.
        for (std::size_t i = size; i-- > 0;)
            out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
};

// {key: "x"} with the key object given as its bytes.
Data dictionaryWithKey(std::vector<std::uint8_t> key)
{
    HandMadeBinaryList list;
    // References may name objects that are added later, because they are only written out in
    // bytes(). Here 1 is the key and 2 the value.
    list.addContainer(0xD0, 1, { 1, 2 });
    list.add(std::move(key));
    list.add({ 0x51, 'x' });
    return list.bytes();
}

// Arrays nested `levels` deep around "leaf", each level referring to the one below `fanOut` times.
Data nestedBinaryArrays(std::size_t levels, std::size_t fanOut)
{
    HandMadeBinaryList list;
    // Each level gets its own number as index, so level + 1 is the next one down and the last
    // level points at the leaf. With a fanOut of 2 the file grows by one small object per level
    // while the expanded tree doubles: 40 levels stand for 2^40 leaves.
    for (std::size_t level = 0; level < levels; ++level)
        list.addContainer(0xA0, fanOut, std::vector<std::size_t>(fanOut, level + 1));
    list.add({ 0x54, 'l', 'e', 'a', 'f' });
    return list.bytes();
}

Data nestedXmlArrays(std::size_t levels)
{
    // Gives the same value as nestedBinaryArrays() with a fanOut of 1, so the two forms can be
    // compared with each other.
    std::string text = "<plist version=\"1.0\">";
    for (std::size_t i = 0; i < levels; ++i)
        text += "<array>";
    text += "<string>leaf</string>";
    for (std::size_t i = 0; i < levels; ++i)
        text += "</array>";
    text += "</plist>";
    return platform::dataFromString(text);
}

Data xmlWithNul(const std::string& before, const std::string& after)
{
    std::string text = "<plist version=\"1.0\"><dict><key>" + before;
    // The NUL is pushed as a character because appending a C string would stop in front of it.
    text.push_back('\0');
    text += after + "</key><string>x</string></dict></plist>";
    return platform::dataFromString(text);
}

struct HostileListCase {
    const char* what;
    Data bytes;
    const char* message; // part of the refusal's message
};

} // namespace

TEST(PropertyListTests, HostileListsAreRefusedBeforeTheLibrarySeesThem)
{
    // Each of these aborted, overflowed the stack or ran for minutes in the library.
    HandMadeBinaryList cycle;
    // The array is object 0 and its only member is object 0.
    cycle.addContainer(0xA0, 1, { 0 });
    HandMadeBinaryList sharedKeys;
    std::vector<std::size_t> refs;
    const std::size_t keys = 20'000;
    // The first 20,000 references all name the key, object 1, and the next 20,000 the value,
    // object 2. At one byte per reference the file stays near 42 KB, but expanding it would copy
    // 20,000 * 2048 bytes, about 41 MB of key text.
    for (std::size_t i = 0; i < keys; ++i)
        refs.push_back(1);
    for (std::size_t i = 0; i < keys; ++i)
        refs.push_back(2);
    sharedKeys.addContainer(0xD0, keys, refs);
    // 0x5F marks ASCII text whose length follows, and 0x12 a four-byte integer, here 0x0800 =
    // 2048. It has to match the number of characters added on the next line.
    std::vector<std::uint8_t> longKey { 0x5F, 0x12, 0x00, 0x00, 0x08, 0x00 }; // 2 KB of "k"
    longKey.resize(longKey.size() + 2048, 'k');
    sharedKeys.add(longKey);
    sharedKeys.add({ 0x51, 'x' });

    // The marker 0x62 means two UTF-16 units, so the first key is 'a' followed by NUL; 0x53 means
    // three ASCII characters. Its 53 bytes are 8 of header, 10 of objects, 3 of offsets and 32 of
    // trailer.
    const std::vector<HostileListCase> cases = {
        { "UTF-16 key holding NUL (53 bytes)", dictionaryWithKey({ 0x62, 0, 'a', 0, 0 }), "NUL" },
        { "ASCII key holding NUL", dictionaryWithKey({ 0x53, 'a', 0, 'b' }), "NUL" },
        { "key that is a number", dictionaryWithKey({ 0x10, 7 }), "not text" },
        { "XML key holding a raw NUL", xmlWithNul("a", "b"), "NUL" },
        { "XML key holding NUL in CDATA", xmlWithNul("<![CDATA[a", "b]]>"), "NUL" },
        { "XML reference to NUL",
            platform::dataFromString("<plist><dict><key>a&#x0000;b</key><true/></dict></plist>"), "NUL" },
        { "binary arrays 200,000 deep", nestedBinaryArrays(200'000, 1), "nested deeper than 512" },
        { "XML arrays 200,000 deep", nestedXmlArrays(200'000), "nested deeper than 512" },
        { "binary arrays doubling 40 times (about 130 bytes)", nestedBinaryArrays(40, 2), "500000 objects" },
        { "one 2 KB key shared by 20,000 entries", sharedKeys.bytes(), "bytes of text and data" },
        { "array holding itself", cycle.bytes(), "refers to itself" },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        std::string error;
        EXPECT_FALSE(PropertyList::read(item.bytes, &error).has_value());
        // Looks for part of the message, so a list refused for some other reason than the intended
        // one still fails the test.
        EXPECT_NE(error.find(item.message), std::string::npos) << error;
    }
}

TEST(PropertyListTests, ListsWithinTheLimitsStillRead)
{
    // Nesting right at the limit, in both forms.
    auto deepBinary = PropertyList::read(nestedBinaryArrays(PropertyList::kMaxDepth, 1));
    // kMaxDepth counts the arrays only; the text inside the innermost one is not a further level.
    // One more array is refused, as checked below.
    ASSERT_TRUE(deepBinary.has_value());
    auto deepXml = PropertyList::read(nestedXmlArrays(PropertyList::kMaxDepth));
    ASSERT_TRUE(deepXml.has_value());
    EXPECT_EQ(*deepXml, *deepBinary);
    std::string error;
    EXPECT_FALSE(PropertyList::read(nestedBinaryArrays(PropertyList::kMaxDepth + 1, 1), &error));
    EXPECT_FALSE(PropertyList::read(nestedXmlArrays(PropertyList::kMaxDepth + 1), &error));

    // Shared members are fine while what they expand to stays within the budget: 2^12 leaves.
    auto shared = PropertyList::read(nestedBinaryArrays(12, 2), &error);
    ASSERT_TRUE(shared.has_value()) << error;
    // Walks down through the second member each time, the one that repeats a reference already
    // used, to show that shared objects are read in full at each place. The 12 levels expand to
    // 8191 objects, far below the 500000 named in the refusal above. The pointers stay valid
    // because `shared` is not changed.
    const Value* node = &*shared;
    for (int level = 0; level < 12; ++level) {
        ASSERT_EQ(node->size(), 2u);
        node = &(*node)[1];
    }
    EXPECT_EQ(*node, Value("leaf"));

    // Character references other than NUL still read.
    auto referenced = PropertyList::read(
        platform::dataFromString(
            "<plist><dict><key>a&#010;b</key><string>&#x4e2d;&#38;</string></dict></plist>"),
        &error);
    ASSERT_TRUE(referenced.has_value()) << error;
    // The reference &#010; begins with a zero like a reference to NUL but stands for 10, a line
    // feed, so the check has to work out the number and not stop at the first digit.
    EXPECT_EQ((*referenced)["a\nb"], Value("中&"));

    // Keys in UTF-16 are read; a NUL is refused in keys only, not inside a text value.
    auto key = PropertyList::read(dictionaryWithKey({ 0x62, 0x4e, 0x2d, 0x65, 0x87 }), &error);
    ASSERT_TRUE(key.has_value()) << error;
    // The key's units 0x4E2D and 0x6587 are these two characters; the reader turns them into
    // UTF-8.
    EXPECT_EQ((*key)["中文"], Value("x"));
    HandMadeBinaryList valueWithNul;
    valueWithNul.addContainer(0xD0, 1, { 1, 2 });
    valueWithNul.add({ 0x51, 'k' });
    valueWithNul.add({ 0x53, 'a', 0, 'b' });
    auto withNul = PropertyList::read(valueWithNul.bytes(), &error);
    ASSERT_TRUE(withNul.has_value()) << error;
    // Only the type is checked, so this test does not fix which text a NUL in a value turns into.
    EXPECT_TRUE((*withNul)["k"].isString());
}

TEST(PropertyListTests, ARefusalWithoutAnErrorToFillIsLoggedOnce)
{
    auto log = std::make_shared<platform::Logger::MemorySink>();
    platform::Logger::addSink(log);
    // No error string is passed, so the log is the only place where the reason can go.
    EXPECT_FALSE(PropertyList::read(dictionaryWithKey({ 0x62, 0, 'a', 0, 0 })).has_value());
    // Sinks are shared by the whole program. The sink is removed before the next check, because
    // ASSERT_EQ leaves the function on failure and would leave it registered.
    platform::Logger::removeSink(log);
    ASSERT_EQ(log->lines().size(), 1u);
    EXPECT_NE(log->lines()[0].find("NUL"), std::string::npos);
}

TEST(PropertyListTests, ADateThatIsNotANumberStillReads)
{
    HandMadeBinaryList list;
    // 0x33 marks a date, stored as an eight-byte big-endian double, and 7F F8 followed by zeros is
    // a NaN. The object is also the top of the list, with no container around it.
    list.add({ 0x33, 0x7f, 0xf8, 0, 0, 0, 0, 0, 0 });
    std::string error;
    auto value = PropertyList::read(list.bytes(), &error);
    ASSERT_TRUE(value.has_value()) << error;
    // The date cannot be compared by its number, as a NaN is not equal even to itself.
    EXPECT_TRUE(value->isDate());
}

TEST(PropertyListTests, TextThatIsNoUTF8ReadsAndWritesWithReplacementCharacters)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    // The first literal is split because "\xffb" would be taken as one longer hex escape. The
    // number of replacement characters depends on the bytes: E4 B8 is the valid start of a
    // three-byte character and gives one, while neither C0 nor AF can start or continue anything
    // valid and each gives its own.
    const Case cases[] = {
        { "stray byte",
            "a\xff"
            "b",
            "a\uFFFDb" },
        { "cut-short sequence", "pay\xe4\xb8", "pay\uFFFD" },
        { "overlong slash", "\xc0\xaf", "\uFFFD\uFFFD" },
        { "valid text stays", "钱包", "钱包" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A list written elsewhere, with such bytes in a key and in a text.
        const std::string xml
            = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
              "\t<key>"
            + c.bytes + "</key>\n\t<string>" + c.bytes + "</string>\n</dict>\n</plist>\n";
        auto read = PropertyList::read(platform::dataFromString(xml));
        ASSERT_TRUE(read.has_value());
        const Value expected = Value::dictionary({ { c.text, c.text } });
        EXPECT_EQ(*read, expected);
        // Text the app made of raw bytes is stored the same way, so what is written always reads back.
        const Value made = Value::dictionary({ { c.bytes, Value::array({ c.bytes }) } });
        for (auto format : kFormats) {
            SCOPED_TRACE(formatName(format));
            EXPECT_EQ(roundTrip(*read, format), expected);
            // Keys and members go through the same replacement, so the text has to come back alike
            // in both places.
            EXPECT_EQ(roundTrip(made, format), Value::dictionary({ { c.text, Value::array({ c.text }) } }));
        }
    }
}

TEST(PropertyListTests, ANulInATextReadsAndWritesAsAReplacementCharacter)
{
    // The library writes a text only up to a NUL: the rest would be lost, and a binary list holding
    // such a text would change each time it is stored.
    const std::string withNul("a\0b", 3);
    const Value made = Value::dictionary({ { "k", Value::array({ withNul }) }, { withNul, 1 } });
    const Value expected = Value::dictionary({ { "k", Value::array({ "a\uFFFDb" }) }, { "a\uFFFDb", 1 } });
    for (auto format : kFormats) {
        SCOPED_TRACE(formatName(format));
        const Value back = roundTrip(made, format);
        EXPECT_EQ(back, expected);
        // Writing the value read back gives the same bytes as the first write, so the replacement
        // happens once and storing again changes nothing.
        EXPECT_EQ(PropertyList::write(back, format), PropertyList::write(made, format));
    }
}
