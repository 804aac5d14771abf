/*
 * Checks the functions that read a Value, or the entry under a key of a dictionary, as text. The
 * readings differ in the kinds they accept and in how they write numbers and bools. For a kind it
 * does not accept, a plain form gives an empty string and a present form gives no value, which
 * keeps a stored empty text apart from an absent one. The null-word functions work on the
 * resulting text, so they are applied after a reading. Tables list the expected result for each
 * kind.
 */
#include "Platform/Foundation/ValueText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using platform::Value;

namespace {

// One row a kind of value stored under "k", and what each reading gives for it.
struct KeyTextRow {
    // Also becomes part of the test's name once blanks are replaced, so it must be unique and use
    // only letters, digits and blanks.
    const char* name;
    Value value;
    // Filled for texts alone; a number gives an empty string here, not its digits.
    std::string stringOnly;
    std::string textOrNumber;
    // The fraction is cut toward zero, so -1.9 gives "-1" and 2.5 gives "2".
    std::string textOrWholeNumber;
    // The only reading that takes arrays and dictionaries. The null object still gives an empty
    // string, not its printed form "<null>".
    std::string textOrDescription;
    // Differs from textOrNumber for bools only: "true" and "false" in place of "1" and "0".
    std::string textOrNumberOrBoolWord;
    // Shortens long fractions, so 1.23456789 gives "1.23457", where the other number readings keep
    // every digit.
    std::string textOrShortNumber;
    // What the present forms add: whether the string, text-or-number and text-or-description
    // readings find the value there at all.
    bool stringPresent;
    // Serves the whole-number and bool-word forms as well, since they accept the same kinds and
    // differ only in how they write them.
    bool textOrNumberPresent;
    // False for the null object alone; the other kinds in the table have a description.
    bool textOrDescriptionPresent;
};

// Mixes a number and a text, so that the list has content and an empty reading cannot be put down
// to an empty list.
Value keyTextArray()
{
    Value list;
    list.append(Value(1));
    list.append(Value("two"));
    return list;
}

Value keyTextObject()
{
    Value object;
    object.set("inner", Value("x"));
    return object;
}

// Taken from description() itself, because the rows check which readings fall back to it and not
// how it is laid out. Both strings must stay above the table: objects in one file are initialized
// in order, and the rows copy them.
const std::string kArrayDescription = keyTextArray().description();
const std::string kObjectDescription = keyTextObject().description();

// A text passes through every reading unchanged, including "null" and the leading zeros of "0012".
// Dropping null words is a separate step, and digits in a text are never parsed and written anew.
const KeyTextRow kKeyTextRows[] = {
    { "text", Value("abc"), "abc", "abc", "abc", "abc", "abc", "abc", true, true, true },
    { "empty text", Value(""), "", "", "", "", "", "", true, true, true },
    { "digits as text", Value("0012"), "0012", "0012", "0012", "0012", "0012", "0012", true, true, true },
    { "null word kept", Value("null"), "null", "null", "null", "null", "null", "null", true, true, true },
    { "nil word kept", Value("(null)"), "(null)", "(null)", "(null)", "(null)", "(null)", "(null)", true,
        true, true },
    { "printed null kept", Value("<null>"), "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", true,
        true, true },
    { "integer", Value(42), "", "42", "42", "42", "42", "42", false, true, true },
    { "negative integer", Value(-7), "", "-7", "-7", "-7", "-7", "-7", false, true, true },
    { "zero", Value(0), "", "0", "0", "0", "0", "0", false, true, true },
    // The short reading goes through a double, so an integer past 2^53 comes back rounded.
    { "big integer", Value(static_cast<long long>(9007199254740993LL)), "", "9007199254740993",
        "9007199254740993", "9007199254740993", "9007199254740993", "9007199254740992", false, true, true },
    { "double", Value(2.5), "", "2.5", "2", "2.5", "2.5", "2.5", false, true, true },
    { "negative double", Value(-1.9), "", "-1.9", "-1", "-1.9", "-1.9", "-1.9", false, true, true },
    { "long double", Value(1.23456789), "", "1.23456789", "1", "1.23456789", "1.23456789", "1.23457", false,
        true, true },
    { "whole double", Value(3.0), "", "3", "3", "3", "3", "3", false, true, true },
    { "true", Value(true), "", "1", "1", "1", "true", "1", false, true, true },
    { "false", Value(false), "", "0", "0", "0", "false", "0", false, true, true },
    { "null object", Value(), "", "", "", "", "", "", false, false, false },
    { "array", keyTextArray(), "", "", "", kArrayDescription, "", "", false, false, true },
    { "object", keyTextObject(), "", "", "", kObjectDescription, "", "", false, false, true },
};

class ValueKeyText : public ::testing::TestWithParam<KeyTextRow> { };

TEST_P(ValueKeyText, EachReadingOfAKeyTakesItsKinds)
{
    const KeyTextRow& row = GetParam();
    Value holder;
    // The same value is read through this key and then directly, so the two forms cannot drift
    // apart unnoticed.
    holder.set("k", row.value);
    EXPECT_EQ(platform::stringOnly(holder, "k"), row.stringOnly);
    EXPECT_EQ(platform::textOrNumber(holder, "k"), row.textOrNumber);
    EXPECT_EQ(platform::textOrWholeNumber(holder, "k"), row.textOrWholeNumber);
    EXPECT_EQ(platform::textOrDescription(holder, "k"), row.textOrDescription);
    EXPECT_EQ(platform::textOrNumberOrBoolWord(holder, "k"), row.textOrNumberOrBoolWord);
    // The value form reads the same as the key form.
    EXPECT_EQ(platform::stringOnly(row.value), row.stringOnly);
    EXPECT_EQ(platform::textOrNumber(row.value), row.textOrNumber);
    EXPECT_EQ(platform::textOrWholeNumber(row.value), row.textOrWholeNumber);
    EXPECT_EQ(platform::textOrDescription(row.value), row.textOrDescription);
    EXPECT_EQ(platform::textOrNumberOrBoolWord(row.value), row.textOrNumberOrBoolWord);
    EXPECT_EQ(platform::textOrShortNumber(row.value), row.textOrShortNumber);
    // The present forms give the same text where the value is there, and nothing where it is not.
    const auto present = [](bool there, const std::string& text) {
        // Presence is passed in and not guessed from the text: the "empty text" row expects an
        // optional holding an empty string, while the null object expects no value.
        return there ? std::optional<std::string>(text) : std::nullopt;
    };
    EXPECT_EQ(platform::presentString(holder, "k"), present(row.stringPresent, row.stringOnly));
    EXPECT_EQ(platform::presentTextOrNumber(holder, "k"), present(row.textOrNumberPresent, row.textOrNumber));
    EXPECT_EQ(platform::presentTextOrDescription(holder, "k"),
        present(row.textOrDescriptionPresent, row.textOrDescription));
    // Uses the text-or-number flag, as writing a bool as a word does not change whether it is
    // found.
    EXPECT_EQ(platform::presentTextOrNumberOrBoolWord(holder, "k"),
        present(row.textOrNumberPresent, row.textOrNumberOrBoolWord));
    EXPECT_EQ(platform::presentString(row.value), present(row.stringPresent, row.stringOnly));
    EXPECT_EQ(platform::presentTextOrNumber(row.value), present(row.textOrNumberPresent, row.textOrNumber));
    EXPECT_EQ(platform::presentTextOrWholeNumber(row.value),
        present(row.textOrNumberPresent, row.textOrWholeNumber));
    EXPECT_EQ(platform::presentTextOrDescription(row.value),
        present(row.textOrDescriptionPresent, row.textOrDescription));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ValueKeyText, ::testing::ValuesIn(kKeyTextRows),
    [](const ::testing::TestParamInfo<KeyTextRow>& info) {
        std::string name;
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "big
        // integer" becomes "big_integer".
        for (const char* c = info.param.name; *c; ++c)
            name += (*c == ' ') ? '_' : *c;
        return name;
    });

TEST(ValueKeyTextHolder, MissingKeysAndNonDictionaryHoldersReadEmpty)
{
    Value holder;
    holder.set("present", Value("here"));
    // A dictionary lacking the key, then four values that are no dictionary. The text "present"
    // matches a key used below, so a reading that confused a text with its key would show.
    const Value holders[] = { holder, Value(), Value("present"), Value(5), keyTextArray() };
    for (const Value& h : holders) {
        SCOPED_TRACE(h.description());
        EXPECT_EQ(platform::stringOnly(h, "absent"), "");
        EXPECT_EQ(platform::textOrNumber(h, "absent"), "");
        EXPECT_EQ(platform::textOrWholeNumber(h, "absent"), "");
        EXPECT_EQ(platform::textOrDescription(h, "absent"), "");
        EXPECT_EQ(platform::textOrNumberOrBoolWord(h, "absent"), "");
        EXPECT_EQ(platform::presentString(h, "absent"), std::nullopt);
        EXPECT_EQ(platform::presentTextOrNumber(h, "absent"), std::nullopt);
        EXPECT_EQ(platform::presentTextOrDescription(h, "absent"), std::nullopt);
    }
    // Only the dictionary answers the key it holds.
    EXPECT_EQ(platform::stringOnly(holder, "present"), "here");
    // The holder is a text equal to the key. Even the most accepting reading must give nothing,
    // and not fall back to describing the holder.
    EXPECT_EQ(platform::textOrDescription(Value("present"), "present"), "");
}

TEST(ValueKeyTextNullWord, OnlyTheNullWordsBecomeEmpty)
{
    const struct {
        const char* in;
        const char* out;
        // The null pointer also stands for the expected answer of isNullWord, so one column serves
        // both checks.
        const char* presentOut; // nullptr: nothing
    } rows[] = {
        { "null", "", nullptr },
        { "(null)", "", nullptr },
        { "", "", "" },
        { "NULL", "NULL", "NULL" },
        { "<null>", "<null>", "<null>" },
        { "nullable", "nullable", "nullable" },
        { " null", " null", " null" },
        { "0", "0", "0" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.in);
        // The whole text has to match, case and blanks included: "NULL", " null" and "nullable"
        // are kept.
        EXPECT_EQ(platform::withoutNullWord(row.in), row.out);
        const std::optional<std::string> expected
            = row.presentOut ? std::optional<std::string>(row.presentOut) : std::nullopt;
        // Only this form separates a null word from an empty text. Both come out empty from
        // withoutNullWord, but here "null" gives no value and "" gives an empty string.
        EXPECT_EQ(platform::presentWithoutNullWord(std::string(row.in)), expected);
        EXPECT_EQ(platform::isNullWord(row.in), row.presentOut == nullptr);
    }
    // An absent text stays absent, which lets this function be applied straight to the result of a
    // present reading.
    EXPECT_EQ(platform::presentWithoutNullWord(std::nullopt), std::nullopt);
}

// The null-dropping readings: the null words read as nothing, as a missing key does; the rest as the
// plain reading gives it.
TEST(ValueKeyTextUnlessNull, NullWordsReadAsNothing)
{
    const std::optional<std::string> none;
    const struct {
        const char* name;
        Value value;
        std::string string;
        // Read with textOrNumber, so a bool gives "1" here and "true" only in the bool-word
        // columns.
        std::string number;
        std::string description;
        // Not implied by the plain column: an empty text and a null word are both empty there, but
        // only the empty text is present here.
        std::optional<std::string> presentNumber;
        std::optional<std::string> presentDescription;
        std::string boolWord;
        std::optional<std::string> presentBoolWord;
    } rows[] = {
        { "null word", Value("null"), "", "", "", none, none, "", none },
        { "nil word", Value("(null)"), "", "", "", none, none, "", none },
        { "printed null kept", Value("<null>"), "<null>", "<null>", "<null>", "<null>", "<null>", "<null>",
            "<null>" },
        { "empty text", Value(""), "", "", "", "", "", "", "" },
        { "text", Value("abc"), "abc", "abc", "abc", "abc", "abc", "abc", "abc" },
        { "integer", Value(7), "", "7", "7", "7", "7", "7", "7" },
        { "bool", Value(true), "", "1", "1", "1", "1", "true", "true" },
        { "null object", Value(), "", "", "", none, none, "", none },
        { "array", keyTextArray(), "", "", kArrayDescription, none, kArrayDescription, "", none },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Value holder;
        holder.set("k", row.value);
        // The reading runs first and the null word is dropped from its result. For a number the
        // second step changes nothing, as its digits never form a null word.
        EXPECT_EQ(platform::withoutNullWord(platform::stringOnly(holder, "k")), row.string);
        EXPECT_EQ(platform::withoutNullWord(platform::textOrNumber(holder, "k")), row.number);
        EXPECT_EQ(platform::withoutNullWord(platform::textOrNumber(row.value)), row.number);
        EXPECT_EQ(platform::withoutNullWord(platform::textOrDescription(holder, "k")), row.description);
        EXPECT_EQ(
            platform::presentWithoutNullWord(platform::presentTextOrNumber(holder, "k")), row.presentNumber);
        // An array keeps its description, since the filter drops a text only when all of it is a
        // null word.
        EXPECT_EQ(platform::presentWithoutNullWord(platform::presentTextOrDescription(holder, "k")),
            row.presentDescription);
        EXPECT_EQ(platform::withoutNullWord(platform::textOrNumberOrBoolWord(holder, "k")), row.boolWord);
        EXPECT_EQ(platform::presentWithoutNullWord(platform::presentTextOrNumberOrBoolWord(holder, "k")),
            row.presentBoolWord);
    }
    // The holder is the null object, so there is no key to find, and the absence passes through
    // both steps.
    EXPECT_EQ(platform::presentWithoutNullWord(platform::presentTextOrNumberOrBoolWord(Value(), "k")), none);
}

// Numbers but not bools: a bool reads as nothing, as a list does; texts and other numbers as usual.
TEST(ValueKeyTextNonBool, BoolsAreNotTakenAsNumbers)
{
    const std::optional<std::string> none;
    const struct {
        const char* name;
        // A bool must be told apart by its kind. Its value would not do, because Value(true)
        // equals Value(1), yet the first reads as nothing and the second as "1".
        Value value;
        std::string text;
        // Separates the bool rows from the empty text: both have an empty plain reading, but only
        // the text is present.
        std::optional<std::string> present;
    } rows[] = {
        { "text", Value("abc"), "abc", "abc" },
        { "empty text", Value(""), "", "" },
        { "integer", Value(12), "12", "12" },
        { "double", Value(0.25), "0.25", "0.25" },
        { "true", Value(true), "", none },
        { "false", Value(false), "", none },
        { "null object", Value(), "", none },
        { "array", keyTextArray(), "", none },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Value holder;
        holder.set("k", row.value);
        // Key and direct forms are held to the same row, as in the table of kinds above.
        EXPECT_EQ(platform::textOrNonBoolNumber(holder, "k"), row.text);
        EXPECT_EQ(platform::presentTextOrNonBoolNumber(holder, "k"), row.present);
        EXPECT_EQ(platform::textOrNonBoolNumber(row.value), row.text);
        EXPECT_EQ(platform::presentTextOrNonBoolNumber(row.value), row.present);
    }
    EXPECT_EQ(platform::presentTextOrNonBoolNumber(Value(), "k"), none);
}

} // namespace
