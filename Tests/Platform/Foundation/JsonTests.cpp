/*
 * Tests reading JSON text into Value and writing it back, with the nlohmann library as the
 * reference for what is accepted and how it is laid out. The first tests fix the rules of Value
 * itself: kinds of numbers, order of keys, the depth limit, escapes, and the forms of bytes and
 * dates. Later ones feed the same text to both readers and compare first the verdict and then the
 * written result. The last one controls the memory around a text to show that the reader respects
 * its end.
 */
#include "Platform/Foundation/Value.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

using platform::Data;
using platform::Date;
using platform::Value;

namespace {

// For texts that are expected to be valid. A failure is recorded with the reader's message, and
// the test goes on with a null value instead of reaching into an empty optional.
Value parse(std::string_view text)
{
    std::string error;
    auto value = Value::fromJSON(text, &error);
    EXPECT_TRUE(value.has_value()) << text << ": " << error;
    return value.value_or(Value());
}

struct NumberCase {
    const char* json;
    Value::Type type;
    Value expected;
};

} // namespace

TEST(JsonTests, NumbersKeepTheirKind)
{
    // A number without fraction or exponent is an Integer as long as it fits 64 signed bits:
    // 9223372036854775807 still does, one more becomes a Double. "1.0" and "1e2" are Doubles
    // although their values are whole, "-0" is the Integer 0, and digits in quotes stay a String.
    const std::vector<NumberCase> cases = {
        { "0", Value::Type::Integer, Value(0) },
        { "-12", Value::Type::Integer, Value(-12) },
        { "9223372036854775807", Value::Type::Integer, Value(LLONG_MAX) },
        { "-9223372036854775808", Value::Type::Integer, Value(LLONG_MIN) },
        { "9223372036854775808", Value::Type::Double, Value(9223372036854775808.0) },
        { "18446744073709551615", Value::Type::Double, Value(18446744073709551615.0) },
        { "100000000000000000000000", Value::Type::Double, Value(1e23) },
        { "-0", Value::Type::Integer, Value(0) },
        { "1.0", Value::Type::Double, Value(1.0) },
        { "1e2", Value::Type::Double, Value(100.0) },
        { "-0.25", Value::Type::Double, Value(-0.25) },
        { "true", Value::Type::Bool, Value(true) },
        { "false", Value::Type::Bool, Value(false) },
        { "null", Value::Type::Null, Value() },
        { "\"5015\"", Value::Type::String, Value("5015") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Value value = parse(c.json);
        EXPECT_EQ(value.type(), c.type);
        EXPECT_EQ(value, c.expected);
    }
}

TEST(JsonTests, KeysKeepDocumentOrder)
{
    // The keys are in neither rising nor falling order, so a container that sorts them could not
    // pass by chance.
    Value value = parse(R"({"zeta":1,"alpha":2,"mid":{"y":1,"x":2},"beta":3})");
    EXPECT_EQ(value.dictionaryItems().keys(), (std::vector<std::string> { "zeta", "alpha", "mid", "beta" }));
    EXPECT_EQ(value["mid"].dictionaryItems().keys(), (std::vector<std::string> { "y", "x" }));
    EXPECT_EQ(value.toJSON(), R"({"zeta":1,"alpha":2,"mid":{"y":1,"x":2},"beta":3})");
}

TEST(JsonTests, DuplicateKeyTakesLastValueInFirstPlace)
{
    // The second "a" replaces the value 1 by 3 but keeps its place ahead of "b", so the size is 2
    // and not 3.
    Value value = parse(R"({"a":1,"b":2,"a":3})");
    EXPECT_EQ(value.size(), 2u);
    EXPECT_EQ(value["a"], Value(3));
    EXPECT_EQ(value.dictionaryItems().keys().front(), "a");
}

TEST(JsonTests, ErrorsAreReportedNotThrown)
{
    // Covers nothing to read, unclosed and badly joined structures, wrong quotes, a broken
    // literal, text after the end, bytes that are not UTF-8, a leading zero and an unknown escape.
    // Each has to give an empty result and a message, without an exception.
    const std::vector<std::string> bad = {
        "",
        "   ",
        "{",
        "[1,]",
        "{'a':1}",
        "nul",
        "[1] x",
        "{\"a\" 1}",
        "\"unterminated",
        "\"\xff\xfe\"",
        "01",
        "[\"\\x\"]",
        "{\"a\":}",
        std::string(1000, '['),
    };
    for (const auto& text : bad) {
        SCOPED_TRACE(text.substr(0, 20));
        std::string error;
        auto value = Value::fromJSON(text, &error);
        EXPECT_FALSE(value.has_value());
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(Value::fromJSON(text).has_value()); // no error out-parameter is fine too
    }
}

TEST(JsonTests, NestingIsLimitedAtKMaxJSONDepth)
{
    // Objects small enough to be scanned, and objects past the index threshold (other keys before the
    // nested one), which the reader fills apart from the small ones.
    for (const bool wide : { false, true }) {
        SCOPED_TRACE(wide ? "objects past the index threshold" : "small objects");
        std::string opening = "{";
        // When wide, the keys 0 up to and including the threshold come before "k", so the object
        // is already past the threshold when the nested value arrives. When not wide, the loop
        // does not run at all.
        for (std::size_t key = 0; wide && key <= Value::Dictionary::kIndexThreshold; ++key)
            opening += "\"w" + std::to_string(key) + "\":" + std::to_string(key) + ",";
        opening += "\"k\":";
        // Even levels open a list and odd ones an object: three small levels give [{"k":[1]}]. The
        // closing loop runs backwards so that each bracket matches, and tests the unsigned counter
        // before lowering it, so it stops at 0.
        auto nested = [&opening](std::size_t levels) {
            std::string text;
            for (std::size_t i = 0; i < levels; ++i)
                text += i % 2 ? opening : "[";
            text += "1";
            for (std::size_t i = levels; i-- > 0;)
                text += i % 2 ? "}" : "]";
            return text;
        };
        std::string error;
        // Exactly the limit is still accepted; the loop further down starts one level above it.
        auto deepest = Value::fromJSON(nested(Value::kMaxJSONDepth), &error);
        ASSERT_TRUE(deepest.has_value()) << error;
        const Value* level = &*deepest;
        // Goes down the same way the text was built, by index on even levels and by key on odd
        // ones, and must end at the innermost 1.
        for (std::size_t i = 0; i < Value::kMaxJSONDepth; ++i)
            level = i % 2 ? &(*level)["k"] : &(*level)[0];
        EXPECT_EQ(*level, Value(1));
        // The huge depth shows that the reader stops at the limit instead of using up the stack.
        // The wide case uses fewer levels because every second level repeats all the filler keys
        // and the text grows much faster.
        for (std::size_t levels :
            { Value::kMaxJSONDepth + 1, wide ? std::size_t { 20'000 } : std::size_t { 200'000 } }) {
            EXPECT_FALSE(Value::fromJSON(nested(levels), &error).has_value()) << levels;
            EXPECT_NE(error.find("512"), std::string::npos) << error;
        }
    }
}

TEST(JsonTests, WideObjectsKeepEveryKeyInOrder)
{
    // 200,000 keys, about 2 MB, with a duplicate at the end: order kept, last value in first place.
    std::string text = "{";
    // 1,000,003 is prime and larger than the count, so the 200,000 keys are all different while
    // their numbers jump about: k0, k7919, and at i = 127 the product 1,005,713 wraps to k5710.
    // The largest product, 1,583,792,081, still fits an int.
    for (int i = 0; i < 200'000; ++i)
        text += "\"k" + std::to_string(i * 7919 % 1'000'003) + "\":" + std::to_string(i % 100) + ",";
    // Repeats the very first key, so the size stays 200,000 and "k0" stays in front with the new
    // value.
    text += "\"k0\":\"last\"}";
    auto parsed = Value::fromJSON(text);
    ASSERT_TRUE(parsed.has_value());
    ASSERT_EQ(parsed->size(), 200'000u);
    const auto keys = parsed->dictionaryItems().keys();
    // Looks at every 997th key to keep the test quick. Starting at 0 includes the duplicated key,
    // whose value is "last" and not 0.
    for (int i = 0; i < 200'000; i += 997) {
        const std::string key = "k" + std::to_string(i * 7919 % 1'000'003);
        EXPECT_EQ(keys[static_cast<std::size_t>(i)], key);
        EXPECT_EQ((*parsed)[key], i == 0 ? Value("last") : Value(i % 100)) << key;
    }
    EXPECT_FALSE(parsed->contains("k1"));
    // Keys that differ only far into a long shared prefix, or only in their length, stay apart.
    Value similar = Value::dictionary();
    const std::string prefix(100, 'p');
    for (int i = 0; i < 64; ++i) {
        // 64 keys share a prefix of 100 letters, and 64 more are runs of "a" from length 0 to 63,
        // so the empty key is among them. The second group stores negative numbers, which makes a
        // mix-up between the groups visible.
        similar.set(prefix + std::to_string(i), i);
        similar.set(std::string(static_cast<std::size_t>(i), 'a'), -i);
    }
    ASSERT_EQ(similar.size(), 128u);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(similar[prefix + std::to_string(i)], Value(i));
        EXPECT_EQ(similar[std::string(static_cast<std::size_t>(i), 'a')], Value(-i));
    }
}

TEST(JsonTests, ModerateNestingParses)
{
    std::string text(200, '[');
    text += '1';
    text.append(200, ']');
    Value value = parse(text);
    const Value* level = &value;
    for (int i = 0; i < 200; ++i)
        level = &(*level)[0];
    EXPECT_EQ(*level, Value(1));
}

TEST(JsonTests, TextsRoundTripWithEscapes)
{
    // The text with a zero byte is given its length of 8, since otherwise the string would end
    // after "nul". It must come back whole, like the control characters, quotes and backslashes.
    const std::vector<std::string> texts = {
        "",
        "quote \" and backslash \\",
        "line\nbreak\ttab\r",
        std::string("nul\0byte", 8),
        "\x01\x1f",
        "中文 汉字",
        "emoji \xF0\x9F\x98\x80",
        "/slashes/",
    };
    for (const auto& text : texts) {
        Value value(text);
        std::string json = value.toJSON();
        EXPECT_EQ(parse(json), value) << json;
    }
    EXPECT_EQ(parse(R"("\u00e9\ud83d\ude00")"), Value("\xC3\xA9\xF0\x9F\x98\x80"));
}

TEST(JsonTests, DoublesRoundTrip)
{
    for (double d : { 0.1, 1.0 / 3.0, 1e300, -2.5e-300, 123456.789, 4.35, 100.0, 0.30000000000000004 }) {
        Value back = parse(Value(d).toJSON());
        // 100.0 must be written with its fraction, as "100" would be read back as an Integer.
        EXPECT_TRUE(back.isDouble()) << d;
        // Compared exactly and not within a tolerance: the writer has to give enough digits to
        // restore the same double, which can take 17, as in 0.30000000000000004.
        EXPECT_EQ(back.doubleValue(), d);
    }
}

TEST(JsonTests, WritesCompactAndIndented)
{
    // The empty dictionary is included because it stays "{}" in the indented form too, with no
    // line break inside.
    Value value = Value::dictionary(
        { { "b", 1 }, { "a", Value::array({ true, Value(), "x", 2.5 }) }, { "e", Value::dictionary() } });
    EXPECT_EQ(value.toJSON(), R"({"b":1,"a":[true,null,"x",2.5],"e":{}})");
    EXPECT_EQ(value.toJSON(true),
        "{\n  \"b\": 1,\n  \"a\": [\n    true,\n    null,\n    \"x\",\n    2.5\n  ],\n  \"e\": {}\n}");
}

TEST(JsonTests, DataAndDatesWriteAsBase64AndUnixSeconds)
{
    // Base64 turns three bytes into four characters, so one, two and three bytes show the padding
    // of two, one and no equals signs. The bytes ff fe 00 give "//4A", which shows the standard
    // alphabet with unescaped slashes. A date keeps its fraction of a second.
    Value value = Value::dictionary({
        { "d0", Value(Data {}) },
        { "d1", Value(Data { 'M' }) },
        { "d2", Value(Data { 'M', 'a' }) },
        { "d3", Value(Data { 'M', 'a', 'n' }) },
        { "bin", Value(Data { 0xff, 0xfe, 0x00 }) },
        { "when", Value(Date::fromTimeIntervalSince1970(1500000000.5)) },
    });
    EXPECT_EQ(
        value.toJSON(), R"({"d0":"","d1":"TQ==","d2":"TWE=","d3":"TWFu","bin":"//4A","when":1500000000.5})");
}

TEST(JsonTests, NonFiniteDoublesWriteAsNull)
{
    // JSON has no way to write NaN or infinity; null keeps the rest of the document readable.
    EXPECT_EQ(Value::array({ std::nan(""), HUGE_VAL }).toJSON(), "[null,null]");
}

TEST(JsonTests, ParsesFromData)
{
    auto value = Value::fromJSON(platform::dataFromString(R"({"code":"0000","list":[1,2]})"));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ((*value)["code"], Value("0000"));
    EXPECT_EQ((*value)["list"].size(), 2u);
    // An empty body, whose bytes have no address at all, is refused like any text that is no JSON.
    std::string error;
    EXPECT_FALSE(Value::fromJSON(platform::Data(), &error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST(JsonTests, InvalidUtf8IsReplacedOnWrite)
{
    // The literal is split because a hexadecimal escape takes as many digits as follow, and "b"
    // would be read as one of them.
    std::string json = Value(std::string("a\xff"
                                         "b"))
                           .toJSON();
    auto back = Value::fromJSON(json);
    ASSERT_TRUE(back.has_value()) << json;
    // Only the neighbours of the bad byte are checked here: they must survive, whatever stands in
    // its place.
    EXPECT_EQ(back->string().front(), 'a');
    EXPECT_EQ(back->string().back(), 'b');
}

namespace {

// The writer works on Value itself; the library's own writer is the reference for its layout.
TEST(JsonTests, WriterMatchesTheLibraryLayout)
{
    const char* documents[] = {
        R"({"a":1,"b":[1,2,{"c":null,"d":[]}],"e":{},"f":"text","g":true,"h":false})",
        R"([0.1,1.0,-0.0,1e100,1.5e-7,123456789012345678,3.141592653589793,1e15,1e16,0.0001,2.5])",
        R"({"esc":"quote \" backslash \\ slash / tab \t line \n cr \r bs \b ff \f ctl \u0001 \u001f del \u007f"})",
        R"({"中文":"便利店 No.1 ✓ 😀","empty":"","nested":{"deeper":{"deepest":[[],[[]],{}]}}})",
        R"([-9223372036854775808,9223372036854775807,-1,0])",
        R"("a lone text")",
        R"(null)",
    };
    for (const char* document : documents) {
        auto value = Value::fromJSON(std::string(document));
        ASSERT_TRUE(value) << document;
        // The ordered form of the library's type is needed, as its default one sorts the keys and
        // the texts would then differ.
        auto tree = nlohmann::ordered_json::parse(document);
        EXPECT_EQ(value->toJSON(), tree.dump()) << document;
        // The library's indent of 2 is the layout that toJSON(true) has to match character by
        // character.
        EXPECT_EQ(value->toJSON(true), tree.dump(2)) << document;
    }
}

TEST(JsonTests, InvalidUtf8IsReplacedAsTheLibraryDoes)
{
    // A byte that can never occur in UTF-8, a three-byte character cut after two bytes, and a lead
    // byte followed by "(" instead of a continuation. They differ in how many bytes one
    // replacement covers.
    for (std::string text : { std::string("a\xff"
                                          "b"),
             std::string("\xe4\xb8"), std::string("ok \xc3\x28 \"q\"") }) {
        Value value = Value::dictionary({ { "k", text } });
        nlohmann::ordered_json tree = { { "k", text } };
        // The library's dump throws on bad UTF-8 by default, so the replacing handler is asked
        // for. The -1 means compact, and the false leaves characters outside ASCII unescaped.
        EXPECT_EQ(
            value.toJSON(), tree.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }
}

} // namespace

// The reader accepts what the JSON library accepts and reads it into the same document, in the
// corners where a reader of its own could go wrong. (Integers above the 64-bit signed range are
// doubles in Value, unsigned in the library: NumbersKeepTheirKind has them.)
TEST(JsonTests, ReaderAgreesWithTheLibrary)
{
    // Many texts come in pairs on the two sides of a rule. E0 A0 80 is the shortest allowed
    // three-byte form while E0 9F BF is overlong; ED 9F BF lies just below the surrogates and ED
    // A0 80 is one; F4 8F BF BF is the last code point, U+10FFFF, and F4 90 80 80 lies beyond it.
    // Others test a byte order mark at and after the start, half surrogate pairs, numbers that
    // overflow or vanish, and repeated keys at two depths.
    const std::vector<std::string> documents = {
        "\xEF\xBB\xBF{\"bom\":1}",
        "\"\\uD83D\\uDE00\"",
        "\"\\uD83D\"",
        "\"\\uDE00\"",
        "\"\\uD83D\\u0041\"",
        "\"\\u00e9\\u4e2d\\/\\b\\f\\n\\r\\t\\\"\\\\\"",
        "\"\\u0000 after a nul\"",
        "\"\\u12\"",
        "\"\\uZZZZ\"",
        "\"\xC0\x80\"",
        "\"\xC2\x80\"",
        "\"\xE0\x9F\xBF\"",
        "\"\xE0\xA0\x80\"",
        "\"\xED\xA0\x80\"",
        "\"\xED\x9F\xBF\"",
        "\"\xF0\x8F\xBF\xBF\"",
        "\"\xF0\x9F\x98\x80\"",
        "\"\xF4\x8F\xBF\xBF\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xF5\x80\x80\x80\"",
        "\"\xE4\xB8\"",
        "\"tab\there\"",
        "\"del\x7f\"",
        "1e400",
        "-1e400",
        "1e-400",
        "4.9e-324",
        "-0",
        "-0.0",
        "0.5E+3",
        "-9223372036854775809",
        "18446744073709551616",
        "2.",
        ".5",
        "+1",
        "1e",
        "1e+",
        "0x10",
        "00",
        "-",
        "123abc",
        "[1,2",
        "{\"a\":1,}",
        "{\"a\":1 \"b\":2}",
        "{1:2}",
        "tru",
        "nulls",
        " \t\n\r [ ] \r\n",
        "[true,false,null,{\"a\":[{}]}]",
        "{\"k\":1,\"j\":{\"k\":2,\"k\":[3]},\"k\":4}",
        "[1]\x0c",
        "\xEF\xBB\xBF",
        "\xEF\xBB\xBF\xEF\xBB\xBF"
        "1",
        " \xEF\xBB\xBF"
        "1",
        "9223372036854775807",
        "-9223372036854775808",
        "100000000000000000000000",
        "[-12345678901234567890123]",
        "2.2250738585072011e-308",
        "1.7976931348623157e308",
        "1.7976931348623159e308",
        "1234567890123456789012345678901234567890e-20",
        "0.1000000000000000055511151231257827021181583404541015625",
        "1 2",
        "\"a\" \"b\"",
        "{\"a\":1}}",
        "[01]",
        "[1,]",
        "[,1]",
        "{\"\\u0000k\":1,\"k\":\"\\u0000\"}",
        "",
        "   ",
    };
    for (const auto& text : documents) {
        SCOPED_TRACE(text);
        // With exceptions turned off the library marks a refused text as discarded, and that mark
        // is the verdict the reader has to share.
        const auto tree = nlohmann::ordered_json::parse(text, nullptr, false);
        std::string error;
        const auto value = Value::fromJSON(text, &error);
        ASSERT_EQ(value.has_value(), !tree.is_discarded()) << error;
        if (value) {
            // Comparing the written texts checks values, number kinds and key order in one step.
            EXPECT_EQ(value->toJSON(), tree.dump());
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

// The same agreement over documents cut, doubled and overwritten at every place: a reader that walks
// the text once must refuse what the library refuses (an unclosed list, a missing comma, a stray byte
// after the end) and read the rest into the same document, keys in the same order.
TEST(JsonTests, ReaderAgreesWithTheLibraryOnDamagedDocuments)
{
    const std::vector<std::string> seeds = {
        R"({"code":"0000","list":[{"id":1,"name":"便利店","fee":0.35,"ok":true,"memo":null}],"n":-2})",
        R"([[1,2],{"a":{"b":[{}]}},"x\"\\\u00e9",1e3,false])",
        R"({"k":1,"k":{"k":[2,3]},"esc\n":"\ud83d\ude00"})",
    };
    // Mostly characters that carry meaning in JSON, plus a zero byte and 0x80, a UTF-8
    // continuation byte that cannot stand alone.
    const char replacements[]
        = { '{', '}', '[', ']', ',', ':', '"', '\\', '1', '-', '.', 'e', 'n', 't', ' ', '\0', '\x80' };
    std::vector<std::string> documents;
    for (const auto& seed : seeds) {
        // Runs one past the last character, so the uncut seed is among the documents as well.
        for (std::size_t at = 0; at <= seed.size(); ++at) {
            documents.push_back(seed.substr(0, at));
            // Repeats the rest of the text from this place: "abc" at 1 becomes "abcbc". At 0 this
            // is the whole document twice, and at the end it is the seed unchanged.
            documents.push_back(seed.substr(0, at) + seed.substr(at) + seed.substr(at));
            if (at < seed.size()) {
                // Leaves out one character, which needs a character at this place; the same holds
                // for the replacements below.
                documents.push_back(seed.substr(0, at) + seed.substr(at + 1));
                for (char c : replacements) {
                    std::string changed = seed;
                    // The new character can equal the old one. The seed then stays as it was and
                    // must still read.
                    changed[at] = c;
                    documents.push_back(changed);
                }
            }
        }
    }
    bool someRead = false;
    bool someRefused = false;
    for (const auto& text : documents) {
        SCOPED_TRACE(text);
        const auto tree = nlohmann::ordered_json::parse(text, nullptr, false);
        std::string error;
        const auto value = Value::fromJSON(text, &error);
        ASSERT_EQ(value.has_value(), !tree.is_discarded()) << error;
        if (value) {
            // Longer than two characters, so that tiny remains of a seed do not count as proof
            // that damaged documents were read.
            someRead = someRead || text.size() > 2;
            EXPECT_EQ(value->toJSON(), tree.dump());
        } else {
            someRefused = true;
            EXPECT_FALSE(error.empty());
        }
    }
    // Both sides of the line are met: damaged documents that still read and ones that do not.
    EXPECT_TRUE(someRead);
    // Without these two checks the loop could pass while testing just one kind of outcome.
    EXPECT_TRUE(someRefused);
}

// Texts are read where they lie when the bytes after them are on their own page: a text that ends
// right before a page that cannot be read must parse without touching it, at every distance from
// that page; and whatever follows a text in memory must not change what it reads to.
TEST(JsonTests, ReadsOnlyTheTextItself)
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    void* mapped = ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    char* const first = static_cast<char*>(mapped);
    // The second page allows no access at all, so a read even one byte past the first ends the
    // process at once instead of going unnoticed.
    ASSERT_EQ(::mprotect(first + page, page, PROT_NONE), 0);
    const std::string document = R"({"list":[1,-2,3.5,"text",true,null],"k":{"a":"bb"}})";
    // Read from ordinary memory, as the reference for all the placements below.
    const Value expected = parse(document);
    for (std::size_t gap = 0; gap <= 130; ++gap) {
        SCOPED_TRACE(gap);
        // Places the text so that exactly "gap" bytes lie between its end and the forbidden page;
        // at 0 its last character is the last readable byte.
        char* const start = first + page - gap - document.size();
        std::memcpy(start, document.data(), document.size());
        // The gap is filled with digits, which are not allowed after the document, so taking them
        // as part of the text would make it fail.
        std::memset(start + document.size(), '7', gap);
        const auto value = Value::fromJSON(std::string_view(start, document.size()));
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, expected);
        // Cut short, the same bytes stay there after the text and must not complete it.
        const auto cut = Value::fromJSON(std::string_view(start, document.size() - 1));
        // The closing brace is still in memory but outside the view. Reading it would wrongly make
        // the document complete.
        EXPECT_FALSE(cut.has_value());
    }

    // Far from the page's end, the bytes after a text are read but never trusted.
    struct Case {
        // What lies in memory, of which only the first "length" bytes are the text; an empty
        // "read" means that the text must be refused.
        const char* memory;
        std::size_t length;
        std::optional<Value> read;
    };
    // The first rows would be valid only with the bytes after the text, and the later ones are
    // valid only without them: "1234" with length 2 must read as 12.
    const std::vector<Case> cases = {
        { "[1,2]", 4, std::nullopt },
        { "[123]", 3, std::nullopt },
        { "[true]", 4, std::nullopt },
        { "{\"a\":1}", 6, std::nullopt },
        { "[\"ab\"]", 4, std::nullopt },
        { "[1]x", 3, Value::array({ 1 }) },
        { "{\"a\":12}34", 8, Value::dictionary({ { "a", 12 } }) },
        { "[\"a\"]\"b\"]", 5, Value::array({ "a" }) },
        { "1234", 2, Value(12) },
        { "\"ab\"c\"", 4, Value("ab") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memory);
        // Blanks the page so that nothing of an earlier text remains. Spaces may follow any JSON
        // value, so the bytes that matter are those of the current case.
        std::memset(first, ' ', page);
        std::memcpy(first + 100, c.memory, std::strlen(c.memory));
        const auto value = Value::fromJSON(std::string_view(first + 100, c.length));
        // Checked before the values are compared, so that both optionals are known to be filled
        // when they are opened.
        ASSERT_EQ(value.has_value(), c.read.has_value());
        if (value) {
            EXPECT_EQ(*value, *c.read);
        }
    }
    ::munmap(mapped, 2 * page);
}
