#include "Platform/Foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using platform::Data;
using platform::Date;
using platform::PropertyList;
using platform::Value;

namespace platform {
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
            EXPECT_EQ(back.type(), value.type());
            EXPECT_EQ(back, value);
        }
    }
}

TEST(PropertyListTests, BinaryDatesKeepMicrosecondsXmlKeepsSeconds)
{
    for (double seconds : { 500000000.25, -86400.5, 12.000001, -3.75, 1.5 }) {
        SCOPED_TRACE(seconds);
        Value date(Date::fromTimeIntervalSinceReferenceDate(seconds));
        Value binary = roundTrip(date, PropertyList::Format::Binary);
        EXPECT_NEAR(binary.date().timeIntervalSinceReferenceDate(), seconds, 1e-6);
        Value xml = roundTrip(date, PropertyList::Format::XML);
        EXPECT_TRUE(xml.isDate());
        EXPECT_NEAR(xml.date().timeIntervalSinceReferenceDate(), seconds, 1.0);
    }
}

TEST(PropertyListTests, NestedContainersRoundTripKeepingOrder)
{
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
        EXPECT_EQ(back.dictionaryItems().keys(), value.dictionaryItems().keys());
    }
}

TEST(PropertyListTests, NullsAreLeftOutOfContainers)
{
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
    std::string xml = platform::stringFromData(
        PropertyList::write(Value::dictionary({ { "name", "a" }, { "count", 3 }, { "on", true } })));
    EXPECT_NE(xml.find("<?xml"), std::string::npos);
    EXPECT_NE(xml.find("<key>name</key>"), std::string::npos);
    EXPECT_NE(xml.find("<string>a</string>"), std::string::npos);
    EXPECT_NE(xml.find("<integer>3</integer>"), std::string::npos);
    EXPECT_NE(xml.find("<true/>"), std::string::npos);
    Data binary = PropertyList::write(Value::array({ 1 }), PropertyList::Format::Binary);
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
        Data bytes = good;
        bytes[i] ^= 0xff;
        (void)PropertyList::read(bytes);
    }
    EXPECT_TRUE(PropertyList::read(good).has_value());
}
