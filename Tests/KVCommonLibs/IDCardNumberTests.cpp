/*
 * Runs validateIDCardNumber over tables of numbers and compares the message it returns with the
 * one expected for that outcome. The first table goes through lengths, blanks, regions, dates and
 * check characters. The second sweeps region codes with 15-digit numbers, for which no date or
 * check character is looked at, so the region alone decides.
 */
#include "KVCommonLibs/KVFoundation/Additions/NSString+KVAdditions.h"

#include <gtest/gtest.h>

namespace {

// Messages are compared whole, so a change of wording in the validator has to be repeated here.
constexpr const char* kValid = "";
constexpr const char* kLength = "输入的身份证号码位数不正确";
constexpr const char* kRegion = "输入的身份证号码位与行政区划分不符";
constexpr const char* kDate = "输入的身份证号码出生年月日有误";
constexpr const char* kCheck = "输入的身份证号码校验位有误";

TEST(IDCardNumberTest, TableOfNumbers)
{
    // The 18th character comes from a weighted sum of the first 17 digits modulo 11. For
    // 11010519800101001 the sum is 116 and the remainder 6, which stands for "6", so the same
    // number ending in 7 is refused. A remainder of 2 stands for X.
    struct Case {
        const char* number;
        const char* expected;
    } cases[] = {
        { "110105198001010016", kValid },
        { "11010519491231002X", kValid },
        { "11010519491231002x", kCheck }, // the check character is compared exactly
        { "110105198001010017", kCheck },
        { "110105 19800101 0016", kValid }, // blanks between the groups
        { "  110105198001010016\n", kValid },
        { "100105198001010016", kRegion },
        { "990105198001010016", kRegion },
        { "110105200002291235", kValid }, // 29 February 2000
        { "110105190002291239", kValid }, // 1900 counts as a leap year here
        { "110105200102291232", kDate }, // 2001 has no 29 February
        { "110105198013010016", kDate },
        { "110105198004310016", kDate },
        { "110105098001010016", kDate },
        { "1101051980010100A6", kDate },
        { "110105800101001", kValid }, // 15 digits with a region: nothing more is checked
        { "440301999999999", kValid },
        { "000301999999999", kRegion },
        { "11010519800101001", kLength },
        { "1101051980010100166", kLength },
        { "", kLength },
        { "   ", kLength },
    };
    for (const auto& c : cases)
        EXPECT_EQ(validateIDCardNumber(c.number), c.expected) << c.number;
}

TEST(IDCardNumberTest, EveryRegionCodeIsKnown)
{
    // The 13 digits appended bring each number to 15.
    for (const char* region : { "11", "12", "13", "14", "15", "21", "22", "23", "31", "32", "33", "34", "35",
             "36", "37", "41", "42", "43", "44", "45", "46", "50", "51", "52", "53", "54", "61", "62", "63",
             "64", "65", "71", "81", "82", "91" })
        EXPECT_EQ(validateIDCardNumber(std::string(region) + "0105800101001"), kValid) << region;
    // Mostly the neighbours of known codes, such as 10 and 16 around 11 to 15.
    for (const char* region :
        { "10", "16", "20", "24", "30", "38", "47", "55", "60", "66", "72", "80", "83", "90", "92" })
        EXPECT_EQ(validateIDCardNumber(std::string(region) + "0105800101001"), kRegion) << region;
}

} // namespace
