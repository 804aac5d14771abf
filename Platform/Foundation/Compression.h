#pragma once

#include "Platform/Foundation/Data.h"

#include <cstddef>
#include <optional>

namespace platform {

// gzip streams (RFC 1952) over the system's zlib. No state; any thread.
class Compression {
public:
    // A gzip stream of the bytes at the level (0-9; 1 is the fastest).
    static std::optional<Data> gzip(const Data& bytes, int level = 1);
    // The bytes of a whole gzip stream; nothing for damaged or cut streams, or when the result would
    // pass `maxBytes` (a bomb guard).
    static std::optional<Data> gunzip(const Data& stream, std::size_t maxBytes = 256u * 1024 * 1024);
};

} // namespace platform
