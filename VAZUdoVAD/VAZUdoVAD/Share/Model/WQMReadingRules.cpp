#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

#include "Platform/Foundation/ValueText.h"

using platform::Value;

std::optional<std::string> wqReadText(const Value& value)
{
    return platform::presentTextOrDescription(value);
}

bool wqReadFlag(const Value& value)
{
    if (value.isNumber())
        return value.doubleValue() != 0;
    if (!value.isString() || value.string().empty())
        return false;
    // The platform's boolean reading of a text: leading blanks, then Y, y, T, t or a digit 1 to 9.
    for (char c : value.string()) {
        if (c == ' ' || c == '\t')
            continue;
        if (c == '+' || c == '-' || c == '0')
            continue;
        return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
    }
    return false;
}
