#pragma once

#include <string>
#include <string_view>

// Amounts with thousands grouping for balances and bill amounts, in the decimal style of the user's
// locale (grouped integer part, at most three fraction digits rounded half to even, no trailing
// zeros). Stateless; any thread.
class KVNumberFormatter {
public:
    // An amount text: grouped integer part, ".", the fraction as written ("1234.5" gives "1,234.5",
    // "-0.50" gives "-0.50"). Without exactly one "." the fraction is "00" and a verbose line
    // "Number Formatter Wrong!" is logged ("1234" gives "1,234.00").
    static std::string formatterStringWithNumberValue(std::string_view amount);
    static std::string formatterStringWithInteger(long long value);
    static std::string formatterStringWithLongInteger(long long value);
    static std::string formatterStringWithFloat(float value);
    static std::string formatterStringWithDouble(double value);
};
