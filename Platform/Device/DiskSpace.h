#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform::device {

// Size and free space of the file system that holds a path (statvfs).
class DiskSpace {
public:
    struct Space {
        std::uint64_t totalBytes = 0;
        std::uint64_t freeBytes = 0; // available to an unprivileged program
    };
    // Empty when the path does not exist or the file system cannot be asked.
    static std::optional<Space> forPath(const std::string& path);
};

} // namespace platform::device
