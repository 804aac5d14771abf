#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Raw bytes, the platform's data object.
using Data = std::vector<std::uint8_t>;

inline Data dataFromString(std::string_view text)
{
    return Data(text.begin(), text.end());
}
inline std::string stringFromData(const Data& data)
{
    return std::string(data.begin(), data.end());
}

} // namespace platform
