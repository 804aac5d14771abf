/*
 * Checks how NumberFormatter turns numbers into text and back under different styles, locales,
 * rounding modes and digit limits. Most tests walk a table of inputs with the expected text, and
 * those on amounts take their formatter from money(), which fixes two decimals. Two kinds of
 * rounding are kept apart: string() rounds the shortest decimal form of a double, while fixed()
 * rounds its binary value, so 2.675 gives "2.68" from one and "2.67" from the other. The last
 * tests cover copies and one const formatter used from several threads.
 */
#include "Platform/Foundation/NumberFormatter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <thread>
#include <vector>

using platform::Locale;
using platform::NumberFormatter;
using Mode = platform::NumberFormatter::RoundingMode;
using Style = platform::NumberFormatter::Style;

namespace {

// Sets both fraction limits to 2, so a result has exactly two decimals: 12 becomes "12.00".
// Grouping is turned off unless the caller asks for it, although the Decimal style has it on, so
// the rounding tables can state plain digits.
NumberFormatter money(Mode mode, bool grouping = false)
{
    NumberFormatter formatter(Style::Decimal, Locale("zh_CN"));
    formatter.setMinimumFractionDigits(2);
    formatter.setMaximumFractionDigits(2);
    formatter.setRoundingMode(mode);
    formatter.setUsesGroupingSeparator(grouping);
    return formatter;
}

TEST(NumberFormatterTests, DecimalStyleDefaults)
{
    const NumberFormatter formatter(Style::Decimal, Locale("zh_CN"));
    EXPECT_EQ(formatter.maximumFractionDigits(), 3);
    EXPECT_TRUE(formatter.usesGroupingSeparator());
    EXPECT_EQ(formatter.roundingMode(), Mode::HalfEven);
    struct Case {
        double value;
        std::string expected;
    };
    // With at most three decimals, 0.0005, 0.0015 and 0.0025 are ties and go to the even
    // neighbour: 0.000, 0.002 and 0.002. Trailing zeros are then dropped, which makes the first
    // one "0". For 999.9999 the rounding carries into a fourth integer digit, so the separator has
    // to be placed after rounding.
    const Case cases[] = {
        { 1234.5678, "1,234.568" },
        { 2.0, "2" },
        { 0.5, "0.5" },
        { -1234.5, "-1,234.5" },
        { 1234567.891, "1,234,567.891" },
        { 0.0005, "0" },
        { 0.0015, "0.002" },
        { 0.0025, "0.002" },
        { 0, "0" },
        { 999.9999, "1,000" },
        { 12, "12" },
        { 100000000, "100,000,000" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatter.string(c.value), c.expected) << c.value;
}

// How amounts of two decimals round in each mode. A double is rounded from its shortest decimal
// form, so 1.005 and 2.675 are ties here, although their binary values lie just below.
TEST(NumberFormatterTests, TwoDecimalRoundingModes)
{
    struct Case {
        double value;
        Mode mode;
        std::string expected;
    };
    // Negative rows tell apart modes that agree on positive numbers. For -1.001, Up moves away
    // from zero to -1.01, while Ceiling moves toward positive infinity to -1.00. The values 0.1249
    // and 0.1251 lie just beside the tie at 0.125, so the half modes must pick the nearer
    // neighbour there whatever their tie rule is.
    const Case cases[] = {
        { 0.125, Mode::HalfEven, "0.12" },
        { 0.135, Mode::HalfEven, "0.14" },
        { 1.005, Mode::HalfEven, "1.00" },
        { 1.015, Mode::HalfEven, "1.02" },
        { 2.675, Mode::HalfEven, "2.68" },
        { -0.125, Mode::HalfEven, "-0.12" },
        { 0.125, Mode::HalfUp, "0.13" },
        { 1.005, Mode::HalfUp, "1.01" },
        { 2.675, Mode::HalfUp, "2.68" },
        { -0.125, Mode::HalfUp, "-0.13" },
        { 0.1249, Mode::HalfUp, "0.12" },
        { 0.125, Mode::HalfDown, "0.12" },
        { 0.1251, Mode::HalfDown, "0.13" },
        { 1.999, Mode::Down, "1.99" },
        { -1.999, Mode::Down, "-1.99" },
        { 1.001, Mode::Up, "1.01" },
        { -1.001, Mode::Up, "-1.01" },
        { -1.001, Mode::Ceiling, "-1.00" },
        { 1.001, Mode::Ceiling, "1.01" },
        { -1.001, Mode::Floor, "-1.01" },
        { 1.009, Mode::Floor, "1.00" },
        { 12, Mode::HalfEven, "12.00" },
        { 0, Mode::HalfUp, "0.00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(money(c.mode).string(c.value), c.expected)
            << c.value << " mode " << static_cast<int>(c.mode);
}

// C's "%.2f", which shows yuan from fen, rounds the binary value: the ties above are no ties.
TEST(NumberFormatterTests, FixedIsCPrintfOfTheBinaryValue)
{
    struct Case {
        double value;
        int digits;
        std::string expected;
    };
    const Case cases[] = {
        { 0.125, 2, "0.12" }, // exact in binary: a tie, rounded to even
        { 0.375, 2, "0.38" }, // exact tie, rounded to even
        { 1.005, 2, "1.00" }, // binary 1.00499999999999989...
        { 2.675, 2, "2.67" }, // binary 2.67499999999999982...
        { 1.015, 2, "1.01" }, // binary 1.01499999999999990...
        { 0.135, 2, "0.14" }, // binary 0.13500000000000000888...
        { -0.125, 2, "-0.12" },
        { 1234.5, 2, "1234.50" },
        { 0, 2, "0.00" },
        { 2.5, 0, "2" },
        { 3.5, 0, "4" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormatter::fixed(c.value, c.digits), c.expected) << c.value;
}

// Yuan from fen as fen / 100.0 with "%.2f" always gives the exact amount: the division's error is
// far below half a fen. Checked over every amount up to 1000 yuan either way and a few large ones.
TEST(NumberFormatterTests, FenToYuanWithFixedIsExact)
{
    // Builds the expected text from integers alone, so no floating-point step can blur the
    // reference. The sign is printed apart because -5 / 100 is 0 in integers and would lose it; -5
    // has to give "-0.05". The input must not be LLONG_MIN, whose magnitude does not fit a long
    // long.
    auto exact = [](long long fen) {
        const long long magnitude = std::llabs(fen);
        char buffer[64];
        std::snprintf(
            buffer, sizeof buffer, "%s%lld.%02lld", fen < 0 ? "-" : "", magnitude / 100, magnitude % 100);
        return std::string(buffer);
    };
    // Mismatches are counted over all 200,001 amounts and checked once, so a broken rule gives one
    // failure instead of a flood of them.
    int mismatches = 0;
    for (long long fen = -100000; fen <= 100000; ++fen)
        if (NumberFormatter::fixed(static_cast<double>(fen) / 100.0, 2) != exact(fen))
            ++mismatches;
    EXPECT_EQ(mismatches, 0);
    // The largest amount is about 1e12 yuan, where neighbouring doubles are 2^-13, or about
    // 0.00012, apart. That is still far below the 0.005 that would tip a result to the next fen.
    for (long long fen : { 123456789012LL, 999999999999LL, 100000000000001LL })
        EXPECT_EQ(NumberFormatter::fixed(static_cast<double>(fen) / 100.0, 2), exact(fen)) << fen;
}

TEST(NumberFormatterTests, GroupingAndIntegerDigits)
{
    // One formatter is changed step by step, so each setter must also take effect after text has
    // already been made.
    NumberFormatter formatter = money(Mode::HalfEven, true);
    EXPECT_EQ(formatter.string(1234567.5), "1,234,567.50");
    formatter.setUsesGroupingSeparator(false);
    EXPECT_EQ(formatter.string(1234567.5), "1234567.50");
    // With no integer digit required, the zero before the point disappears, while the two decimals
    // set by money() stay. A minimum of 3 pads on the left instead, turning 5 into "005.00".
    formatter.setMinimumIntegerDigits(0);
    EXPECT_EQ(formatter.string(0.5), ".50");
    formatter.setMinimumIntegerDigits(3);
    EXPECT_EQ(formatter.string(5.0), "005.00");
}

TEST(NumberFormatterTests, FractionDigitLimitsStayConsistent)
{
    // Each step starts from the limits the step before left behind, so the order of the calls is
    // part of the test. The rule kept is that the minimum never exceeds the maximum: the limit set
    // last wins and pulls the other along.
    NumberFormatter formatter(Style::Decimal, Locale("zh_CN"));
    formatter.setMaximumFractionDigits(1);
    EXPECT_EQ(formatter.string(1.25), "1.2");
    formatter.setMinimumFractionDigits(4); // raises the maximum too
    EXPECT_EQ(formatter.maximumFractionDigits(), 4);
    EXPECT_EQ(formatter.string(1.25), "1.2500");
    formatter.setMaximumFractionDigits(2); // lowers the minimum too
    EXPECT_EQ(formatter.minimumFractionDigits(), 2);
    EXPECT_EQ(formatter.string(1.0), "1.00");
    // A negative maximum acts as 0 and takes the minimum of 2 down with it. At no decimals 1.5 is
    // a tie between 1 and 2, and half-even picks 2.
    formatter.setMaximumFractionDigits(-5);
    EXPECT_EQ(formatter.string(1.5), "2");
}

TEST(NumberFormatterTests, StylesAndLocales)
{
    struct Case {
        Style style;
        std::string locale;
        double value;
        std::string expected;
    };
    // Percent multiplies by 100 before it rounds to an integer: 0.256 is 25.6 and becomes "26%".
    // German swaps the roles of point and comma, and en_US_POSIX groups nothing, so separators
    // must come from the locale and not from the style alone.
    const Case cases[] = {
        { Style::None, "zh_CN", 1234.5, "1234" }, // half-even to an integer
        { Style::None, "zh_CN", 1235.5, "1236" },
        { Style::Percent, "zh_CN", 0.256, "26%" },
        { Style::Percent, "en_US", 1.5, "150%" },
        { Style::Percent, "zh_CN", 12.5, "1,250%" },
        { Style::Decimal, "en_US", 1234.5, "1,234.5" },
        { Style::Decimal, "de_DE", 1234.5, "1.234,5" },
        { Style::Decimal, "en_US_POSIX", 1234.5, "1234.5" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormatter(c.style, Locale(c.locale)).string(c.value), c.expected)
            << c.locale << " " << c.value;

    // As a percentage 0.2565 is 25.65, a tie at one decimal. Half-even keeps the even 6, and
    // half-up goes on to 25.7.
    NumberFormatter percent(Style::Percent, Locale("zh_CN"));
    percent.setMaximumFractionDigits(1);
    EXPECT_EQ(percent.string(0.2565), "25.6%");
    percent.setRoundingMode(Mode::HalfUp);
    EXPECT_EQ(percent.string(0.2565), "25.7%");
}

TEST(NumberFormatterTests, DefaultFollowsTheCurrentLocale)
{
    // A formatter takes the current locale when it is built and keeps it, so the later switch to
    // zh_CN must not reach this one. The current locale is shared state that outlives the test,
    // which leaves it at zh_CN.
    Locale::setCurrent(Locale("de_DE"));
    NumberFormatter formatter;
    formatter.setStyle(Style::Decimal);
    Locale::setCurrent(Locale("zh_CN"));
    EXPECT_EQ(formatter.locale().identifier(), "de_DE");
    EXPECT_EQ(formatter.string(1234.5), "1.234,5");
    formatter.setLocale(Locale("zh_CN"));
    EXPECT_EQ(formatter.string(1234.5), "1,234.5");
    EXPECT_EQ(NumberFormatter().string(7.0), "7");
}

TEST(NumberFormatterTests, IntegersAreExact)
{
    const NumberFormatter formatter(Style::Decimal, Locale("zh_CN"));
    // The ends of the range must not pass through a double, which holds 53 bits of precision.
    // LLONG_MIN also has no positive counterpart in long long, so its sign cannot be taken off by
    // plain negation.
    EXPECT_EQ(formatter.string(LLONG_MAX), "9,223,372,036,854,775,807");
    EXPECT_EQ(formatter.string(LLONG_MIN), "-9,223,372,036,854,775,808");
    // This is 2^53 + 1; the nearest double is 2^53 and would print a last digit of 2.
    EXPECT_EQ(formatter.string(9007199254740993LL), "9,007,199,254,740,993"); // not a double
    EXPECT_EQ(formatter.string(0), "0");
    EXPECT_EQ(formatter.string(-5L), "-5");
}

TEST(NumberFormatterTests, ExactDecimalTexts)
{
    struct Case {
        std::string text;
        Mode mode;
        std::optional<std::string> expected;
    };
    // The text is rounded as decimal digits, so the 20 integer digits survive, which a double
    // could not hold. 1234.5051 is past the tie and goes up even in half-even. A refused text
    // gives nullopt: "1e" has no exponent digits, and "1,234" is refused although the formatter
    // writes such separators itself.
    const Case cases[] = {
        { "1234.505", Mode::HalfEven, "1,234.50" },
        { "1234.505", Mode::HalfUp, "1,234.51" },
        { "1234.5051", Mode::HalfEven, "1,234.51" },
        { "12345678901234567890.125", Mode::HalfEven, "12,345,678,901,234,567,890.12" },
        { "-0.005", Mode::HalfUp, "-0.01" },
        { "+7", Mode::HalfEven, "7.00" },
        { "1e3", Mode::HalfEven, "1,000.00" },
        { ".5", Mode::HalfEven, "0.50" },
        { "", Mode::HalfEven, std::nullopt },
        { "abc", Mode::HalfEven, std::nullopt },
        { "1.2.3", Mode::HalfEven, std::nullopt },
        { "NaN", Mode::HalfEven, std::nullopt },
        { "1e", Mode::HalfEven, std::nullopt },
        { "-", Mode::HalfEven, std::nullopt },
        { "1,234", Mode::HalfEven, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(money(c.mode, true).stringFromDecimal(c.text), c.expected) << c.text;
}

TEST(NumberFormatterTests, Parsing)
{
    struct Case {
        Style style;
        std::string locale;
        std::string text;
        std::optional<double> expected;
    };
    // The whole text has to be a number: "12abc" is refused and not read as 12. Percent undoes its
    // scaling, so "25%" reads as 0.25.
    const Case cases[] = {
        { Style::Decimal, "zh_CN", "1,234.5", 1234.5 },
        { Style::Decimal, "zh_CN", "1234", 1234.0 },
        { Style::Decimal, "zh_CN", "-0.5", -0.5 },
        { Style::Decimal, "zh_CN", "0.125", 0.125 },
        { Style::Decimal, "zh_CN", "12abc", std::nullopt },
        { Style::Decimal, "zh_CN", "abc", std::nullopt },
        { Style::Decimal, "zh_CN", "", std::nullopt },
        { Style::Decimal, "de_DE", "1.234,5", 1234.5 },
        { Style::Percent, "zh_CN", "25%", 0.25 },
        { Style::None, "zh_CN", "42", 42.0 },
    };
    for (const auto& c : cases) {
        auto parsed = NumberFormatter(c.style, Locale(c.locale)).number(c.text);
        // Stops the test on a difference, so below this line parsed and c.expected are either both
        // set or both empty and may be dereferenced together.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (parsed) {
            EXPECT_DOUBLE_EQ(*parsed, *c.expected) << c.text;
        }
    }
}

TEST(NumberFormatterTests, CopiesAreIndependent)
{
    NumberFormatter a = money(Mode::HalfUp);
    NumberFormatter b = a;
    // Changes the copy only: 0.125 still rounds half-up to 0.13 in a, while b cuts it to 0.12.
    b.setRoundingMode(Mode::Down);
    EXPECT_EQ(a.string(0.125), "0.13");
    EXPECT_EQ(b.string(0.125), "0.12");
    // After the assignment a must cut as b does: 0.129 gives "0.12", where half-up would give
    // "0.13".
    a = b;
    EXPECT_EQ(a.string(0.129), "0.12");
}

TEST(NumberFormatterTests, OneFormatterServesSeveralThreads)
{
    const NumberFormatter formatter = money(Mode::HalfEven, true);
    // Each thread counts in its own element, so no lock is needed; the sums are read only after
    // all threads are joined.
    std::vector<int> failures(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                // A quarter is exact in binary and fits two decimals, so the value must come back
                // equal and != is a fair test. Thread 3 at i = 499 formats 3499.25 as "3,499.25",
                // which number() has to read with its separator. The threads' ranges do not
                // overlap, so a result mixed up between threads shows as a failure.
                const double value = t * 1000.0 + i + 0.25;
                auto parsed = formatter.number(formatter.string(value));
                if (!parsed || *parsed != value)
                    ++failures[static_cast<size_t>(t)];
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

} // namespace
