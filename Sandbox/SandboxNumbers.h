#pragma once

#include <cstddef>
#include <string>

namespace sandbox {

// The numbers the back end's roles read from requests and write into replies, read and written one way.

// Whether `text` is only the digits 0-9, `least` to `most` of them.
bool isDigits(const std::string& text, std::size_t least, std::size_t most);

// An amount in fen sent as whole digits (leading zeros allowed, as the client sends "050"), at most 12 of
// them; -1 for any other text.
long long wholeFen(const std::string& text);

// An amount in fen written in yuan with two decimals ("12.05").
std::string yuanText(long long fen);

} // namespace sandbox
