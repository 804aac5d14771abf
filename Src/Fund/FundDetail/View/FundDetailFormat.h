#pragma once

#include <string>

// The texts the fund detail, yield and fund pages make of the server's numbers.
namespace FundDetailFormat {
// Fen text divided by 100 with "%.2f" (an empty or non-numeric text reads as 0).
std::string yuanText(const std::string& fen);
// The first `count` characters (UTF-16 units) of a text.
std::string prefix(const std::string& text, long count);
long length(const std::string& text);
// A decimal text as a number (0 when empty or not a number).
double number(const std::string& text);
} // namespace FundDetailFormat
