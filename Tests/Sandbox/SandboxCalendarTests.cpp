#include "Sandbox/SandboxCalendar.h"

#include <gtest/gtest.h>

namespace {

TEST(SandboxCalendar, CivilDateCountsDaysFromTheFirstOfJanuary1970)
{
    const struct {
        long long days;
        long long year, month, day;
    } cases[] = {
        { 0, 1970, 1, 1 },
        { -1, 1969, 12, 31 },
        { 59, 1970, 3, 1 }, // 1970 has no 29 February
        { 11015, 2000, 2, 28 },
        { 11016, 2000, 2, 29 }, // 2000 is a leap year (divisible by 400)
        { -25509, 1900, 2, 28 },
        { -25508, 1900, 3, 1 }, // 1900 is not (divisible by 100)
        { 19782, 2024, 2, 29 },
        { 19722, 2023, 12, 31 },
        { 20819, 2027, 1, 1 },
        { 2932896, 9999, 12, 31 },
        { -719468, 0, 3, 1 },
    };
    for (const auto& c : cases) {
        const sandbox::CivilDate date = sandbox::civilDate(c.days);
        EXPECT_EQ(date.year, c.year) << c.days;
        EXPECT_EQ(date.month, c.month) << c.days;
        EXPECT_EQ(date.day, c.day) << c.days;
    }
}

} // namespace
