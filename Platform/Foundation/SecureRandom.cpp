/*
 * Draws random bytes from OpenSSL, falling back to the kernel, and shapes them into buffers,
 * bounded integers and UUID text. Everything goes through fill, which loops until the whole buffer
 * is written. The integer methods build on random64, and integerInRange shifts a result of
 * uniform. No state is kept here between calls.
 */
#include "Platform/Foundation/SecureRandom.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

#include <openssl/rand.h>
#include <sys/random.h>

namespace platform {

namespace {

// The kernel's generator, for the rare case that OpenSSL's cannot be seeded.
bool fillFromKernel(std::uint8_t* out, std::size_t size)
{
    while (size > 0) {
        ssize_t got = ::getrandom(out, size, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // getrandom may deliver fewer bytes than asked, so the loop continues with the rest.
        out += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

std::uint64_t random64()
{
    std::uint8_t bytes[8] = {};
    if (!SecureRandom::fill(bytes, sizeof bytes))
        return 0;
    std::uint64_t value = 0;
    for (std::uint8_t byte : bytes)
        value = (value << 8) | byte;
    return value;
}

} // namespace

bool SecureRandom::fill(std::uint8_t* out, std::size_t size)
{
    while (size > 0) {
        // RAND_bytes takes an int length, so large requests go in pieces of at most 1 MiB.
        int chunk = static_cast<int>(std::min<std::size_t>(size, 1 << 20));
        // Chunks already written stay; the kernel fills only the remainder.
        if (RAND_bytes(out, chunk) != 1)
            return fillFromKernel(out, size);
        out += chunk;
        size -= static_cast<std::size_t>(chunk);
    }
    return true;
}

Data SecureRandom::bytes(std::size_t count)
{
    Data data(count);
    // Failure gives empty data, never a partly filled buffer.
    if (count > 0 && !fill(data.data(), count))
        data.clear();
    return data;
}

std::uint64_t SecureRandom::uniform(std::uint64_t bound)
{
    if (bound <= 1)
        return 0;
    // Reject the top partial block of the 64-bit range so every residue is equally likely.
    const std::uint64_t limit
        = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % bound;
    for (;;) {
        std::uint64_t value = random64();
        // For bound 10 the limit is 18446744073709551610, so the top six values are drawn again.
        if (value < limit)
            return value % bound;
    }
}

long long SecureRandom::integerInRange(long long low, long long high)
{
    if (high <= low)
        return low;
    // Unsigned subtraction avoids signed overflow: -3 to 5 gives span 8, hence uniform(9).
    std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
    // For the full 64-bit range span + 1 would wrap to 0, so the raw value serves.
    std::uint64_t offset = span == std::numeric_limits<std::uint64_t>::max() ? random64() : uniform(span + 1);
    return static_cast<long long>(static_cast<std::uint64_t>(low) + offset);
}

std::string SecureRandom::uuidString()
{
    std::uint8_t u[16] = {};
    if (!fill(u, sizeof u))
        return {};
    u[6] = static_cast<std::uint8_t>((u[6] & 0x0F) | 0x40); // version 4
    u[8] = static_cast<std::uint8_t>((u[8] & 0x3F) | 0x80); // RFC 4122 variant
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
        u[0], u[1], u[2], u[3], u[4], u[5], u[6], u[7], u[8], u[9], u[10], u[11], u[12], u[13], u[14], u[15]);
    return text;
}

} // namespace platform
