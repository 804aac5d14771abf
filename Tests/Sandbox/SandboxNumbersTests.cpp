/*
 * Checks three number helpers against tables of inputs with their expected results, mostly at the
 * edges of what they accept: a digit test with length bounds, a reader of amounts in fen, and the
 * text of an amount in yuan.
 */
#include "Sandbox/SandboxNumbers.h"

#include <gtest/gtest.h>

namespace {

TEST(SandboxNumbers, DigitsAreOnlyZeroToNineWithinTheirCount)
{
    // Both bounds are inclusive, and the empty text passes only where the least count is 0.
    const struct {
        const char* text;
        std::size_t least;
        std::size_t most;
        bool digits;
    } cases[] = {
        { "", 0, 3, true }, { "", 1, 3, false }, { "0", 1, 1, true }, { "123", 1, 3, true },
        { "1234", 1, 3, false }, { "12", 3, 3, false }, { "6217001234567890123", 14, 19, true },
        { "12a", 1, 3, false }, { "-12", 1, 3, false }, { "+12", 1, 3, false }, { " 12", 1, 3, false },
        { "1.5", 1, 3, false }, { "１２", 1, 6, false }, // full-width digits are not digits here
    };
    for (const auto& c : cases)
        EXPECT_EQ(sandbox::isDigits(c.text, c.least, c.most), c.digits)
            << '"' << c.text << "\" in [" << c.least << ", " << c.most << "]";
}

TEST(SandboxNumbers, WholeFenReadsUpToTwelveDigitsElseMinusOne)
{
    // Leading zeros are accepted, so 050 is 50. The thirteenth digit turns a value into -1, as do
    // signs, blanks and decimals; -1 cannot be mistaken for an amount, since no negative text is
    // read.
    const struct {
        const char* text;
        long long fen;
    } cases[] = {
        { "0", 0 },
        { "050", 50 },
        { "10000", 10000 },
        { "999999999999", 999999999999LL },
        { "1000000000000", -1 },
        { "", -1 },
        { "12.5", -1 },
        { "-100", -1 },
        { "+100", -1 },
        { "100 ", -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(sandbox::wholeFen(c.text), c.fen) << '"' << c.text << '"';
}

TEST(SandboxNumbers, YuanTextHasTwoDecimals)
{
    // Below one yuan the zeros are filled in: 5 fen is 0.05. The largest row is the largest value
    // wholeFen reads.
    const struct {
        long long fen;
        const char* yuan;
    } cases[] = {
        { 0, "0.00" },
        { 5, "0.05" },
        { 50, "0.50" },
        { 1205, "12.05" },
        { 100200, "1002.00" },
        { 999999999999LL, "9999999999.99" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(sandbox::yuanText(c.fen), c.yuan) << c.fen;
}

} // namespace
