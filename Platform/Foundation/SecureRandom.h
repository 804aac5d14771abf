#pragma once

#include "Platform/Foundation/Data.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Cryptographically secure random numbers for keys, nonces and identifiers.
class SecureRandom {
public:
    // `count` random bytes.
    static Data bytes(std::size_t count);
    // Fills `size` bytes at `out`; false only when the system has no randomness to give.
    [[nodiscard]] static bool fill(std::uint8_t* out, std::size_t size);
    // A uniform integer in [0, bound) without modulo bias; 0 when `bound` is 0.
    static std::uint64_t uniform(std::uint64_t bound);
    // A uniform integer in [low, high], both ends included; `low` when high < low.
    static long long integerInRange(long long low, long long high);
    // A random (version 4) UUID as upper-case text, "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
    static std::string uuidString();
};

} // namespace platform
