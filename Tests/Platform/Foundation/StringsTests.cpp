/*
 * Checks how StringsFile turns "key" = "value"; entries into a Table, at three levels: parseText
 * on decoded text, parse on raw bytes whose encoding must be detected, and read on a path. A
 * failure gives a false result and fills the caller's error string, and the tests look at both.
 * The utf16 helper builds the byte input for the encoding test.
 */
#include "Platform/Foundation/StringsFile.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Table = StringsFile::Table;

TEST(StringsFileTest, ParsesEntriesCommentsAndEscapes)
{
    struct Case {
        const char* what;
        std::string text;
        Table expected;
    };
    // In the raw literals a backslash reaches the parser as written, while the ordinary ones hold
    // real line breaks. Escapes are read from left to right, so \\n\n is a backslash, the letter n
    // and then a newline. The pair D83D DE00 joins to U+1F600, which is four bytes in UTF-8.
    const std::vector<Case> cases {
        { "plain entries", R"("Ok" = "确定"; "Loading..." = "加载中...";)",
            { { "Ok", "确定" }, { "Loading...", "加载中..." } } },
        { "block and line comments",
            "/* header\n spans lines */\n\"a\" = \"1\"; // trailing\n// whole line\n\"b\"=\"2\";",
            { { "a", "1" }, { "b", "2" } } },
        { "comment markers inside quotes are text", R"("url" = "http://x/*y*/";)",
            { { "url", "http://x/*y*/" } } },
        { "quote, backslash, newline, tab", R"("k" = "say \"hi\"\\n\n\tend";)",
            { { "k", "say \"hi\"\\n\n\tend" } } },
        { "\\u and \\U escapes", R"("k" = "\u7F51\U7EDC";)", { { "k", "网络" } } },
        { "surrogate pair joins", R"("k" = "\uD83D\uDE00";)", { { "k", "\xF0\x9F\x98\x80" } } },
        { "a lone surrogate becomes the replacement character", R"("k" = "\uD83Dx";)",
            { { "k", "\xEF\xBF\xBDx" } } },
        { "bare words", "key_1 = value.2;", { { "key_1", "value.2" } } },
        { "a key alone maps to itself", R"("same";)", { { "same", "same" } } },
        { "the later entry wins", R"("k" = "old"; "k" = "new";)", { { "k", "new" } } },
        { "empty value and empty table", R"("k" = "";)", { { "k", "" } } },
        { "nothing but blanks", " \n\t /* only a comment */ ", {} },
        { "Windows line ends", "\"a\" = \"1\";\r\n\"b\" = \"2\";\r\n", { { "a", "1" }, { "b", "2" } } },
    };
    for (const Case& c : cases) {
        std::string error;
        auto table = StringsFile::parseText(c.text, &error);
        // Stops here on failure, because the next line dereferences the table.
        ASSERT_TRUE(table) << c.what << ": " << error;
        EXPECT_EQ(*table, c.expected) << c.what;
    }
}

TEST(StringsFileTest, MalformedTablesFailWithTheLine)
{
    struct Case {
        const char* what;
        std::string text;
        const char* inError;
    };
    const std::vector<Case> cases {
        { "missing semicolon", "\"a\" = \"1\";\n\"b\" = \"2\"\n\"c\" = \"3\";", "line 3" },
        { "unterminated text", "\"a\" = \"1\";\n\"b\" = \"never ends;\n", "unterminated quoted text" },
        { "unterminated comment", "\"a\" = \"1\"; /* open", "unterminated comment" },
        { "value missing", "\"a\" = ;", "line 1" },
        { "stray character", "\"a\" = \"1\";\n\n# nope", "line 3" },
        { "bad \\u escape", R"("a" = "\u12G4";)", "escape" },
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(StringsFile::parseText(c.text, &error)) << c.what;
        // Only a fragment of the message is compared, so its wording can change around the line
        // number or key phrase.
        EXPECT_NE(error.find(c.inError), std::string::npos) << c.what << ": " << error;
    }
}

// Writes each UTF-16 unit as two bytes in the chosen order. Surrogate pairs arrive as two units
// and are written one after the other, with no special handling.
Data utf16(std::u16string_view text, bool bigEndian, bool bom = true)
{
    Data out;
    auto put = [&](char16_t unit) {
        if (bigEndian) {
            out.push_back(static_cast<std::uint8_t>(unit >> 8));
            out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        } else {
            out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
            out.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
    };
    // The mark goes through the same put as the text, so its bytes show the order: FE FF for
    // big-endian, FF FE for little-endian.
    if (bom)
        put(0xFEFF);
    for (char16_t unit : text)
        put(unit);
    return out;
}

TEST(StringsFileTest, ReadsUtf8AndUtf16WithByteOrderMarks)
{
    const Table expected { { "system-error", "系统错误" }, { "emoji", "\xF0\x9F\x98\x80" } };
    // This text and the utf8 string below must spell the same table, since all four encodings are
    // compared with one expected value. The emoji becomes a surrogate pair here and four bytes
    // there.
    const std::u16string text = u"\"system-error\" = \"系统错误\";\n\"emoji\" = \"\U0001F600\";\n";
    const std::string utf8 = "\"system-error\" = \"系统错误\";\n\"emoji\" = \"\xF0\x9F\x98\x80\";\n";

    Data withBom { 0xEF, 0xBB, 0xBF };
    withBom.insert(withBom.end(), utf8.begin(), utf8.end());
    struct Case {
        const char* what;
        Data bytes;
    };
    for (const Case& c : { Case { "UTF-8", dataFromString(utf8) }, Case { "UTF-8 with BOM", withBom },
             Case { "UTF-16 little-endian", utf16(text, false) },
             Case { "UTF-16 big-endian", utf16(text, true) } }) {
        std::string error;
        auto table = StringsFile::parse(c.bytes, &error);
        ASSERT_TRUE(table) << c.what << ": " << error;
        EXPECT_EQ(*table, expected) << c.what;
    }
}

TEST(StringsFileTest, BytesThatAreNoTextFail)
{
    std::string error;
    // FF can't occur in UTF-8, and FF FE counts as a byte order mark only at the very start, not
    // inside a value.
    EXPECT_FALSE(
        StringsFile::parse(Data { '"', 'a', '"', ' ', '=', ' ', '"', 0xFF, 0xFE, 0xC0, '"', ';' }, &error));
    // C3 opens a two-byte sequence, but the quote after it is no continuation byte.
    EXPECT_FALSE(StringsFile::parse(Data { '"', 'a', '"', '=', '"', 0xC3, '"', ';' }, &error));
    EXPECT_NE(error.find("UTF"), std::string::npos) << error;
}

TEST(StringsFileTest, ReadingAMissingFileFails)
{
    std::string error;
    EXPECT_FALSE(StringsFile::read("/nonexistent/Localizable.strings", &error));
    // The message must name the path, so that a caller can tell which file failed.
    EXPECT_NE(error.find("/nonexistent/Localizable.strings"), std::string::npos);
}

} // namespace
} // namespace platform
