#pragma once

#include <cstdint>
#include <optional>

namespace platform::device {

// Memory of the machine and of this process, read from /proc.
class Memory {
public:
    struct System {
        std::uint64_t totalBytes = 0;
        std::uint64_t freeBytes = 0; // not used at all
        std::uint64_t availableBytes = 0; // free plus what the kernel can reclaim at once
    };
    // Empty when /proc/meminfo cannot be read.
    static std::optional<System> system();
    // Resident size of this process in bytes; empty when /proc/self/statm cannot be read.
    static std::optional<std::uint64_t> processResidentBytes();
};

} // namespace platform::device
