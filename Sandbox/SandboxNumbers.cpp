/*
 * Checks digit strings, reads them as fen and prints fen as yuan with two decimals.
 */
#include "Sandbox/SandboxNumbers.h"

#include <cstdio>

namespace sandbox {

bool isDigits(const std::string& text, std::size_t least, std::size_t most)
{
    if (text.size() < least || text.size() > most)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

long long wholeFen(const std::string& text)
{
    // Twelve digits fit long long, so stoll cannot throw; -1 marks refused text.
    return isDigits(text, 1, 12) ? std::stoll(text) : -1;
}

std::string yuanText(long long fen)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld.%02lld", fen / 100, fen % 100);
    return buffer;
}

} // namespace sandbox
