/*
 * Checks how a Value, which can be null, a bool, number, text, date, data, array or dictionary,
 * converts, prints, compares, copies and changes kind. Many tests walk a table or list in a loop,
 * and SCOPED_TRACE names the entry so that a failure can be traced to it. Reads of the wrong kind
 * answer zero, empty or the null object. Writes are stricter: set and append turn the null object
 * into a container and leave other kinds alone, while the mutable accessors replace whatever was
 * there. The tests share only constant tables, so their order does not matter.
 */
#include "Platform/Foundation/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

using platform::Data;
using platform::Date;
using platform::Value;

namespace {

// The three readings are stored apart because none follows from another: "-0.5" gives 0, -0.5 and
// false, while "YES" gives 0, 0.0 and true.
struct TextReading {
    const char* text;
    // Exponents are not read here, so "1e3" is 1, and digits past the 64-bit range stop at
    // LLONG_MAX or LLONG_MIN instead of wrapping.
    long long integer;
    double number;
    // In these rows a text is true when a digit 1 to 9 follows the blanks, sign and leading zeros,
    // or when it begins with a y or t of either case. It does not come from the double: ".5" reads
    // 0.5 yet is false.
    bool flag;
};

// The platform's text parsing: blanks skipped, optional sign, stop at the first non-numeric character.
const TextReading kTextReadings[] = {
    { "", 0, 0.0, false },
    { "0", 0, 0.0, false },
    { "42", 42, 42.0, true },
    { "  -17", -17, -17.0, true },
    { "+8", 8, 8.0, true },
    { "\t\n 12abc", 12, 12.0, true },
    { "3.75", 3, 3.75, true },
    { "-0.5", 0, -0.5, false },
    { ".5", 0, 0.5, false },
    { "1e3", 1, 1000.0, true },
    { "2.5E-2x", 2, 0.025, true },
    { "7e", 7, 7.0, true },
    { "abc", 0, 0.0, false },
    { "- 5", 0, 0.0, false },
    { "YES", 0, 0.0, true },
    { "yes", 0, 0.0, true },
    { "true", 0, 0.0, true },
    { "True", 0, 0.0, true },
    { "NO", 0, 0.0, false },
    { "false", 0, 0.0, false },
    { "00012", 12, 12.0, true },
    { "000", 0, 0.0, false },
    { "-0009", -9, -9.0, true },
    { "  y", 0, 0.0, true },
    { "99999999999999999999", LLONG_MAX, 1e20, true },
    { "-99999999999999999999", LLONG_MIN, -1e20, true },
    { "9223372036854775807", LLONG_MAX, 9223372036854775807.0, true },
    { "-9223372036854775808", LLONG_MIN, -9223372036854775808.0, true },
};

} // namespace

TEST(ValueTests, TextsParseAsThePlatformDoes)
{
    for (const auto& reading : kTextReadings) {
        SCOPED_TRACE(std::string("text: \"") + reading.text + "\"");
        Value value(reading.text);
        EXPECT_EQ(value.integerValue(), reading.integer);
        EXPECT_DOUBLE_EQ(value.doubleValue(), reading.number);
        EXPECT_EQ(value.boolValue(), reading.flag);
        // The int reading narrows the 64-bit one and does not clamp to the int range. Where the
        // cast keeps the low 32 bits, the LLONG_MAX rows expect -1 and the LLONG_MIN rows expect
        // 0.
        EXPECT_EQ(value.intValue(), static_cast<int>(reading.integer));
    }
}

TEST(ValueTests, HugeExponentsReadAsInfinityOrZero)
{
    EXPECT_TRUE(std::isinf(Value("1e999").doubleValue()));
    // Asks only for a negative result, which negative infinity satisfies; the sign has to survive
    // the overflow.
    EXPECT_LT(Value("-1e999").doubleValue(), 0);
    EXPECT_EQ(Value("1e-999").doubleValue(), 0.0);
}

TEST(ValueTests, NumbersConvert)
{
    // Fractions are cut toward zero, not rounded down, so -3.99 gives -3 and not -4.
    EXPECT_EQ(Value(3.99).integerValue(), 3);
    EXPECT_EQ(Value(-3.99).integerValue(), -3);
    // Casting an out-of-range double or a NaN to an integer is undefined in C++, so the conversion
    // has to handle both before any cast: too large clamps to LLONG_MAX, NaN gives 0.
    EXPECT_EQ(Value(1e30).integerValue(), LLONG_MAX);
    EXPECT_EQ(Value(std::nan("")).integerValue(), 0);
    EXPECT_EQ(Value(true).integerValue(), 1);
    EXPECT_DOUBLE_EQ(Value(7).doubleValue(), 7.0);
    // A number is true when it is not zero, fraction included, although 0.25 has the integer value
    // 0. The bool therefore cannot be taken from the truncated integer.
    EXPECT_TRUE(Value(0.25).boolValue());
    EXPECT_FALSE(Value(0.0).boolValue());
    EXPECT_FALSE(Value(0).boolValue());
    EXPECT_TRUE(Value(-1).boolValue());
}

TEST(ValueTests, WrongKindReadsAnswerSafeDefaults)
{
    // One value for each of six kinds, with non-empty containers and data, so an empty answer
    // below comes from the kind and not from a lack of content.
    const std::vector<Value> values = { Value(), Value(12), Value("text"), Value::array({ 1 }),
        Value::dictionary({ { "a", 1 } }), Value(Data { 1, 2 }) };
    for (const auto& value : values) {
        SCOPED_TRACE(value.description());
        if (!value.isString()) {
            EXPECT_EQ(value.string(), "");
        }
        if (!value.isArray()) {
            EXPECT_TRUE(value.arrayItems().empty());
            // Indexing a value that is no array gives the null object, so a chain of lookups can
            // go on without checking the kind at each step.
            EXPECT_TRUE(value[0].isNull());
        }
        if (!value.isDictionary()) {
            EXPECT_TRUE(value.dictionaryItems().empty());
            EXPECT_TRUE(value["a"].isNull());
            EXPECT_FALSE(value.contains("a"));
        }
        if (!value.isData()) {
            EXPECT_TRUE(value.data().empty());
        }
        // Size counts the entries of a container, never characters or bytes: the text "text" and
        // the two bytes of data both give 0.
        if (!value.isArray() && !value.isDictionary()) {
            EXPECT_EQ(value.size(), 0u);
        }
    }
    // Containers and data have no numeric reading even when they hold something: an array of one
    // entry is false, not true.
    EXPECT_EQ(Value::dictionary().integerValue(), 0);
    EXPECT_FALSE(Value::array({ 1 }).boolValue());
    EXPECT_EQ(Value(Data { 1 }).doubleValue(), 0);
}

TEST(ValueTests, UnsignedBeyondInt64BecomesDouble)
{
    // This is 2^64 - 1, too large for a signed 64-bit integer. As a double it rounds to 2^64, and
    // the expected literal rounds the same way.
    Value big(18446744073709551615ull);
    EXPECT_TRUE(big.isDouble());
    EXPECT_DOUBLE_EQ(big.doubleValue(), 18446744073709551615.0);
    // 2^63 - 1 is the largest unsigned input that still fits, so it must stay an exact integer.
    Value fits(9223372036854775807ull);
    EXPECT_TRUE(fits.isInteger());
    EXPECT_EQ(fits.integerValue(), LLONG_MAX);
}

TEST(ValueTests, NullCharPointerIsTheNullObject)
{
    // The typed variable makes this a call with a const char*. Such a null pointer gives the null
    // object, which is not the same as an empty text.
    const char* nothing = nullptr;
    EXPECT_TRUE(Value(nothing).isNull());
}

struct DescriptionCase {
    Value value;
    std::string text;
};

TEST(ValueTests, DescriptionWritesAsFormatDoes)
{
    // Doubles switch to exponent form at 1e17 and below 0.0001. Data is grouped by four bytes, and
    // dates print in UTC without the fraction: 86400.5 seconds after the start of 2001 is
    // 2001-01-02 00:00:00. Inside a container, a text with a blank is quoted and each level
    // indents by four spaces; a text on its own is never quoted.
    const std::vector<DescriptionCase> cases = {
        { Value(), "<null>" },
        { Value(true), "1" },
        { Value(false), "0" },
        { Value(0), "0" },
        { Value(-42), "-42" },
        { Value(LLONG_MIN), "-9223372036854775808" },
        { Value(0.1), "0.1" },
        { Value(100.0), "100" },
        { Value(-2.5), "-2.5" },
        { Value(1.0 / 3.0), "0.3333333333333333" },
        { Value(123456789.125), "123456789.125" },
        { Value(1e20), "1e+20" },
        { Value(1e16), "10000000000000000" },
        { Value(1e17), "1e+17" },
        { Value(0.0001), "0.0001" },
        { Value(-0.0), "-0" },
        { Value(0.00001), "1e-05" },
        { Value(0.1 + 0.2), "0.30000000000000004" },
        { Value("plain text"), "plain text" },
        { Value(Data { 0xde, 0xad, 0xbe, 0xef, 0x01 }), "<deadbeef 01>" },
        { Value(Date::fromTimeIntervalSince1970(0)), "1970-01-01 00:00:00 +0000" },
        { Value(Date::fromTimeIntervalSinceReferenceDate(86400.5)), "2001-01-02 00:00:00 +0000" },
        { Value::array({ 1, "a b", "word" }), "(\n    1,\n    \"a b\",\n    word\n)" },
        { Value::dictionary({ { "k", Value::array({}) }, { "n", Value() } }),
            "{\n    k = (\n    );\n    n = \"<null>\";\n}" },
        { Value::dictionary({ { "outer", Value::dictionary({ { "x", 1.5 } }) } }),
            "{\n    outer = {\n        x = 1.5;\n    };\n}" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.description(), c.text);
}

TEST(ValueTests, DoublesDescribeShortestRoundTrip)
{
    for (double d :
        { 0.1, 1.0 / 7.0, 2.0 / 3.0, 1e-300, 6.02214076e23, -123.456, 4.35, 9007199254740993.0 }) {
        std::string text = Value(d).description();
        // Compared exactly, since EXPECT_DOUBLE_EQ would accept a neighbouring double and hide a
        // lost last digit.
        EXPECT_EQ(std::stod(text), d) << text;
    }
}

TEST(ValueTests, TextAndNumberAreNeverEqual)
{
    // Both operand orders are checked, as equality must not depend on which side holds the text.
    EXPECT_NE(Value("5"), Value(5));
    EXPECT_NE(Value(5), Value("5"));
    EXPECT_NE(Value("5015"), Value(5015.0));
    EXPECT_NE(Value(), Value(0));
    // Emptiness does not make kinds equal either: an empty text is not the null object, and an
    // empty array is not an empty dictionary.
    EXPECT_NE(Value(""), Value());
    EXPECT_NE(Value::array({}), Value::dictionary());
}

TEST(ValueTests, NumbersCompareByValue)
{
    EXPECT_EQ(Value(5), Value(5.0));
    EXPECT_EQ(Value(5.0), Value(5L));
    EXPECT_NE(Value(5), Value(5.5));
    // A bool compares as the number 1 or 0, although it remains a kind of its own when read as
    // text.
    EXPECT_EQ(Value(true), Value(1));
    EXPECT_NE(Value(false), Value(1));
    // 2^63 is a double no int64 can hold; it must not equal LLONG_MAX after a lossy conversion.
    EXPECT_NE(Value(LLONG_MAX), Value(9223372036854775808.0));
    // 2^53 + 1 has no exact double. Converting the integer would round it to 2^53 and make the two
    // look equal, so the comparison must be exact.
    EXPECT_NE(Value(9007199254740993LL), Value(9007199254740992.0));
}

TEST(ValueTests, DictionariesEqualRegardlessOfOrder)
{
    // Order is left out of dictionary equality only; the entries still keep it for iteration. For
    // arrays, order is part of the value.
    Value a = Value::dictionary({ { "x", 1 }, { "y", "two" } });
    Value b = Value::dictionary({ { "y", "two" }, { "x", 1 } });
    EXPECT_EQ(a, b);
    b.set("y", "three");
    EXPECT_NE(a, b);
    EXPECT_NE(a, Value::dictionary({ { "x", 1 } }));
    EXPECT_NE(Value::array({ 1, 2 }), Value::array({ 2, 1 }));
    EXPECT_EQ(Value(Date::fromTimeIntervalSince1970(5)), Value(Date::fromTimeIntervalSince1970(5)));
    EXPECT_NE(Value(Data { 1 }), Value(Data { 2 }));
}

TEST(ValueTests, DictionaryKeepsInsertionOrderAndPlaceOnReplace)
{
    Value value;
    value.set("b", 1).set("a", 2).set("c", 3);
    // Replacing the value of an existing key keeps its place, so "a" stays second instead of
    // moving behind "c".
    value.set("a", 20);
    EXPECT_EQ(value.dictionaryItems().keys(), (std::vector<std::string> { "b", "a", "c" }));
    EXPECT_EQ(value["a"], Value(20));
    // The result tells whether the key was there, hence false for the second removal of the same
    // key.
    EXPECT_TRUE(value.remove("b"));
    EXPECT_FALSE(value.remove("b"));
    EXPECT_EQ(value.dictionaryItems().keys(), (std::vector<std::string> { "a", "c" }));
    EXPECT_EQ(value.size(), 2u);
}

TEST(ValueTests, NullGrowsIntoContainerOnFirstWrite)
{
    // The first write decides the kind: set makes the null object a dictionary, append makes it an
    // array.
    Value dictionary;
    dictionary.set("k", "v");
    EXPECT_TRUE(dictionary.isDictionary());
    Value array;
    array.append(1).append("two");
    EXPECT_TRUE(array.isArray());
    EXPECT_EQ(array.size(), 2u);
    EXPECT_EQ(array[1], Value("two"));
    // Index 2 is one past the end of two entries and reads as the null object.
    EXPECT_TRUE(array[2].isNull());
}

TEST(ValueTests, WritesToOtherKindsAreIgnored)
{
    Value text("keep");
    // Neither write throws or converts the text; a caller that wants the kind replaced has to use
    // the mutable accessors.
    text.set("k", 1);
    text.append(2);
    EXPECT_EQ(text, Value("keep"));
    Value array = Value::array({ 1 });
    array.set("k", 1);
    EXPECT_EQ(array, Value::array({ 1 }));
}

TEST(ValueTests, CopiesAreIndependent)
{
    Value original = Value::dictionary({ { "list", Value::array({ 1, 2 }) }, { "name", "a" } });
    Value copy = original;
    copy.set("name", "b");
    // The write goes two levels down. Separating only the outer dictionary would leave the inner
    // list common to both values, and the original's list would grow to 3 as well.
    copy.mutableDictionary().find("list")->append(3);
    EXPECT_EQ(original["name"], Value("a"));
    EXPECT_EQ(original["list"].size(), 2u);
    EXPECT_EQ(copy["list"].size(), 3u);
    EXPECT_EQ(copy["name"], Value("b"));

    Value items = Value::array({ "x" });
    Value itemsCopy = items;
    // Here the source of the copy is changed, so independence is checked in the other direction
    // too.
    items.mutableArray().push_back("y");
    EXPECT_EQ(itemsCopy.size(), 1u);
}

TEST(ValueTests, MutableAccessorsTurnOtherKindsIntoEmptyContainers)
{
    Value value(5);
    // The 5 is discarded and the array starts empty; the next accessor discards that array in
    // turn. Merely asking for mutable access to the wrong kind loses the content.
    value.mutableArray().push_back("a");
    EXPECT_EQ(value, Value::array({ "a" }));
    value.mutableDictionary().set("k", 1);
    EXPECT_EQ(value, Value::dictionary({ { "k", 1 } }));
}

TEST(ValueTests, DictionaryFindAndGet)
{
    // A key given twice makes one entry and the later value wins, so three pairs give a size of 2.
    Value::Dictionary dictionary { { "a", 1 }, { "a", 2 }, { "b", Value() } };
    EXPECT_EQ(dictionary.size(), 2u);
    EXPECT_EQ(dictionary.get("a"), Value(2));
    // Contains is what separates a key holding the null object from a missing key, since the value
    // read for "b" is null.
    EXPECT_TRUE(dictionary.contains("b"));
    EXPECT_TRUE(dictionary.get("b").isNull());
    EXPECT_EQ(dictionary.find("zzz"), nullptr);
    // An ASSERT, because the pointer is dereferenced next and a null one has to end the test
    // first.
    ASSERT_NE(dictionary.find("a"), nullptr);
    *dictionary.find("a") = "changed";
    EXPECT_EQ(dictionary.get("a"), Value("changed"));
}

// Short texts are held in the value itself and longer ones shared: both must read, copy, move, compare
// and turn into other kinds alike, at the lengths on either side of the line.
TEST(ValueTests, TextsOfEveryLengthCopyMoveAndCompareAlike)
{
    for (const int n : { 0, 1, 14, 15, 16, 17, 40, 300 }) {
        const auto length = static_cast<std::size_t>(n);
        SCOPED_TRACE(length);
        const std::string text(length, 'q');
        Value original(text);
        ASSERT_TRUE(original.isString());
        EXPECT_EQ(original.string(), text);
        EXPECT_EQ(original.description(), text);

        Value copy = original;
        EXPECT_EQ(copy, original);
        EXPECT_EQ(copy.string(), text);
        // A copy counts as sharing at every length tested, including texts held in the value
        // itself.
        EXPECT_TRUE(copy.sharesPayloadWith(original));
        EXPECT_FALSE(Value(text + "x").sharesPayloadWith(original));

        Value moved = std::move(copy);
        EXPECT_EQ(moved.string(), text);
        // What a value is moved out of is left the null object.
        EXPECT_TRUE(copy.isNull());

        // Assignments between kinds leave no trace of the kind before.
        Value changing(Value::dictionary({ { "a", 1 } }));
        changing = original;
        EXPECT_EQ(changing, original);
        // The dictionary before had one entry; a size of 0 shows that the text did not inherit it.
        EXPECT_EQ(changing.size(), 0u);
        changing = Value(7);
        EXPECT_EQ(changing.integerValue(), 7);
        EXPECT_EQ(changing.string(), "");
        changing = Value(text + "!");
        EXPECT_EQ(changing.string(), text + "!");
        EXPECT_NE(changing, original);
        changing.set("k", Value(text)); // a text is not a dictionary: the write is ignored
        EXPECT_EQ(changing.string(), text + "!");
        // Back to the null object first, because set would be ignored on a text and could not grow
        // a dictionary.
        changing = Value();
        changing.set("k", Value(text));
        EXPECT_EQ(changing["k"].string(), text);

        // Equal texts are equal whichever way they are held; a text never equals a number.
        EXPECT_EQ(Value(std::string(text)), Value(std::string_view(text)));
        // Skipped for length 0, where both texts would be empty and therefore equal.
        if (length > 0) {
            EXPECT_NE(Value(std::string(length, 'r')), original);
        }
        EXPECT_NE(Value("5"), Value(5));

        // In containers, through their growth and copies.
        Value list;
        // The number makes each entry distinct, so one lost or misplaced during growth shows up.
        // It also adds one or two characters: a length of 14 yields texts of 15 and 16.
        for (int i = 0; i < 40; ++i)
            list.append(Value(text + std::to_string(i)));
        Value listCopy = list;
        listCopy.append(Value("tail"));
        ASSERT_EQ(list.size(), 40u);
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(list[i].string(), text + std::to_string(i));
            EXPECT_EQ(listCopy[i].string(), text + std::to_string(i));
        }
    }
}

// A value assigned what one of its own entries holds, as unwrapping a reply's "data" does, keeps that
// entry's content though the assignment lets go of the container holding it.
TEST(ValueTests, AssigningAnInnerValueToItsContainerKeepsIt)
{
    const std::string longText(64, 'd');
    for (const Value& inner : { Value::dictionary({ { "k", Value(longText) } }),
             Value::array({ Value(longText) }), Value(longText), Value("short"), Value(3.5) }) {
        SCOPED_TRACE(inner.description());
        Value moved = Value::dictionary({ { "data", inner }, { "other", Value(1) } });
        // The source lives inside the container being overwritten. The assignment must take hold
        // of the content before it releases the dictionary, or it would read from a destroyed
        // entry.
        moved = std::move(*moved.mutableDictionary().find("data"));
        // Compared with the loop's own value, which moving the entry out must leave whole.
        EXPECT_EQ(moved, inner);

        Value copied = Value::array({ inner, Value(2) });
        // The same hazard by copy and with an array as the container.
        copied = copied[0];
        EXPECT_EQ(copied, inner);
    }
}
