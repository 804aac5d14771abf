#include "Platform/Foundation/TextEncoding.h"

#include "TextSamples.h"

#include <gtest/gtest.h>

using platform::Data;
using platform::TextEncoding;

namespace {

TEST(TextEncodingTests, EncodesKnownBytes)
{
    struct Case {
        std::string text;
        TextEncoding::Encoding encoding;
        Data bytes;
    };
    const Case cases[] = {
        { "中", TextEncoding::GB18030, { 0xD6, 0xD0 } },
        { "中国abc", TextEncoding::GB18030, { 0xD6, 0xD0, 0xB9, 0xFA, 'a', 'b', 'c' } },
        { "，", TextEncoding::GB18030, { 0xA3, 0xAC } }, // full-width comma
        { "\u0080", TextEncoding::GB18030, { 0x81, 0x30, 0x81, 0x30 } }, // the first four-byte code
        { "中", TextEncoding::GBK, { 0xD6, 0xD0 } },
        { "中", TextEncoding::GB2312, { 0xD6, 0xD0 } },
        { "中", TextEncoding::Big5, { 0xA4, 0xA4 } },
        { "中a", TextEncoding::UTF16LE, { 0x2D, 0x4E, 'a', 0x00 } },
        { "中a", TextEncoding::UTF16BE, { 0x4E, 0x2D, 0x00, 'a' } },
        { kEmoji, TextEncoding::UTF16BE, { 0xD8, 0x3D, 0xDE, 0x00 } },
        { "é", TextEncoding::Latin1, { 0xE9 } },
        { "abc", TextEncoding::ASCII, { 'a', 'b', 'c' } },
        { "中", TextEncoding::UTF8, { 0xE4, 0xB8, 0xAD } },
        { "", TextEncoding::GB18030, {} },
    };
    for (const auto& c : cases) {
        auto bytes = TextEncoding::encode(c.text, c.encoding);
        ASSERT_TRUE(bytes.has_value()) << c.text << " in " << TextEncoding::name(c.encoding);
        EXPECT_EQ(*bytes, c.bytes) << c.text << " in " << TextEncoding::name(c.encoding);
        auto back = TextEncoding::decode(c.bytes, c.encoding);
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(*back, c.text) << TextEncoding::name(c.encoding);
    }
}

TEST(TextEncodingTests, GB18030HoldsEveryCharacter)
{
    // Outside the two-byte range a character takes four bytes whose second and fourth are digits.
    struct Case {
        std::string text;
        std::size_t bytes;
    };
    for (const Case& c :
        { Case { kEmoji, 4 }, Case { "\u00E9", 2 }, Case { "\u20AC", 2 }, Case { "\uFFFD", 4 } }) {
        auto bytes = TextEncoding::encode(c.text, TextEncoding::GB18030);
        ASSERT_TRUE(bytes.has_value()) << c.text;
        ASSERT_EQ(bytes->size(), c.bytes) << c.text;
        if (c.bytes == 4) {
            EXPECT_GE((*bytes)[1], 0x30);
            EXPECT_LE((*bytes)[1], 0x39);
            EXPECT_GE((*bytes)[3], 0x30);
            EXPECT_LE((*bytes)[3], 0x39);
        }
        EXPECT_EQ(TextEncoding::decode(*bytes, TextEncoding::GB18030).value_or(""), c.text);
    }
    EXPECT_EQ(TextEncoding::encode(kEmoji, TextEncoding::GB18030)->size(), 4u);
    // One byte per ASCII character and two per common Chinese character.
    EXPECT_EQ(TextEncoding::byteCount("支付宝abc", TextEncoding::GB18030), 9u);
}

TEST(TextEncodingTests, UnencodableCharactersAreReported)
{
    struct Case {
        std::string text;
        TextEncoding::Encoding encoding;
    };
    const Case cases[] = {
        { "中", TextEncoding::Latin1 },
        { "é", TextEncoding::ASCII },
        { "中", TextEncoding::ASCII },
        { kEmoji, TextEncoding::GBK },
        { kEmoji, TextEncoding::GB2312 },
        { kEmoji, TextEncoding::Big5 },
        { "國", TextEncoding::GB2312 }, // traditional form: in GBK, not in GB 2312
        { "\xFF", TextEncoding::GB18030 }, // not UTF-8 to begin with
        { "\xE4\xB8", TextEncoding::UTF16LE },
        { "\xE4\xB8", TextEncoding::UTF8 },
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(TextEncoding::encode(c.text, c.encoding).has_value())
            << c.text << " in " << TextEncoding::name(c.encoding);
        EXPECT_FALSE(TextEncoding::byteCount(c.text, c.encoding).has_value());
    }
    EXPECT_TRUE(TextEncoding::encode("國", TextEncoding::GBK).has_value());
    EXPECT_EQ(TextEncoding::encode("國", TextEncoding::GBK)->size(), 2u);
}

TEST(TextEncodingTests, MalformedBytesAreReported)
{
    struct Case {
        Data bytes;
        TextEncoding::Encoding encoding;
    };
    const Case cases[] = {
        { { 0xD6 }, TextEncoding::GB18030 }, // half a character
        { { 0x81, 0x30, 0x81 }, TextEncoding::GB18030 }, // three quarters of a four-byte one
        { { 0xFF, 0xFF }, TextEncoding::GB18030 }, { { 0xD6 }, TextEncoding::GBK },
        { { 0x80 }, TextEncoding::ASCII }, { { 0xC3 }, TextEncoding::UTF8 },
        { { 0x2D }, TextEncoding::UTF16LE }, // odd length
        { { 0x00, 0xD8 }, TextEncoding::UTF16LE }, // unpaired surrogate
        { { 0xDE, 0x00, 0x00, 'a' }, TextEncoding::UTF16BE }, // trail surrogate first
    };
    for (const auto& c : cases)
        EXPECT_FALSE(TextEncoding::decode(c.bytes, c.encoding).has_value()) << TextEncoding::name(c.encoding);
    // Every byte value is a Latin-1 character.
    Data all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<uint8_t>(b));
    auto text = TextEncoding::decode(all, TextEncoding::Latin1);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(TextEncoding::encode(*text, TextEncoding::Latin1), all);
}

TEST(TextEncodingTests, DecodesFromRawBytes)
{
    const std::string gbk("\xC4\xE3\xBA\xC3", 4);
    EXPECT_EQ(TextEncoding::decode(gbk, TextEncoding::GBK).value_or(""), "你好");
    EXPECT_EQ(TextEncoding::decode(gbk, TextEncoding::GB18030).value_or(""), "你好");
    EXPECT_EQ(TextEncoding::decode(std::string_view(), TextEncoding::Big5).value_or("x"), "");
}

TEST(TextEncodingTests, CharsetNames)
{
    struct Case {
        std::string name;
        std::optional<TextEncoding::Encoding> encoding;
    };
    const Case cases[] = {
        { "utf-8", TextEncoding::UTF8 },
        { "UTF-8", TextEncoding::UTF8 },
        { " GBK ", TextEncoding::GBK },
        { "gb2312", TextEncoding::GB2312 },
        { "GB18030", TextEncoding::GB18030 },
        { "Big5", TextEncoding::Big5 },
        { "ISO-8859-1", TextEncoding::Latin1 },
        { "utf-16le", TextEncoding::UTF16LE },
        { "koi8-r", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextEncoding::fromName(c.name), c.encoding) << c.name;
}

} // namespace
