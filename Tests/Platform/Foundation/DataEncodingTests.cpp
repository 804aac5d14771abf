/*
 * Checks conversion of bytes to and from hexadecimal and Base64 text. The tables pin exact output
 * and the strict rules for input, where a malformed text gives no value at all. A final pass feeds
 * generated bytes through both encoders and back, covering lengths the tables leave out.
 */
#include "Platform/Foundation/DataEncoding.h"

#include <gtest/gtest.h>

#include <random>

using platform::Data;
using platform::DataEncoding;
using HexCase = platform::DataEncoding::HexCase;

namespace {

TEST(DataEncodingTests, HexOut)
{
    struct Case {
        Data bytes;
        std::string upper, lower;
    };
    const Case cases[] = {
        { {}, "", "" },
        { { 0x00, 0xFF }, "00FF", "00ff" },
        { { 0x0A, 0xB1, 0xC2, 0x3D }, "0AB1C23D", "0ab1c23d" },
        { platform::dataFromString("中"), "E4B8AD", "e4b8ad" },
    };
    for (const auto& c : cases) {
        // Without a case argument the digits are upper case, so this must match the explicit call
        // below.
        EXPECT_EQ(DataEncoding::hexString(c.bytes), c.upper);
        EXPECT_EQ(DataEncoding::hexString(c.bytes, HexCase::Upper), c.upper);
        EXPECT_EQ(DataEncoding::hexString(c.bytes, HexCase::Lower), c.lower);
    }
}

TEST(DataEncodingTests, HexIn)
{
    // An absent value means the text was refused. Text with no digits is still valid and gives a
    // present value holding no bytes, so the two outcomes must stay distinct.
    struct Case {
        std::string text;
        std::optional<Data> bytes;
    };
    const Case cases[] = {
        { "00ff", Data { 0x00, 0xFF } },
        { "00FF", Data { 0x00, 0xFF } },
        { "aBcD", Data { 0xAB, 0xCD } },
        { "", Data {} },
        { "ABC", std::nullopt }, // odd length
        { "0g", std::nullopt },
        { "0x00", std::nullopt },
        { "00 ff", std::nullopt },
        { "-1", std::nullopt },
        { "中文", std::nullopt },
    };
    // Comparing the optionals checks both at once: whether the text was accepted and which bytes
    // it gave.
    for (const auto& c : cases)
        EXPECT_EQ(DataEncoding::dataFromHex(c.text), c.bytes) << c.text;
}

TEST(DataEncodingTests, HexDigitValue)
{
    // -1 marks a character that is no hex digit. The last row has its high bit set and is negative
    // where char is signed, so it must not slip through a range check or index a table.
    struct Case {
        char digit;
        int value;
    };
    // The bounds of each digit range and the characters just outside them.
    const Case cases[] = {
        { '0', 0 },
        { '9', 9 },
        { 'a', 10 },
        { 'f', 15 },
        { 'A', 10 },
        { 'F', 15 },
        { '/', -1 },
        { ':', -1 },
        { '`', -1 },
        { 'g', -1 },
        { '@', -1 },
        { 'G', -1 },
        { ' ', -1 },
        { '\0', -1 },
        { '\xE4', -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataEncoding::hexDigitValue(c.digit), c.value) << static_cast<int>(c.digit);
    // Proves that the function also works in constant expressions; the build fails if it stops
    // being constexpr.
    static_assert(DataEncoding::hexDigitValue('c') == 12);
}

TEST(DataEncodingTests, Base64Out)
{
    // RFC 4648 test vectors.
    struct Case {
        std::string text, base64;
    };
    const Case cases[] = {
        { "", "" },
        { "f", "Zg==" },
        { "fo", "Zm8=" },
        { "foo", "Zm9v" },
        { "foob", "Zm9vYg==" },
        { "fooba", "Zm9vYmE=" },
        { "foobar", "Zm9vYmFy" },
        { "中文", "5Lit5paH" },
    };
    for (const auto& c : cases) {
        // Text and raw bytes take different overloads and must agree; decoding the result then has
        // to restore the input.
        EXPECT_EQ(DataEncoding::base64(c.text), c.base64);
        EXPECT_EQ(DataEncoding::base64(platform::dataFromString(c.text)), c.base64);
        EXPECT_EQ(DataEncoding::dataFromBase64(c.base64), platform::dataFromString(c.text)) << c.base64;
    }
    // The 24 bits split into the values 62, 63, 62, 63, so the result uses just the two symbols in
    // which the standard and the URL-safe alphabets differ.
    EXPECT_EQ(DataEncoding::base64(Data { 0xFB, 0xFF, 0xBF }), "+/+/");
    // Long input gets no line breaks.
    EXPECT_EQ(DataEncoding::base64(Data(300, 0x41)).find('\n'), std::string::npos);
}

TEST(DataEncodingTests, Base64In)
{
    // Line breaks are dropped before groups of four are counted, even inside a group: "Zm\r\n8="
    // is read as "Zm8=" and gives "fo". Padding may stand only at the very end, with one or two
    // signs.
    struct Case {
        std::string text;
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        { "Zm9v\r\nYmFy", "foobar" }, // line breaks are skipped
        { "Zm9v\nYg==\n", "foob" },
        { "Zm\r\n8=", "fo" },
        { "Zm9", std::nullopt }, // not whole groups
        { "Zm9vY", std::nullopt },
        { "Zg", std::nullopt }, // padding missing
        { "Zm9v YmFy", std::nullopt }, // a blank is not a line break
        { "Zm9v*mFy", std::nullopt },
        { "Zg==Zg==", std::nullopt }, // padding in the middle
        { "Z===", std::nullopt }, // too much padding
        { "Zm=v", std::nullopt }, // data after padding
        { "====", std::nullopt },
        { "Zm9v-_==", std::nullopt }, // URL-safe alphabet is not accepted
        { "\r\n", "" },
    };
    for (const auto& c : cases) {
        auto decoded = DataEncoding::dataFromBase64(c.text);
        // Stops on a mismatch, so the check inside the if cannot be skipped unnoticed when a valid
        // text is refused.
        ASSERT_EQ(decoded.has_value(), c.bytes.has_value()) << c.text;
        if (decoded) {
            EXPECT_EQ(platform::stringFromData(*decoded), *c.bytes) << c.text;
        }
    }
}

TEST(DataEncodingTests, RandomBytesRoundTrip)
{
    // The fixed seed makes a failure repeatable, and the lengths 0 to 69 cover the three possible
    // remainders of a division by 3.
    std::mt19937 random(42);
    for (size_t length = 0; length < 70; ++length) {
        Data bytes(length);
        for (auto& b : bytes)
            b = static_cast<uint8_t>(random());
        EXPECT_EQ(DataEncoding::dataFromBase64(DataEncoding::base64(bytes)), bytes) << length;
        EXPECT_EQ(DataEncoding::dataFromHex(DataEncoding::hexString(bytes, HexCase::Lower)), bytes) << length;
        // Each started group of three bytes takes four characters, padding included: 4 bytes give
        // (4 + 2) / 3 = 2 groups, so 8 characters.
        EXPECT_EQ(DataEncoding::base64(bytes).size(), (length + 2) / 3 * 4);
    }
}

} // namespace
