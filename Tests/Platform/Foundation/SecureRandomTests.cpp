#include "Platform/Foundation/SecureRandom.h"

#include <climits>
#include <regex>
#include <set>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(SecureRandomTest, BytesHaveTheAskedLengthAndDifferEachTime)
{
    EXPECT_TRUE(SecureRandom::bytes(0).empty());
    Data a = SecureRandom::bytes(32);
    Data b = SecureRandom::bytes(32);
    ASSERT_EQ(a.size(), 32u);
    ASSERT_EQ(b.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_NE(a, Data(32, 0));
}

TEST(SecureRandomTest, UniformStaysBelowTheBoundAndReachesEveryValue)
{
    EXPECT_EQ(SecureRandom::uniform(0), 0u);
    EXPECT_EQ(SecureRandom::uniform(1), 0u);
    constexpr int kBound = 6;
    constexpr int kDraws = 60'000;
    int counts[kBound] = {};
    for (int i = 0; i < kDraws; ++i) {
        std::uint64_t value = SecureRandom::uniform(kBound);
        ASSERT_LT(value, static_cast<std::uint64_t>(kBound));
        ++counts[value];
    }
    // Chi-square with 5 degrees of freedom; 30 is far beyond the 0.001 quantile (20.5), so a
    // fair generator practically never fails while a skewed one (e.g. always even) does.
    double expected = kDraws / static_cast<double>(kBound);
    double chi = 0;
    for (int count : counts)
        chi += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chi, 30.0);
}

TEST(SecureRandomTest, IntegerInRangeIncludesBothEnds)
{
    std::set<long long> seen;
    for (int i = 0; i < 2000; ++i) {
        long long value = SecureRandom::integerInRange(-2, 2);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 2);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<long long> { -2, -1, 0, 1, 2 }));
    EXPECT_EQ(SecureRandom::integerInRange(7, 7), 7);
    EXPECT_EQ(SecureRandom::integerInRange(9, 3), 9);
    // The whole range (a span one past the largest unsigned value) must neither hang nor stick to one half.
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 64; ++i) {
        long long value = SecureRandom::integerInRange(LLONG_MIN, LLONG_MAX);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(SecureRandomTest, UuidIsUpperCaseVersionFourAndUnique)
{
    const std::regex form("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) {
        std::string uuid = SecureRandom::uuidString();
        ASSERT_TRUE(std::regex_match(uuid, form)) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 500u);
}

} // namespace
} // namespace platform
