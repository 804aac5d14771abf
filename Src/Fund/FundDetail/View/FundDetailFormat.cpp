#include "Src/Fund/FundDetail/View/FundDetailFormat.h"

#include "Platform/Foundation/Text.h"

#include <cstdio>
#include <cstdlib>

namespace FundDetailFormat {

double number(const std::string& text)
{
    if (text.empty())
        return 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? 0 : value;
}

std::string yuanText(const std::string& fen)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", number(fen) / 100);
    return buffer;
}

long length(const std::string& text)
{
    return platform::Text::length(text);
}

std::string prefix(const std::string& text, long count)
{
    return platform::Text::substringTo(text, count);
}

} // namespace FundDetailFormat
