/*
 * Runs platform::Transliteration on Chinese, Cyrillic, accented and full-width text and compares
 * the results with fixed strings. The general transform, forward and reversed, comes first
 * together with the id check, then the pinyin, sort-key and diacritics helpers. The functions are
 * called on the class itself, with no fixture or setup, so the tests do not depend on their order.
 */
#include "Platform/Foundation/Transliteration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

using platform::Transliteration;

namespace {

// One character written as four UTF-8 bytes, so it lies outside the Basic Multilingual Plane.
const std::string kEmoji = "\xF0\x9F\x98\x80";

TEST(TransliterationTests, TransformsById)
{
    struct Case {
        std::string text, id, expected;
    };
    // Parts of an id joined by semicolons run from left to right: Han-Latin gives "zhōng guó",
    // then Latin-ASCII makes it "zhong guo". A character no rule covers, like the emoji, passes
    // through unchanged.
    const Case cases[] = {
        { "中国", "Han-Latin", "zhōng guó" },
        { "中国", "Han-Latin; Latin-ASCII", "zhong guo" },
        { "北京abc", "Any-Latin; Latin-ASCII", "bei jingabc" },
        { "Привет мир", "Any-Latin; Latin-ASCII", "Privet mir" },
        { "Crème Brûlée", "Latin-ASCII", "Creme Brulee" },
        { "straße", "Latin-ASCII", "strasse" },
        { "Ünïcödé", "NFD; [:Nonspacing Mark:] Remove; NFC", "Unicode" },
        { "hello", "Any-Upper", "HELLO" },
        { "ＡＢＣ１２３", "Fullwidth-Halfwidth", "ABC123" },
        { "", "Han-Latin", "" },
        { kEmoji + "好", "Han-Latin; Latin-ASCII", kEmoji + "hao" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Transliteration::transform(c.text, c.id).value_or("(none)"), c.expected)
            << c.id << " / " << c.text;
}

TEST(TransliterationTests, ReverseTransforms)
{
    EXPECT_EQ(Transliteration::transform("ABC123", "Fullwidth-Halfwidth", true).value_or(""), "ＡＢＣ１２３");
    EXPECT_EQ(Transliteration::transform("abc", "Latin-Greek", true).value_or("(none)"), "abc");
    // Pinyin cannot be turned back into characters.
    EXPECT_FALSE(Transliteration::transform("zhong", "Han-Latin", true).has_value());
}

TEST(TransliterationTests, UnknownIdsAreReported)
{
    // One unknown part spoils the whole id, even after a good first part.
    for (const std::string id : { "", "Foo-Bar", "Han-Latin; Nothing-Here", "[:Letter:] Remove; ((" }) {
        EXPECT_FALSE(Transliteration::transform("中国", id).has_value()) << id;
        EXPECT_FALSE(Transliteration::isValidTransform(id)) << id;
    }
    EXPECT_TRUE(Transliteration::isValidTransform("Han-Latin"));
    EXPECT_TRUE(Transliteration::isValidTransform("Any-Latin; Latin-ASCII"));
}

TEST(TransliterationTests, PinyinAndSortKeys)
{
    struct Case {
        std::string text, pinyin, key;
    };
    // The key is the pinyin without spaces and in capitals: "zhong guo abc" becomes "ZHONGGUOABC".
    const Case cases[] = {
        { "中国abc", "zhong guo abc", "ZHONGGUOABC" },
        { "重庆", "chong qing", "CHONGQING" },
        { "长沙", "chang sha", "CHANGSHA" }, // the reading of names and places, not zhang
        { "曾小贤", "zeng xiao xian", "ZENGXIAOXIAN" }, // a surname
        { "张三", "zhang san", "ZHANGSAN" },
        { "Émile", "Emile", "EMILE" },
        { "xy7", "xy7", "XY7" },
        { "", "", "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Transliteration::pinyin(c.text), c.pinyin) << c.text;
        EXPECT_EQ(Transliteration::pinyinSortKey(c.text), c.key) << c.text;
    }
}

TEST(TransliterationTests, SortKeysOrderChineseNamesByPinyin)
{
    std::vector<std::string> names = { "赵六", "Alice", "王五", "李四", "张三", "bob" };
    // Capitals let "bob" sort as BOB, between ALICE and LISI; ZHANGSAN precedes ZHAOLIU because N
    // comes before O.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return Transliteration::pinyinSortKey(a) < Transliteration::pinyinSortKey(b);
    });
    EXPECT_EQ(names, (std::vector<std::string> { "Alice", "bob", "李四", "王五", "张三", "赵六" }));
}

TEST(TransliterationTests, StrippingDiacritics)
{
    EXPECT_EQ(Transliteration::strippingDiacritics("Crème Brûlée"), "Creme Brulee");
    EXPECT_EQ(Transliteration::strippingDiacritics("zhōng guó"), "zhong guo");
    EXPECT_EQ(Transliteration::strippingDiacritics("中文 ß"), "中文 ß"); // only marks go
}

TEST(TransliterationTests, UsableFromSeveralThreads)
{
    // Each thread counts in its own element, so no lock is needed, and the expectation runs after
    // the joins.
    std::vector<int> failures(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i)
                if (Transliteration::pinyinSortKey("北京" + std::to_string(i))
                    != "BEIJING" + std::to_string(i))
                    ++failures[static_cast<size_t>(t)];
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

} // namespace
